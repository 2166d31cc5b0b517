#include "gtk/login_window.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <array>
#include <string>

#include "engine/config/profile.h"
#include "engine/system/trace.h"
#include "engine/system/working_directory.h"
#include "engine/transfer/person_archive.h"
#include "gtk/guide_window.h"
#include "gtk/message_dialog.h"
#include "gtk/picture_file.h"
#include "gtk/settings_window.h"

namespace {

PangoFontDescription* font_desc;
PangoFontDescription* font_desc1;
GdkColor glue = {0, 0x0000, 0x0000, 0xFFFF};
GdkColor black = {0, 0x0000, 0x0000, 0x0000};
GtkWidget* cb;
GtkWidget* image;
GtkWidget* label1;
GtkWidget* login;
int isOk = 0;
// The window manager (or any X client) may destroy the login window at any
// moment, a dialog of the login's open or not: from then on none of its
// widgets is there to touch.
bool login_gone = false;
// The login's working directory, trace and the name accepted, for the
// toolkit's callbacks.
WorkingDirectory* here = nullptr;
const Tracer* tracer = nullptr;
std::string* accepted = nullptr;

// The name field accepts at most this many characters.
constexpr gint name_width = 10;
// With this many profiles or more, a name can only be picked from the list.
constexpr std::size_t read_only_from = 10;
constexpr gint settings_row_spacing = 10;
// The height of the window without the settings row.
constexpr gint login_height = 300;

GtkEntry* name_entry() { return GTK_ENTRY(gtk_bin_get_child(GTK_BIN(cb))); }

class GtkLoginDialogs final : public LoginDialogs {
 public:
  void error(const std::string& text) override { show(GTK_MESSAGE_ERROR, text); }
  void info(const std::string& text) override { show(GTK_MESSAGE_INFO, text); }

 private:
  static void show(GtkMessageType type, const std::string& text) { show_message(nullptr, type, text); }
};

gint callback(GtkWidget*, gpointer) {
  std::string name = gtk_entry_get_text(name_entry());
  GtkLoginDialogs dialogs;
  // A dialog of the provisioning runs a loop of its own, in which the login
  // window can be destroyed: a window closed is a login given up.
  if (provision_profile(*here, *tracer, name, dialogs) && !login_gone) {
    *accepted = name;
    isOk = 1;
    gtk_main_quit();
  }
  return TRUE;
}

gint increase_font(GtkWidget*) {
  gtk_widget_modify_font(label1, font_desc);
  gtk_widget_modify_fg(label1, GTK_STATE_NORMAL, &glue);
  return FALSE;
}

gint decrease_font(GtkWidget*) {
  gtk_widget_modify_font(label1, font_desc1);
  gtk_widget_modify_fg(label1, GTK_STATE_NORMAL, &black);
  return FALSE;
}

// The text editors the link opens, the first one installed: gedit, as the
// board has always opened it, then the default editors of the desktops of
// Debian 12 (GNOME, Xfce, MATE, Cinnamon, KDE).
constexpr std::array<const char*, 6> text_editors = {"gedit", "gnome-text-editor", "mousepad", "pluma", "xed",
                                                     "kwrite"};

// The package only suggests an editor: without one the link says so.
void say_editor_missing(const std::string& file) {
  show_message(GTK_WINDOW(login), GTK_MESSAGE_INFO,
               "No text editor (such as gedit or gnome-text-editor) is installed, so " + file +
                   " cannot be opened here.\n\nUse \"Settings\" in this window, or install gedit (sudo apt install "
                   "gedit), or edit the file with any text editor while KIVO is closed.",
               "Change Config File");
}

// A name the login would refuse opens nothing beside it either, and is said
// as the login says it.
bool accepted_or_said(const std::string& name) {
  if (acceptable_name(name)) return true;
  show_message(GTK_WINDOW(login), GTK_MESSAGE_ERROR, name_refusal(name));
  return false;
}

void open_config_file(GtkWidget*) {
  std::string name = gtk_entry_get_text(name_entry());
  if (!accepted_or_said(name)) return;
  std::string file = profile_folder(name) + "/aac.conf";
  for (const char* editor : text_editors) {
    if (!here->has_program(editor)) continue;
    // The login window waits while the carer edits the file.
    here->run({editor, file}, no_limit);
    return;
  }
  say_editor_missing(file);
}

gboolean open_config_file_on_key(GtkWidget* link, GdkEventKey* key, gpointer) {
  switch (key->keyval) {
    case GDK_Return:
    case GDK_KP_Enter:
    case GDK_space:
    case GDK_KP_Space: open_config_file(link); return TRUE;
    default: return FALSE;
  }
}

void open_help(GtkWidget*, gpointer) { open_guide(GTK_WINDOW(login), *here); }

void open_settings(GtkWidget*, gpointer) {
  std::string name = gtk_entry_get_text(name_entry());
  if (accepted_or_said(name)) run_settings_window(GTK_WINDOW(login), *here, name);
}

// The way to the settings window, in a row of its own below the grid: the
// window grows by the row, so that every widget of the grid keeps its place.
void add_settings_row(GtkWidget* column, gint grid_height) {
  GtkWidget* row = gtk_hbox_new(FALSE, 0);
  GtkWidget* settings = gtk_button_new_with_label("Settings");
  g_signal_connect(G_OBJECT(settings), "clicked", G_CALLBACK(open_settings), nullptr);
  gtk_box_pack_end(GTK_BOX(row), settings, FALSE, FALSE, 0);
  gtk_box_pack_end(GTK_BOX(row), gtk_label_new("Dwell, mode, switch, groups:  "), FALSE, FALSE, 0);
  GtkWidget* help = gtk_button_new_with_label("Help");
  g_signal_connect(G_OBJECT(help), "clicked", G_CALLBACK(open_help), nullptr);
  gtk_box_pack_start(GTK_BOX(row), help, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(column), row, FALSE, FALSE, 0);
  gtk_widget_show_all(row);
  GtkRequisition wanted;
  gtk_widget_size_request(row, &wanted);
  gtk_widget_set_size_request(login, 600, grid_height + settings_row_spacing + wanted.height);
}

void login_destroyed(GtkWidget*, gpointer) {
  login_gone = true;
  gtk_main_quit();
}

gboolean quit_login(GtkWidget*, GdkEvent*, gpointer) {
  gtk_main_quit();
  return FALSE;
}

void attach(GtkWidget* table, GtkWidget* w, guint left, guint right, guint top, guint bottom) {
  gtk_table_attach_defaults(GTK_TABLE(table), w, left, right, top, bottom);
}

}  // namespace

int run_login_window(WorkingDirectory& dir, const Tracer& trace, std::string& user_name) {
  here = &dir;
  tracer = &trace;
  accepted = &user_name;
  font_desc = pango_font_description_from_string("Sans 19");
  font_desc1 = pango_font_description_from_string("Sans 18");
  login = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(login), "User Name");
  gtk_widget_set_size_request(login, 600, login_height);
  gtk_container_set_border_width(GTK_CONTAINER(login), 20);
  g_signal_connect(G_OBJECT(login), "destroy", G_CALLBACK(login_destroyed), nullptr);
  g_signal_connect(G_OBJECT(login), "delete_event", G_CALLBACK(quit_login), nullptr);

  GtkWidget* column = gtk_vbox_new(FALSE, settings_row_spacing);
  gtk_container_add(GTK_CONTAINER(login), column);
  gtk_widget_show(column);
  GtkWidget* table = gtk_table_new(12, 3, FALSE);
  gtk_table_set_col_spacings(GTK_TABLE(table), 4);
  gtk_table_set_row_spacings(GTK_TABLE(table), 5);
  gtk_box_pack_start(GTK_BOX(column), table, TRUE, TRUE, 0);

  GtkWidget* prompt = gtk_label_new("Enter The User Name : ");
  attach(table, prompt, 0, 2, 0, 2);
  gtk_widget_show(prompt);

  // An import cut short is finished before the people are listed, so that
  // nobody is missing from the list.
  finish_interrupted_imports(dir.at("users"));
  auto names = list_profiles(dir);
  cb = gtk_combo_box_text_new_with_entry();
  for (const auto& n : names) gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(cb), n.c_str());
  gtk_entry_set_text(name_entry(), "Tovarelian");
  gtk_entry_set_max_length(name_entry(), name_width);
  attach(table, cb, 2, 3, 0, 2);
  gtk_widget_show(cb);
  if (names.size() >= read_only_from) gtk_editable_set_editable(GTK_EDITABLE(name_entry()), FALSE);

  GtkWidget* ok = gtk_button_new_with_label("OK");
  // The board's selection handler shares the name; this is the login's.
  gint (*login_callback)(GtkWidget*, gpointer) = callback;
  g_signal_connect(G_OBJECT(ok), "clicked", G_CALLBACK(login_callback), const_cast<char*>("OK"));
  // Enter in the name field is OK too.
  g_signal_connect(G_OBJECT(name_entry()), "activate", G_CALLBACK(login_callback), const_cast<char*>("OK"));
  attach(table, ok, 2, 3, 10, 12);

  image = picture_image("images.jpeg", "jpeg");
  if (!image) image = gtk_image_new_from_file("images.jpeg");
  attach(table, image, 0, 2, 4, 10);

  GtkWidget* link_box = gtk_event_box_new();
  attach(table, link_box, 2, 3, 5, 7);
  gtk_widget_show(link_box);
  label1 = gtk_label_new("Change Config File");
  gtk_container_add(GTK_CONTAINER(link_box), label1);
  gtk_widget_show(label1);
  gtk_widget_set_events(link_box, GDK_BUTTON_PRESS_MASK | GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);
  gtk_widget_realize(link_box);
  GdkCursor* hand = gdk_cursor_new(GDK_HAND1);
  gdk_window_set_cursor(link_box->window, hand);
  gdk_cursor_unref(hand);
  g_signal_connect(G_OBJECT(link_box), "enter_notify_event", G_CALLBACK(increase_font), nullptr);
  g_signal_connect(G_OBJECT(link_box), "leave_notify_event", G_CALLBACK(decrease_font), nullptr);
  g_signal_connect(G_OBJECT(link_box), "button_press_event", G_CALLBACK(open_config_file), nullptr);
  // Reached with Tab as well as with the pointer: focused, it looks as it
  // does under the pointer, and Enter or Space opens the file.
  gtk_widget_set_can_focus(link_box, TRUE);
  gtk_widget_add_events(link_box, GDK_KEY_PRESS_MASK | GDK_FOCUS_CHANGE_MASK);
  g_signal_connect(G_OBJECT(link_box), "focus_in_event", G_CALLBACK(increase_font), nullptr);
  g_signal_connect(G_OBJECT(link_box), "focus_out_event", G_CALLBACK(decrease_font), nullptr);
  g_signal_connect(G_OBJECT(link_box), "key_press_event", G_CALLBACK(open_config_file_on_key), nullptr);

  add_settings_row(column, login_height);

  gtk_widget_show(ok);
  gtk_widget_show(table);
  gtk_widget_show(login);
  gtk_widget_show(image);
  gtk_main();

  if (isOk == 1 && !login_gone) {
    gtk_widget_hide(login);
    // The hidden window is kept, but its picture is never shown again: its
    // pixels need not stay in memory while the board runs.
    clear_picture(image);
  }
  return isOk;
}
