#include "engine/prediction/collation.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

// The locale that the environment names for one category, as a program
// started from here sees it: LC_ALL, then the category's own variable, then
// LANG.
std::string locale_name(const char* category_variable) {
  for (const char* variable : {"LC_ALL", category_variable, "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

std::string collation_name() { return locale_name("LC_COLLATE"); }

bool is_c_locale(const std::string& name) { return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0; }

// A locale that is not installed leaves the programs in the C locale.
bool works_as_c_locale(const std::string& name, int mask) {
  if (is_c_locale(name)) return true;
  locale_t installed = newlocale(mask, name.c_str(), static_cast<locale_t>(nullptr));
  if (!installed) return true;
  freelocale(installed);
  return false;
}

// Null where the order is plain byte order: the C locale (C.UTF-8 orders by
// code point, which is byte order too), or a locale that is not installed,
// for which sort falls back to the C locale as well.
locale_t environment_collation() {
  static locale_t collation = []() -> locale_t {
    std::string name = collation_name();
    if (is_c_locale(name)) return nullptr;
    return newlocale(LC_COLLATE_MASK, name.c_str(), static_cast<locale_t>(nullptr));
  }();
  return collation;
}

std::string collation_key(std::string_view line, locale_t collation) {
  std::string text(line);
  std::size_t size = strxfrm_l(nullptr, text.c_str(), 0, collation);
  std::string key(size + 1, '\0');
  strxfrm_l(key.data(), text.c_str(), key.size(), collation);
  key.resize(size);
  return key;
}

}  // namespace

void sort_as_sort_does(std::vector<std::string_view>& lines) {
  locale_t collation = environment_collation();
  if (!collation) {
    std::stable_sort(lines.begin(), lines.end());
    return;
  }
  struct Keyed {
    std::string key;
    std::string_view line;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(lines.size());
  for (auto line : lines) keyed.push_back({collation_key(line, collation), line});
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = keyed[i].line;
}

bool utilities_work_on_bytes() {
  return works_as_c_locale(collation_name(), LC_COLLATE_MASK) &&
         works_as_c_locale(locale_name("LC_CTYPE"), LC_CTYPE_MASK);
}
