// The settings window's work on a carer's aac.conf grown to 20 MB (a copy
// gone wrong, an editor that appended a file to itself): judging it once
// with the board's reader, as the window does when it opens, against the
// reading of every setting's value from the whole text, one row at a time,
// as it opened before; and the text it saves with two values put in.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "engine/config/conf_text.h"
#include "engine/config/settings_judgement.h"
#include "support/bench_env.h"
#include "support/bench_main.h"

namespace {

using namespace bench;

const std::string& big_conf() {
  static const std::string text = [] {
    std::string out = "label1 ABC  label2 DEF\nColour blue\nTIME 3\nmode word\ntime 4\nLABEL0 123\n";
    std::size_t size = tiny() ? 200 * 1024 : 20 * 1024 * 1024;
    while (out.size() < size) out += "colour blue\n";
    return out;
  }();
  return text;
}

void judged_once(benchmark::State& state) {
  std::size_t shown = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    shown = judge_settings(big_conf()).values.size();
    state.SetIterationTime(ms_since(t0) / 1000);
  }
  state.counters["fields"] = static_cast<double>(shown);
}

void read_row_by_row(benchmark::State& state) {
  std::size_t shown = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (const auto& row : setting_table) shown += value_in(big_conf(), row).size();
    state.SetIterationTime(ms_since(t0) / 1000);
  }
  state.counters["bytes_shown"] = static_cast<double>(shown);
}

void saved_text(benchmark::State& state) {
  std::size_t written = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    written = with_values(big_conf(), {{"time", "2.5"}, {"next", "4"}}).size();
    state.SetIterationTime(ms_since(t0) / 1000);
  }
  state.counters["bytes"] = static_cast<double>(written);
}

}  // namespace

int main(int argc, char** argv) {
  using Run = void (*)(benchmark::State&);
  const std::pair<const char*, Run> runs[] = {{"settings_open/judged_once", judged_once},
                                              {"settings_open/read_row_by_row", read_row_by_row},
                                              {"settings_open/saved_text", saved_text}};
  for (const auto& [name, run] : runs) {
    benchmark::RegisterBenchmark(name, run)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations(5));
  }
  return benchmark_main(
      argc, argv, [] { std::fprintf(report(), "aac.conf of %zu bytes\n", big_conf().size()); }, [] {});
}
