#include "engine/logs/log_line.h"

std::optional<std::string> sentence_of_line(std::string_view line) {
  if (line.substr(0, sentence_line_start.size()) != sentence_line_start) return std::nullopt;
  std::string text(line.substr(sentence_line_start.size()));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  for (char& c : text) {
    if (c == '-') c = ' ';
  }
  return text;
}
