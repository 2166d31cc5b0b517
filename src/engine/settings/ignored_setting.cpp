#include "engine/settings/ignored_setting.h"

#include <cstdio>

void say_value_ignored(const std::string& key, const std::string& value, std::string_view expected,
                       std::string_view instead) {
  std::fprintf(stderr, "kivo: aac.conf: \"%s %s\" ignored (%.*s expected); %.*s\n", key.c_str(), value.c_str(),
               static_cast<int>(expected.size()), expected.data(), static_cast<int>(instead.size()), instead.data());
}

void say_key_without_value(const std::string& key, std::string_view instead) {
  std::fprintf(stderr, "kivo: aac.conf: \"%s\" ignored (it has no value); %.*s\n", key.c_str(),
               static_cast<int>(instead.size()), instead.data());
}
