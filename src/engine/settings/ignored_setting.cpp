/*
 * Builds the messages as text ending in a newline and leaves the printing to the caller.
 */
#include "engine/settings/ignored_setting.h"

namespace {

// Without a NUL, `find` gives `npos` and the whole word is kept; `ab\0c` becomes `ab`.
std::string up_to_nul(const std::string& word) { return word.substr(0, word.find('\0')); }

}  // namespace

std::string value_ignored_text(const std::string& key, const std::string& value, std::string_view expected,
                               std::string_view instead) {
  return "kivo: aac.conf: \"" + up_to_nul(key) + " " + up_to_nul(value) + "\" ignored (" + std::string(expected) +
         " expected); " + std::string(instead) + "\n";
}

std::string key_without_value_text(const std::string& key, std::string_view instead) {
  return "kivo: aac.conf: \"" + up_to_nul(key) + "\" ignored (it has no value); " + std::string(instead) + "\n";
}
