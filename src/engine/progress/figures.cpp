/*
 * Turns the raw counts and milliseconds of a day into the figures that are reported, and lists
 * those that get a plot. Every quotient that could lack a base goes through one helper, so a
 * missing figure stays distinct from a real zero. The plot list holds no data of its own: its
 * getters read a DayFigures that figures_of has filled.
 */
#include "engine/progress/figures.h"

namespace {

// A zero part over a positive whole is a true 0; only a whole of zero or less gives nothing.
std::optional<double> ratio(double part, double whole) {
  if (whole <= 0) return std::nullopt;
  return part / whole;
}

constexpr double ms_per_minute = 60000;

}  // namespace

DayFigures figures_of(const DayTally& t) {
  DayFigures f;
  f.date = t.date;
  f.sentences = t.sentences;
  f.words = t.words;
  f.characters = t.characters;
  f.presses = t.presses;
  double composing_minutes = static_cast<double>(t.composing_ms) / ms_per_minute;
  // Without a sentence both rates stay empty, even if words and composing time were counted.
  // Otherwise 40 words in 120000 ms are 2 minutes' work, 20 a minute.
  if (t.sentences > 0) {
    f.words_per_minute = ratio(t.words, composing_minutes);
    f.characters_per_minute = ratio(t.characters, composing_minutes);
  }
  f.presses_per_word = ratio(t.presses, t.words);
  f.presses_per_character = ratio(t.presses, t.characters);
  f.predicted_word_share = ratio(t.predicted_words, t.words);
  f.recalled_sentence_share = ratio(t.recalled_sentences, t.sentences);
  if (auto share = ratio(t.corrections, t.selections)) f.corrections_per_100 = *share * 100;
  // The base here is presses, whereas advise_dwell divides late presses by selections, so the two
  // percentages can differ for the same day.
  f.late_press_share = ratio(t.late_presses, t.presses);
  f.seconds_scanning = static_cast<double>(t.scanning_ms) / 1000;
  f.seconds_resting = static_cast<double>(t.resting_ms) / 1000;
  f.pauses = t.pauses;
  f.seconds_paused = static_cast<double>(t.paused_ms) / 1000;
  // A dwell of zero leaves all four settings empty together, which day_summary relies on.
  if (t.dwell_ms > 0) {
    f.time = t.dwell_ms / 1000.0;
    f.time_groups = t.group_dwell_ms / 1000.0;
    f.cue = cue_name(t.cue);
    f.next_words = t.next_words;
  }
  return f;
}

// Entries marked percent return a share from 0 to 1; corrections_per_100 is already multiplied by
// 100 and so is not marked. The last two getters return minutes although their keys say seconds.
const std::array<PlottedFigure, 10>& plotted_figures() {
  static const std::array<PlottedFigure, 10> figures = {{
      {"words_per_minute", "Words per minute", "words a minute while writing a sentence", false,
       [](const DayFigures& f) { return f.words_per_minute; }},
      {"characters_per_minute", "Characters per minute", "characters (blanks not counted) a minute while writing",
       false, [](const DayFigures& f) { return f.characters_per_minute; }},
      {"presses_per_word", "Presses per word", "switch presses for each word written", false,
       [](const DayFigures& f) { return f.presses_per_word; }},
      {"presses_per_character", "Presses per character", "switch presses for each character written", false,
       [](const DayFigures& f) { return f.presses_per_character; }},
      {"predicted_word_share", "Words from the predictions", "percent of the words written", true,
       [](const DayFigures& f) { return f.predicted_word_share; }},
      {"recalled_sentence_share", "Recalled sentences", "percent of the sentences finished", true,
       [](const DayFigures& f) { return f.recalled_sentence_share; }},
      {"corrections_per_100", "ERASE and UNDO", "times in every 100 selections", false,
       [](const DayFigures& f) { return f.corrections_per_100; }},
      {"late_press_share", "Late presses", "percent of the presses, made in the first 0.3 s of an item", true,
       [](const DayFigures& f) { return f.late_press_share; }},
      {"seconds_scanning", "Time scanning", "minutes in the day", false,
       [](const DayFigures& f) { return std::optional<double>(f.seconds_scanning / 60); }},
      {"seconds_resting", "Time resting", "minutes in the day", false,
       [](const DayFigures& f) { return std::optional<double>(f.seconds_resting / 60); }},
  }};
  return figures;
}
