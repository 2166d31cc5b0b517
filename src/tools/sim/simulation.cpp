#include "tools/sim/simulation.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/board/board.h"
#include "engine/logs/log_folder.h"
#include "engine/logs/log_line.h"
#include "engine/model/stage.h"
#include "engine/scanning/scanner.h"
#include "engine/system/files.h"
#include "engine/system/text.h"
#include "tools/sim/audible_layout.h"
#include "tools/sim/board_room.h"
#include "tools/sim/ending.h"
#include "tools/sim/erring_person.h"
#include "tools/sim/offered_item.h"
#include "tools/sim/sim_board.h"
#include "tools/sim/sim_runner.h"
#include "tools/sim/work_dir.h"

namespace fs = std::filesystem;

namespace {

// A sentence that takes more passes than this cannot be written with the
// layout (a character that no group holds).
constexpr long passes_per_sentence = 200000;

// The sentences of the "D" lines of a log's text, as they were written.
void add_sentences(const std::string& log_text, std::set<std::string>& into) {
  for (auto line : lines_of(log_text)) {
    if (auto text = sentence_of_line(line)) into.insert(std::move(*text));
  }
}

// The board goes on without a word when its files cannot be written, and
// its figures would then rest on logs that were never kept.
void still_there(const fs::path& work_dir) {
  std::error_code error;
  if (!fs::is_directory(work_dir / sim_user_dir / "logs", error)) {
    throw std::runtime_error("the temporary folder " + work_dir.string() + " was removed during the run");
  }
}

// The switch's clock in the simulation: the time the board has spent so far.
class SimClock final : public SwitchClock {
 public:
  std::chrono::milliseconds now() override { return std::chrono::milliseconds(std::llround(at_ms)); }
  double at_ms = 0;
};

// How much of the sentence the board holds, as the person sees it.
Glimpse glimpse_of(Board& board) {
  Glimpse glimpse;
  glimpse.next_row = board.scan().row.list == RowList::next_words;
  glimpse.spelling = board.config().spell_mode == 1;
  const SentenceBuffer& sentence = board.sentence();
  for (int i = 0; i < sentence.current_index; ++i) {
    const std::string& entry = sentence.entries[i];
    glimpse.written += !glimpse.spelling ? 1 : entry == blanks_label ? 1 : entry.size();
  }
  const ScanModel& scan = board.scan();
  bool row = scan.stage == Stage::prediction_row && !glimpse.next_row;
  glimpse.sentences = row && begins_with(scan.chosen.label, ' ');
  glimpse.words = row && !glimpse.sentences;
  if (row) {
    const std::string& prefix = board.shown().text(widget::field(0));
    if (!prefix.empty() && std::isalpha(static_cast<unsigned char>(prefix[0]))) glimpse.prefix = prefix.size();
  } else if (scan.extending_prefix) {
    glimpse.prefix = scan.kept_prefix.size();
  }
  return glimpse;
}

// One simulated board and the person at its switch. What the board puts on
// offer, what it takes a press to choose and the lines it logs, the session
// follows through the board's events. Its traces go nowhere: they would only
// be thrown away, many thousand lines of them.
class Session {
 public:
  Session(SimRun& run, SpeechDurations& durations, bool trace, const std::filesystem::path& work_dir)
      : run_(run),
        durations_(durations),
        trace_(trace),
        board_(work_dir, {view_, runner_, [this](unsigned us) { polled(us); }, nullptr, [](const std::string&) {}}) {
    runner_.on_speech = [this](const Argv& argv) { spoken(argv); };
    board_.input().set_clock(&clock_);
    board_.events().listen([this](const BoardEvent& event) { follow(event); });
  }

  Board& board() { return board_; }
  void take_person(int recall_pages, const ErrorModel& errors) {
    errors_ = errors;
    // Where the board narrows the sentences to a kept prefix, the person
    // keeps the first letters before asking.
    person_.emplace(board_.config().spell_mode == 1, recall_pages, board_.config().recall_by_recency ? 2 : 0, errors);
    person_->learn_groups(board_.config().label, board_.config().group_settings.cue);
    // The quiet time after a press is measured on the clock of the board's
    // time, which then needs every utterance's length as it is spoken.
    clock_needed_ = board_.config().switch_settings.debounce_ms > 0;
  }
  const SlipCounts& slips() const { return person_->counts(); }
  int dropped_second_presses() const { return dropped_seconds_; }
  int restarts() const { return restarts_; }
  int merged_second_presses() const { return merged_seconds_; }

  // The sentences of the person's log folder as it was at the start, and
  // from then on those that the board logs.
  void learn_sentences_of(const std::string& log_file) { add_sentences(read_file(log_file), known_); }
  bool knows(const std::string& sentence) const { return known_.count(sentence) > 0; }

  void write(Scanner& scanner, const std::string& text, bool recallable) {
    run_.sentences.push_back({});
    // Taken anew after each push_back, because growing the vector would leave an earlier pointer
    // dangling.
    current_ = &run_.sentences.back();
    current_->text = text;
    person_->begin(text, recallable);
    for (long pass = 0; !person_->finished(); ++pass) {
      // `pass` counts from 0, so 200000 passes are made and the exception comes when one more
      // would be needed.
      if (pass == passes_per_sentence) throw std::runtime_error("the layout cannot write \"" + text + "\"");
      end_if_asked();
      scanner.pass();
    }
  }

 private:
  void follow(const BoardEvent& event) {
    switch (event.kind) {
      case BoardEventKind::offered:
        ++offer_count_;
        on_offer_ = offered_widget(event.stage, event.position);
        break;
      case BoardEventKind::chosen:
        // DONE: the finished sentence is what the board says next. The
        // letter row's BACK: the scan steps back from the group chosen last.
        if (event.chosen == SelectionKind::done) read_out_next_ = true;
        if (event.chosen == SelectionKind::back && event.stage == Stage::letters) step_back_ = true;
        break;
      case BoardEventKind::log_line: add_sentences(usage_log_line(event.format, event.text), known_); break;
      default: break;
    }
  }

  void spoken(const Argv& argv) {
    int id = durations_.id(argv, board_.dir().path());
    current_->utterances.push_back(id);
    if (trace_) run_.utterances.push_back(id);
    ++since_press_[id];
    utterance_start_ms_ = clock_.at_ms;
    if (clock_needed_) durations_.measure();
    clock_.at_ms += durations_.run_seconds(id) * 1000;
    bool read_out = read_out_next_;
    read_out_next_ = false;
    // TEMP ended spell mode: once the sentence is read out, the board is
    // started again as it was configured (the time that takes not counted).
    if (read_out && run_.spelling && board_.config().spell_mode == 0) {
      board_.config().spell_mode = 1;
      ++restarts_;
    }
    bool fresh = false;
    if (!read_out && offer_count_ != last_offer_) {
      last_offer_ = offer_count_;
      ++current_->scan_steps;
      heard_ = {on_offer_, {}};
      pressed_on_offer_ = false;
      fresh = true;
      if (heard_.item.kind == WidgetKind::group_button) note_labels();
    }
    // The person hears what the script is given to say, run by run.
    if (!read_out) heard_.heard.push_back(argv.size() > 1 ? argv[1] : "");
    if (second_press_due_ && (read_out || fresh)) second_press(read_out);
    Choice choice;
    if (read_out) {
      choice.press = person_->press_on_read_out();
    } else if (!pressed_on_offer_) {
      choice = person_->on_run(heard_, glimpse_of(board_));
      pressed_on_offer_ = choice.press;
      if (choice.press && person_->last_letter() != 0) note_pick(person_->last_letter());
    }
    if (!choice.press) return;
    if (person_->last_press_restarts_groups()) restart_ = true;
    if (trace_) {
      std::optional<std::string> argument;
      if (argv.size() > 1) argument = argv[1];
      run_.presses.push_back({fs::path(argv[0]).filename().string(), argument, since_press_[id]});
    }
    since_press_.clear();
    if (errors_.reaction_ms > 0 && !choice.at_once) {
      // The press comes once the reaction time has passed after the item.
      reacting_ = choice;
      reacted_ms_ = 0;
      return;
    }
    press(choice);
  }

  // The sleep between the polls of a dwell: the board's time passes, and a
  // press whose reaction time has passed is made.
  void polled(unsigned us) {
    current_->poll_us += us;
    clock_.at_ms += us / 1000.0;
    // A double press's second made before the poll that takes the first:
    // the poll takes them as one.
    if (second_press_due_ && *second_press_due_ <= clock_.at_ms && board_.input().press_waiting()) {
      switch_pressed(*second_press_due_);
      second_press_due_.reset();
      ++merged_seconds_;
    }
    if (!reacting_) return;
    reacted_ms_ += static_cast<int>(us / 1000);
    if (reacted_ms_ < errors_.reaction_ms) return;
    Choice choice = *reacting_;
    reacting_.reset();
    press(choice);
  }

  void press(const Choice& choice) {
    if (!switch_pressed(clock_.at_ms)) {
      person_->press_dropped();
      return;
    }
    ++current_->presses;
    if (choice.twice) second_press_due_ = clock_.at_ms + double_press_gap_ms;
  }

  // A double press's second, at the first item (or the read-out) spoken after
  // the first press was taken: the board takes it for that, unless its quiet
  // time after a press drops it.
  void second_press(bool read_out) {
    double at = std::max(*second_press_due_, utterance_start_ms_);
    second_press_due_.reset();
    if (!switch_pressed(at)) {
      ++dropped_seconds_;
      return;
    }
    ++current_->presses;
    if (read_out) {
      person_->landed_on_read_out();
    } else {
      person_->landed_on(heard_, glimpse_of(board_));
      pressed_on_offer_ = true;
    }
  }

  // The switch goes down and up at `at_ms`; whether the board took a press.
  bool switch_pressed(double at_ms) {
    SwitchInput& input = board_.input();
    // A simulated press is held as long as any hold time asks.
    if (board_.config().switch_settings.hold_ms > 0) return input.press(), true;
    double now = clock_.at_ms;
    clock_.at_ms = at_ms;
    input.down(switch_key);
    input.up(switch_key);
    clock_.at_ms = now;
    return input.press_waiting();
  }

  void note_pick(char c) {
    // Outside spelling mode the characters 1 and 3 both become recall_pick; in spelling mode they
    // stay as they are.
    bool recall = !run_.spelling && (c == '1' || c == '3');
    run_.picks.push_back({recall ? recall_pick : c, restart_, step_back_});
    restart_ = step_back_ = false;
  }

  // What the letter row shows for each character of the group on offer (the
  // group announced), for the figures (the person knows only what is
  // spoken).
  void note_labels() {
    const std::string& group = board_.config().label[static_cast<std::size_t>(heard_.item.index)];
    for (std::size_t i = 0; i < group.size() && i < 3; ++i) {
      run_.letter_labels[group[i]] = board_.shown().text(widget::single_label(static_cast<int>(i)));
    }
  }

  static constexpr SwitchSource switch_key{SwitchKind::key, 1};

  SimRun& run_;
  SpeechDurations& durations_;
  bool trace_;
  SimBoard view_;
  SimRunner runner_;
  SimClock clock_;
  Board board_;
  StopOnSignal stop_on_signal_{board_.stop()};
  ErrorModel errors_;
  std::optional<ErringPerson> person_;
  Offer heard_{widget::group(0), {}};
  bool pressed_on_offer_ = false;
  SentenceFigures* current_ = nullptr;
  // The item on offer, and a count that grows with every offer: a new count
  // is a new item.
  WidgetRef on_offer_{WidgetKind::group_button, 0};
  unsigned long offer_count_ = 0;
  unsigned long last_offer_ = 0;
  std::set<std::string> known_;
  bool restart_ = true;
  bool step_back_ = false;
  bool read_out_next_ = false;
  std::map<int, int> since_press_;
  bool clock_needed_ = false;
  double utterance_start_ms_ = 0;
  // A press waiting for the reaction time, and how long it has waited.
  std::optional<Choice> reacting_;
  int reacted_ms_ = 0;
  std::optional<double> second_press_due_;
  int dropped_seconds_ = 0;
  int restarts_ = 0;
  int merged_seconds_ = 0;
};

// The reaction time must end within the shortest dwell: a press meant for
// an item is made while it is on offer (slips aside).
void check_reaction(const Configuration& config, const ErrorModel& errors) {
  int shortest = std::min(waited_dwell_ms(stage_dwell_ms(config, Stage::groups)),
                          waited_dwell_ms(stage_dwell_ms(config, Stage::letters)));
  if (errors.reaction_ms >= shortest) {
    throw std::invalid_argument("--reaction-ms must be shorter than the dwell (" + std::to_string(shortest) + " ms)");
  }
}

std::string letters_of(const std::string& text) {
  std::string letters;
  for (char c : text) {
    if (c != ' ') letters += c;
  }
  return letters;
}

// A sentence taken from the list of sentences after an ERASE, which the
// board enters as the row's word: its word line, with blanks in its text.
std::optional<std::string> sentence_entered_as_word(std::string_view line) {
  if (line.substr(0, word_tag.size()) != word_tag) return std::nullopt;
  std::string text = blanks_restored(line.substr(word_tag.size()));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.find(' ') == std::string::npos) return std::nullopt;
  return text;
}

// The board must have written what the person meant: the last sentence of
// the log, where the board logs one (two entries or more). The log keeps the
// shown sentence's first characters; in spell mode the person may have
// entered whole words from the row of next words, each with the blanks after
// it, so there only the letters are compared, as far as the log keeps them.
void check_written(const std::string& log, const std::string& meant, bool spelling) {
  std::size_t entries =
      spelling ? meant.size() : static_cast<std::size_t>(std::count(meant.begin(), meant.end(), ' ')) + 1;
  if (entries < 2) return;
  std::optional<std::string> last;
  std::string content = read_file(log);
  for (auto line : lines_of(content)) {
    if (auto text = sentence_of_line(line)) last = std::move(text);
    if (auto text = sentence_entered_as_word(line)) last = std::move(text);
  }
  std::string wrote = last.value_or("");
  bool as_meant;
  if (spelling) {
    std::string logged = letters_of(wrote), wanted = letters_of(meant);
    bool cut = wrote.size() + std::string(blanks_label).size() + 1 >= logged_sentence_width;
    as_meant = cut ? wanted.compare(0, logged.size(), logged) == 0 : logged == wanted;
  } else {
    std::string logged = meant.substr(0, logged_sentence_width);
    while (!logged.empty() && logged.back() == ' ') logged.pop_back();
    as_meant = wrote == logged;
  }
  if (!as_meant) throw std::runtime_error("the person who errs wrote \"" + wrote + "\" for \"" + meant + "\"");
}

}  // namespace

SimRun simulate(const SimOptions& options, const std::vector<std::string>& corpus, SpeechDurations& durations,
                const std::optional<Layout>& layout) {
  fs::path config = fs::absolute(options.config);
  WorkDir dir(fs::absolute(options.runtime), options.logs, options.wordlist);
  // The measurements of this run's utterances work in its folder: however
  // the run ends, they end before the folder is removed.
  struct Settled {
    SpeechDurations& durations;
    ~Settled() { durations.settle(); }
  } settled{durations};

  SimRun run;
  Session session(run, durations, options.trace, dir.path());
  Board& board = session.board();
  int response = read_conf_file(board.config(), config.string());
  if (response != conf_ok) throw std::runtime_error("cannot use the configuration " + config.string());
  if (layout) board.config().label = *layout;
  if (std::string unheard = unheard_message(board.config().label, board.config().group_settings.cue);
      !unheard.empty()) {
    throw std::runtime_error("the layout cannot be heard as itself: " + unheard);
  }
  check_reaction(board.config(), options.errors);
  session.take_person(options.recall_pages, options.errors);

  run.spelling = board.config().spell_mode == 1;
  run.dwell_ms = board.config().wait_time;
  run.group_settings = board.config().group_settings;
  run.next_words = board.config().next_words;
  run.layout = board.config().label;
  run.sentences.reserve(corpus.size());

  board.set_user(sim_user_name, sim_user_dir);
  std::string folder = board.dir_name() + "/logs/";
  for (const auto& f : log_files(board.dir(), folder, board.unreadable_logs()))
    session.learn_sentences_of(board.dir().at(f));
  board.usage_log().open(folder + log_file_name(std::time(nullptr)));
  Scanner scanner(board.parts());
  for (std::size_t i = 0; i < corpus.size(); ++i) {
    const std::string& text = corpus[i];
    if (options.snapshot_every > 0 && i > 0 && i % options.snapshot_every == 0) {
      fs::path to = fs::path(options.snapshot_dir) / std::to_string(i);
      fs::create_directories(to);
      fs::copy(board.dir().at(folder), to, fs::copy_options::recursive);
    }
    std::string held = held_by_board(text, run.spelling);
    session.write(scanner, held, session.knows(held));
    if (held != text) run.sentences.back().cut_from = text;
    if (options.errors.any()) check_written(board.dir().at(board.usage_log().path()), held, run.spelling);
    still_there(dir.path());
    if (options.progress) options.progress->sentence_done();
  }

  run.errors = options.errors;
  if (options.errors.any()) {
    run.slips = session.slips();
    run.slips["second_presses_dropped_by_debounce"] = session.dropped_second_presses();
    run.slips["second_presses_taken_with_the_first"] = session.merged_second_presses();
    if (run.spelling) run.slips["boards_started_again_in_spell_mode"] = session.restarts();
  }
  durations.measure();
  end_if_asked();
  if (durations.measures()) {
    run.speaking_run_cost = durations.speaking_run_cost();
    run.silent_run_cost = durations.silent_run_cost();
    run.run_cost_played = durations.run_cost_played();
    run.run_cost_through_speaker = durations.run_cost_through_speaker();
  }
  for (auto& s : run.sentences) {
    for (int id : s.utterances) s.speech_seconds += durations.run_seconds(id);
    s.seconds = s.speech_seconds + s.poll_us / 1e6;
  }
  return run;
}
