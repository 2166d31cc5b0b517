// Small text helpers shared by the engine.
#pragma once

#include <string>

inline bool begins_with(const std::string& text, char c) { return !text.empty() && text[0] == c; }

// Logged and spoken texts carry '-' for every blank.
inline std::string with_dashes(std::string text) {
  for (char& c : text) {
    if (c == ' ') c = '-';
  }
  return text;
}
