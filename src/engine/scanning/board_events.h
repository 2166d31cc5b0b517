// One stream of what happens on a board: the scan and the switch tell it
// here, and whoever needs to know (the journal, the usage log, the simulator,
// the tests) listens, instead of the scan calling each of them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/journal/format.h"
#include "engine/model/sentence_buffer.h"
#include "engine/model/stage.h"

enum class BoardEventKind {
  // An item has just been put on offer (its highlight is shown): `stage`,
  // `position`.
  offered,
  // A press that counts (on any thread, the toolkit's included).
  pressed,
  // A dwell wait took a press, for the item at `stage`, `position`.
  press_taken,
  // The selection handler decided what the choice means: `chosen`, and the
  // `sentence` as it stands (for DONE, the finished one).
  chosen,
  // The `sentence` has just changed.
  sentence_changed,
  // The board goes to rest, and wakes.
  rest,
  wake,
  // A line for the usage log: `format` holds exactly one "%s", for `text`.
  log_line,
  // The scan begins, its sound on the left channel.
  scan_begins,
  // The selection handler's call for a kept first field begins, and ends.
  prefix_choice_begins,
  prefix_choice_ends,
  // A finished sentence: the sound moves to the right channel for it, and
  // back to the left after it.
  sound_to_right,
  sound_to_left,
};

struct BoardEvent {
  BoardEventKind kind;
  Stage stage = Stage::groups;
  int position = 0;
  SelectionKind chosen = SelectionKind::group;
  const SentenceBuffer* sentence = nullptr;
  const char* format = nullptr;
  std::string text = {};
};

class BoardEvents {
 public:
  using Listener = std::function<void(const BoardEvent&)>;

  // Listeners are added before the scan and the switch run: telling reads
  // the list without a lock, from any thread. Each hears every event, in the
  // order they were added, before tell() returns.
  void listen(Listener listener) { listeners_.push_back(std::move(listener)); }
  void tell(const BoardEvent& event) const {
    for (const auto& listener : listeners_) listener(event);
  }

 private:
  std::vector<Listener> listeners_;
};
