#include "tools/sim/simulation.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "engine/board/board.h"
#include "engine/logs/log_folder.h"
#include "engine/logs/log_line.h"
#include "engine/scanning/scanner.h"
#include "engine/system/files.h"
#include "engine/system/text.h"
#include "tools/sim/audible_layout.h"
#include "tools/sim/board_room.h"
#include "tools/sim/ending.h"
#include "tools/sim/offered_item.h"
#include "tools/sim/person.h"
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
        board_(work_dir,
               {view_, runner_, [this](unsigned us) { current_->poll_us += us; }, nullptr, [](const std::string&) {}}) {
    runner_.on_speech = [this](const Argv& argv) { spoken(argv); };
    board_.events().listen([this](const BoardEvent& event) { follow(event); });
  }

  Board& board() { return board_; }
  void take_person(int recall_pages) {
    // Where the board narrows the sentences to a kept prefix, the person
    // keeps the first letter before asking.
    person_.emplace(board_.config().spell_mode == 1, recall_pages, board_.config().recall_by_recency ? 2 : 0);
    person_->learn_groups(board_.config().label, board_.config().group_settings.cue);
  }

  // The sentences of the person's log folder as it was at the start, and
  // from then on those that the board logs.
  void learn_sentences_of(const std::string& log_file) { add_sentences(read_file(log_file), known_); }
  bool knows(const std::string& sentence) const { return known_.count(sentence) > 0; }

  void write(Scanner& scanner, const std::string& text, bool recallable) {
    run_.sentences.push_back({});
    current_ = &run_.sentences.back();
    current_->text = text;
    person_->begin(text, recallable);
    for (long pass = 0; !person_->finished(); ++pass) {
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
    bool press = false;
    if (read_out_next_) {
      read_out_next_ = false;
      press = person_->press_on_read_out();
    } else {
      if (offer_count_ != last_offer_) {
        last_offer_ = offer_count_;
        ++current_->scan_steps;
        heard_ = {on_offer_, {}};
        pressed_on_offer_ = false;
        if (heard_.item.kind == WidgetKind::group_button) note_labels();
      }
      // The person hears what the script is given to say, run by run.
      heard_.heard.push_back(argv.size() > 1 ? argv[1] : "");
      press = !pressed_on_offer_ && person_->press_on(heard_);
      pressed_on_offer_ = pressed_on_offer_ || press;
      if (press && person_->last_letter() != 0) note_pick(person_->last_letter());
    }
    if (!press) return;
    if (person_->last_press_restarts_groups()) restart_ = true;
    ++current_->presses;
    if (trace_) {
      std::optional<std::string> argument;
      if (argv.size() > 1) argument = argv[1];
      run_.presses.push_back({fs::path(argv[0]).filename().string(), argument, since_press_[id]});
    }
    since_press_.clear();
    board_.input().press();
  }

  void note_pick(char c) {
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

  SimRun& run_;
  SpeechDurations& durations_;
  bool trace_;
  SimBoard view_;
  SimRunner runner_;
  Board board_;
  StopOnSignal stop_on_signal_{board_.stop()};
  std::optional<VirtualPerson> person_;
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
};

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
  session.take_person(options.recall_pages);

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
    still_there(dir.path());
    if (options.progress) options.progress->sentence_done();
  }

  durations.measure();
  end_if_asked();
  if (durations.measures()) {
    run.speaking_run_cost = durations.speaking_run_cost();
    run.silent_run_cost = durations.silent_run_cost();
    run.run_cost_played = durations.run_cost_played();
  }
  for (auto& s : run.sentences) {
    for (int id : s.utterances) s.speech_seconds += durations.run_seconds(id);
    s.seconds = s.speech_seconds + s.poll_us / 1e6;
  }
  return run;
}
