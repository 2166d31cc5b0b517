/*
 * Reads the number of days strictly, so that a mistyped value gives the default and a message
 * rather than a part of what was typed.
 */
#include "engine/journal/settings.h"

#include <charconv>
#include <cstdio>

namespace {

// Far beyond any use; keeps the day arithmetic in range.
constexpr int most_days = highest_whole("journal_days");

}  // namespace

int journal_days_from(const std::string& value) {
  int days = -1;
  const char* end = value.data() + value.size();
  auto [stop, error] = std::from_chars(value.data(), end, days);
  // "30x" stops before the end, while an empty or overflowing text sets the error; all are
  // refused.
  if (error == std::errc() && stop == end && days >= 0 && days <= most_days) return days;
  std::fprintf(stderr, "kivo: journal_days %s is not a number of days from 0 to %d; %d is used\n", value.c_str(),
               most_days, default_journal_days);
  return default_journal_days;
}
