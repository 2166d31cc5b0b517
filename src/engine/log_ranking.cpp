#include "engine/log_ranking.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <endian.h>
#include <string_view>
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

// A matched line, with its first sixteen bytes after the prefix as two
// numbers (big-endian, padded with zeros): comparing these first orders as
// comparing the lines (they hold no NUL), and nearly always decides without
// reading the lines themselves, which lie all over the files' texts. The
// field that becomes the result is found while the lines are read in order.
struct Matched {
  std::uint64_t high;
  std::uint64_t low;
  std::string_view line;
  std::string_view field;
};

std::uint64_t eight_bytes_at(std::string_view line, std::size_t at) {
  if (at + 8 <= line.size()) {
    std::uint64_t word;
    std::memcpy(&word, line.data() + at, 8);
    return be64toh(word);
  }
  std::uint64_t word = 0;
  for (std::size_t i = at; i < at + 8; ++i)
    word = word << 8 | (i < line.size() ? static_cast<unsigned char>(line[i]) : 0u);
  return word;
}

Matched matched_line(std::string_view line, std::size_t skip) {
  return {eight_bytes_at(line, skip), eight_bytes_at(line, skip + 8), line, second_field(line)};
}

// Descending byte order.
bool before(const Matched& a, const Matched& b) {
  if (a.high != b.high) return a.high > b.high;
  if (a.low != b.low) return a.low > b.low;
  return a.line > b.line;
}

// Collects the lines of `text` that begin with `prefix`; false when one of
// them holds what the program cannot vouch for. The last line counts without
// its line feed, as grep prints it.
bool collect_lines(const std::string& text, const std::string& prefix, std::vector<Matched>& matched) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (line.substr(0, prefix.size()) == prefix) {
      if (holds_control_character(line)) return false;
      matched.push_back(matched_line(line, prefix.size()));
    }
    start = end + 1;
  }
  return true;
}

struct Counted {
  const Matched* text;
  long count;
};

// The distinct lines in descending byte order, each with its count.
std::vector<Counted> counted_descending(std::vector<Matched>& matched) {
  std::sort(matched.begin(), matched.end(), before);
  std::vector<Counted> counted;
  for (const auto& m : matched) {
    if (!counted.empty() && !before(*counted.back().text, m)) {
      ++counted.back().count;
    } else {
      counted.push_back({&m, 1});
    }
  }
  return counted;
}

}  // namespace

std::optional<std::string> ranked_log_texts(const std::vector<std::string>& files, const std::string& prefix) {
  if (!plain_ascii(prefix) || !utilities_work_on_bytes()) return std::nullopt;
  // Reserved whole, so that the counted views into the texts stay valid.
  std::vector<std::string> texts;
  texts.reserve(files.size());
  std::vector<Matched> matched;
  // Room for a line of every 32 bytes spares most of the regrowing.
  constexpr std::size_t bytes_per_line = 32;
  for (const auto& path : files) {
    auto text = read_regular_file(path);
    if (!text) return std::nullopt;
    texts.push_back(std::move(*text));
    matched.reserve(matched.size() + texts.back().size() / bytes_per_line);
    if (!collect_lines(texts.back(), prefix, matched)) return std::nullopt;
  }
  // sort -n -r: the count first; for equal counts the lines, which then
  // begin alike, in reverse of the locale's order, here byte order.
  std::vector<Counted> ranked = counted_descending(matched);
  std::stable_sort(ranked.begin(), ranked.end(), [](const Counted& a, const Counted& b) { return a.count > b.count; });
  std::string result;
  std::size_t size = 0;
  for (const auto& entry : ranked) size += entry.text->field.size() + 1;
  result.reserve(size);
  for (const auto& entry : ranked) (result += entry.text->field) += '\n';
  return result;
}
