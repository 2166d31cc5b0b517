// The choice of the item on offer, outside the row of next words and DONE/
// ERASE, as a function of the model and the sentence: the next model and, in
// order, what the board does for it. The selection handler carries it out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/model/sentence_buffer.h"
#include "engine/scanning/scan_model.h"
#include "engine/view/view.h"

struct ChoiceEffect {
  enum class Kind {
    enter,         // `text` goes into the sentence as its next entry
    log_line,      // the usage log's line of `format` for `text`
    paint,         // `widget` takes `colour`
    clear_fields,  // the prediction fields are emptied
    forget_entry,  // the entry being built is dropped
    word_mode,     // the board leaves spell mode
  };
  Kind kind;
  std::string text;
  const char* format = nullptr;
  WidgetRef widget{};
  Colour colour = Colour::gray;

  // Formats are compared by their text: the same format may stand at more
  // than one address (a build that does not merge equal string literals).
  bool operator==(const ChoiceEffect& other) const {
    bool same_format = format == other.format || (format && other.format && std::string_view(format) == other.format);
    return kind == other.kind && text == other.text && same_format && widget == other.widget &&
           colour == other.colour;
  }
};

struct ChoiceStep {
  ScanModel next;
  std::vector<ChoiceEffect> effects;
};

// What choosing `chosen` in the model's stage does (a group, a letter or a
// function item, an item of a page of the prediction row, the kept prefix),
// then the step after the choice. `spelling`: the board is in spell mode
// when the choice is made.
ChoiceStep step_for_choice(ScanModel model, const SentenceBuffer& sentence, SelectionKind chosen, bool spelling);
