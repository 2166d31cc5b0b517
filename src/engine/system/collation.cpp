#include "engine/system/collation.h"

#include <langinfo.h>
#include <wchar.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

bool is_c_locale(const std::string& name) { return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0; }

// Every variable that decides a category's locale: a program that calls
// setlocale(LC_ALL, "") falls back to the C locale as a whole when any one
// of them names a locale that is not installed.
const char* const locale_variables[] = {
    "LC_ALL",      "LANG",     "LC_COLLATE", "LC_CTYPE",   "LC_NUMERIC",   "LC_TIME",        "LC_MONETARY",
    "LC_MESSAGES", "LC_PAPER", "LC_NAME",    "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};

std::string environment_names() {
  std::string names;
  for (const char* variable : locale_variables) {
    const char* value = std::getenv(variable);
    (names += value ? value : "") += '\n';
  }
  return names;
}

std::size_t utf8_encode(char32_t c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xc0 | c >> 6);
    out[1] = static_cast<char>(0x80 | (c & 0x3f));
    return 2;
  }
  out[0] = static_cast<char>(0xe0 | c >> 12);
  out[1] = static_cast<char>(0x80 | (c >> 6 & 0x3f));
  out[2] = static_cast<char>(0x80 | (c & 0x3f));
  return 3;
}

// The next character of valid UTF-8 at `at`, moving past it; none for a
// byte that does not begin one (overlong forms and surrogates included).
constexpr char32_t not_a_character = 0xffffffff;
char32_t utf8_decode(std::string_view text, std::size_t& at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  std::size_t length = lead < 0x80             ? 1
                       : (lead & 0xe0) == 0xc0 ? 2
                       : (lead & 0xf0) == 0xe0 ? 3
                       : (lead & 0xf8) == 0xf0 ? 4
                                               : 0;
  if (length == 0 || at + length > text.size()) return not_a_character;
  char32_t c = length == 1 ? lead : lead & (0x7f >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xc0) != 0x80) return not_a_character;
    c = c << 6 | (byte(at + i) & 0x3f);
  }
  static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < least[length] || c > 0x10ffff || (c >= 0xd800 && c < 0xe000)) return not_a_character;
  at += length;
  return c;
}

// The alphabets whose characters the program vouches for once the locale
// has told them apart: Latin, Greek and Cyrillic with their punctuation and
// the euro sign. Characters that the collation tables do not know all
// collate alike, so that two different words of them are one for sort.
constexpr char32_t candidate_ranges[][2] = {
    {0x20, 0x7f}, {0xa0, 0x530}, {0x1e00, 0x2000}, {0x2010, 0x2028}, {0x20ac, 0x20ad}};

// C strings for the C library, without allocating for each comparison.
struct Terminated {
  std::string a;
  std::string b;
};
Terminated& terminated() {
  thread_local Terminated buffers;
  return buffers;
}

std::string collation_key(const std::string& text, locale_t collation) {
  std::string key(text.size() * 8 + 16, '\0');
  std::size_t size = strxfrm_l(key.data(), text.c_str(), key.size(), collation);
  if (size >= key.size()) {
    key.assign(size + 1, '\0');
    strxfrm_l(key.data(), text.c_str(), key.size(), collation);
  }
  key.resize(size);
  return key;
}

}  // namespace

const UtilityOrder& UtilityOrder::of_environment() {
  // A cache of immutable locale data, not a board's state: the locale names
  // belong to the process's environment, which every board's programs
  // inherit alike, and an order never changes once loaded. So the boards of
  // one process (the simulator's threads) share it under the lock instead of
  // each loading and checking the collation again.
  static std::mutex guard;
  // One order for each set of names seen: a board sees one, and a reference
  // handed out stays valid.
  static std::vector<std::pair<std::string, std::unique_ptr<UtilityOrder>>> orders;
  std::lock_guard<std::mutex> lock(guard);
  std::string names = environment_names();
  for (const auto& [seen, order] : orders) {
    if (seen == names) return *order;
  }
  orders.emplace_back(names, std::make_unique<UtilityOrder>(""));
  return *orders.back().second;
}

UtilityOrder::UtilityOrder(const std::string& locale) {
  locale_t loaded = newlocale(LC_ALL_MASK, locale.c_str(), static_cast<locale_t>(nullptr));
  if (!loaded) return;
  std::string collation = nl_langinfo_l(_NL_LOCALE_NAME(LC_COLLATE), loaded);
  std::string ctype = nl_langinfo_l(_NL_LOCALE_NAME(LC_CTYPE), loaded);
  bool utf8 = std::strcmp(nl_langinfo_l(CODESET, loaded), "UTF-8") == 0;
  std::string grouping = nl_langinfo_l(THOUSEP, loaded);
  blank_groups_digits_ = grouping == " " || grouping == "\t";
  if (is_c_locale(collation)) {
    freelocale(loaded);
    known_ = utf8 || is_c_locale(ctype);
    return;
  }
  name_ = collation;
  collation_ = loaded;
  known_ = utf8;
  if (known_) check_the_known_characters();
}

UtilityOrder::~UtilityOrder() {
  if (collation_) freelocale(collation_);
}

// Which candidate characters the locale's collation tells apart: those that
// it ignores or puts level with another are left to the programs. Printable
// and spacing only: a combining mark may collate otherwise than the C
// library's sort keys say.
void UtilityOrder::check_the_known_characters() {
  known_characters_.assign(known_limit, false);
  std::vector<std::string> characters;
  locale_t previous = uselocale(collation_);
  for (const auto& range : candidate_ranges) {
    for (char32_t c = range[0]; c < range[1]; ++c) {
      if (c >= 0x80 && wcwidth(static_cast<wchar_t>(c)) < 1) continue;
      char text[4] = {};
      utf8_encode(c, text);
      if (strcoll_l(text, "", collation_) != 0) characters.emplace_back(text);
    }
  }
  characters.emplace_back("\t");
  uselocale(previous);
  std::stable_sort(characters.begin(), characters.end(), [this](const std::string& a, const std::string& b) {
    return strcoll_l(a.c_str(), b.c_str(), collation_) < 0;
  });
  std::vector<bool> level_with_next(characters.size(), false);
  for (std::size_t i = 0; i + 1 < characters.size(); ++i) {
    int order = strcoll_l(characters[i].c_str(), characters[i + 1].c_str(), collation_);
    // A collation that does not even order single characters consistently
    // is left to the programs as a whole.
    if (order > 0) known_ = false;
    if (order == 0) level_with_next[i] = level_with_next[i + 1] = true;
  }
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (level_with_next[i]) continue;
    std::size_t at = 0;
    known_characters_[utf8_decode(characters[i], at)] = true;
  }
}

bool UtilityOrder::vouches_for(std::string_view line) const {
  if (by_bytes()) return true;
  std::size_t at = 0;
  while (at < line.size()) {
    char32_t c = utf8_decode(line, at);
    if (c >= known_limit || !known_characters_[c]) return false;
  }
  return true;
}

int UtilityOrder::compare(std::string_view a, std::string_view b) const {
  if (by_bytes()) return a.compare(b);
  Terminated& t = terminated();
  t.a.assign(a);
  t.b.assign(b);
  return strcoll_l(t.a.c_str(), t.b.c_str(), collation_);
}

std::string UtilityOrder::sort_key(std::string_view line) const { return collation_key(std::string(line), collation_); }

void sort_as_sort_does(std::vector<std::string_view>& lines) {
  // Lines that collate alike keep their order, as sort leaves them: the sort
  // by keys is stable, and the insertions move a line only past one that
  // comes after it.
  (void)UtilityOrder::of_environment().sort_distinct(lines);
}
