// The fields of a log line as the prediction's pipelines split them.
#pragma once

#include <string_view>

inline bool is_field_blank(char c) { return c == ' ' || c == '\t'; }

// Awk's $3 of the line that uniq -c makes of `line`: the count is $1, so it
// is the line's own second field; empty when the line has fewer.
inline std::string_view second_field(std::string_view line) {
  std::size_t at = 0;
  for (int field = 1;; ++field) {
    while (at < line.size() && is_field_blank(line[at])) ++at;
    std::size_t end = at;
    while (end < line.size() && !is_field_blank(line[end])) ++end;
    if (field == 2 || at == line.size()) return line.substr(at, end - at);
    at = end;
  }
}
