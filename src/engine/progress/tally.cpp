#include "engine/progress/tally.h"

#include <algorithm>

#include "engine/journal/format.h"

namespace {

constexpr std::int64_t day_ms = 24LL * 3600 * 1000;
// The most days a `midnight` line can name: a clock put right by four
// hundred years. A larger count is no journal's and the line is left out, so
// that no time of day grows past what a day's sums can hold.
constexpr long long most_days_after = 146097;

// A day's sum of times: whatever the clock did (put right by days while a
// sentence was held), no day holds more than its 24 hours of any one kind.
void add_within_day(std::int64_t& total, std::int64_t ms) { total = std::min(day_ms, total + std::min(ms, day_ms)); }

// Folds the events of one file, in order, into its tally.
class Tallier {
 public:
  explicit Tallier(DayTally& t) : t_(t) {}

  // The times are the lines' time stamps; the lines after a `midnight` line
  // (a sentence carried past midnight) are of the days after the file's.
  void event(const JournalLine& line) {
    JournalEvent event = line.event();
    if (event == JournalEvent::start) days_after_ = 0;
    if (event == JournalEvent::midnight) days_after_ = days_named(line).value_or(days_after_);
    std::int64_t at = line.ms_of_day() + days_after_ * day_ms;
    if (event == JournalEvent::start) {
      end_session(last_);
      open_session(at);
    } else if (!open_) {
      open_session(at);
    }
    switch (event) {
      case JournalEvent::start: start(line); break;
      case JournalEvent::close: end_session(at); break;
      case JournalEvent::press: press(at, line); break;
      case JournalEvent::select: select(at, line); break;
      case JournalEvent::length: compose_step(at); break;
      case JournalEvent::sentence: sentence(at, line); break;
      case JournalEvent::rest: rest(at); break;
      case JournalEvent::wake: wake(at); break;
      case JournalEvent::midnight:
      case JournalEvent::other: break;
    }
    last_ = at;
  }

  void finish() {
    if (open_) end_session(last_);
  }

 private:
  static std::optional<long long> days_named(const JournalLine& line) {
    auto days = line.midnight_days();
    if (days && *days > most_days_after) return std::nullopt;
    return days;
  }

  void open_session(std::int64_t at) {
    open_ = true;
    session_start_ = at;
    composing_ = false;
  }

  void start(const JournalLine& line) {
    auto dwell = line.start_waited_dwell_ms();
    if (!dwell) return;
    t_.dwell_ms = static_cast<int>(*dwell);
    auto cue = line.start_cue();
    t_.cue = cue ? cue_named(*cue).value_or(GroupCue::spell) : GroupCue::spell;
    t_.group_dwell_ms = static_cast<int>(line.start_waited_group_dwell_ms().value_or(*dwell));
    t_.next_words = static_cast<int>(line.start_next_words().value_or(0));
    t_.debounce_ms = static_cast<int>(line.start_debounce_ms().value_or(0));
    pressed_ = false;
  }

  void end_session(std::int64_t at) {
    if (!open_) return;
    if (resting_) wake(at);
    add_within_day(t_.scanning_ms, std::max<std::int64_t>(0, at - session_start_ - session_rest_ms_));
    session_rest_ms_ = 0;
    open_ = false;
    composing_ = false;
  }

  void press(std::int64_t at, const JournalLine& line) {
    auto since_offer = line.press_since_offer_ms();
    if (!since_offer) return;
    ++t_.presses;
    if (*since_offer < late_press_ms) ++t_.late_presses;
    if (pressed_ && at - last_press_ < double_press_ms) ++t_.double_presses;
    pressed_ = true;
    last_press_ = at;
    compose_step(at);
  }

  void select(std::int64_t at, const JournalLine& line) {
    auto kind = line.selection();
    if (!kind) return;
    ++t_.selections;
    if (*kind == SelectionKind::erase || *kind == SelectionKind::undo) ++t_.corrections;
    if (composing_) {
      compose_step(at);
    } else if (*kind != SelectionKind::done) {
      composing_ = true;
      compose_last_ = at;
      pending_ = {};
    }
  }

  void sentence(std::int64_t at, const JournalLine& line) {
    auto finished = line.finished_sentence();
    if (!finished) return;
    compose_step(at);
    ++t_.sentences;
    t_.words += static_cast<int>(finished->words);
    t_.characters += static_cast<int>(finished->characters);
    t_.predicted_words += static_cast<int>(finished->from_predictions);
    if (finished->recalled) ++t_.recalled_sentences;
    if (composing_) {
      add_within_day(t_.composing_ms, pending_.composing_ms);
      t_.pauses += pending_.pauses;
      add_within_day(t_.paused_ms, pending_.paused_ms);
    }
    composing_ = false;
  }

  void rest(std::int64_t at) {
    if (resting_) return;
    // Must come before resting_ is set, since compose_step does nothing during a rest.
    compose_step(at);
    resting_ = true;
    rest_start_ = at;
  }

  void wake(std::int64_t at) {
    if (!resting_) return;
    std::int64_t rested = std::max<std::int64_t>(0, at - rest_start_);
    add_within_day(t_.resting_ms, rested);
    add_within_day(session_rest_ms_, rested);
    resting_ = false;
    compose_last_ = at;
  }

  void compose_step(std::int64_t at) {
    if (!composing_ || resting_) return;
    std::int64_t gap = std::max<std::int64_t>(0, at - compose_last_);
    if (gap > pause_ms) {
      ++pending_.pauses;
      add_within_day(pending_.paused_ms, gap);
    } else {
      add_within_day(pending_.composing_ms, gap);
    }
    compose_last_ = at;
  }

  struct Composition {
    std::int64_t composing_ms = 0;
    int pauses = 0;
    std::int64_t paused_ms = 0;
  };

  DayTally& t_;
  long long days_after_ = 0;
  bool open_ = false;
  std::int64_t session_start_ = 0;
  std::int64_t session_rest_ms_ = 0;
  std::int64_t last_ = 0;
  bool resting_ = false;
  std::int64_t rest_start_ = 0;
  bool composing_ = false;
  std::int64_t compose_last_ = 0;
  Composition pending_;
  // Whether this board's start had a press, and when the last one came.
  bool pressed_ = false;
  std::int64_t last_press_ = 0;
};

}  // namespace

std::optional<DayTally> tally_journal(std::string_view text, std::chrono::year_month_day date) {
  DayTally tally;
  tally.date = date;
  Tallier tallier(tally);
  bool any = false;
  bool journal = read_journal(text, [&](const JournalLine& line) {
    tallier.event(line);
    any = true;
  });
  if (!journal || !any) return std::nullopt;
  tallier.finish();
  return tally;
}
