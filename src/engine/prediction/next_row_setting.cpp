/*
 * Recognises the key "next" in any letter case and reads its value. The result tells whether the
 * key was this one, so it is true for a bad value too.
 */
#include "engine/prediction/next_row_setting.h"

#include <optional>
#include <strings.h>

#include "engine/settings/ignored_setting.h"

namespace {

constexpr const char* key_name = "next";
constexpr const char* off = "next is off";

bool is_next_key(const std::string& key) { return strcasecmp(key.c_str(), key_name) == 0; }

std::optional<int> whole_words(const std::string& value) {
  // One digit only: "", "03" and "+3" are all refused.
  if (value.size() != 1 || value[0] < '0' || value[0] - '0' > next_words_limit) return std::nullopt;
  return value[0] - '0';
}

}  // namespace

bool read_next_row_setting(int& next_words, const std::string& key, const std::string& value) {
  if (!is_next_key(key)) return false;
  std::optional<int> read = whole_words(value);
  // A refused value sets 0 instead of keeping an earlier number, which matches the message that
  // next is off.
  next_words = read.value_or(0);
  if (!read) {
    say_value_ignored(key, value, "a whole number of words from 0 to " + std::to_string(next_words_limit), off);
  }
  return true;
}

void report_next_row_key_without_value(const std::string& key) {
  if (!is_next_key(key)) return;
  say_key_without_value(key, off);
}
