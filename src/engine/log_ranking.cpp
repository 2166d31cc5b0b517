#include "engine/log_ranking.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/collation.h"
#include "engine/files.h"

namespace {

bool plain_ascii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// Awk splits a line at blanks and tabs only, but an awk may take other
// control characters for blanks too, and a NUL ends a line for some programs.
bool holds_control_character(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return (byte < ' ' && c != '\t') || byte == 0x7f;
  });
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Awk's $3 of the line that uniq -c makes of `line`: the count is $1, so it
// is the line's own second field; empty when the line has fewer.
std::string_view second_field(std::string_view line) {
  std::size_t at = 0;
  for (int field = 1;; ++field) {
    while (at < line.size() && is_blank(line[at])) ++at;
    std::size_t end = at;
    while (end < line.size() && !is_blank(line[end])) ++end;
    if (field == 2 || at == line.size()) return line.substr(at, end - at);
    at = end;
  }
}

using Counts = std::unordered_map<std::string_view, long>;

// Counts the lines of `text` that begin with `prefix`; false when one of them
// holds what the program cannot vouch for. The last line counts without its
// line feed, as grep prints it.
bool count_lines(const std::string& text, const std::string& prefix, Counts& counts) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (line.substr(0, prefix.size()) == prefix) {
      if (holds_control_character(line)) return false;
      ++counts[line];
    }
    start = end + 1;
  }
  return true;
}

}  // namespace

std::optional<std::string> ranked_log_texts(const std::vector<std::string>& files, const std::string& prefix) {
  if (!plain_ascii(prefix) || !utilities_work_on_bytes()) return std::nullopt;
  // Reserved whole, so that the counted views into the texts stay valid.
  std::vector<std::string> texts;
  texts.reserve(files.size());
  Counts counts;
  for (const auto& path : files) {
    auto text = read_regular_file(path);
    if (!text) return std::nullopt;
    texts.push_back(std::move(*text));
    if (!count_lines(texts.back(), prefix, counts)) return std::nullopt;
  }
  // sort -n -r: the count first; for equal counts the lines, which then
  // begin alike, in reverse of the locale's order, here byte order.
  std::vector<std::pair<std::string_view, long>> ranked(counts.begin(), counts.end());
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first > b.first;
  });
  std::string result;
  for (const auto& entry : ranked) (result += second_field(entry.first)) += '\n';
  return result;
}
