// kivo-sim: writes a corpus with a configuration as a person with a perfect
// switch would, on the board's own engine, and reports how long it takes;
// with --optimise, searches for a faster group layout.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unistd.h>

#include "engine/system/files.h"
#include "engine/system/help_option.h"
#include "tools/sim/corpus.h"
#include "tools/sim/durations_file.h"
#include "tools/sim/ending.h"
#include "tools/sim/figures.h"
#include "tools/sim/layout_cost.h"
#include "tools/sim/layout_search.h"
#include "tools/sim/parts.h"
#include "tools/sim/runtime_folder.h"
#include "tools/sim/simulation.h"
#include "tools/sim/usable_cores.h"
#include "tools/sim/work_dir.h"

namespace fs = std::filesystem;

namespace {

// Serves the help option as well as a refused command line. The defaults and limits it names are
// set elsewhere in the code, so a change there has to be repeated here.
const char* const usage =
    "usage: kivo-sim --config FILE --corpus FILE [--logs DIR] [--wordlist FILE]\n"
    "                [--speech espeak | --speech-ms N] [--durations FILE] [--runtime DIR] [--json] [--trace]\n"
    "                [--recall-pages K] [--errors P] [--slips LIST] [--reaction-ms MS] [--seed N]\n"
    "                [--quiet]\n"
    "       kivo-sim --optimise --config FILE --corpus FILE [...] [--search-seconds S] [--seed N] [--write FILE]\n"
    "       kivo-sim --help | -h | --version\n"
    "With --speech espeak (the default) an utterance lasts what a run of the speech script takes: the audio it makes\n"
    "for it, plus the cost of a run (the script and its speaker starting, the voice made, the sound device opened\n"
    "and its last sound heard), measured once a run with a letter played too quietly to be heard, handed as the\n"
    "board's runs hand it to the persistent speaker that kivo-sim starts as the board does (speaking by itself\n"
    "where none can be started, as the output says).\n"
    "The simulated person presses MS (--reaction-ms, 0 by default) after an item has been spoken, within its\n"
    "dwell. With --errors P, P % of the presses they mean slip, in a way drawn (by --seed) from those of --slips\n"
    "(late,early,miss,double by default) that the item allows: late lands on the next item; early on the item\n"
    "before (only in the groups and the letter row, whose order they know); miss makes no press; double adds a\n"
    "second press 0.2 s after the first, which lands on the next item unless the debounce drops it. They put\n"
    "each slip right with what the board offers, without slipping again: the letter row's BACK after a wrong\n"
    "group, ERASE after a wrong entry, the prediction row's BACK after a wrong letter, the next cycle after a\n"
    "miss; a sentence cut short by DONE is written again, and one cut short by TEMP (which ends spell mode) on a\n"
    "board started again in spell mode.\n";

// What parse makes of the arguments. `sim` goes to the simulation as it stands; the other fields
// steer main and optimise.
struct CommandLine {
  SimOptions sim;
  std::string corpus;
  // Negative: the speech is measured. From 0 up: the length given with --speech-ms.
  int speech_ms = -1;
  std::string durations;
  bool json = false;
  // No progress on standard error.
  bool quiet = false;
  bool optimise = false;
  // Negative: as long as the whole run has time for (search_time).
  double search_seconds = -1;
  unsigned seed = 1;
  std::string write;
};

template <class Number>
std::string shown(Number number) {
  // to_string would write the limit 1e6 as 1000000.000000; %.15g gives 1000000. Whole numbers need
  // no such care.
  if constexpr (std::is_floating_point_v<Number>) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", number);
    return text;
  } else {
    return std::to_string(number);
  }
}

// The whole of `text` as a number from `low` to `high`, or the option's
// refusal in words.
template <class Number>
Number number_option(const std::string& option, const std::string& text, Number low, Number high, const char* what) {
  // from_chars skips no blanks and stops at the first character that does not fit, so "5x" leaves
  // `end` short of the text's end and is refused, as " 5" is.
  Number number{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  bool whole = error == std::errc() && end == text.data() + text.size() && !text.empty();
  // Written as "not within" because a floating-point option can be read as nan, which fails both
  // comparisons and is refused this way; "below or above" would let it through.
  if (!whole || !(number >= low && number <= high)) {
    throw std::invalid_argument(option + " takes " + what + " from " + shown(low) + " to " + shown(high) + ", not \"" +
                                text + "\"");
  }
  return number;
}

// The options about how the simulated person writes; false for another.
bool person_option(const std::string& a, const std::function<std::string()>& value, SimOptions& sim) {
  // `value` is a function because asking it moves parse on by one argument. It may be called only
  // once the option is known to be one that takes a value.
  if (a == "--recall-pages") {
    sim.recall_pages = number_option(a, value(), 0, 999, "a whole number of pages");
  } else if (a == "--errors") {
    // Given in percent, kept as a fraction: 5 becomes 0.05. The figures multiply by 100 again.
    sim.errors.rate = number_option(a, value(), 0.0, 100.0, "a percentage") / 100.0;
  } else if (a == "--slips") {
    // The list replaces the default kinds instead of adding to them.
    sim.errors.kinds.clear();
    std::string list = value();
    // `at` may equal the size, so that an empty name is looked up too: "late," gives "late" and
    // then "". After the last name `end` is the size, and end + 1 ends the loop.
    for (std::size_t at = 0; at <= list.size();) {
      std::size_t end = std::min(list.find(',', at), list.size());
      auto slip = slip_named(list.substr(at, end - at));
      if (!slip) throw std::invalid_argument("--slips takes late, early, miss and double, separated by commas");
      sim.errors.kinds.insert(*slip);
      at = end + 1;
    }
  } else if (a == "--reaction-ms") {
    sim.errors.reaction_ms = number_option(a, value(), 0, 60000, "a whole number of milliseconds");
  } else {
    return false;
  }
  return true;
}

// Reads the arguments from left to right; of a repeated option the last counts. What depends on
// several options is checked after the loop, so their order does not matter. Every refusal is an
// invalid_argument, which main answers with the usage text.
CommandLine parse(int argc, char** argv) {
  CommandLine c;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Holds `i` by reference: taking the value also steps over it, so the loop does not read it as
    // an option.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return argv[++i];
    };
    if (a == "--config") {
      c.sim.config = value();
    } else if (a == "--corpus") {
      c.corpus = value();
    } else if (a == "--logs") {
      c.sim.logs = value();
    } else if (a == "--wordlist") {
      // Made absolute so that the path means the same file from any working directory.
      c.sim.wordlist = fs::absolute(value()).string();
    } else if (a == "--runtime") {
      c.sim.runtime = value();
    } else if (a == "--speech") {
      if (value() != "espeak") throw std::invalid_argument("--speech takes espeak");
      // Undoes an earlier --speech-ms, so that the later of the two options counts.
      c.speech_ms = -1;
    } else if (a == "--speech-ms") {
      c.speech_ms = number_option(a, value(), 0, std::numeric_limits<int>::max(), "a whole number of milliseconds");
    } else if (a == "--durations") {
      c.durations = fs::absolute(value()).string();
    } else if (a == "--json") {
      c.json = true;
    } else if (a == "--quiet") {
      c.quiet = true;
    } else if (a == "--trace") {
      c.sim.trace = true;
    } else if (a == "--optimise" || a == "--optimize") {
      c.optimise = true;
    } else if (a == "--search-seconds") {
      c.search_seconds = number_option(a, value(), 0.0, 1e6, "a number of seconds");
    } else if (a == "--seed") {
      // 0u makes the number unsigned, and for such a type from_chars accepts no minus sign.
      c.seed = number_option(a, value(), 0u, std::numeric_limits<unsigned>::max(), "a whole number");
    } else if (a == "--write") {
      c.write = value();
    } else if (!person_option(a, value, c.sim)) {
      throw std::invalid_argument("unknown argument " + a);
    }
  }
  if (c.sim.config.empty() || c.corpus.empty()) throw std::invalid_argument("--config and --corpus are needed");
  if (c.sim.runtime.empty()) c.sim.runtime = default_runtime();
  if (!c.durations.empty() && c.speech_ms >= 0) throw std::invalid_argument("--durations goes with --speech espeak");
  // An empty path stands for no logs and has to stay empty.
  if (!c.sim.logs.empty()) c.sim.logs = fs::absolute(c.sim.logs).string();
  if (c.optimise && c.sim.errors.any()) throw std::invalid_argument("--optimise searches for a person who never errs");
  // One --seed serves two uses: the slips drawn in a simulation and the moves of the layout
  // search. The check above keeps slips out of a search.
  c.sim.errors.seed = c.seed;
  return c;
}

// One format for both lines, so that the given and the best layout stand in the same columns.
std::string comparison(const char* name, const Totals& t) {
  char line[200];
  std::snprintf(line, sizeof line, "  %-8s %8.3f s/char %8.3f words/min %10.1f s %8d items %6d presses\n", name,
                t.seconds_per_character(), t.words_per_minute(), t.seconds, t.scan_steps, t.presses);
  return line;
}

// What the parts of a check share with this run.
PartsRun parts_of(const CommandLine& c, const std::string& snapshots, std::size_t corpus_size) {
  // The parts get the same options as the whole run. The configuration is still the given one
  // here; the layout to check is handed to simulate_in_parts as text.
  PartsRun how;
  how.shared = c.sim;
  how.shared.runtime = fs::absolute(c.sim.runtime).string();
  how.snapshot_dir = snapshots;
  // A part waits on its outside programs much of the time, so one a core
  // ends sooner than fewer, longer ones.
  std::size_t jobs = std::clamp<std::size_t>(usable_cores(), 1, 16);
  // Rounded up, so that there are no more parts than jobs: 100 sentences on 8 cores give (100 + 7)
  // / 8 = 13, seven parts of 13 and one of 9. At least 1, as a part size of 0 would divide
  // nothing.
  how.part_size = std::max<std::size_t>(1, (corpus_size + jobs - 1) / jobs);
  return how;
}

// The search's default time: 5 s, less when the given run was slow, so that
// the whole run (with the check, which takes about as long as one part of the
// given run, a little more as the parts share the machine) ends within 45 s
// where it can, well within the minute on a busy machine; never under 1 s.
std::chrono::milliseconds search_time(const CommandLine& c, double so_far, const PartsRun& parts,
                                      std::size_t corpus_size) {
  // A time from the command line is taken as it is, 0 included, in which case the given layout
  // stays the best found.
  double seconds = c.search_seconds;
  if (seconds < 0) {
    // With 100 sentences in parts of 13 and a given run of 35 s, the check is put at 1.5 * 35 *
    // 0.13 + 0.5, about 7.3 s. That leaves 45 - 35 - 7.3, about 2.7 s, for the search; after a run
    // of 20 s the limit of 5 s applies.
    double check = 1.5 * so_far * static_cast<double>(parts.part_size) / static_cast<double>(corpus_size) + 0.5;
    seconds = std::clamp(45.0 - so_far - check, 1.0, 5.0);
  }
  return std::chrono::milliseconds(static_cast<long>(seconds * 1000));
}

// Works in three steps: a full simulation of the given layout, a search on the estimate drawn from
// that run, and a second simulation, in parts, of the layout found. Only the two simulations
// decide which layout is reported. `durations` is shared by all three, so the later steps build on
// what the first has measured.
std::string optimise(const CommandLine& c, const std::vector<std::string>& corpus, SpeechDurations& durations) {
  auto begun = std::chrono::steady_clock::now();
  TempDir snapshots("kivo-sim-logs");
  PartsRun parts = parts_of(c, snapshots.path().string(), corpus.size());
  SimOptions first = c.sim;
  // The folder and the spacing must be those that the parts are told, as the snapshots of this run
  // are made for them.
  first.snapshot_dir = parts.snapshot_dir;
  first.snapshot_every = parts.part_size;
  SimRun given = simulate(first, corpus, durations);
  Totals before = totals_of(given);
  double so_far = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();

  SearchResult found;
  double estimate = 0;
  {
    // LayoutCost needs the speech scripts of a working directory. The block ends this one before
    // the parts start.
    WorkDir dir(fs::absolute(c.sim.runtime), "", c.sim.wordlist);
    LayoutCost cost(given, durations, dir.path());
    found = search_layout(
        given.layout, given.group_settings.cue,
        [&](const Layout& l) {
          // Asked before each estimate, so that a signal does not have to wait for the search's
          // time to run out.
          end_if_asked();
          return cost.seconds(l);
        },
        search_time(c, so_far, parts, corpus.size()), c.seed);
    estimate = cost.seconds(found.best);
  }
  // The estimate may be wrong; the simulation decides. The parts say almost
  // only what the given run and the estimate have measured already.
  Totals after = simulate_in_parts(
      parts, corpus, layout_conf(found.best, given.spelling, given.dwell_ms, given.group_settings, given.next_words),
      durations);
  // Strictly less: a tie keeps the given layout.
  bool better = after.seconds_per_character() < before.seconds_per_character();
  Layout best = better ? found.best : given.layout;
  // Both lines of the comparison then show the given run, and the gain comes out as 0.0 %.
  if (!better) after = before;
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();

  std::string out = better ? "# the best layout found\n" : "# no layout better than the given one was found\n";
  out += layout_conf_lines(best);
  char line[240];
  // The number of layouts includes the given one, which the search estimates first. The estimate
  // is that of the layout found even where the given one is kept, so the two times may then belong
  // to different layouts.
  std::snprintf(line, sizeof line,
                "# %ld layouts estimated in %d annealing runs (estimate %.1f s, simulated %.1f s), %.1f s in all\n",
                found.evaluations, found.restarts, estimate, after.seconds, took);
  out += line;
  out += comparison("given", before) + comparison("best", after);
  // From 2.000 to 1.900 seconds per character is 100 * (1 - 0.95), 5.0 % fewer.
  std::snprintf(line, sizeof line, "  %.1f %% fewer seconds per character\n",
                100.0 * (1.0 - after.seconds_per_character() / before.seconds_per_character()));
  out += line;
  // Written also when the given layout is kept. This comes before the report is returned, so if
  // the file cannot be written the run ends with status 1 and prints no report.
  if (!c.write.empty() &&
      !write_file(c.write, layout_conf(best, given.spelling, given.dwell_ms, given.group_settings, given.next_words))) {
    throw std::runtime_error("cannot write " + c.write);
  }
  return out;
}

}  // namespace

// Ends with 0 after a report, 2 for a refused argument or when the output cannot be set up, 1 for
// another error, and 128 plus the signal's number when a signal ended the run: 143 for SIGTERM,
// which is 15.
int main(int argc, char** argv) {
  // Has to come before descriptor 1 is turned to /dev/null, or the help text would be lost.
  answer_help_or_version(argc, argv, "kivo-sim", usage);
  // The engine's trace lines go to standard output; the report must not be
  // mixed with them.
  int report_fd = dup(1);
  int quiet = open("/dev/null", O_WRONLY);
  // From here on whatever writes to descriptor 1 is dropped, programs that inherit it included.
  // Only `report_fd`, copied before, still leads to the real output.
  if (report_fd < 0 || quiet < 0 || dup2(quiet, 1) < 0) return 2;
  close(quiet);
  std::FILE* report = fdopen(report_fd, "w");
  try {
    // Destroyed before a handler below runs, so ending_signal() has to keep its answer beyond the
    // life of the watch.
    SignalWatch signals;
    CommandLine c = parse(argc, argv);
    if (!c.write.empty()) c.write = fs::absolute(c.write).string();
    find_speaker(c.sim.runtime);
    auto corpus = read_corpus(c.corpus);
    // One object for the whole run, passed on by reference, so that a length once measured is
    // there for every later step.
    SpeechDurations durations(c.speech_ms);
    if (!c.durations.empty()) read_durations(c.durations, durations);
    // A check writes the corpus once more.
    RunProgress progress(corpus.size() * (c.optimise ? 2 : 1), c.quiet);
    // Set before optimise copies c.sim, so that the given run and the parts count on the same
    // progress.
    c.sim.progress = &progress;
    std::string out;
    if (c.optimise) {
      out = optimise(c, corpus, durations);
    } else {
      SimRun run = simulate(c.sim, corpus, durations);
      out = c.json ? figures_json(run, durations, c.sim.trace) : figures_table(run);
    }
    // The last look before printing: a run that was asked to end gives no report.
    end_if_asked();
    std::fputs(out.c_str(), report);
    std::fclose(report);
    return 0;
  } catch (const std::invalid_argument& e) {
    // Takes an invalid_argument from anywhere in the run, not only from parse. It stands before
    // the handler for std::exception, its base class, which would otherwise catch it.
    std::fprintf(stderr, "kivo-sim: %s\n%s", e.what(), usage);
    return 2;
  } catch (const std::exception& e) {
    // Whatever a stopped board or program threw on the way out is no fault.
    if (ending_signal() != 0) return 128 + ending_signal();
    std::fprintf(stderr, "kivo-sim: %s\n", e.what());
    return 1;
  } catch (...) {
    // The signal is asked about here too, so that it decides the status whatever type was thrown.
    if (ending_signal() != 0) return 128 + ending_signal();
    std::fprintf(stderr, "kivo-sim: an unknown error ended the run\n");
    return 1;
  }
}
