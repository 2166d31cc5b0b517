// How often the readers said on standard error that a file is left out.
#pragma once

#include <string>

inline int times_left_out(const std::string& err, const std::string& path) {
  int count = 0;
  std::string said = path + " is left out";
  for (auto at = err.find(said); at != std::string::npos; at = err.find(said, at + 1)) ++count;
  return count;
}
