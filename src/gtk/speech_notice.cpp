/*
 * Asks speech_unheard_reason once and, when it gives a reason, puts it on standard error with the
 * guide's path and in the board's sentence field; an empty reason means nothing is shown.
 */
#include "gtk/speech_notice.h"

#include <cstdio>
#include <string>

#include "engine/board/board.h"
#include "engine/speech/hearing_check.h"
#include "gtk/guide_window.h"

void tell_when_speech_unheard(Board& board) {
  std::string reason = speech_unheard_reason(board.dir());
  if (reason.empty()) return;
  std::fprintf(stderr,
               "kivo: speech cannot be heard: %s; the board scans on without sound (\"Checking the sound\" in the "
               "guide, %s, says how to check it)\n",
               reason.c_str(), guide_path());
  board.show_text(widget::sentence, "NO SOUND: " + reason + " (see Checking the sound under Help)");
}
