// Small text helpers shared by the engine: the forms logged and spoken texts
// take, and the parsers of what outside programs print.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline bool begins_with(const std::string& text, char c) { return !text.empty() && text[0] == c; }

// Logged and spoken texts carry '-' for every blank.
inline std::string with_dashes(std::string text) {
  for (char& c : text) {
    if (c == ' ') c = '-';
  }
  return text;
}

// The characters of a UTF-8 text, as a text field counts them (a character
// takes up to four bytes): names are limited in characters, not bytes.
std::size_t characters_in(const std::string& text);
// The first `count` characters of a UTF-8 text, counted as characters_in
// counts them.
std::string first_characters(const std::string& text, std::size_t count);

// The leading whole number of a text (digits before a decimal point or a unit
// letter), 0 when it has none, or `previous` when the text is empty.
int leading_int(const std::string& text, int previous);

// The first blank-separated word of a text.
std::string first_word(const std::string& text);

// The next blank-separated word of a text from `at` on, split where a stream
// of the "C" locale splits words (blank, tab, line and page breaks); `at`
// moves past it. None once only blanks are left. No stream is made: the
// board's own reading keeps the C++ library's locale machinery unloaded.
std::optional<std::string_view> next_word(std::string_view text, std::size_t& at);

// The lines of a text, without their line feeds; a last line without one
// counts too.
std::vector<std::string_view> lines_of(const std::string& text);
