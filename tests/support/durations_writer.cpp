/*
 * Measures first, then builds all the lines in memory and hands them to write_file in one call,
 * whose result is the answer.
 */
#include "support/durations_writer.h"

#include <cstdio>

#include "engine/system/files.h"

namespace {

// An empty argument list is refused too, since its line would hold a length and no script.
bool fits_a_line(const Argv& argv) {
  for (const auto& a : argv) {
    if (a.find_first_of("\t\n") != std::string::npos) return false;
  }
  return !argv.empty();
}

}  // namespace

bool write_durations(const std::string& path, SpeechDurations& durations) {
  durations.measure();
  std::string out;
  for (int id = 0; id < durations.count(); ++id) {
    const Argv& said = durations.utterance(id);
    if (!fits_a_line(said)) continue;
    // %a keeps every bit, so a reader gets the very number measured here.
    char length[40];
    std::snprintf(length, sizeof length, "%a", durations.seconds(id));
    out += length;
    for (const auto& a : said) out += "\t" + a;
    out += "\n";
  }
  return write_file(path, out);
}
