#include "engine/switch/wiring.h"

#include <strings.h>

#include "engine/settings/ignored_setting.h"

namespace {

constexpr const char* keys_key = "switch_keys";
constexpr const char* buttons_key = "switch_buttons";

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

bool read_switch_wiring(SwitchWiring& wiring, const std::string& key, const std::string& value) {
  if (strcasecmp(key.c_str(), keys_key) == 0) {
    auto keys = parse_switch_keys(value);
    wiring.keys = keys.value_or(std::vector<std::string>{});
    if (!keys) say_value_ignored(key, value, "key names separated by commas, such as space,Return", "no key is taken");
    return true;
  }
  if (strcasecmp(key.c_str(), buttons_key) == 0) {
    auto buttons = parse_switch_buttons(value);
    wiring.buttons = buttons.value_or(std::vector<unsigned>{});
    if (!buttons) {
      say_value_ignored(key, value, "button numbers 1 to 9 separated by commas, such as 1", "no button is taken");
    }
    return true;
  }
  return false;
}

void report_switch_wiring_without_value(const std::string& key) {
  if (strcasecmp(key.c_str(), keys_key) == 0) say_key_without_value(key, "no key is taken");
  if (strcasecmp(key.c_str(), buttons_key) == 0) say_key_without_value(key, "no button is taken");
}
