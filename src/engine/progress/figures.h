// The figures of a day as the report shows them, and the figures that get a
// plot of their own.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/progress/tally.h"

struct DayFigures {
  std::chrono::year_month_day date{};
  int sentences = 0;
  int words = 0;
  int characters = 0;
  int presses = 0;
  // Nothing where the day gives no base for the ratio (no sentence, no press).
  std::optional<double> words_per_minute;
  std::optional<double> characters_per_minute;
  std::optional<double> presses_per_word;
  std::optional<double> presses_per_character;
  std::optional<double> predicted_word_share;
  std::optional<double> recalled_sentence_share;
  std::optional<double> corrections_per_100;
  std::optional<double> late_press_share;
  double seconds_scanning = 0;
  double seconds_resting = 0;
  int pauses = 0;
  double seconds_paused = 0;
  // The settings of the day's last start, so that a change shows on the day
  // it was made; nothing (empty) for a day without a start.
  std::optional<double> time;
  std::optional<double> time_groups;
  std::string cue;
  // The words of the row of next words; 0: off.
  std::optional<int> next_words;
};

DayFigures figures_of(const DayTally& t);

struct PlottedFigure {
  std::string_view key;
  std::string_view title;
  // The scale in words a carer reads, under the title.
  std::string_view unit;
  // A share (0 to 1) plotted in percent, on a scale from 0 to 100 %.
  bool percent;
  std::optional<double> (*value)(const DayFigures&);
};
// One plot for each of these, in this order.
const std::array<PlottedFigure, 10>& plotted_figures();
