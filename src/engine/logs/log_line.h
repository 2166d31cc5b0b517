// The lines of a user's usage log, for whoever writes or reads them: "W
// WORD \n" for a word written, "D  SENTENCE \n" for a sentence recalled whole
// and "D  SENTENCE\n" for a finished one; blanks within a text are written as
// '-'. A configuration that was refused is said there too, on lines that
// begin with "Error:". The board writes its lines, and the prediction, the row of next words
// and the simulator read them, through what is declared here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The formats the board writes the lines with, one "%s" for the text.
inline constexpr const char* word_line_format = "W %s \n";
inline constexpr const char* recalled_line_format = "D  %s \n";
inline constexpr const char* sentence_line_format = "D  %s\n";

// The lines that say why the configuration was refused: one that could not
// be opened (the file's name for the "%s"), and whole lines for a wrong
// label and a wrong mode.
inline constexpr const char* conf_unopened_line_format = "Error: Can not open config file %s\n";
inline constexpr const char* conf_bad_label_line = "Error: In config file => Wrong definition of label\n";
inline constexpr const char* conf_bad_mode_line = "Error: In config file => Invalid mode given\n";
// The format of a whole line.
inline constexpr const char* whole_line_format = "%s";

// The line that `format` (one of the above) makes of `text`.
[[gnu::format(printf, 1, 0)]] std::string usage_log_line(const char* format, const std::string& text);

// The text of a finished sentence's line, made of the sentence as the
// sentence field shows it: the blank that ends it dropped, at most `width`
// characters, every blank within as '-' and the last character as it is, a
// blank included. Nothing when fewer than two characters are left: such a
// sentence is not logged.
std::optional<std::string> finished_sentence_text(std::string shown, std::size_t width);

// What the lines of words and of sentences begin with: the prediction asks
// for one kind or the other by it.
inline constexpr std::string_view word_tag = "W ";
inline constexpr std::string_view sentence_tag = "D";
// What the text of a sentence's line follows.
inline constexpr std::string_view sentence_line_start = "D  ";

// The text of a sentence's line (of either kind) as it stands in the line,
// '-' for blanks and whatever blank ends it; nothing for any other line.
// Inline: the row of next words asks it of every line of years of logs.
inline std::optional<std::string_view> logged_sentence(std::string_view line) {
  if (line.substr(0, sentence_line_start.size()) != sentence_line_start) return std::nullopt;
  return line.substr(sentence_line_start.size());
}

// The sentence of a sentence's line as it was written: blanks for '-', and
// none at its end; nothing for any other line.
std::optional<std::string> sentence_of_line(std::string_view line);

// A logged text with its blanks, which the log holds as '-', restored.
std::string blanks_restored(std::string_view logged);
