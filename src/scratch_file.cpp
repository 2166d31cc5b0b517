/*
 * Reads, writes, removes and takes apart small text files, holding each file whole in memory.
 * Failures come back as plain values, an empty string or false, so callers need no exception
 * handling.
 */
#include "scratch_file.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <sstream>
#include <unistd.h>

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  // The file was opened at its end, so the position is its size; a failed tellg gives -1, which
  // counts as 0. The resize below drops what a short read did not fill.
  std::string content(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
  in.seekg(0);
  in.read(content.data(), static_cast<std::streamsize>(content.size()));
  content.resize(static_cast<std::size_t>(in.gcount()));
  return content;
}

// "-12.5s" gives -12: reading stops at the first character that is not a digit. A text with no
// digit after blanks and sign, such as "-" or "abc", gives `previous`.
int leading_int(const std::string& text, int previous) {
  std::size_t i = text.find_first_not_of(" \t\n");
  if (i == std::string::npos) return previous;
  bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return previous;
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Capped at each digit, so a long run of digits cannot overflow `value`.
    if (value > INT_MAX) value = INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

std::string first_word(const std::string& text) {
  std::istringstream in(text);
  std::string word;
  in >> word;
  return word;
}

bool write_file(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  // The data leaves the buffer at close: a full disk shows only there.
  out.close();
  return !out.fail();
}

// The views point into `text`, so the caller must keep it alive and unchanged while using them.
// "a\n\nb" gives "a", "" and "b"; "a\n" gives just "a".
std::vector<std::string_view> lines_of(const std::string& text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.emplace_back(text.data() + start, end - start);
    start = end + 1;
  }
  return lines;
}

void remove_file(const std::string& path) { unlink(path.c_str()); }
