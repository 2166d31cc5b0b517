// The timing journal's file format, shared by the board that writes it and
// the report that reads it: no other code makes or splits its lines. One file
// a day, "YYYY-MM-DD.tsv" in the user's journal folder; its first line is the
// header "#kivo-journal<TAB>1", every other line one event:
// "HH:MM:SS.mmm<TAB>event<TAB>field...". README.md describes every event and
// field.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int journal_version = 1;
inline constexpr std::string_view journal_header_word = "#kivo-journal";

// What a counted press chose. The names are the journal's words for them.
enum class SelectionKind { group, letter, word, field0, more, back, done, erase, undo, temp, hash, recalled };
std::string_view selection_name(SelectionKind kind);
std::optional<SelectionKind> selection_from_name(std::string_view name);

// "2026-12-21.tsv" for that day.
std::string journal_file_name(std::chrono::year_month_day day);
// The day a journal file is named for; nothing for any other name.
std::optional<std::chrono::year_month_day> journal_file_day(std::string_view name);

// "HH:MM:SS.mmm" for a time of day in milliseconds since midnight.
std::string journal_time_of_day(std::int64_t ms_of_day);
// Milliseconds since midnight of a "HH:MM:SS.mmm" field; nothing when the
// field is not one.
std::optional<std::int64_t> parse_journal_time(std::string_view field);

// The fields of each event line after its time stamp, as the board writes
// them; the names of the events and of the selections are what the report
// reads them by.
// What the start line records: how the board is set up.
struct JournalStart {
  std::string build;
  // The dwell that a wait really spends, in ms.
  int waited_dwell_ms = 0;
  bool spelling = false;
  // The ten groups, joined by blanks.
  std::string groups;
  int hold_ms = 0;
  int debounce_ms = 0;
  int rest_cycles = 0;
  std::string cue;
  int waited_group_dwell_ms = 0;
  // The words the row of next words offers; 0 when it is off.
  int next_words = 0;
};
std::string start_fields(const JournalStart& setup);
// A press on the item at `position` of `stage`, `since_offer_ms` after it was
// offered.
std::string press_fields(int stage, int position, std::int64_t since_offer_ms);
std::string select_fields(SelectionKind kind);
// A finished sentence: its size, the entries taken from the prediction row,
// and whether a sentence was recalled in it.
std::string sentence_fields(int entries, int words, int characters, int from_predictions, bool recalled);
// The sentence's size after a change.
std::string length_fields(int entries, int characters);
inline constexpr std::string_view rest_fields = "rest";
inline constexpr std::string_view wake_fields = "wake";
inline constexpr std::string_view close_fields = "close";
// The lines after this one are `days` days later than the file's date.
std::string midnight_fields(long long days);

// The header that begins every journal file, and one event line, each with
// its line feed.
std::string journal_header_line();
std::string journal_line(std::int64_t ms_of_day, std::string_view fields);

// The events that a reader tells apart; `other` for a name it does not know.
enum class JournalEvent { start, press, select, length, sentence, rest, wake, close, midnight, other };

// What a `sentence` line says of a finished sentence.
struct FinishedSentenceFields {
  long long entries = 0;
  long long words = 0;
  long long characters = 0;
  long long from_predictions = 0;
  bool recalled = false;
};

// One event line read back (without its line feed). Each field is given as
// the board writes it; a field that is missing or not what the board writes
// there (a number below 0, say) is nothing, and the reader decides what the
// line is then worth. It keeps views of the line's text, which must outlive
// it.
class JournalLine {
 public:
  // Nothing for a line without a time stamp, or without an event after it.
  static std::optional<JournalLine> read(std::string_view line);

  std::int64_t ms_of_day() const { return ms_of_day_; }
  JournalEvent event() const { return event_; }

  // start: the dwell waited, the debounce, the cue, the groups' dwell and the
  // words of the row of next words (the last three missing from the start
  // lines of older boards).
  std::optional<long long> start_waited_dwell_ms() const;
  std::optional<long long> start_debounce_ms() const;
  std::optional<std::string_view> start_cue() const;
  std::optional<long long> start_waited_group_dwell_ms() const;
  std::optional<long long> start_next_words() const;
  // press: the time since the item was offered.
  std::optional<long long> press_since_offer_ms() const;
  // select: what was chosen.
  std::optional<SelectionKind> selection() const;
  // sentence: all of its fields, or nothing.
  std::optional<FinishedSentenceFields> finished_sentence() const;
  // midnight: the days after the file's date.
  std::optional<long long> midnight_days() const;

 private:
  // More fields than any event has are left unread.
  static constexpr std::size_t most_fields = 16;

  std::optional<long long> number(std::size_t field) const;
  std::optional<std::string_view> text(std::size_t field) const;

  std::array<std::string_view, most_fields> fields_{};
  std::size_t count_ = 0;
  std::int64_t ms_of_day_ = 0;
  JournalEvent event_ = JournalEvent::other;
};

// Whether `line` (without its line feed) is the header of a journal of this
// version.
bool is_journal_header(std::string_view line);

// Reads the text of a journal file: false when it is no journal of this
// version. Only whole lines are read (what follows the last line feed was
// being written); each event line that can be read is handed to `event`, in
// order, and the others are left out.
template <typename EventLine>
bool read_journal(std::string_view text, EventLine event) {
  std::size_t end = text.rfind('\n');
  if (end == std::string_view::npos) return false;
  text = text.substr(0, end + 1);
  std::size_t first = text.find('\n');
  if (!is_journal_header(text.substr(0, first))) return false;
  text.remove_prefix(first + 1);
  while (!text.empty()) {
    std::size_t next = text.find('\n');
    auto line = JournalLine::read(text.substr(0, next));
    text.remove_prefix(next + 1);
    if (line) event(*line);
  }
  return true;
}
