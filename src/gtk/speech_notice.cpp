#include "gtk/speech_notice.h"

#include <cstdio>
#include <string>

#include "engine/board/board.h"
#include "engine/speech/hearing_check.h"

void tell_when_speech_unheard(Board& board) {
  std::string reason = speech_unheard_reason(board.dir());
  if (reason.empty()) return;
  std::fprintf(stderr,
               "kivo: speech cannot be heard: %s; the board scans on without sound (\"Speech\" in the README says "
               "how to check the sound)\n",
               reason.c_str());
  board.show_text(widget::sentence, "NO SOUND: " + reason + " (see Speech in the README)");
}
