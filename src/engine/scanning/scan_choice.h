// The choice of the item on offer as a function of the model and the
// sentence: the next model and, in order, what the board does for it. The
// selection handler carries it out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/model/sentence_buffer.h"
#include "engine/scanning/scan_model.h"
#include "engine/view/view.h"

struct ChoiceEffect {
  enum class Kind {
    enter,                 // `text` goes into the sentence as its next entry
    log_line,              // the usage log's line of `format` for `text`
    paint,                 // `widget` takes `colour`
    clear_fields,          // the prediction fields are emptied
    forget_entry,          // the entry being built is dropped
    word_mode,             // the board leaves spell mode
    erase_entry,           // the sentence's last entry is taken out
    unfull_sign,           // a sentence field that says "full" shows the sentence alone
    log_sentence,          // the sentence field's text, when it is a finished sentence, is logged
    speak_sentence,        // the sentence field's text is spoken, to the right
    clear_sentence,        // the sentence loses all its entries
    wait_for_press,        // the board waits for one press
    empty_sentence_field,  // the sentence field shows nothing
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
// function item, an item of a page of the prediction row or of the row of
// next words, the kept prefix, DONE or ERASE), then the step after the
// choice (the row of next words sets its next stage itself). `spelling`: the board is in spell mode
// when the choice is made.
ChoiceStep step_for_choice(ScanModel model, const SentenceBuffer& sentence, SelectionKind chosen, bool spelling);
