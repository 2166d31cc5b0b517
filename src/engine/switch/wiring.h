// The keys and mouse buttons that a switch interface sends, named in aac.conf
// (switch_keys space,Return; switch_buttons 1): the board takes them from the
// X server while it runs, whatever window is in front. None are named by
// default: then, as always, every key and button counts while it reaches the
// board window, and nothing is taken from other windows.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct SwitchWiring {
  // Key names as the X server spells them ("space", "Return", "KP_Enter").
  std::vector<std::string> keys;
  // Mouse button numbers, 1 to 9.
  std::vector<unsigned> buttons;
  bool any() const { return !keys.empty() || !buttons.empty(); }
};

// The value that names nothing, and the default.
inline constexpr const char* no_switch_wiring = "none";

// A list of key names, one word: names of letters, digits and '_' separated
// by commas, or "none" (in any case) for the empty list; nothing for any
// other text.
std::optional<std::vector<std::string>> parse_switch_keys(const std::string& value);
// A list of button numbers 1 to 9 separated by commas, or "none".
std::optional<std::vector<unsigned>> parse_switch_buttons(const std::string& value);
