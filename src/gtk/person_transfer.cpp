/*
 * Builds a row with two buttons and does their work in the click handlers, with modal dialogs over
 * the window that holds the row. Both handlers share one Transfer. An export goes from the chosen
 * folder to a dated archive name and then to export_person; an import checks the chosen archive,
 * tries to put it in place without replacing, and replaces a person only after a yes. A cancelled
 * choice or a no ends the handler without a message.
 */
#include "gtk/person_transfer.h"

#include <filesystem>
#include <memory>
#include <string>

#include "engine/journal/clock.h"
#include "engine/progress/export.h"
#include "engine/system/working_directory.h"
#include "engine/transfer/person_archive.h"
#include "gtk/message_dialog.h"

namespace {

// What the row's buttons need; owned by the row, freed with it.
struct Transfer {
  // Must be a GtkDialog, although the type says only window: an import of the same person sends it
  // a response. Neither this pointer nor the next one is owned.
  GtkWindow* window;
  const WorkingDirectory* dir;
  std::string name;
};

const char* const title = "Export and import";

// Runs a file chooser and returns the path picked. The result is empty when the carer cancels or
// closes the dialog, or when the choice has no local file name; the handlers take empty as "do
// nothing".
std::string chosen_path(GtkFileChooserAction action, GtkWindow* parent, const char* prompt, const char* accept) {
  GtkWidget* chooser = gtk_file_chooser_dialog_new(prompt, parent, action, GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL,
                                                   accept, GTK_RESPONSE_ACCEPT, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
  // From the home folder: the places beside it list the USB sticks.
  gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), g_get_home_dir());
  // Held while it runs: a window destroyed from outside is not freed under
  // our hands.
  g_object_ref(chooser);
  std::string path;
  if (gtk_dialog_run(GTK_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
    if (gchar* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser))) {
      // The chooser hands over a string of its own, so it is copied and then given back with
      // g_free.
      path = file;
      g_free(file);
    }
  }
  gtk_widget_destroy(chooser);
  g_object_unref(chooser);
  return path;
}

// Only a click on Yes counts: closing the dialog or pressing Escape gives another response and so
// means no.
bool confirmed(GtkWindow* parent, const std::string& question) {
  GtkWidget* ask = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO, "%s",
                                          question.c_str());
  gtk_window_set_title(GTK_WINDOW(ask), title);
  g_object_ref(ask);
  bool yes = gtk_dialog_run(GTK_DIALOG(ask)) == GTK_RESPONSE_YES;
  gtk_widget_destroy(ask);
  g_object_unref(ask);
  return yes;
}

void export_clicked(GtkWidget*, gpointer data) {
  auto* t = static_cast<Transfer*>(data);
  std::string folder =
      chosen_path(GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, t->window, "Export: the folder for the archive", "_Export");
  if (folder.empty()) return;
  // The local calendar day goes into the archive's name, while export_person gets the time in
  // whole seconds: 1700000000123 ms becomes 1700000000.
  std::string day = iso_date(local_stamp(real_wall_ms()).day);
  std::filesystem::path archive = std::filesystem::path(folder) / person_archive_name(t->name, day);
  ExportResult r = export_person(t->dir->at("users"), t->name, archive, real_wall_ms() / 1000);
  if (!r.failure.empty()) {
    show_message(t->window, GTK_MESSAGE_ERROR, "Nothing was exported: " + r.failure + ".", title);
    return;
  }
  std::string said = t->name + " is exported to " + archive.string() + " (" + std::to_string(r.files) + " files).";
  // Names just the first entry left out, to keep the message short: one entry "a" gives "a.",
  // three give "a and others."
  if (!r.left_out.empty())
    said +=
        " Left out, as links or special files: " + r.left_out.front() + (r.left_out.size() > 1 ? " and others." : ".");
  show_message(t->window, GTK_MESSAGE_INFO, said, title);
}

void import_clicked(GtkWidget*, gpointer data) {
  auto* t = static_cast<Transfer*>(data);
  std::string file = chosen_path(GTK_FILE_CHOOSER_ACTION_OPEN, t->window, "Import: the archive of a person", "_Import");
  if (file.empty()) return;
  // A refused archive ends the import here, before import_person is called. The name and file list
  // used below come from this check, not from the row's own person.
  CheckedArchive checked = check_person_archive(file);
  if (!checked.refusal.empty()) {
    show_message(t->window, GTK_MESSAGE_ERROR, "Nothing was imported: " + checked.refusal + ".", title);
    return;
  }
  std::filesystem::path users = t->dir->at("users");
  // The first try may not replace anyone, so a person already here comes back as person_exists and
  // the question can be asked before the second try.
  ImportResult r = import_person(users, checked, false);
  if (r.outcome == ImportOutcome::person_exists &&
      confirmed(t->window, checked.name + " is here already. Replace " + checked.name +
                               "'s settings, logs and journal by those of the archive?")) {
    r = import_person(users, checked, true);
  }
  // Still person_exists here after a no: the carer has just decided, so there is nothing to
  // report.
  if (r.outcome == ImportOutcome::person_exists) return;
  if (r.outcome == ImportOutcome::failed) {
    show_message(t->window, GTK_MESSAGE_ERROR, "Nothing was imported: " + r.failure + ".", title);
    return;
  }
  show_message(t->window, GTK_MESSAGE_INFO,
               checked.name + " is imported (" + std::to_string(checked.files.size()) + " files).", title);
  // The settings shown are no longer the person's: the window closes unsaved.
  if (checked.name == t->name) gtk_dialog_response(GTK_DIALOG(t->window), GTK_RESPONSE_CANCEL);
}

}  // namespace

GtkWidget* person_transfer_row(GtkWindow* window, const WorkingDirectory& dir, const std::string& name) {
  auto owned = std::make_unique<Transfer>(Transfer{window, &dir, name});
  Transfer* transfer = owned.get();
  GtkWidget* row = gtk_hbox_new(FALSE, 8);
  // The row takes over the Transfer and deletes it when the row itself is freed. The raw pointer
  // was taken beforehand because release() leaves `owned` empty, and the click handlers still need
  // it.
  g_object_set_data_full(G_OBJECT(row), "transfer", owned.release(),
                         [](gpointer data) { std::unique_ptr<Transfer>(static_cast<Transfer*>(data)); });
  GtkWidget* label = gtk_label_new("Take this person to another PC, or bring one here:");
  gtk_box_pack_start(GTK_BOX(row), label, FALSE, FALSE, 0);
  GtkWidget* export_button = gtk_button_new_with_mnemonic("_Export...");
  g_signal_connect(G_OBJECT(export_button), "clicked", G_CALLBACK(export_clicked), transfer);
  gtk_box_pack_start(GTK_BOX(row), export_button, FALSE, FALSE, 0);
  GtkWidget* import_button = gtk_button_new_with_mnemonic("_Import...");
  g_signal_connect(G_OBJECT(import_button), "clicked", G_CALLBACK(import_clicked), transfer);
  gtk_box_pack_start(GTK_BOX(row), import_button, FALSE, FALSE, 0);
  return row;
}
