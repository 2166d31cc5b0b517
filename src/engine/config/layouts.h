// The ready layouts of the letter groups in a folder of aac.conf files (the
// working directory's layouts/, from the shipped runtime/layouts/).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/settings/setting_table.h"

// The settings that a layout is made to be heard with: a layout of groups
// learned by their first letters and found with the row of next words is
// quick only with both, so choosing it sets them too.
inline constexpr std::array<std::string_view, 2> layout_settings = {"cue", "next"};

// The settings that a layout needs at least: the spell layouts set a
// debounce, so that a double press after a letter cannot land on DONE or
// TEMP. Choosing the layout raises a lower value to the layout's and never
// lowers what the carer set.
inline constexpr std::array<std::string_view, 1> layout_floors = {"debounce"};

bool is_layout_floor(const SettingRow& row);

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
  // Each of `layout_floors` that the file sets.
  std::vector<std::pair<std::string_view, std::string>> floors;
};

// The layout's value of `row` where it is one of the layout's floors and
// higher than `current` (as the board reads both); nothing otherwise.
std::optional<std::string> raised_by_layout(const Layout& layout, const SettingRow& row, std::string_view current);

// Every "*.aac.conf" regular file of `folder`, by name, with its ".about";
// none when the folder is missing.
std::vector<Layout> layouts_in(const std::string& folder);
