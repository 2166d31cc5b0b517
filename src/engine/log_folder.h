// The entries of a user's log folder that outside programs read.
#pragma once

#include <string>
#include <vector>

// The paths of the regular files of `folder` (ending in '/') whose names do
// not begin with '.', the personal dictionary included, in name order.
std::vector<std::string> log_files(const std::string& folder);
