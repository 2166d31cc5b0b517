#include "engine/config/conf_number.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

namespace {

// A number written as digits with an optional sign and point; either part
// may be empty, not both.
struct Decimal {
  bool minus = false;
  std::string_view whole;
  std::string_view fraction;
  bool point = false;
};

std::size_t digits_from(std::string_view text, std::size_t i) {
  while (i < text.size() && is_digit(text[i])) ++i;
  return i;
}

// The whole of `value` as such a number; nothing when anything else is in it.
std::optional<Decimal> decimal_of(std::string_view value, bool sign, bool point) {
  Decimal d;
  std::size_t i = 0;
  if (sign && i < value.size() && value[i] == '-') d.minus = true, ++i;
  std::size_t end = digits_from(value, i);
  d.whole = value.substr(i, end - i);
  i = end;
  if (point && i < value.size() && value[i] == '.') {
    d.point = true;
    end = digits_from(value, ++i);
    d.fraction = value.substr(i, end - i);
    i = end;
  }
  if (i != value.size() || (d.whole.empty() && d.fraction.empty())) return std::nullopt;
  return d;
}

// Digits as a number, or nothing beyond `most` (leading zeros are nothing).
std::optional<long> at_most(std::string_view digits, long most) {
  long n = 0;
  for (char c : digits) {
    n = n * 10 + (c - '0');
    if (n > most) return std::nullopt;
  }
  return n;
}

// The milliseconds of a decimal of seconds, cut toward zero; whether any
// digit beyond the milliseconds is other than 0.
struct Milliseconds {
  long ms;
  bool beyond;
};

std::optional<Milliseconds> milliseconds(const Decimal& d, long most_ms) {
  auto whole = at_most(d.whole, most_ms / 1000 + 1);
  if (!whole) return std::nullopt;
  Milliseconds m{*whole * 1000, false};
  long unit = 100;
  for (char c : d.fraction) {
    if (unit > 0) {
      m.ms += (c - '0') * unit;
      unit /= 10;
    } else if (c != '0') {
      m.beyond = true;
    }
  }
  return m;
}

int ms_limit(const SettingRow& row, double seconds) {
  (void)row;
  return static_cast<int>(seconds * 1000);
}

std::optional<int> tenths(const SettingRow& row, std::string_view value) {
  auto d = decimal_of(value, false, true);
  if (!d) return std::nullopt;
  int most = ms_limit(row, row.highest);
  auto m = milliseconds(*d, most);
  if (!m || m->ms > most || (m->ms == most && m->beyond)) return std::nullopt;
  return static_cast<int>(m->ms / 100 * 100);
}

std::optional<int> thousandths(const SettingRow& row, std::string_view value) {
  auto d = decimal_of(value, false, true);
  if (!d) return std::nullopt;
  int most = ms_limit(row, row.highest);
  auto m = milliseconds(*d, most);
  if (!m || m->ms > most) return std::nullopt;
  bool zero_allowed = !row.zero_means.empty();
  if (m->ms < ms_limit(row, row.lowest) && !(zero_allowed && m->ms == 0)) return std::nullopt;
  return static_cast<int>(m->ms);
}

std::optional<int> whole(const SettingRow& row, std::string_view value, bool sign) {
  auto d = decimal_of(value, sign, false);
  if (!d) return std::nullopt;
  auto n = at_most(d->whole, static_cast<long>(row.highest));
  if (!n || (d->minus && *n != 0)) return std::nullopt;
  // A number that may also be 0 below its range (zero_means) is 0 then.
  if (*n < row.lowest && !(*n == 0 && !row.zero_means.empty())) return std::nullopt;
  return static_cast<int>(*n);
}

}  // namespace

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::optional<int> read_number(const SettingRow& row, std::string_view value) {
  switch (row.reading) {
    case NumberReading::none: return std::nullopt;
    case NumberReading::leading: {
      double seconds = leading_number(value);
      if (!(seconds >= row.lowest)) return ms_limit(row, row.lowest);
      if (seconds > row.highest) return ms_limit(row, row.highest);
      return static_cast<int>(std::trunc(seconds * 1000));
    }
    case NumberReading::tenths: return tenths(row, value);
    case NumberReading::thousandths: return thousandths(row, value);
    case NumberReading::digits: return whole(row, value, false);
    case NumberReading::one_digit:
      if (value.size() != 1) return std::nullopt;
      return whole(row, value, false);
    case NumberReading::signed_digits: return whole(row, value, true);
  }
  return std::nullopt;
}

double leading_number(std::string_view word) {
  word = word.substr(0, word.find('\0'));
  std::size_t i = 0;
  auto digits = [&] {
    std::size_t start = i;
    i = digits_from(word, i);
    return i - start;
  };
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  std::size_t whole = digits();
  std::size_t fraction = 0;
  if (i < word.size() && word[i] == '.') {
    std::size_t point = i++;
    fraction = digits();
    if (fraction == 0) i = point;
  }
  if (whole == 0 && fraction == 0) return 0;
  std::size_t mantissa_end = i;
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    ++i;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    if (digits() == 0) i = mantissa_end;
  }
  // The toolkit sets the user's locale, whose decimal separator may be a
  // comma; the file's numbers always use a point.
  double number = 0;
  const char* first = word.data();
  if (*first == '+') ++first;
  auto [end, error] = std::from_chars(first, word.data() + i, number);
  if (error == std::errc::result_out_of_range) return word[0] == '-' ? -HUGE_VAL : HUGE_VAL;
  return number;
}
