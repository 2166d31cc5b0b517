#include "engine/system/html_text.h"

#include <cctype>
#include <string>
#include <string_view>

namespace {

// The element's name of a tag's text ("/h2 id=x" gives "h2"), in lower case.
std::string tag_name(std::string_view tag) {
  if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
  std::string name;
  for (char c : tag) {
    if (!std::isalnum(static_cast<unsigned char>(c))) break;
    name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return name;
}

bool starts_block(const std::string& name) {
  return name == "p" || name == "h1" || name == "h2" || name == "h3" || name == "ul" || name == "ol" || name == "li" ||
         name == "pre" || name == "br" || name == "div";
}

// The text being made: blanks run together outside preformatted text, and a
// line ends only once, however many blocks end there.
class TextOut {
 public:
  void character(char c, bool preformatted) {
    if (preformatted) {
      text_.push_back(c);
      return;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!text_.empty() && text_.back() != ' ' && text_.back() != '\n') text_.push_back(' ');
      return;
    }
    text_.push_back(c);
  }
  // Ends the line, and leaves `blank_lines` empty lines after it.
  void end_line(int blank_lines = 0) {
    while (!text_.empty() && text_.back() == ' ') text_.pop_back();
    if (text_.empty()) return;
    int newlines = 0;
    for (auto it = text_.rbegin(); it != text_.rend() && *it == '\n'; ++it) ++newlines;
    for (int n = newlines; n < blank_lines + 1; ++n) text_.push_back('\n');
  }
  void append(std::string_view s) { text_ += s; }
  // The text with one line feed at its end.
  std::string finished() {
    while (!text_.empty() && (text_.back() == '\n' || text_.back() == ' ')) text_.pop_back();
    if (!text_.empty()) text_.push_back('\n');
    return text_;
  }

 private:
  std::string text_;
};

// The character an entity at `at` (after its '&') stands for, and its length.
std::pair<std::string_view, std::size_t> entity(std::string_view html, std::size_t at) {
  constexpr std::pair<std::string_view, std::string_view> known[] = {{"amp;", "&"},   {"lt;", "<"},  {"gt;", ">"},
                                                                     {"quot;", "\""}, {"#39;", "'"}, {"nbsp;", " "}};
  for (const auto& [name, stands_for] : known) {
    if (html.substr(at, name.size()) == name) return {stands_for, name.size()};
  }
  return {"&", 0};
}

}  // namespace

std::string html_as_text(const std::string& html) {
  TextOut out;
  bool in_head = false;
  bool preformatted = false;
  std::string_view page = html;
  for (std::size_t at = 0; at < page.size();) {
    char c = page[at];
    if (c == '<') {
      std::size_t end = page.find('>', at);
      if (end == std::string_view::npos) break;
      std::string_view tag = page.substr(at + 1, end - at - 1);
      at = end + 1;
      bool closing = !tag.empty() && tag.front() == '/';
      std::string name = tag_name(tag);
      if (name == "head") in_head = !closing;
      if (in_head || !starts_block(name)) continue;
      if (name == "pre") preformatted = !closing;
      bool heading = name.size() == 2 && name[0] == 'h';
      out.end_line(closing && (heading || name == "p" || name == "pre" || name == "ul") ? 1 : 0);
      if (name == "li" && !closing) out.append("\u2022 ");
      continue;
    }
    ++at;
    if (in_head) continue;
    if (c == '&') {
      auto [stands_for, length] = entity(page, at);
      at += length;
      for (char s : stands_for) out.character(s, true);
      continue;
    }
    out.character(c, preformatted);
  }
  return out.finished();
}
