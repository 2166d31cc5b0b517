// The floors that the board's own costs are held against: the least that a
// GTK 2 program of the board's size does.
//   kivo_gtk_floor bare WIDTH HEIGHT
//       a bare top-level window of that size, nothing in it;
//   kivo_gtk_floor text WIDTH HEIGHT
//       the same with one label in the board's font (./kivo_font): what
//       showing any text at all adds (fonts, shaping, rendering);
//   kivo_gtk_floor highlight WIDTH HEIGHT PERIOD_MS
//       ten labelled buttons in a row, a red background moving from one to
//       the next every PERIOD_MS, as the board's highlight moves.
// The window is called "floor"; closing it ends the program.
#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>

namespace {

const char* const labels[10] = {" ABC ", " DEF ", " GHI ", " JKL ", " MNO ",
                                " PQR ", " STU ", " VWX ", " YZ# ", " 123 "};
GtkWidget* buttons[10];
GdkColor red = {0, 0xFFFF, 0, 0};
GdkColor gray = {0, 0xE600, 0xE600, 0xE600};
int lit = 0;

gboolean move_highlight(gpointer) {
  gtk_widget_modify_bg(buttons[lit], GTK_STATE_NORMAL, &gray);
  lit = (lit + 1) % 10;
  gtk_widget_modify_bg(buttons[lit], GTK_STATE_NORMAL, &red);
  return TRUE;
}

void add_buttons(GtkWidget* window, int period_ms) {
  GtkWidget* row = gtk_hbox_new(TRUE, 2);
  for (int i = 0; i < 10; ++i) {
    buttons[i] = gtk_button_new_with_label(labels[i]);
    gtk_widget_modify_bg(buttons[i], GTK_STATE_NORMAL, i == 0 ? &red : &gray);
    gtk_box_pack_start(GTK_BOX(row), buttons[i], TRUE, TRUE, 0);
  }
  gtk_container_add(GTK_CONTAINER(window), row);
  g_timeout_add(static_cast<guint>(period_ms), move_highlight, nullptr);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc > 1 && std::strcmp(argv[1], "text") == 0) gtk_rc_add_default_file("kivo_font");
  gtk_init(&argc, &argv);
  bool highlight = argc == 5 && std::strcmp(argv[1], "highlight") == 0;
  bool text = argc == 4 && std::strcmp(argv[1], "text") == 0;
  if (!highlight && !text && !(argc == 4 && std::strcmp(argv[1], "bare") == 0)) {
    g_printerr("usage: %s bare|text WIDTH HEIGHT | highlight WIDTH HEIGHT PERIOD_MS\n", argv[0]);
    return 2;
  }
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "floor");
  gtk_window_set_default_size(GTK_WINDOW(window), std::atoi(argv[2]), std::atoi(argv[3]));
  g_signal_connect(G_OBJECT(window), "delete_event", G_CALLBACK(gtk_main_quit), nullptr);
  if (highlight) add_buttons(window, std::atoi(argv[4]));
  if (text) gtk_container_add(GTK_CONTAINER(window), gtk_label_new(" ABC "));
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
