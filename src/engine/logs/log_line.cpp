/*
 * Builds the text of log lines and turns a logged sentence back into words: finished_sentence_text
 * writes '-' for blanks, blanks_restored puts the blanks back.
 */
#include "engine/logs/log_line.h"

#include <cstdio>

std::string usage_log_line(const char* format, const std::string& text) {
  // This call only measures: "W %s \n" with "hi" gives 6, so the buffer takes 7 for the closing
  // NUL, which pop_back then drops.
  int size = std::snprintf(nullptr, 0, format, text.c_str());
  if (size < 0) return "";
  std::string line(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(line.data(), line.size(), format, text.c_str());
  line.pop_back();
  return line;
}

std::optional<std::string> finished_sentence_text(std::string shown, std::size_t width) {
  if (shown.size() >= 2) shown.pop_back();
  if (shown.size() > width) shown.resize(width);
  if (shown.size() < 2) return std::nullopt;
  for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
    if (shown[i] == ' ') shown[i] = '-';
  }
  return shown;
}

std::optional<std::string> sentence_of_line(std::string_view line) {
  auto logged = logged_sentence(line);
  if (!logged) return std::nullopt;
  // The blanks at its end are trimmed first: a '-' there was one of its own.
  while (!logged->empty() && logged->back() == ' ') logged->remove_suffix(1);
  return blanks_restored(*logged);
}

std::string blanks_restored(std::string_view logged) {
  std::string text(logged);
  for (char& c : text) {
    if (c == '-') c = ' ';
  }
  return text;
}
