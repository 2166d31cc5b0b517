/*
 * Takes the working directory's lock and lets the start go on once it is held. When the lock is
 * unavailable the board still starts, with a warning on standard error; when it is held elsewhere,
 * the process ends.
 */
#include "gtk/one_board.h"

#include <gtk/gtk.h>

#include <cstdio>

#include "engine/system/process_exit.h"
#include "engine/system/working_directory_lock.h"

namespace {

const char* const second_board = "Another KIVO board is running in this KIVO folder.";

}  // namespace

void refuse_a_second_board() {
  switch (lock_working_directory()) {
    case WorkingDirectoryLock::taken: return;
    case WorkingDirectoryLock::unavailable:
      std::fprintf(stderr, "kivo: cannot lock %s; another board in this working directory would not be noticed\n",
                   working_directory_lock_file);
      return;
    case WorkingDirectoryLock::held_elsewhere: break;
  }
  std::fprintf(stderr, "kivo: %s\n", second_board);
  GtkWidget* message =
      gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s", second_board);
  // Held while it runs: a dialog window destroyed from outside must not be
  // freed under our hands.
  g_object_ref(message);
  gtk_dialog_run(GTK_DIALOG(message));
  // Hidden without being destroyed or released, since the process ends right after.
  gtk_widget_hide(message);
  finish_process(1);
}
