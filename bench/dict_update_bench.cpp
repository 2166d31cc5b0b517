// The personal dictionary update (update_user_dictionary) over log folders of
// 30 days and of a year, against the same steps run as separate shell command
// lines the way a shell-based board runs them. The steady state is measured:
// after the first update of a folder nothing is new ("nothing new"), or just
// the one line written since the last change of the sentence ("one new
// line"); dict.txt and today's file are put back after every iteration.
// Each benchmark's time is the program's; its counters give the medians of
// both and their ratio. Every case runs in C.UTF-8 and in each collating
// locale of the tests that is installed (the order of the lines appended is
// the locale's).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "engine/logs/personal_dictionary.h"
#include "reference/shell_reference.h"
#include "support/bench_board.h"
#include "support/bench_env.h"
#include "support/bench_main.h"
#include "support/locales.h"
#include "support/log_generator.h"

namespace {

using namespace bench;

const std::vector<int> folder_days = {30, 365};
enum class NewLines { none, one };
// At most this many ms for the update at a year of history, in every locale.
constexpr double year_target_ms = 20;

std::vector<std::string> locales() {
  std::vector<std::string> all = {"C.UTF-8"};
  for (const auto& name : collating_locales()) {
    if (locale_installed(name)) all.push_back(name);
  }
  return all;
}

std::string folder_name(int days) { return days == 365 ? "year" : std::to_string(days) + "d"; }
std::string new_name(NewLines n) { return n == NewLines::none ? "nothing_new" : "one_new_line"; }

struct Workdir {
  TempDir dir{"kivo-dict"};
  explicit Workdir(int days) { copy_tree(prepared_folder(days), dir.path()); }
  fs::path logs() const { return dir.path() / "users" / bench_user / "logs"; }
};

// Both in the folder's working directory, as the board runs there.
void program_update(const Workdir& w) {
  BenchBoard bench_board(w.dir.path());
  bench_board.board.dictionary().update("users/" + bench_user);
}

void shell_update(const Workdir& w) { shell_reference::dictionary_update("users/" + bench_user, w.dir.path()); }

using Update = void (*)(const Workdir&);

std::map<std::string, std::vector<double>> timings;
std::map<std::string, std::string> identity;

std::string key(const std::string& impl, const std::string& locale, int days, NewLines n) {
  return impl + "/" + locale + "/" + folder_name(days) + "/" + new_name(n);
}

// One copy of a folder with what is needed to put it back after an update.
struct Folder {
  Workdir w;
  fs::path dict, today;
  std::string dict_before, today_before;
  explicit Folder(int days) : w(days) {
    dict = w.logs() / "dict.txt";
    today = newest_daily_file(w.logs());
    dict_before = read_all(dict);
    today_before = read_all(today);
  }
  // Runs one update in this folder; its time in ms, and the bytes it added.
  std::pair<double, std::size_t> time_update(Update update, NewLines n, long serial) {
    if (n == NewLines::one) write_all(today, "W ZZNEWWORD" + std::to_string(serial) + " \n", true);
    auto t0 = Clock::now();
    update(w);
    double ms = ms_since(t0);
    // Put the folder back as it was, outside the timed part.
    std::string after = read_all(dict);
    std::size_t added = after.size() - dict_before.size();
    if (after.size() != dict_before.size()) write_all(dict, dict_before);
    if (n == NewLines::one) write_all(today, today_before);
    return {ms, added};
  }
};

// The program and the shell take turns on their own copies of the folder, so
// that both meet the same load of the machine; which goes first changes every
// iteration. The benchmark's time is the program's.
void paired_case(benchmark::State& state, int days, NewLines n, const std::string& locale) {
  LocaleInForce in_force(locale);
  auto& pv = timings[key("program", locale, days, n)];
  auto& sv = timings[key("shell", locale, days, n)];
  pv.clear();
  sv.clear();
  Folder a(days), b(days);
  long serial = 0;
  std::size_t program_added = 0, shell_added = 0;
  for (auto _ : state) {
    ++serial;
    double program_ms = 0;
    for (int half = 0; half < 2; ++half) {
      if ((half == 0) == (serial % 2 == 0)) {
        auto [ms, added] = a.time_update(program_update, n, serial);
        program_ms = ms;
        program_added = added;
        pv.push_back(ms);
      } else {
        auto [ms, added] = b.time_update(shell_update, n, serial);
        shell_added = added;
        sv.push_back(ms);
      }
    }
    state.SetIterationTime(program_ms / 1000);
  }
  state.counters["program_ms"] = median(pv);
  state.counters["shell_ms"] = median(sv);
  state.counters["ratio"] = median(pv) / median(sv);
  state.counters["bytes_added"] = static_cast<double>(program_added);
  if (program_added != shell_added) state.SkipWithError("the program and the shell added different amounts");
}

// Both updates on copies of the same folder must leave the same dict.txt and
// no scratch file behind.
void check_outputs() {
  std::fprintf(report(), "\ndict.txt after the program's update against the shell's (same folder):\n");
  struct Variant {
    const char* name;
    std::string extra;  // lines added to today's file first
    bool empty_dict;    // dict.txt emptied first, as after retention removed it
  };
  const Variant variants[] = {
      {"steady, nothing new", "", false},
      {"one new word line", "W ZZNEWWORD \n", false},
      {"new lines, both sentence forms, a repeat",
       "W ZZNEWWORD \nW ZZNEWWORD \nD  ZZ-NEW-SENTENCE\nD  ZZ-NEW-SENTENCE \n", false},
      {"dict.txt emptied (recreated after retention)", "", true},
      {"new lines with accents and punctuation",
       "W Z\xc3\x84HNE \nW ZAHNE \nW Z\xc3\xa4hne \nD  ZZ-\xc3\x96L-\xc3\x89T\xc3\x89\nD  ZZ-OL\nD  ZZ.OL\n", false},
  };
  for (const auto& locale : locales()) {
    LocaleInForce in_force(locale);
    for (int days : folder_days) {
      for (const auto& variant : variants) {
        Workdir a(days), b(days);
        for (Workdir* w : {&a, &b}) {
          if (!variant.extra.empty()) write_all(newest_daily_file(w->logs()), variant.extra, true);
          if (variant.empty_dict) write_all(w->logs() / "dict.txt", "");
        }
        auto size_before = fs::file_size(a.logs() / "dict.txt");
        program_update(a);
        shell_update(b);
        std::string da = read_all(a.logs() / "dict.txt"), db = read_all(b.logs() / "dict.txt");
        bool leftovers = fs::exists(a.dir.path() / "ref1.txt") || fs::exists(a.dir.path() / "ref2.txt");
        bool same = da == db && !leftovers;
        identity[locale + " " + folder_name(days)] += same ? "" : std::string(variant.name) + " DIFFERENT; ";
        std::fprintf(report(), "  %-11s %-5s %-44s %s (+%zu bytes)%s\n", locale.c_str(), folder_name(days).c_str(),
                     variant.name, da == db ? "identical" : "DIFFERENT", da.size() - size_before,
                     leftovers ? ", scratch files left behind" : "");
      }
    }
  }
  std::fflush(report());
}

void summary() {
  std::fprintf(report(), "\nDictionary update, medians:\n");
  std::fprintf(report(), "  %-11s %-5s %-13s %11s %11s %7s  %s\n", "locale", "folder", "state", "program ms",
               "shell ms", "ratio", "targets ratio<=0.7, a year <=20 ms");
  for (const auto& locale : locales()) {
    for (int days : folder_days) {
      for (NewLines n : {NewLines::none, NewLines::one}) {
        auto& p = timings[key("program", locale, days, n)];
        auto& s = timings[key("shell", locale, days, n)];
        if (p.empty() || s.empty()) continue;
        double ratio = median(p) / median(s);
        bool pass = ratio <= 0.7 && (days != 365 || median(p) <= year_target_ms);
        std::fprintf(report(), "  %-11s %-5s %-13s %11.2f %11.2f %7.3f  %s\n", locale.c_str(),
                     folder_name(days).c_str(), new_name(n).c_str(), median(p), median(s), ratio,
                     pass ? "PASS" : "FAIL");
      }
    }
  }
  for (const auto& [folder, differences] : identity) {
    std::fprintf(report(), "  output %s: %s\n", folder.c_str(),
                 differences.empty() ? "identical in every variant" : differences.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const auto& locale : locales()) {
    for (int days : folder_days) {
      for (NewLines n : {NewLines::none, NewLines::one}) {
        std::string name = "dict_update/" + locale + "/" + folder_name(days) + "/" + new_name(n);
        benchmark::RegisterBenchmark(name.c_str(), paired_case, days, n, locale)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations(40));
      }
    }
  }
  return benchmark_main(
      argc, argv,
      [] {
        for (int days : folder_days) {
          prepared_folder(days);
          std::fprintf(report(), "folder %s: %s\n", folder_name(days).c_str(),
                       describe_folder(prepared_folder(days) / "users" / bench_user / "logs").c_str());
        }
        check_outputs();
      },
      summary);
}
