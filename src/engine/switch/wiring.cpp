#include "engine/switch/wiring.h"

#include <strings.h>

namespace {

bool is_name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The comma-separated items of `value`; nothing when one is empty or holds a
// character that `fits` refuses.
template <class Fits>
std::optional<std::vector<std::string>> items(const std::string& value, Fits fits) {
  std::vector<std::string> out;
  if (strcasecmp(value.c_str(), no_switch_wiring) == 0) return out;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = value.find(',', start);
    std::string item = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (item.empty() || !fits(item)) return std::nullopt;
    out.push_back(item);
    if (comma == std::string::npos) return out;
    start = comma + 1;
  }
}

}  // namespace

std::optional<std::vector<std::string>> parse_switch_keys(const std::string& value) {
  return items(value, [](const std::string& name) {
    for (char c : name) {
      if (!is_name_character(c)) return false;
    }
    return true;
  });
}

std::optional<std::vector<unsigned>> parse_switch_buttons(const std::string& value) {
  auto numbers = items(value, [](const std::string& n) { return n.size() == 1 && n[0] >= '1' && n[0] <= '9'; });
  if (!numbers) return std::nullopt;
  std::vector<unsigned> out;
  for (const auto& n : *numbers) out.push_back(static_cast<unsigned>(n[0] - '0'));
  return out;
}
