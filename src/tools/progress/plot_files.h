// The report as image files: the page of report_page.h.
#pragma once

#include <string>

#include "engine/progress/report.h"

// False when the file could not be written.
bool write_png(const std::string& path, const ProgressReport& r);
bool write_svg(const std::string& path, const ProgressReport& r);
