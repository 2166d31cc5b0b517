/*
 * Reads the leading figure digit by digit, so either decimal sign works in any locale, then scales
 * it to KiB.
 */
#include "engine/logs/disk_usage.h"

#include <cmath>
#include <cstring>

namespace {

// du -h scales by 1024 per step; a figure without a unit counts bytes.
constexpr const char* units = "KMGTPEZY";

}  // namespace

std::optional<double> kib_of_du_figure(const std::string& text) {
  std::size_t i = text.find_first_not_of(" \t\n");
  if (i == std::string::npos || text[i] < '0' || text[i] > '9') return std::nullopt;
  double value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
  if (i + 1 < text.size() && (text[i] == '.' || text[i] == ',') && text[i + 1] >= '0' && text[i + 1] <= '9') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10) value += (text[i] - '0') * scale;
  }
  // strchr would match the end of units for a NUL, so that is ruled out first.
  const char* unit = i < text.size() && text[i] != '\0' ? std::strchr(units, text[i]) : nullptr;
  if (!unit) return value / 1024;
  // K has offset 0 and scales by 1; 1.5M gives 1.5 * 1024 = 1536.
  return value * std::pow(1024.0, static_cast<double>(unit - units));
}
