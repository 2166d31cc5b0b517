#include "engine/prediction/next_row_setting.h"

#include <cstdio>
#include <optional>
#include <strings.h>

namespace {

constexpr const char* key_name = "next";

bool is_next_key(const std::string& key) { return strcasecmp(key.c_str(), key_name) == 0; }

std::optional<int> whole_words(const std::string& value) {
  if (value.size() != 1 || value[0] < '0' || value[0] - '0' > next_words_limit) return std::nullopt;
  return value[0] - '0';
}

}  // namespace

bool read_next_row_setting(int& next_words, const std::string& key, const std::string& value) {
  if (!is_next_key(key)) return false;
  std::optional<int> read = whole_words(value);
  next_words = read.value_or(0);
  if (!read) {
    std::fprintf(stderr,
                 "kivo: aac.conf: \"%s %s\" ignored (a whole number of words from 0 to %d expected); %s is off\n",
                 key.c_str(), value.c_str(), next_words_limit, key_name);
  }
  return true;
}

void report_next_row_key_without_value(const std::string& key) {
  if (!is_next_key(key)) return;
  std::fprintf(stderr, "kivo: aac.conf: \"%s\" ignored (it has no value); %s is off\n", key.c_str(), key_name);
}
