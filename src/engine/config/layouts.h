// The ready layouts of the letter groups in a folder of aac.conf files (the
// working directory's layouts/, from the shipped runtime/layouts/).
#pragma once

#include <array>
#include <string>
#include <vector>

struct Layout {
  // The file's name without ".aac.conf", such as "spell-mode".
  std::string name;
  // Groups 1 to 10, as the board would read them from the file.
  std::array<std::string, 10> groups;
};

// Every "*.aac.conf" regular file of `folder`, by name; none when the folder
// is missing.
std::vector<Layout> layouts_in(const std::string& folder);
