#include "engine/speech/text.h"

namespace {

// read_out's working text holds 199 characters; a longer text is cut.
constexpr std::size_t read_out_width = 199;

std::string up_to_nul(const std::string& text) { return text.substr(0, text.find('\0')); }

std::string converted(const std::string& text, std::size_t width) {
  // A text ends at its first NUL, as the argument it becomes does; a NUL inside
  // would otherwise become a blank below and split the spoken word.
  std::string form = up_to_nul(text).substr(0, width);
  for (char& c : form) c = c == ' ' ? '-' : spoken_character(c);
  if (form.find('#') != std::string::npos) form = "done";
  return form;
}

}  // namespace

char spoken_character(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

std::string spoken_form(const std::string& text) { return converted(text, read_out_width); }

std::string spoken_sentence_form(const std::string& text) { return converted(text, std::string::npos); }

std::vector<std::string> spelled_forms(const std::string& group) {
  // A NUL ends the group (a label read from a damaged file may hold one);
  // spoken, it would be a run with an empty argument.
  std::string letters = up_to_nul(group);
  if (!letters.empty() && letters[0] >= 1 && letters[0] <= 3) return {"template"};
  std::vector<std::string> forms;
  for (char c : letters) forms.push_back(c == '#' ? std::string("done") : std::string(1, spoken_character(c)));
  return forms;
}
