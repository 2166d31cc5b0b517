// The timing journal's file format, shared by the board that writes it and
// the report that reads it. One file a day, "YYYY-MM-DD.tsv" in the user's
// journal folder; its first line is the header "#kivo-journal<TAB>1", every
// other line one event: "HH:MM:SS.mmm<TAB>event<TAB>field...". README.md
// describes every event and field.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int journal_version = 1;
inline constexpr std::string_view journal_header_word = "#kivo-journal";

// What a counted press chose. The names are the journal's words for them.
enum class SelectionKind { group, letter, word, field0, more, back, done, erase, undo, temp, hash, recalled };
std::string_view selection_name(SelectionKind kind);
std::optional<SelectionKind> selection_from_name(std::string_view name);

// "2026-12-21.tsv" for that day.
std::string journal_file_name(std::chrono::year_month_day day);
// The day a journal file is named for; nothing for any other name.
std::optional<std::chrono::year_month_day> journal_file_day(std::string_view name);

// "HH:MM:SS.mmm" for a time of day in milliseconds since midnight.
std::string journal_time_of_day(std::int64_t ms_of_day);
// Milliseconds since midnight of a "HH:MM:SS.mmm" field; nothing when the
// field is not one.
std::optional<std::int64_t> parse_journal_time(std::string_view field);
