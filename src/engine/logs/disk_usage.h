// Reading the sizes that "du -h" prints.
#pragma once

#include <optional>
#include <string>

// The size in KiB of a figure as "du -h" prints it: "0", "512" (bytes),
// "4.0K", "1004K", "1.5M", "51M", "2.0G", with a decimal comma in some
// locales. Nothing when the text does not begin with a figure.
std::optional<double> kib_of_du_figure(const std::string& text);
