// The ready layouts of the letter groups in a folder of aac.conf files (the
// working directory's layouts/, from the shipped runtime/layouts/).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The settings that a layout is made to be heard with: a layout of groups
// learned by their first letters and found with the row of next words is
// quick only with both, so choosing it sets them too.
inline constexpr std::array<std::string_view, 2> layout_settings = {"cue", "next"};

struct Layout {
  // The file's name without ".aac.conf", such as "spell-mode".
  std::string name;
  // What a carer calls it, and what the person must learn to use it: the two
  // lines of "NAME.about" beside the file (the layout file itself is read as
  // aac.conf is, which has no comments); the name, and nothing, without it.
  std::string title;
  std::string learning;
  // Groups 1 to 10, as the board would read them from the file.
  std::array<std::string, 10> groups;
  // Each of `layout_settings` with its value as the board would read it from
  // the file (its default where the file does not set it).
  std::vector<std::pair<std::string_view, std::string>> settings;
};

// Every "*.aac.conf" regular file of `folder`, by name, with its ".about";
// none when the folder is missing.
std::vector<Layout> layouts_in(const std::string& folder);
