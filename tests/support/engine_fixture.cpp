/*
 * Connects a real Board to a view and a runner that the tests can inspect. What the engine shows
 * lands in FakeBoard, which turns wrong locking into a test failure; what it runs passes through
 * RecordingRunner, which looks at the same lock in run and run_pipelines. The constructor makes
 * the working directory, SetUp adds the user and the log, and the destructor removes the folder.
 * Helpers that set up a text write it to the engine's model as well as to the view, so that the
 * two agree.
 */
#include "support/engine_fixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include <cstdlib>

namespace fs = std::filesystem;

void FakeBoard::lock() {
  if (locked_) ADD_FAILURE() << "the toolkit lock was taken twice";
  locked_ = true;
}

void FakeBoard::unlock() {
  if (!locked_) ADD_FAILURE() << "the toolkit lock was released without being held";
  locked_ = false;
}

void FakeBoard::paint(WidgetRef w, Colour c) {
  if (!locked_) ADD_FAILURE() << "a colour was set without the toolkit lock";
  colours_[key(w)] = c;
}

void FakeBoard::set_text(WidgetRef w, const std::string& text) {
  if (!locked_) ADD_FAILURE() << "a text was set without the toolkit lock";
  put(w, text);
}

Colour FakeBoard::colour(WidgetRef w) const {
  auto it = colours_.find(key(w));
  return it == colours_.end() ? Colour::gray : it->second;
}

bool FakeBoard::painted(WidgetRef w) const { return colours_.count(key(w)) != 0; }

std::string FakeBoard::shown(WidgetRef w) const {
  auto it = texts_.find(key(w));
  return it == texts_.end() ? std::string() : it->second;
}

// Cuts prediction fields and the sentence box to their width; for other widgets the width stays
// npos, which keeps the whole text.
void FakeBoard::put(WidgetRef w, const std::string& text) {
  std::size_t width = std::string::npos;
  if (w.kind == WidgetKind::prediction_field) width = field_width;
  if (w.kind == WidgetKind::sentence_box) width = sentence_width;
  texts_[key(w)] = text.substr(0, width);
}

std::vector<WidgetRef> FakeBoard::red() const {
  std::vector<WidgetRef> out;
  for (const auto& [k, c] : colours_) {
    // Undoes key(): 203 is kind 2, index 3. This holds only for indexes from 0 to 99.
    if (c == Colour::red) out.push_back({static_cast<WidgetKind>(k / 100), static_cast<int>(k % 100)});
  }
  return out;
}

int RecordingRunner::run(const Argv& argv, Limit limit, const RunPlace& place) {
  if (board_ && board_->locked()) ADD_FAILURE() << "a program was run while the toolkit lock was held: " << argv[0];
  // Recorded before on_run is called, so the hook already finds this run in the list.
  runs.push_back(argv);
  if (on_run) on_run(argv);
  return pass_through ? spawning_runner().run(argv, limit, place) : 0;
}

RunOutcome RecordingRunner::run_leaving_nothing(const Argv& argv, Limit limit, const RunPlace& place) {
  if (!pass_through) return ProcessRunner::run_leaving_nothing(argv, limit, place);
  // The spawning runner does not come back through run() above, so the run is recorded and
  // reported here.
  runs.push_back(argv);
  if (on_run) on_run(argv);
  return spawning_runner().run_leaving_nothing(argv, limit, place);
}

PipelinesResult RecordingRunner::run_pipelines(const std::vector<Pipeline>& pipelines, Limit limit,
                                               const RunPlace& place) {
  if (board_ && board_->locked()) ADD_FAILURE() << "a pipeline was run while the toolkit lock was held";
  return spawning_runner().run_pipelines(pipelines, limit, place);
}

std::vector<std::string> RecordingRunner::spoken_by(const std::string& program) const {
  std::vector<std::string> out;
  for (const auto& r : runs) {
    // Gives the first argument only; a run with an empty one looks the same as a run with none.
    if (r[0] == program) out.push_back(r.size() > 1 ? r[1] : "");
  }
  return out;
}

namespace {

fs::path new_workdir() {
  // mkdtemp writes the final name into this array, so it cannot be a string constant.
  char pattern[] = "/tmp/kivo-test-XXXXXX";
  const char* made = mkdtemp(pattern);
  if (!made) std::abort();
  return made;
}

}  // namespace

EngineTest::EngineTest()
    : workdir_(new_workdir()), engine_(workdir_, {board_, runner_, [this](unsigned) {
                                                    // Counted before the hook is asked, so the first
                                                    // poll is number 1. Nothing sleeps here, which makes
                                                    // the dwell instant.
                                                    ++polls_;
                                                    if (press_at_poll && press_at_poll(polls_)) press();
                                                  }}) {}

EngineTest::~EngineTest() {
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  fs::remove_all(workdir_, ignored);
}

void EngineTest::SetUp() {
  engine_.set_user("tester", "users/tester");
  // Has to come before open_log, as opening a file does not create its folders.
  fs::create_directories(log_dir());
  open_log((log_dir() / "today").string());
}

void EngineTest::TearDown() { close_log(); }

void EngineTest::show(WidgetRef w, const std::string& text) {
  engine_.parts().shown.set(w, text);
  board_.put(w, text);
  // What the board shows on the letter row and in the fields is what the
  // scan model holds there.
  if (w.kind == WidgetKind::single_button_label && w.index >= 0 && w.index < 3) {
    scan.letters[static_cast<std::size_t>(w.index)] = letter_offer(text, static_cast<LetterItem>(w.index));
  } else if (w.kind == WidgetKind::prediction_field && w.index >= 0 && w.index < 5) {
    // Taken back from the model, not from the argument, so the scan holds exactly what the model
    // kept.
    scan.row.fields[static_cast<std::size_t>(w.index)] = engine_.parts().shown.text(w);
  }
}

void EngineTest::put_fixed_labels() {
  show(widget::single_label(3), "BACK");
  show(widget::single_label(4), "DONE");
  show(widget::single_label(5), "ERASE");
}

void EngineTest::compose(const std::vector<std::string>& entries) {
  sentence = SentenceBuffer{};
  std::string shown;
  for (const auto& e : entries) {
    // An empty entry takes a place but shows nothing: "I", "", "AM" gives "I AM " and an index of
    // 3.
    sentence.entries[sentence.current_index++] = e;
    if (!e.empty()) shown += e + ' ';
  }
  show(widget::sentence, shown);
}

void EngineTest::read_sentence(const std::string& sentence) {
  std::size_t start = 0;
  while ((start = sentence.find_first_not_of(' ', start)) != std::string::npos) {
    std::size_t end = sentence.find(' ', start);
    read_out(sentence.substr(start, end - start));
    // After the last word end may be npos; the next search then finds nothing and the loop ends.
    start = end;
  }
}

std::vector<std::string> EngineTest::entries() const {
  return {sentence.entries.begin(), sentence.entries.begin() + sentence.current_index};
}

void EngineTest::fields(const std::vector<std::string>& texts) {
  for (int i = 0; i < 5; ++i) show(widget::field(i), texts[i]);
}

std::vector<std::string> EngineTest::field_texts() const {
  std::vector<std::string> out;
  for (int i = 0; i < 5; ++i) out.push_back(board_.shown(widget::field(i)));
  return out;
}

void EngineTest::press() { engine_.input().press(); }

void EngineTest::press_when(const std::string& program, const std::string& argument, int nth) {
  // Shared, because copies of the hook must go on with one count. It grows only on matching runs,
  // so the press comes once, at the nth.
  auto seen = std::make_shared<int>(0);
  runner_.on_run = [=, this](const Argv& argv) {
    std::string arg = argv.size() > 1 ? argv[1] : "";
    if (argv[0] == program && arg == argument && ++*seen == nth) press();
  };
}

std::vector<std::string> EngineTest::log_lines() const {
  std::vector<std::string> lines;
  std::istringstream in(read(log_dir() / "today"));
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

fs::path EngineTest::log_dir() const { return workdir_ / "users" / "tester" / "logs"; }

std::string EngineTest::read(const fs::path& p) const {
  std::ifstream in(at(p), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void EngineTest::write(const fs::path& p, const std::string& content) const {
  fs::create_directories(at(p).parent_path());
  std::ofstream(at(p), std::ios::binary) << content;
}

std::string build_name(const ::testing::TestParamInfo<BuildProfile>& info) {
  // A test name cannot contain a dash, so each one becomes an underscore.
  std::string name(info.param.name);
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}
