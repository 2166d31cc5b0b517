// aac.conf texts as a carer, an editor on another system or a broken copy
// may leave them: CRLF, vertical tabs and form feeds, NUL bytes, keys and
// choices in odd case, keys given twice, words longer than the reader keeps,
// leading zeros, signs and exponents, unknown keys and a key alone at the end.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

using namespace std::string_view_literals;

#include "engine/settings/setting_table.h"

class HostileConf {
 public:
  explicit HostileConf(std::uint64_t seed) : random_(seed) {}

  // A whole text of up to `most_pairs` pairs, with blanks of every kind.
  std::string text(int most_pairs = 12) {
    std::string out;
    int pairs = pick(most_pairs + 1);
    if (chance(8)) out += blank();
    for (int i = 0; i < pairs; ++i) {
      out += key();
      out += blank();
      out += value();
      out += i + 1 < pairs || chance(2) ? line_end() : "";
    }
    // A key alone at the end, which the reader pairs with nothing.
    if (chance(6)) out += key() + (chance(2) ? line_end() : "");
    return out;
  }

  // A key the reader may meet: a setting's own in any case, a group's with
  // a selector that is no digit, one cut short, or one no setting owns.
  std::string key() {
    switch (pick(24)) {
      case 0:
        return odd_case(pick_of(
            std::array<std::string_view, 6>{"labelx", "label", "LABEL10", "label1x", "labels", "Label\0001"sv}));
      case 1: return pick_of(std::array<std::string_view, 4>{"colour", "time_group", "next_words", "modes"});
      case 2: return std::string("mode") + (chance(2) ? std::string(1, '\0') + "x" : "");
      case 3: return long_word();
      default: return odd_case(setting_table[pick(setting_table.size())].key);
    }
  }

  // A value of any setting, good or bad.
  std::string value() {
    switch (pick(14)) {
      case 0: return odd_case(pick_of(std::array<std::string_view, 6>{"word", "spell", "first", "fast", "Spell", ""}));
      case 1:
        return pick_of(
            std::array<std::string_view, 6>{"04", "0007", "00.5", "000000000000000000000000001", "-0", "+3"});
      case 2: return pick_of(std::array<std::string_view, 8>{"1e1", ".5", "5.", ".", "1,5", "0.05", "60.0001", "5.01"});
      case 3: return long_word();
      case 4: return std::string("spell") + std::string(1, '\0') + "x";
      case 5: return "ABCDEF";
      case 6: return group_text();
      case 7: return std::to_string(pick(100002));
      case 8: return std::to_string(pick(10)) + "." + std::to_string(pick(1000));
      case 9: return std::string(1, static_cast<char>('0' + pick(10)));
      case 10: return std::string(1, '\0') + "1";
      case 11: return "\x7f" + group_text();
      default: return std::to_string(pick(8)) + (chance(2) ? ".5" : "");
    }
  }

  int pick(std::size_t n) { return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, n - 1)(random_)); }
  bool chance(int one_in) { return pick(static_cast<std::size_t>(one_in)) == 0; }

 private:
  template <typename Choices>
  std::string pick_of(const Choices& choices) {
    return std::string(choices[static_cast<std::size_t>(pick(choices.size()))]);
  }

  std::string odd_case(std::string_view word) {
    std::string out(word);
    if (!chance(3)) return out;
    for (char& c : out) {
      if (chance(2) && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
  }

  std::string blank() { return pick_of(std::array<std::string_view, 6>{" ", "  ", "\t", "\v", "\f", " \t "}); }
  std::string line_end() { return pick_of(std::array<std::string_view, 6>{"\n", "\r\n", "\n\n", " ", "\f", "\v\n"}); }

  std::string long_word() { return std::string(static_cast<std::size_t>(28 + pick(6)), "xA9."[pick(4)]); }

  std::string group_text() {
    std::string out;
    int n = 1 + pick(6);
    for (int i = 0; i < n; ++i) out += "ABCxyz#1?\xc3\xa4"[pick(11)];
    return out;
  }

  std::mt19937_64 random_;
};
