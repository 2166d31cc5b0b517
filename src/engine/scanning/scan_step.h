// The steps of the scan that decide where it goes next, as functions of the
// model alone: each gives the next model and what the board has to do for
// it, and the scanner and the selection handler carry that out.
#pragma once

#include "engine/scanning/scan_model.h"

// What the board does for a step, besides taking the next model.
struct StepEffects {
  // Spell mode: the chosen label goes into the sentence as an entry.
  bool enter_chosen_label = false;
  // The prediction fields are emptied.
  bool clear_fields = false;
  // ERASE's highlight is taken off.
  bool grey_erase = false;
};

struct ScanStep {
  ScanModel next;
  StepEffects effects;
};

// After a choice: the first rule that applies sets the next stage (a word
// entered, MORE, the prediction-row BACK, the letter-row BACK, then the
// stage's own order in each mode).
ScanStep step_after_choice(ScanModel model, bool spelling);

// After the letter row offered `offered` (and its choice, if any, was
// carried out): the next letter item, and the prediction row ready to ask
// for its first page. The letter-row BACK passed without a press leads to
// DONE/ERASE, from which the letters resume.
ScanModel step_after_letter(ScanModel model, LetterItem offered);

// After the DONE/ERASE pass, in which ERASE was chosen when the model says
// so. `at_word_start`: the sentence ends where a word can begin.
ScanStep step_after_done_erase(ScanModel model, bool spelling, bool at_word_start);
