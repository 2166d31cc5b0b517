/*
 * Writes and reads the journal's lines, which are fields parted by tabs. The *_fields functions
 * build a line from the event's name onward, and journal_line puts the time of day before it and
 * the line break after it. On the way back, JournalLine::read splits a line and settles its time
 * and event, and the accessors then pick fields by position. Writer and reader share the name
 * tables and must agree on the order of the fields, as nothing in a line names them.
 */
#include "engine/journal/format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace {

// The events by name, as JournalEvent lists them.
constexpr std::array<std::string_view, 9> event_names = {"start", "press", "select", "length",  "sentence",
                                                         "rest",  "wake",  "close",  "midnight"};

// The enumerator's value is the index here, and JournalLine::read casts an index back to an event,
// so a new event needs its name at the matching place in the table.
std::string_view event_name(JournalEvent event) { return event_names[static_cast<std::size_t>(event)]; }

// Where each field stands in an event line: the time stamp is field 0, the
// event's name field 1.
namespace field {
// These positions follow the order in which start_fields appends: build is 2, the dwell 3, the
// mode 4, the groups 5, hold, debounce and rest 6 to 8, then the cue, the groups' dwell and the
// next words. A value inserted in the middle would shift the later ones and misread the journals
// already written.
constexpr std::size_t start_waited_dwell = 3;
constexpr std::size_t start_debounce = 7;
constexpr std::size_t start_cue = 9;
constexpr std::size_t start_waited_group_dwell = 10;
constexpr std::size_t start_next_words = 11;
constexpr std::size_t press_since_offer = 4;
constexpr std::size_t selection = 2;
constexpr std::size_t sentence_entries = 2;
constexpr std::size_t sentence_words = 3;
constexpr std::size_t sentence_characters = 4;
constexpr std::size_t sentence_from_predictions = 5;
constexpr std::size_t sentence_composed = 6;
constexpr std::size_t midnight_days = 2;
}  // namespace field

// The last field of a sentence line. The selection table below holds the same word as the name of
// a selection, which is a separate use.
constexpr std::string_view recalled_word = "recalled";

// In the order of SelectionKind, since both directions of the lookup cast between the index and
// the kind.
constexpr std::array<std::string_view, 12> selection_names = {"group", "letter", "word", "field0", "more", "back",
                                                              "done",  "erase",  "undo", "temp",   "hash", "recalled"};

// The number of exactly `width` digits at `pos` of `text`, or -1.
int digits_at(std::string_view text, std::size_t pos, std::size_t width) {
  // The bounds are tested before any character is read. As signs are refused, -1 cannot be
  // mistaken for a number that was read.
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

// The padding with zeros makes names of four-digit years sort by date as plain text, and gives the
// fixed 14 characters that journal_file_day asks for.
std::string journal_file_name(std::chrono::year_month_day day) {
  std::array<char, 32> name{};
  std::snprintf(name.data(), name.size(), "%04d-%02u-%02u.tsv", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
  return name.data();
}

std::optional<std::chrono::year_month_day> journal_file_day(std::string_view name) {
  // The exact length comes first, so that the fixed positions after it can be indexed.
  if (name.size() != 14 || name[4] != '-' || name[7] != '-' || name.substr(10) != ".tsv") return std::nullopt;
  int y = digits_at(name, 0, 4), m = digits_at(name, 5, 2), d = digits_at(name, 8, 2);
  if (y < 0 || m < 0 || d < 0) return std::nullopt;
  std::chrono::year_month_day day{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
                                  std::chrono::day(static_cast<unsigned>(d))};
  // Digits alone do not make a date: "2023-02-30.tsv" gets this far and is refused here.
  if (!day.ok()) return std::nullopt;
  return day;
}

// 29109250 is 29109 whole seconds and 250 ms: 29109 / 3600 is 8, 485 whole minutes leave 5, and 9
// seconds remain, which gives "08:05:09.250". parse_journal_time turns this back into the same
// number.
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
  // digits_at gives -1 for anything but digits, so the tests below 0 catch malformed parts as well
  // as the ranges do. "24:00:00.000" is refused, as a day ends at 23:59:59.999.
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59 || ms < 0) return std::nullopt;
  return ((static_cast<std::int64_t>(h) * 60 + m) * 60 + s) * 1000 + ms;
}

std::string start_fields(const JournalStart& setup) {
  std::string fields =
      std::string(event_name(JournalEvent::start)) + '\t' + setup.build + tab(setup.waited_dwell_ms) + '\t';
  // Fills field 4 with the mode and leaves the tab for the groups in field 5. The build, the
  // groups and the cue are written as they are, so a tab within one of them would shift every
  // field after it.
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

// The time since the offer lands in field 4. A negative one is written with its sign, and
// JournalLine::number then reads that field as absent.
std::string press_fields(int stage, int position, std::int64_t since_offer_ms) {
  return std::string(event_name(JournalEvent::press)) + tab(stage) + tab(position) + tab(since_offer_ms);
}

std::string select_fields(SelectionKind kind) {
  return std::string(event_name(JournalEvent::select)) + '\t' + std::string(selection_name(kind));
}

// The four counts take fields 2 to 5 and the closing word field 6, where finished_sentence looks
// for them.
std::string sentence_fields(int entries, int words, int characters, int from_predictions, bool recalled) {
  return std::string(event_name(JournalEvent::sentence)) + tab(entries) + tab(words) + tab(characters) +
         tab(from_predictions) + '\t' + std::string(recalled ? recalled_word : "composed");
}

std::string length_fields(int entries, int characters) {
  return std::string(event_name(JournalEvent::length)) + tab(entries) + tab(characters);
}

std::string midnight_fields(long long days) { return std::string(event_name(JournalEvent::midnight)) + tab(days); }

std::string journal_header_line() {
  return std::string(journal_header_word) + '\t' + std::to_string(journal_version) + '\n';
}

std::string journal_line(std::int64_t ms_of_day, std::string_view fields) {
  std::string line = journal_time_of_day(ms_of_day);
  line += '\t';
  line += fields;
  line += '\n';
  return line;
}

bool is_journal_header(std::string_view line) {
  std::size_t tab_at = line.find('\t');
  if (tab_at == std::string_view::npos || line.substr(0, tab_at) != journal_header_word) return false;
  std::string_view version = line.substr(tab_at + 1);
  // Further fields after the version are allowed: without another tab, find gives npos and the
  // whole rest is kept.
  version = version.substr(0, version.find('\t'));
  long long value = 0;
  // The number must fill its field, so a version followed by other characters, a line break
  // included, does not count as a header.
  auto [end, error] = std::from_chars(version.data(), version.data() + version.size(), value);
  return error == std::errc() && end == version.data() + version.size() && value == journal_version;
}

std::optional<JournalLine> JournalLine::read(std::string_view line) {
  // Made in place and given back as it is: a report reads a million lines
  // for a year, and a copy of each made it a fifth slower.
  std::optional<JournalLine> result(std::in_place);
  JournalLine& read = *result;
  // A line with more than most_fields fields loses the rest without being refused. The line must
  // come without its line break, which would otherwise stay in the last field and keep number()
  // from reading it.
  while (read.count_ < most_fields) {
    std::size_t tab_at = line.find('\t');
    read.fields_[read.count_++] = line.substr(0, tab_at);
    if (tab_at == std::string_view::npos) break;
    line.remove_prefix(tab_at + 1);
  }
  // A time and an event name are the least a line can have; a blank line yields a single field and
  // is turned away here.
  auto at = read.count_ >= 2 ? parse_journal_time(read.fields_[0]) : std::nullopt;
  if (!at) {
    result.reset();
    return result;
  }
  read.ms_of_day_ = *at;
  auto known = std::find(event_names.begin(), event_names.end(), read.fields_[1]);
  // An unknown name does not refuse the line: it keeps its time and its fields and is marked as
  // other.
  read.event_ =
      known == event_names.end() ? JournalEvent::other : static_cast<JournalEvent>(known - event_names.begin());
  return result;
}

std::optional<long long> JournalLine::number(std::size_t i) const {
  if (i >= count_) return std::nullopt;
  long long value = 0;
  auto [end, error] = std::from_chars(fields_[i].data(), fields_[i].data() + fields_[i].size(), value);
  // The whole field must be a number of 0 or more: "350" is read, while "350x", "-1" and an empty
  // field give nothing, just as a field the line does not have.
  if (error != std::errc() || end != fields_[i].data() + fields_[i].size() || value < 0) return std::nullopt;
  return value;
}

std::optional<std::string_view> JournalLine::text(std::size_t i) const {
  if (i >= count_) return std::nullopt;
  return fields_[i];
}

std::optional<long long> JournalLine::start_waited_dwell_ms() const { return number(field::start_waited_dwell); }
std::optional<long long> JournalLine::start_debounce_ms() const { return number(field::start_debounce); }
std::optional<std::string_view> JournalLine::start_cue() const { return text(field::start_cue); }
std::optional<long long> JournalLine::start_waited_group_dwell_ms() const {
  return number(field::start_waited_group_dwell);
}
std::optional<long long> JournalLine::start_next_words() const { return number(field::start_next_words); }
std::optional<long long> JournalLine::press_since_offer_ms() const { return number(field::press_since_offer); }

std::optional<SelectionKind> JournalLine::selection() const {
  // A missing field is looked up as an empty name, which matches no selection, so it gives
  // nothing, as an unknown name does.
  return selection_from_name(text(field::selection).value_or(""));
}

std::optional<FinishedSentenceFields> JournalLine::finished_sentence() const {
  auto entries = number(field::sentence_entries), words = number(field::sentence_words);
  auto characters = number(field::sentence_characters), predicted = number(field::sentence_from_predictions);
  auto composed = text(field::sentence_composed);
  // All five fields or nothing, so that a line cut short is not counted with some of its numbers
  // missing.
  if (!entries || !words || !characters || !predicted || !composed) return std::nullopt;
  // Only the exact word for a recalled sentence sets the flag; any other word in field 6 reads as
  // composed.
  return FinishedSentenceFields{*entries, *words, *characters, *predicted, *composed == recalled_word};
}

std::optional<long long> JournalLine::midnight_days() const { return number(field::midnight_days); }
