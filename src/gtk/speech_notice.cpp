#include "gtk/speech_notice.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "engine/speech/hearing_check.h"
#include "gtk/board_window.h"

void tell_when_speech_unheard() {
  std::string reason = speech_unheard_reason();
  if (reason.empty()) return;
  std::fprintf(stderr,
               "kivo: speech cannot be heard: %s; the board scans on without sound (\"Speech\" in the README says "
               "how to check the sound)\n",
               reason.c_str());
  gtk_entry_set_text(GTK_ENTRY(sentence_box), ("NO SOUND: " + reason + " (see Speech in the README)").c_str());
}
