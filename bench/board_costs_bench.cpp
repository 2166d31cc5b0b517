// The board's own costs while it scans, measured on the real program from
// outside, each against its floor measured in the same run:
//   - resident memory while scanning, against a bare GTK 2 window of the
//     board window's size (kivo_gtk_floor bare);
//   - CPU per minute of scanning, against ten GTK buttons with a red
//     background moving between them at the board's pace (kivo_gtk_floor
//     highlight);
//   - per item, the time beyond speech and dwell: the board's speech
//     scripts are a stand-in (kivo_fixed_speech) that takes a known time and
//     stamps its own start and end, so that an item's period less the time
//     its speech ran and less the dwell is what the board took; the anchor
//     beside it is ten 100 ms sleeps' overshoot and one start of the stand-in
//     between two runs of the speech time, from a small process with the
//     engine's runner, measured here.
// run_board_costs.sh starts the X server; see README.md beside this file.
#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/system/process_runner.h"
#include "support/driver_options.h"
#include "support/speech_stand_in.h"
#include "support/x_session.h"

namespace {

using namespace xsession;

struct Options {
  std::string kivo, runtime, floor, speech;
  std::vector<std::string> locales;
  int seconds = 60;
  int speech_ms = 100;
  int dwell_ms = 1000;  // the shipped aac.conf.default: time 1
  int rounds = 1;
  bool keep = false;
};

using Run = SpeechRun;

struct BoardRun {
  bool ok = false;
  std::string error;
  int width = 0, height = 0;
  std::vector<double> rss_kb;
  double own_kb = 0;               // median RssAnon + RssShmem
  double cpu_ms_per_min = 0;       // from the threads' run times
  double cpu_ticks_per_min = 0;    // from utime + stime, for comparison
  double main_cpu_ms_per_min = 0;  // the toolkit's thread alone
  double tree_cpu_ms_per_min = 0;  // the board and every program it started and waited for
  std::vector<std::pair<std::string, long>> mappings;
  std::vector<double> overhead_ms;   // per item: period - speech - dwell
  std::vector<double> inner_gap_ms;  // between two runs of one item
  std::vector<double> dwell_gap_ms;  // last run's end -> next item's first run, less the dwell
  double period_ms = 0;
  double runs_per_item = 0;  // the speech runs of an item, on average
};

struct FloorRun {
  bool ok = false;
  std::string error;
  double rss_kb = 0;
  double own_kb = 0;
  double cpu_ms_per_min = 0;
  std::vector<std::pair<std::string, long>> mappings;
};

fs::path make_workdir(const Options& o) {
  char pattern[] = "/tmp/kivo-costs-XXXXXX";
  fs::path dir = mkdtemp(pattern);
  fs::copy(o.runtime, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::remove_all(dir / "users");
  install_speech_stand_in(o.speech, dir);
  return dir;
}

std::vector<std::string> locale_env(const std::string& locale, const Options& o) {
  return {"LANG=" + locale, "LC_ALL=" + locale, "KIVO_BENCH_SPEECH_MS=" + std::to_string(o.speech_ms)};
}

double ms(long long ns) { return static_cast<double>(ns) / 1e6; }

// Splits the runs into items (a gap longer than half a dwell ends one) and
// gives each whole item, bar the last, its time beyond speech and dwell.
void per_item(const std::vector<Run>& runs, const Options& o, BoardRun& b) {
  long long half_dwell = static_cast<long long>(o.dwell_ms) * 500000;
  std::vector<std::size_t> first;  // the first run of each item
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i == 0 || runs[i].start_ns - runs[i - 1].end_ns > half_dwell) {
      first.push_back(i);
      if (i > 0) b.dwell_gap_ms.push_back(ms(runs[i].start_ns - runs[i - 1].end_ns) - o.dwell_ms);
    } else {
      b.inner_gap_ms.push_back(ms(runs[i].start_ns - runs[i - 1].end_ns));
    }
  }
  double periods = 0;
  for (std::size_t k = 0; k + 1 < first.size(); ++k) {
    long long speech = 0;
    for (std::size_t i = first[k]; i < first[k + 1]; ++i) speech += runs[i].end_ns - runs[i].start_ns;
    double period = ms(runs[first[k + 1]].start_ns - runs[first[k]].start_ns);
    periods += period;
    b.overhead_ms.push_back(period - ms(speech) - o.dwell_ms);
  }
  if (first.size() > 1) {
    b.period_ms = periods / static_cast<double>(first.size() - 1);
    b.runs_per_item = static_cast<double>(first.back()) / static_cast<double>(first.size() - 1);
  }
}

// Reads the process's CPU and resident memory while it runs for `seconds`.
struct Watch {
  double cpu_ms_per_min = 0, ticks_ms_per_min = 0, main_ms_per_min = 0;
  // The process and its children that have ended (the board waits for each
  // of its speech runs): utime + stime + cutime + cstime.
  double tree_ms_per_min = 0;
  std::vector<double> rss_kb;
  std::vector<double> own_kb;  // RssAnon + RssShmem
  std::vector<std::pair<std::string, long>> mappings;
};

Watch watch(pid_t pid, int seconds) {
  Watch w;
  auto [ticks0, kids0] = cpu_ticks(pid);
  long long ns0 = thread_run_ns(pid), main0 = main_thread_run_ns(pid);
  auto t0 = Clock::now();
  for (int s = 0; s < seconds; ++s) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    w.rss_kb.push_back(static_cast<double>(status_kb(pid, "VmRSS:")));
    w.own_kb.push_back(static_cast<double>(status_kb(pid, "RssAnon:") + status_kb(pid, "RssShmem:")));
  }
  long long ns1 = thread_run_ns(pid), main1 = main_thread_run_ns(pid);
  w.mappings = resident_by_mapping(pid);
  auto [ticks1, kids1] = cpu_ticks(pid);
  double minutes = ms_between(t0, Clock::now()) / 60000;
  double tick_ms = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  w.cpu_ms_per_min = ms(ns1 - ns0) / minutes;
  w.main_ms_per_min = ms(main1 - main0) / minutes;
  w.ticks_ms_per_min = static_cast<double>(ticks1 - ticks0) * tick_ms / minutes;
  w.tree_ms_per_min = static_cast<double>(ticks1 + kids1 - ticks0 - kids0) * tick_ms / minutes;
  return w;
}

BoardRun board_run(Display* d, const XTest& xtest, const Options& o, const std::string& locale) {
  BoardRun b;
  fs::path dir = make_workdir(o);
  LoggedIn in = start_and_log_in(d, xtest, o.kivo, dir, locale_env(locale, o), std::chrono::seconds(20));
  pid_t pid = in.pid;
  auto fail = [&](const std::string& why) {
    b.error = why;
    if (pid > 0) kill_and_reap(pid);
    if (!o.keep) fs::remove_all(dir);
    return b;
  };
  if (!in.error.empty()) return fail(in.error);
  XWindowAttributes a;
  XGetWindowAttributes(d, in.board, &a);
  b.width = a.width;
  b.height = a.height;

  // The first items settle the caches; only whole items after them count.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  long long from_ns = 0;
  {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    from_ns = static_cast<long long>(t.tv_sec) * 1000000000 + t.tv_nsec;
  }
  Watch w = watch(pid, o.seconds);
  b.cpu_ms_per_min = w.cpu_ms_per_min;
  b.cpu_ticks_per_min = w.ticks_ms_per_min;
  b.rss_kb = w.rss_kb;
  b.own_kb = median(w.own_kb);
  b.main_cpu_ms_per_min = w.main_ms_per_min;
  b.tree_cpu_ms_per_min = w.tree_ms_per_min;
  b.mappings = w.mappings;
  ask_to_close(d, in.board);
  if (!wait_exit(pid, std::chrono::seconds(10))) kill_and_reap(pid);
  pid = -1;
  std::vector<Run> runs;
  for (const auto& r : read_speech_stamps(dir / "speech.stamps")) {
    if (r.start_ns >= from_ns) runs.push_back(r);
  }
  per_item(runs, o, b);
  if (b.overhead_ms.empty()) return fail("no whole item was stamped by the speech stand-in");
  b.ok = true;
  if (!o.keep) fs::remove_all(dir);
  return b;
}

FloorRun floor_run(Display* d, const Options& o, const std::string& locale, const std::vector<std::string>& args,
                   int seconds) {
  FloorRun f;
  fs::path dir = make_workdir(o);
  drain(d);
  std::vector<std::string> argv = {fs::absolute(o.floor).string()};
  argv.insert(argv.end(), args.begin(), args.end());
  pid_t pid = start_program(argv, dir, dir / "floor.out", locale_env(locale, o));
  auto mapped = pid < 0 ? std::nullopt : wait_for_map(d, "floor", Clock::now() + std::chrono::seconds(20));
  if (!mapped) {
    f.error = "the floor window was not mapped";
  } else {
    std::this_thread::sleep_for(std::chrono::seconds(3));
    Watch w = watch(pid, seconds);
    f.cpu_ms_per_min = w.cpu_ms_per_min;
    f.rss_kb = median(w.rss_kb);
    f.own_kb = median(w.own_kb);
    f.mappings = w.mappings;
    f.ok = true;
    ask_to_close(d, mapped->first);
  }
  if (pid > 0 && !wait_exit(pid, std::chrono::seconds(10))) kill_and_reap(pid);
  if (!o.keep) fs::remove_all(dir);
  return f;
}

// The anchor of the per-item figure, from this small process: what ten
// 100 ms polls overshoot, what one overshoots, and one start of the stand-in
// as the board's runs have it. That start is the gap from one run's end to
// the next one's start, each run taking the speech time and started by the
// engine's own runner: the processors sleep through a run, and a start after
// that sleep costs about twice one straight after another.
struct Anchor {
  double overshoot_ms = 0, spawn_ms = 0;
  double one_poll_ms = 0;  // what a single 100 ms sleep overshoots
};

Anchor anchor(const Options& o) {
  Anchor a;
  std::vector<double> overshoot, spawn, one_poll;
  for (int i = 0; i < 5; ++i) {
    auto t0 = Clock::now();
    for (int k = 0; k < 10; ++k) {
      auto p0 = Clock::now();
      usleep(100000);
      one_poll.push_back(ms_between(p0, Clock::now()) - 100);
    }
    overshoot.push_back(ms_between(t0, Clock::now()) - 1000);
  }
  fs::path dir = make_workdir(o);
  setenv("KIVO_BENCH_SPEECH_MS", std::to_string(o.speech_ms).c_str(), 1);
  for (int i = 0; i < 21; ++i) spawning_runner().run({"./playit.sh", "a"}, utility_limit, RunPlace{dir});
  unsetenv("KIVO_BENCH_SPEECH_MS");
  std::vector<Run> runs = read_speech_stamps(dir / "speech.stamps");
  for (std::size_t i = 1; i < runs.size(); ++i) spawn.push_back(ms(runs[i].start_ns - runs[i - 1].end_ns));
  fs::remove_all(dir);
  a.overshoot_ms = median(overshoot);
  a.one_poll_ms = median(one_poll);
  a.spawn_ms = median(spawn);
  return a;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

double mean(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x;
  return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

// Where the board's resident memory goes beyond the bare window's: the
// mappings that differ most.
void print_memory_difference(const std::vector<std::pair<std::string, long>>& board,
                             const std::vector<std::pair<std::string, long>>& floor) {
  std::vector<std::pair<long, std::string>> more;
  for (const auto& [name, kb] : board) {
    auto it = std::find_if(floor.begin(), floor.end(), [&](const auto& e) { return e.first == name; });
    more.emplace_back(kb - (it == floor.end() ? 0 : it->second), name);
  }
  std::sort(more.rbegin(), more.rend());
  std::printf("resident beyond it, by mapping (kB):");
  for (std::size_t i = 0; i < more.size() && i < 14; ++i) {
    std::printf(" %s %ld;", fs::path(more[i].second).filename().c_str(), more[i].first);
  }
  std::printf("\n");
}

const char* verdict(bool pass) { return pass ? "PASS" : "FAIL"; }

int measure(Display* d, const XTest& xtest, const Options& o, const std::string& locale) {
  int failures = 0;
  for (int round = 1; round <= o.rounds; ++round) {
    std::printf("\n== %s, round %d of %d: the board scans %d s (speech stand-in %d ms a run, dwell %d ms)\n",
                locale.c_str(), round, o.rounds, o.seconds, o.speech_ms, o.dwell_ms);
    std::fflush(stdout);
    BoardRun b = board_run(d, xtest, o, locale);
    if (!b.ok) {
      std::printf("board run FAILED: %s\n", b.error.c_str());
      ++failures;
      continue;
    }
    std::string w = std::to_string(b.width), h = std::to_string(b.height);
    FloorRun bare = floor_run(d, o, locale, {"bare", w, h}, 3);
    FloorRun text = floor_run(d, o, locale, {"text", w, h}, 3);
    int period = static_cast<int>(b.period_ms + 0.5);
    FloorRun moving = floor_run(d, o, locale, {"highlight", w, h, std::to_string(period)}, o.seconds);
    Anchor an = anchor(o);
    if (!bare.ok || !text.ok || !moving.ok) {
      std::printf("floor run FAILED: %s%s%s\n", bare.error.c_str(), text.error.c_str(), moving.error.c_str());
      ++failures;
      continue;
    }
    double rss = median(b.rss_kb) / 1024, rss_floor = bare.rss_kb / 1024;
    std::printf("board window %s x %s; %zu whole items, mean period %.1f ms\n", w.c_str(), h.c_str(),
                b.overhead_ms.size(), b.period_ms);
    std::printf("| figure | board | floor | target | |\n|---|---|---|---|---|\n");
    double rss_text = text.rss_kb / 1024;
    std::printf(
        "| resident memory while scanning (median VmRSS) | %.1f MiB | %.1f MiB (bare window) | +1.5 MiB | %s |\n", rss,
        rss_floor, verdict(rss - rss_floor <= 1.5));
    std::printf(
        "| resident memory while scanning (median VmRSS) | %.1f MiB | %.1f MiB (window, one label) | +1.5 MiB | %s |\n",
        rss, rss_text, verdict(rss - rss_text <= 1.5));
    std::printf("| CPU per minute of scanning | %.0f ms | %.0f ms (highlight every %d ms) | 2x | %s |\n",
                b.cpu_ms_per_min, moving.cpu_ms_per_min, period,
                verdict(b.cpu_ms_per_min <= 2 * moving.cpu_ms_per_min));
    std::printf(
        "| per item beyond speech and dwell (median) | %.2f ms | %.2f ms (10 polls' overshoot %.2f + one start %.2f) | "
        "2 ms | %s |\n",
        median(b.overhead_ms), an.overshoot_ms + an.spawn_ms, an.overshoot_ms, an.spawn_ms,
        verdict(median(b.overhead_ms) <= 2));
    std::printf(
        "per item: mean %.2f, p90 %.2f, max %.2f ms; dwell gap beyond the dwell: median %.2f ms; "
        "between two runs of one item: median %.2f ms (%zu)\n",
        mean(b.overhead_ms), percentile(b.overhead_ms, 0.9), percentile(b.overhead_ms, 1), median(b.dwell_gap_ms),
        median(b.inner_gap_ms), b.inner_gap_ms.size());
    std::printf(
        "the least an item can take beyond speech and dwell, with its polls on a steady pace: one poll's overshoot "
        "%.2f + %.2f runs x one start %.2f = %.2f ms\n",
        an.one_poll_ms, b.runs_per_item, an.spawn_ms, an.one_poll_ms + b.runs_per_item * an.spawn_ms);
    std::printf("CPU from utime+stime (tick-granular): %.0f ms per minute; VmRSS while scanning %.0f..%.0f kB\n",
                b.cpu_ticks_per_min, *std::min_element(b.rss_kb.begin(), b.rss_kb.end()),
                *std::max_element(b.rss_kb.begin(), b.rss_kb.end()));
    std::printf(
        "memory only the process holds (median RssAnon + RssShmem; the rest of VmRSS is pages of files, libraries "
        "and fonts, that the kernel can drop and read again): board %.0f kB, bare window %.0f, window with one "
        "label %.0f\n",
        b.own_kb, bare.own_kb, text.own_kb);
    std::printf("CPU: the toolkit's thread %.0f ms per minute, the other threads %.0f\n", b.main_cpu_ms_per_min,
                b.cpu_ms_per_min - b.main_cpu_ms_per_min);
    std::printf(
        "CPU per minute of the whole tree (the board and every program it started, speech included; "
        "tick-granular): %.0f ms, of which the board's own %.0f ms\n",
        b.tree_cpu_ms_per_min, b.cpu_ticks_per_min);
    std::printf("bare window: ");
    print_memory_difference(b.mappings, bare.mappings);
    std::printf("window with one label: ");
    print_memory_difference(b.mappings, text.mappings);
    std::fflush(stdout);
  }
  return failures;
}

Options parse(int argc, char** argv) {
  Options o;
  parse_driver_options(argc, argv,
                       {text_option("--kivo", o.kivo, true),
                        text_option("--runtime", o.runtime, true),
                        text_option("--floor", o.floor, true),
                        text_option("--speech", o.speech, true),
                        {"--locale", [&o](const std::string& v) { o.locales.push_back(v); }},
                        number_option("--seconds", o.seconds),
                        number_option("--speech-ms", o.speech_ms),
                        number_option("--rounds", o.rounds),
                        flag_option("--keep", o.keep)},
                       "--kivo PATH --runtime DIR --floor PATH --speech PATH [--locale L]... [--seconds S]\n"
                       "          [--speech-ms MS] [--rounds N] [--keep]\n"
                       "Needs DISPLAY to name a running X server (run_board_costs.sh starts Xvfb).");
  if (o.locales.empty()) o.locales.push_back("C.UTF-8");
  if (o.seconds < 3) o.seconds = 3;
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  Options o = parse(argc, argv);
  return measure_each_locale(o.locales, [&o](Display* d, const XTest& xtest, const std::string& locale) {
    return measure(d, xtest, o, locale);
  });
}
