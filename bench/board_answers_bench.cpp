// How long the real board takes to answer a press, measured from outside: a
// returning user with a log folder of a year, the speech scripts a stand-in
// (kivo_fixed_speech) that stamps every run's start, end and text. Each run
// spells its way to the prediction row and takes its first word:
//   - the group STU is pressed, then its letter S: from the poll that sees the
//     press on S to the start of the next run (the row's prefix, its first
//     item): the prediction query, the painting and the start of the speech;
//   - the first word offered is pressed: from that poll to the next run
//     (DONE offered): the word's log line, the dictionary update over the
//     year's folder, the painting and the start of the speech.
// A press is made 150 ms after the item's last run ended, so the poll that
// sees it is the second of the dwell, whose moment is known from outside:
// the dwell's polls keep a steady 100 ms pace from the wait's start, right
// after that run ended. What the figure leaves out is the run's own exit
// being noticed (a fraction of a millisecond).
// run_board_answers.sh starts the X server; see README.md beside this file.
#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "support/driver_options.h"
#include "support/speech_stand_in.h"
#include "support/x_session.h"

namespace {

using namespace xsession;

const char* const default_name = "Tovarelian";
constexpr long long press_after_ns = 150'000'000;  // after the item's last run ended
constexpr long long seen_at_ns = 200'000'000;      // the dwell's second poll

struct Options {
  std::string kivo, runtime, speech, existing_logs;
  std::vector<std::string> locales;
  int runs = 5;
  bool keep = false;
};

using Run = SpeechRun;

long long now_ns() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

fs::path make_workdir(const Options& o) {
  char pattern[] = "/tmp/kivo-answers-XXXXXX";
  fs::path dir = mkdtemp(pattern);
  fs::copy(o.runtime, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::remove_all(dir / "users");
  fs::path profile = dir / "users" / default_name;
  fs::create_directories(profile);
  fs::copy_file(dir / "aac.conf.default", profile / "aac.conf");
  // With their times: the board's start prunes the least recently changed
  // entry first.
  fs::create_directories(profile / "logs");
  for (const auto& e : fs::directory_iterator(o.existing_logs)) {
    fs::path to = profile / "logs" / e.path().filename();
    fs::copy_file(e.path(), to);
    fs::last_write_time(to, fs::last_write_time(e.path()));
  }
  install_speech_stand_in(o.speech, dir);
  return dir;
}

// The board's answer to one press: from the poll that saw it to the next
// run's start, and what that run said.
struct Answer {
  bool ok = false;
  double ms = 0;
  std::string said;
};

class Stamps {
 public:
  explicit Stamps(fs::path file) : file_(std::move(file)) {}

  // Waits until a whole item ends with `last` (any text when empty; runs
  // since `from`), the item being over once no run follows within 50 ms; the
  // index of that run.
  std::optional<std::size_t> item_ending_with(const std::string& last, std::size_t from, int seconds) {
    long long deadline = now_ns() + static_cast<long long>(seconds) * 1000000000;
    while (now_ns() < deadline) {
      runs_ = read_speech_stamps(file_);
      for (std::size_t i = from; i < runs_.size(); ++i) {
        if (!last.empty() && runs_[i].text != last) continue;
        bool followed = i + 1 < runs_.size() && runs_[i + 1].start_ns - runs_[i].end_ns < 50'000'000;
        if (!followed && now_ns() - runs_[i].end_ns > 50'000'000) return i;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::nullopt;
  }

  // The first run after index `after`, once it has started.
  std::optional<Run> next_after(std::size_t after, int seconds) {
    long long deadline = now_ns() + static_cast<long long>(seconds) * 1000000000;
    while (now_ns() < deadline) {
      runs_ = read_speech_stamps(file_);
      if (runs_.size() > after + 1) return runs_[after + 1];
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::nullopt;
  }

  const Run& at(std::size_t i) const { return runs_[i]; }

 private:
  fs::path file_;
  std::vector<Run> runs_;
};

void press_at(Display* d, const XTest& xtest, long long when_ns) {
  long long wait = when_ns - now_ns();
  if (wait > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
  xtest.button(d, 1, True, 0);
  xtest.button(d, 1, False, 0);
  XFlush(d);
}

// Presses once the item ending with `last` has been said; the board's answer.
Answer press_after_item(Display* d, const XTest& xtest, Stamps& stamps, const std::string& last, std::size_t from,
                        std::size_t& item_end) {
  Answer a;
  auto i = stamps.item_ending_with(last, from, 90);
  if (!i) return a;
  item_end = *i;
  long long ended = stamps.at(*i).end_ns;
  press_at(d, xtest, ended + press_after_ns);
  auto next = stamps.next_after(*i, 20);
  if (!next) return a;
  a.ok = true;
  a.ms = static_cast<double>(next->start_ns - ended - seen_at_ns) / 1e6;
  a.said = next->text;
  return a;
}

struct RunAnswers {
  bool ok = false;
  std::string error;
  Answer row, done;
  std::string word;
};

RunAnswers one_run(Display* d, const XTest& xtest, const Options& o, const std::string& locale) {
  RunAnswers r;
  fs::path dir = make_workdir(o);
  LoggedIn in =
      start_and_log_in(d, xtest, o.kivo, dir, {"LANG=" + locale, "LC_ALL=" + locale, "KIVO_BENCH_SPEECH_MS=100"},
                       std::chrono::seconds(30));
  pid_t pid = in.pid;
  auto fail = [&](const std::string& why) {
    r.error = why;
    if (pid > 0) kill_and_reap(pid);
    if (!o.keep) fs::remove_all(dir);
    return r;
  };
  if (!in.error.empty()) return fail(in.error);
  // The pointer rests on the window's border, where a click is the switch.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(d, in.board, DefaultRootWindow(d), 3, 3, &x, &y, &child);
  xtest.motion(d, -1, x, y, 0);
  XFlush(d);

  Stamps stamps(dir / "speech.stamps");
  std::size_t end = 0;
  Answer group = press_after_item(d, xtest, stamps, "u", 0, end);
  if (!group.ok) return fail("the group STU was not offered or not answered");
  r.row = press_after_item(d, xtest, stamps, "s", end + 1, end);
  if (!r.row.ok) return fail("the letter S was not offered or not answered");
  // The row begins with the prefix itself; the item after it is the first
  // word.
  std::size_t prefix_item = end + 1;
  if (!stamps.item_ending_with("", prefix_item, 20)) return fail("the prefix was not offered");
  r.word = stamps.next_after(prefix_item, 20).value_or(Run{}).text;
  r.done = press_after_item(d, xtest, stamps, "", prefix_item + 1, end);
  if (!r.done.ok) return fail("the first word was not answered");
  ask_to_close(d, in.board);
  if (!wait_exit(pid, std::chrono::seconds(10))) kill_and_reap(pid);
  pid = -1;
  r.ok = true;
  if (!o.keep) fs::remove_all(dir);
  return r;
}

double median_of(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

int measure(Display* d, const XTest& xtest, const Options& o, const std::string& locale) {
  std::vector<double> row, done;
  int failures = 0;
  std::printf("\n== %s: %d runs, the logs of %s\n", locale.c_str(), o.runs, o.existing_logs.c_str());
  for (int i = 1; i <= o.runs; ++i) {
    RunAnswers r = one_run(d, xtest, o, locale);
    if (!r.ok) {
      std::printf("run %d FAILED: %s\n", i, r.error.c_str());
      ++failures;
      continue;
    }
    row.push_back(r.row.ms);
    done.push_back(r.done.ms);
    std::printf("run %d: S -> %s %.2f ms; %s -> %s %.2f ms\n", i, r.row.said.c_str(), r.row.ms, r.word.c_str(),
                r.done.said.c_str(), r.done.ms);
    std::fflush(stdout);
  }
  std::printf("| figure | median of %zu |\n|---|---|\n", row.size());
  std::printf("| letter S pressed -> the prediction row offered (its prefix starts to be said) | %.2f ms |\n",
              median_of(row));
  std::printf("| first word pressed -> DONE offered (starts to be said) | %.2f ms |\n", median_of(done));
  return failures;
}

Options parse(int argc, char** argv) {
  Options o;
  parse_driver_options(
      argc, argv,
      {text_option("--kivo", o.kivo, true),
       text_option("--runtime", o.runtime, true),
       text_option("--speech", o.speech, true),
       text_option("--existing-logs", o.existing_logs, true),
       {"--locale", [&o](const std::string& v) { o.locales.push_back(v); }},
       number_option("--runs", o.runs),
       flag_option("--keep", o.keep)},
      "--kivo PATH --runtime DIR --speech PATH --existing-logs LOGS_DIR [--locale L]... [--runs N] [--keep]\n"
      "Needs DISPLAY to name a running X server (run_board_answers.sh starts Xvfb).");
  o.existing_logs = fs::absolute(o.existing_logs).string();
  if (o.locales.empty()) o.locales.push_back("C.UTF-8");
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  Options o = parse(argc, argv);
  return measure_each_locale(o.locales, [&o](Display* d, const XTest& xtest, const std::string& locale) {
    return measure(d, xtest, o, locale);
  });
}
