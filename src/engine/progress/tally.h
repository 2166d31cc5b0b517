// What one day's journal file adds up to: the counts and times from which the
// report's figures are made.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/model/group_settings.h"

// Gaps longer than this while a sentence is composed are pauses: left out of
// the composing time and counted apart.
inline constexpr std::int64_t pause_ms = 60000;
// A press that comes this soon after its item was offered was most often meant
// for the item before.
inline constexpr std::int64_t late_press_ms = 300;
// A press this soon after the press before was most often the same movement
// twice: a double press, or a switch that bounces.
inline constexpr std::int64_t double_press_ms = 400;

struct DayTally {
  std::chrono::year_month_day date{};
  int sentences = 0;
  int words = 0;
  int characters = 0;
  int predicted_words = 0;
  int recalled_sentences = 0;
  int presses = 0;
  int late_presses = 0;
  int double_presses = 0;
  int selections = 0;
  // ERASE and UNDO.
  int corrections = 0;
  int pauses = 0;
  std::int64_t paused_ms = 0;
  // From the first selection of each finished sentence to its DONE, pauses
  // left out.
  std::int64_t composing_ms = 0;
  std::int64_t scanning_ms = 0;
  std::int64_t resting_ms = 0;
  // The dwell of the day's last board start; 0 when the day has none.
  int dwell_ms = 0;
  // How that start announced the groups and the dwell they waited (a start
  // written before they were recorded: spelled, with the dwell of `time`).
  GroupCue cue = GroupCue::spell;
  int group_dwell_ms = 0;
  // The words of the row of next words at the day's last board start; 0 when
  // it is off or the start does not say.
  int next_words = 0;
  // The debounce of that start, in milliseconds; 0 when it is off.
  int debounce_ms = 0;
};

// The tally of a journal file's text; nothing when the file is not a journal
// of this version or holds no event. A last line without its line feed (cut
// by a kill) and lines that cannot be read are left out.
std::optional<DayTally> tally_journal(std::string_view text, std::chrono::year_month_day date);
