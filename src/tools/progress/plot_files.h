// The plots as image files.
#pragma once

#include <string>
#include <vector>

#include "engine/progress/plots.h"

// False when the file could not be written.
bool write_png(const std::string& path, const std::vector<Plot>& plots);
bool write_svg(const std::string& path, const std::vector<Plot>& plots);
