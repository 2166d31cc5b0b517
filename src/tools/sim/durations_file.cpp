/*
 * Splits each line at its tabs, checks the leading number and records it under the remaining
 * fields; lengths taken before a bad line stay recorded when it throws.
 */
#include "tools/sim/durations_file.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/system/files.h"
#include "engine/system/text.h"

namespace {

std::vector<std::string> fields_of(std::string_view line) {
  std::vector<std::string> fields;
  // Empty fields are kept, so an empty argument survives: "1.5", tab, "say", tab gives three
  // fields, the last one empty.
  for (std::size_t start = 0;;) {
    std::size_t tab = line.find('\t', start);
    fields.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace

void read_durations(const std::string& path, SpeechDurations& durations) {
  std::optional<std::string> content = read_regular_file(path);
  if (!content) throw std::runtime_error("cannot read the durations file " + path);
  for (auto line : lines_of(*content)) {
    if (line.empty()) continue;
    std::vector<std::string> fields = fields_of(line);
    char* end = nullptr;
    double seconds = std::strtod(fields[0].c_str(), &end);
    // Written as !(seconds >= 0) so that NaN, which fails every ordered comparison, is refused
    // along with negative lengths.
    if (fields.size() < 2 || end == fields[0].c_str() || *end != '\0' || !(seconds >= 0)) {
      throw std::runtime_error("not a line of a durations file in " + path + ": " + std::string(line));
    }
    durations.know(Argv(fields.begin() + 1, fields.end()), seconds);
  }
}
