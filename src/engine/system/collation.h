// Text order as the sort utility gives it: the collation of the locale that
// the environment names (the one the outside programs run in), and whether
// the program can be sure of giving the same order.
#pragma once

#include <locale.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The order of the text utilities (sort, uniq, grep, awk) started from here.
// sort orders by the collation and leaves lines that it calls equal in the
// order it read them; uniq takes only lines of the same bytes for one. So
// the program gives sort's answer wherever no two different lines collate
// alike, which it can only be sure of for characters that it has seen the
// locale tell apart.
class UtilityOrder {
 public:
  // As the environment names it now; the same object while the names stay.
  static const UtilityOrder& of_environment();

  // The locale as the programs load it: `locale` names every category, as
  // LC_ALL does ("" takes the environment's names).
  explicit UtilityOrder(const std::string& locale);
  ~UtilityOrder();
  UtilityOrder(const UtilityOrder&) = delete;
  UtilityOrder& operator=(const UtilityOrder&) = delete;

  // False where the program cannot say what the programs do: a character
  // encoding other than UTF-8 (a byte of a blank or a prefix may then be
  // part of another character), or a collation that does not tell the known
  // characters apart.
  bool known() const { return known_; }
  // Lines order by their bytes: the C locale, C.UTF-8 (code point order is
  // byte order), or a locale that is not installed, for which the programs
  // fall back to the C locale.
  bool by_bytes() const { return collation_ == nullptr; }
  // The name of the collation in force, "C" for byte order.
  const std::string& name() const { return name_; }

  // Whether the collation is sure to tell `line` apart from any other line:
  // always in byte order; otherwise when it is valid UTF-8 of printable
  // characters of the alphabets that the check at loading covered (and tabs).
  bool vouches_for(std::string_view line) const;
  // sort -n reads a count followed by a blank and a digit as one number when
  // the locale groups digits with a plain blank ("1 2" is 12 there; sv_SE
  // and fr_FR group with a narrow no-break space, which sort does not take).
  bool groups_digits_with_a_blank() const { return blank_groups_digits_; }

  // sort's comparison of two lines: negative when `a` comes first, 0 when
  // they collate alike (in byte order only when they are the same).
  int compare(std::string_view a, std::string_view b) const;

  // Sorts into ascending order; false (and the order unspecified) when two
  // different lines collate alike, so that sort's answer would depend on the
  // order of its input. Lines that collate alike and have the same sort key
  // keep their order.
  bool sort_distinct(std::vector<std::string_view>& lines) const {
    return sort_distinct(lines, [](std::string_view line) { return line; });
  }
  // The same for items that each stand for the line `line_of` gives.
  template <typename Item, typename LineOf>
  bool sort_distinct(std::vector<Item>& items, LineOf line_of) const;

  // The C library's sort key of `line`: comparing keys orders nearly every
  // pair of lines as compare() does.
  std::string sort_key(std::string_view line) const;

 private:
  void check_the_known_characters();

  std::string name_ = "C";
  locale_t collation_ = nullptr;
  locale_t ctype_ = nullptr;
  bool known_ = true;
  bool blank_groups_digits_ = false;
  // Code points below `known_limit` that the collation tells apart from
  // each other and from nothing.
  static constexpr char32_t known_limit = 0x2100;
  std::vector<bool> known_characters_;
};

// Sorting by the keys is fast; a pass of insertions by the comparison itself
// then puts right the few pairs that the keys order otherwise. Every pair of
// neighbours is compared on the way, so a tie is never missed.
template <typename Item, typename LineOf>
bool UtilityOrder::sort_distinct(std::vector<Item>& items, LineOf line_of) const {
  if (by_bytes()) {
    auto less = [&line_of](const Item& a, const Item& b) { return line_of(a) < line_of(b); };
    std::stable_sort(items.begin(), items.end(), less);
    auto same = [&line_of](const Item& a, const Item& b) { return line_of(a) == line_of(b); };
    return std::adjacent_find(items.begin(), items.end(), same) == items.end();
  }
  // Lines often come in order already (a word list): one pass of the
  // comparison then says so, and no key is made.
  std::size_t in_order = 1;
  while (in_order < items.size() && compare(line_of(items[in_order - 1]), line_of(items[in_order])) < 0) ++in_order;
  if (in_order >= items.size()) return true;
  std::vector<std::pair<std::string, std::size_t>> keyed;
  keyed.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) keyed.emplace_back(sort_key(line_of(items[i])), i);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Item> sorted;
  sorted.reserve(items.size());
  bool distinct = true;
  for (const auto& entry : keyed) {
    sorted.push_back(std::move(items[entry.second]));
    for (std::size_t j = sorted.size() - 1; j > 0; --j) {
      int order = compare(line_of(sorted[j - 1]), line_of(sorted[j]));
      if (order == 0) distinct = false;
      if (order <= 0) break;
      std::swap(sorted[j - 1], sorted[j]);
    }
  }
  items = std::move(sorted);
  return distinct;
}

// Sorts lines into sort's order; lines that collate alike keep their order.
void sort_as_sort_does(std::vector<std::string_view>& lines);
