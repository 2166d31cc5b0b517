// The board's shared state: the scan state of the scanning thread, which the
// selection handler reads and writes too, and the sentence being composed.
#pragma once

#include <array>
#include <string>

// The scanning thread's argument. `what` is the half-step that the group stage
// does next (0 highlight, 1 advance); `index` the group button it highlights.
struct yes_or_no_args {
  void* label = nullptr;
  int what = 0;
  int index = 0;
};

// Only the scanning thread touches the scan state once it runs, so none of it
// needs a lock. Flags hold 0 or 1.
struct ScanState {
  // 1 groups, 2 letters, 3 prediction row, 4 DONE/ERASE; 0 only during one
  // call of the selection handler, which replaces it.
  unsigned scan_mode = 1;
  // 2 while a stage 4 entered from the letters is under way, else 1.
  unsigned prev_scan_mode = 1;
  // The group on offer is iter1 mod 10, 0 standing for the tenth.
  unsigned iter1 = 1;
  // The letter item on offer is iter2 mod 4.
  unsigned iter2 = 0;
  // The prediction-row item on offer is iter3 mod mod_value; 1 on the first
  // pass after the letters, when the query runs.
  unsigned iter3 = 1;
  // Length of the prediction-row cycle, 1 to 7.
  int mod_value = 7;
  // In stage 4: 0 while DONE is on offer, 1 while ERASE is.
  unsigned is_selected = 0;
  unsigned is_erase_selected = 0;
  unsigned stg3_back_selected = 0;
  unsigned is_back_selected = 0;
  unsigned is_more_selected = 0;
  unsigned is_word_selected = 0;
  unsigned is_done_selected = 0;
  // Set with is_back_selected; the next group pass steps back.
  int flagback = 0;
  // 1 while a prefix kept from the first prediction field is being extended.
  int flagpridict = 0;
  // That prefix, blanks written as '-'.
  std::string strpridict;
  // The label of the letter item chosen last, and the prefix that the
  // prediction row queries.
  std::string selected_char;
};
extern ScanState scan;

// Widths of the prefix buffers. A prefix never grows beyond the query's width,
// so every copy between them fits.
inline constexpr std::size_t strpridict_width = 49;
inline constexpr std::size_t selected_char_width = 36;
inline constexpr std::size_t query_width = 29;

// The sentence: up to 30 entries, shown joined by blanks in the sentence field.
inline constexpr std::size_t max_entries = 30;
inline constexpr std::size_t entry_width = 154;
inline constexpr std::size_t shown_text_width = 299;

struct SentenceBuffer {
  std::array<std::string, max_entries> text_array;
  // The number of entries, also the next free slot.
  int current_index = 0;
  // The entry that the next add puts into the sentence.
  std::string text_to_add;
};
extern SentenceBuffer sentence;

// Adds `text_to_add` as the last entry, or erases the last entry while
// is_erase_selected is 1; then shows the sentence and brings the personal
// dictionary up to date.
void enter_into_sentence_box();

// The selection handler: carries out the choice of the item on offer and sets
// the next stage.
void callback();

// The scanning thread: one pass of the stage loop per call of `pass`.
class Scanner {
 public:
  explicit Scanner(yes_or_no_args* data) : data_(data) {}
  void pass();

 private:
  void group_pass();
  void letter_pass();
  void prediction_pass();
  void done_erase_pass();

  void step_back();
  void query_first_page();
  void turn_page();
  void prediction_item(unsigned k);

  yes_or_no_args* data_;
  // Number of results of the last prediction query.
  unsigned word_count_ = 0;
  // 1-based position of the next result to fetch.
  int label_iter_ = 1;
};

// The thread's entry: runs passes for the life of the process.
[[noreturn]] void button_selection(yes_or_no_args* args);

// Runs the board for the logged-in user until its window is closed.
int Callmain(int* argc, char*** argv);
