#include "engine/journal/format.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace {

constexpr std::array<std::string_view, 12> selection_names = {"group", "letter", "word", "field0", "more", "back",
                                                              "done",  "erase",  "undo", "temp",   "hash", "recalled"};

// The number of exactly `width` digits at `pos` of `text`, or -1.
int digits_at(std::string_view text, std::size_t pos, std::size_t width) {
  if (pos + width > text.size()) return -1;
  int value = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

std::string tab(long long value) { return '\t' + std::to_string(value); }

}  // namespace

std::string_view selection_name(SelectionKind kind) { return selection_names[static_cast<std::size_t>(kind)]; }

std::optional<SelectionKind> selection_from_name(std::string_view name) {
  for (std::size_t i = 0; i < selection_names.size(); ++i) {
    if (selection_names[i] == name) return static_cast<SelectionKind>(i);
  }
  return std::nullopt;
}

std::string journal_file_name(std::chrono::year_month_day day) {
  std::array<char, 32> name{};
  std::snprintf(name.data(), name.size(), "%04d-%02u-%02u.tsv", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
  return name.data();
}

std::optional<std::chrono::year_month_day> journal_file_day(std::string_view name) {
  if (name.size() != 14 || name[4] != '-' || name[7] != '-' || name.substr(10) != ".tsv") return std::nullopt;
  int y = digits_at(name, 0, 4), m = digits_at(name, 5, 2), d = digits_at(name, 8, 2);
  if (y < 0 || m < 0 || d < 0) return std::nullopt;
  std::chrono::year_month_day day{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
                                  std::chrono::day(static_cast<unsigned>(d))};
  if (!day.ok()) return std::nullopt;
  return day;
}

std::string journal_time_of_day(std::int64_t ms_of_day) {
  std::array<char, 16> text{};
  auto s = ms_of_day / 1000;
  std::snprintf(text.data(), text.size(), "%02d:%02d:%02d.%03d", static_cast<int>(s / 3600),
                static_cast<int>(s / 60 % 60), static_cast<int>(s % 60), static_cast<int>(ms_of_day % 1000));
  return text.data();
}

std::optional<std::int64_t> parse_journal_time(std::string_view field) {
  if (field.size() != 12 || field[2] != ':' || field[5] != ':' || field[8] != '.') return std::nullopt;
  int h = digits_at(field, 0, 2), m = digits_at(field, 3, 2), s = digits_at(field, 6, 2);
  int ms = digits_at(field, 9, 3);
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59 || ms < 0) return std::nullopt;
  return ((static_cast<std::int64_t>(h) * 60 + m) * 60 + s) * 1000 + ms;
}

std::string start_fields(const JournalStart& setup) {
  std::string fields = "start\t" + setup.build + tab(setup.waited_dwell_ms) + '\t';
  fields += setup.spelling ? "spell\t" : "word\t";
  fields += setup.groups;
  // The switch's hold and debounce in milliseconds and its rest in whole
  // cycles of the groups; 0 for a setting that is off.
  fields += tab(setup.hold_ms) + tab(setup.debounce_ms) + tab(setup.rest_cycles);
  // How the groups are announced, and the dwell they wait (that of `time`
  // when they have none of their own), so that every start says it.
  fields += '\t' + setup.cue + tab(setup.waited_group_dwell_ms);
  // After the groups' fields: the words the row of next words offers.
  return fields + tab(setup.next_words);
}

std::string press_fields(int stage, int position, std::int64_t since_offer_ms) {
  return "press" + tab(stage) + tab(position) + tab(since_offer_ms);
}

std::string select_fields(SelectionKind kind) { return "select\t" + std::string(selection_name(kind)); }

std::string sentence_fields(int entries, int words, int characters, int from_predictions, bool recalled) {
  return "sentence" + tab(entries) + tab(words) + tab(characters) + tab(from_predictions) +
         (recalled ? "\trecalled" : "\tcomposed");
}

std::string length_fields(int entries, int characters) { return "length" + tab(entries) + tab(characters); }
