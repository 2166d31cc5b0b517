// The parts of a board that the scan works on, as the board that owns them
// hands them to its scanning stages and selection handler.
#pragma once

#include <string>

#include "engine/config/config.h"
#include "engine/logs/personal_dictionary.h"
#include "engine/logs/usage_log.h"
#include "engine/model/sentence_buffer.h"
#include "engine/prediction/prediction.h"
#include "engine/scanning/board_events.h"
#include "engine/scanning/scan_model.h"
#include "engine/speech/speech.h"
#include "engine/switch/input.h"
#include "engine/system/build_profile.h"
#include "engine/system/stop_request.h"
#include "engine/system/text.h"
#include "engine/system/trace.h"
#include "engine/view/shown.h"
#include "engine/view/view.h"

struct BoardParts {
  BoardParts(BoardView& view, const BuildProfile& build, Configuration& config, ShownTexts& shown, ScanModel& scan,
             SentenceBuffer& sentence, UsageLogFile& log, const BoardEvents& events, Speech& speech, SwitchInput& input,
             Prediction& prediction, PersonalDictionary& dictionary, const Tracer& trace, const StopRequest& stop,
             const std::string& dir_name)
      : config(config),
        shown(shown),
        scan(scan),
        sentence(sentence),
        log(log),
        events(events),
        speech(speech),
        input(input),
        prediction(prediction),
        dictionary(dictionary),
        trace(trace),
        stop(stop),
        dir_name(dir_name),
        view_(&view),
        build_(&build) {}
  BoardParts(const BoardParts&) = delete;
  BoardParts& operator=(const BoardParts&) = delete;

  BoardView& view() const { return *view_; }
  void set_view(BoardView& view) { view_ = &view; }
  const BuildProfile& build() const { return *build_; }
  void set_build(const BuildProfile& build) { build_ = &build; }

  // Shows `text` on a label or field and keeps it as what the board shows;
  // the view's lock is held.
  void show_text(WidgetRef w, const std::string& text) {
    shown.set(w, text);
    view().set_text(w, shown.on_screen(w));
  }
  // Shows `text` in prediction field `n` (0 to 4) as the scan model keeps
  // it; the view's lock is held.
  void show_field(int n, const std::string& text) {
    std::string& kept = scan.row.fields[static_cast<std::size_t>(n)];
    kept = first_characters(text, field_width);
    show_text(widget::field(n), kept);
  }
  // Shows `sentence` in the sentence field, and when `full` the sign that it
  // can take no more; the view's lock is held.
  void show_sentence(const std::string& text, bool full) {
    shown.set_sentence(text, full);
    view().set_text(widget::sentence, shown.on_screen(widget::sentence));
  }

  // Tells that the item on offer now has just been put on offer.
  void tell_offered() const;
  void tell(BoardEventKind kind) const { events.tell({kind}); }
  // A line for the usage log; `format` holds exactly one "%s".
  void tell_log_line(const char* format, const std::string& text) const {
    events.tell({BoardEventKind::log_line, Stage::groups, 0, SelectionKind::group, nullptr, format, text});
  }

  Configuration& config;
  ShownTexts& shown;
  ScanModel& scan;
  SentenceBuffer& sentence;
  UsageLogFile& log;
  // What the scan tells of what happens.
  const BoardEvents& events;
  Speech& speech;
  SwitchInput& input;
  Prediction& prediction;
  PersonalDictionary& dictionary;
  const Tracer& trace;
  const StopRequest& stop;
  // The profile folder, "users/" followed by the user's name.
  const std::string& dir_name;

 private:
  BoardView* view_;
  const BuildProfile* build_;
};

// Prediction fields `from` to `to` emptied; the lock is held.
void clear_fields(BoardParts& board, int from, int to);
