/*
 * Shows a person's progress in a window: a choice of user, period and day above the figures, the
 * advice and the plots. A change of user or period goes through load, which reads the report again
 * and refreshes everything; a change of day only rewrites the figures from the report already
 * held. The handlers share one Window, which run_progress_window keeps on its stack until the main
 * loop ends.
 */
#include "tools/progress/progress_window.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/journal/clock.h"
#include "engine/progress/export.h"
#include "engine/progress/plots.h"
#include "engine/progress/report.h"
#include "tools/progress/plot_drawing.h"

namespace {

// 30 must stay among these, as run_progress_window falls back to it and a button has to match the
// period in use.
constexpr std::array<int, 3> periods = {7, 30, 365};

// The state behind the handlers. Row numbers in the user and day boxes are indexes into `users`
// and `report.days`, so box and vector must be filled in the same order.
struct Window {
  std::string users_dir;
  std::vector<std::string> users;
  int days = 30;
  // One for the window's life: a day left out is said once, not at every
  // change of user or period.
  ProgressReader reader;
  ProgressReport report;
  std::vector<Plot> plots;
  GtkWidget* user_box = nullptr;
  GtkWidget* day_box = nullptr;
  GtkWidget* figures = nullptr;
  GtkWidget* advice = nullptr;
  GtkWidget* drawing = nullptr;
};

std::vector<std::string> users_in(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    if (entry.is_directory(error)) names.push_back(entry.path().filename().string());
  }
  // The order in which a directory is read is unspecified.
  std::sort(names.begin(), names.end());
  return names;
}

void show_day(Window& w) {
  int chosen = gtk_combo_box_get_active(GTK_COMBO_BOX(w.day_box));
  // The active row is -1 when no day is chosen, as when the report has no days; the range check
  // also covers a row that the report does not have.
  bool have = chosen >= 0 && static_cast<std::size_t>(chosen) < w.report.days.size();
  std::string text = have ? day_summary(w.report.days[static_cast<std::size_t>(chosen)]) : "No journal in these days.";
  gtk_label_set_text(GTK_LABEL(w.figures), text.c_str());
}

// The new report is stored before the day box is touched, because a change of its selection calls
// on_day, which reads `report`.
void load(Window& w) {
  int chosen = gtk_combo_box_get_active(GTK_COMBO_BOX(w.user_box));
  std::string user = chosen >= 0 ? w.users[static_cast<std::size_t>(chosen)] : "";
  w.report = w.reader.read(w.users_dir + "/" + user, w.days, local_stamp(real_wall_ms()).day);
  w.plots = plots_of(w.report);
  GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(w.day_box));
  gtk_list_store_clear(GTK_LIST_STORE(model));
  for (const DayFigures& day : w.report.days)
    gtk_combo_box_append_text(GTK_COMBO_BOX(w.day_box), iso_date(day.date).c_str());
  // Selects the report's last day; without days this is -1, no selection.
  gtk_combo_box_set_active(GTK_COMBO_BOX(w.day_box), static_cast<int>(w.report.days.size()) - 1);
  // Called directly because on_day is not yet connected during the first load, and because a
  // selection that stays at -1 need not send a signal.
  show_day(w);
  std::string advice = "Advice on the time: " + w.report.advice.reason;
  gtk_label_set_text(GTK_LABEL(w.advice), advice.c_str());
  gtk_widget_queue_draw(w.drawing);
}

void on_user(GtkComboBox*, gpointer data) { load(*static_cast<Window*>(data)); }
void on_day(GtkComboBox*, gpointer data) { show_day(*static_cast<Window*>(data)); }

void on_period(GtkToggleButton* button, gpointer data) {
  // A change of period toggles two buttons, the one released and the one pressed; only the latter
  // loads, so the report is read once.
  if (!gtk_toggle_button_get_active(button)) return;
  auto& w = *static_cast<Window*>(data);
  w.days = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), "days"));
  load(w);
}

// Draws from the stored plots without reading the journal, so uncovering or scrolling the window
// stays cheap. TRUE ends the handling of the event here.
gboolean on_expose(GtkWidget* widget, GdkEventExpose*, gpointer data) {
  cairo_t* cr = gdk_cairo_create(widget->window);
  draw_plots(cr, static_cast<Window*>(data)->plots);
  cairo_destroy(cr);
  return TRUE;
}

GtkWidget* labelled(const char* text, GtkWidget* widget) {
  GtkWidget* row = gtk_hbox_new(FALSE, 6);
  gtk_box_pack_start(GTK_BOX(row), gtk_label_new(text), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(row), widget, FALSE, FALSE, 0);
  return row;
}

// Each button joins the first one's group, so just one is active at a time. Its number of days
// travels with it as object data, so that all can share on_period.
GtkWidget* period_buttons(Window& w) {
  GtkWidget* row = gtk_hbox_new(FALSE, 6);
  GtkWidget* first = nullptr;
  for (int days : periods) {
    std::string name = "Last " + std::to_string(days) + " days";
    GtkWidget* b = first ? gtk_radio_button_new_with_label_from_widget(GTK_RADIO_BUTTON(first), name.c_str())
                         : gtk_radio_button_new_with_label(nullptr, name.c_str());
    if (!first) first = b;
    g_object_set_data(G_OBJECT(b), "days", GINT_TO_POINTER(days));
    // Set before this button's handler is connected, so that building the row starts no load while
    // the drawing area does not exist. An earlier button that is released by this does reach
    // on_period, which returns at once.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(b), days == w.days);
    g_signal_connect(b, "toggled", G_CALLBACK(on_period), &w);
    gtk_box_pack_start(GTK_BOX(row), b, FALSE, FALSE, 0);
  }
  return row;
}

}  // namespace

void run_progress_window(const std::string& users_dir, const std::string& chosen, int days) {
  Window w;
  w.users_dir = users_dir;
  w.users = users_in(users_dir);
  // A period without a button, such as 90, becomes 30, so the active button agrees with what is
  // read.
  w.days = std::find(periods.begin(), periods.end(), days) != periods.end() ? days : 30;

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "KIVO progress");
  gtk_window_set_default_size(GTK_WINDOW(window), plots_width() + 40, 700);
  // Closing the window ends gtk_main below; only then does this function return and `w` go, so the
  // handlers' pointer holds while they can run.
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  GtkWidget* column = gtk_vbox_new(FALSE, 6);
  gtk_container_set_border_width(GTK_CONTAINER(column), 8);
  gtk_container_add(GTK_CONTAINER(window), column);

  w.user_box = gtk_combo_box_new_text();
  for (const std::string& user : w.users) gtk_combo_box_append_text(GTK_COMBO_BOX(w.user_box), user.c_str());
  auto at = std::find(w.users.begin(), w.users.end(), chosen);
  // A name that is not in the list, or an empty one, falls back to the first user; an empty list
  // leaves nothing selected.
  gtk_combo_box_set_active(GTK_COMBO_BOX(w.user_box),
                           at != w.users.end() ? static_cast<int>(at - w.users.begin()) : (w.users.empty() ? -1 : 0));
  w.day_box = gtk_combo_box_new_text();
  w.figures = gtk_label_new("");
  w.advice = gtk_label_new("");
  gtk_label_set_line_wrap(GTK_LABEL(w.advice), TRUE);
  gtk_misc_set_alignment(GTK_MISC(w.figures), 0, 0);
  gtk_misc_set_alignment(GTK_MISC(w.advice), 0, 0);

  GtkWidget* top = gtk_hbox_new(FALSE, 18);
  gtk_box_pack_start(GTK_BOX(top), labelled("User", w.user_box), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(top), period_buttons(w), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(top), labelled("Day", w.day_box), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(column), top, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(column), w.figures, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(column), w.advice, FALSE, FALSE, 0);

  w.drawing = gtk_drawing_area_new();
  // Sized from the list of plotted figures, as no plots are there until load runs. The full size
  // is requested so that the scrolled window knows how far to scroll.
  gtk_widget_set_size_request(w.drawing, plots_width(), plots_height(plotted_figures().size()));
  g_signal_connect(w.drawing, "expose_event", G_CALLBACK(on_expose), &w);
  GtkWidget* scroll = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroll), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  // A drawing area cannot scroll by itself, so it needs the viewport.
  gtk_scrolled_window_add_with_viewport(GTK_SCROLLED_WINDOW(scroll), w.drawing);
  gtk_box_pack_start(GTK_BOX(column), scroll, TRUE, TRUE, 0);

  // The first load needs all the widgets above. It runs before the two boxes are connected, so
  // filling them calls no handler.
  load(w);
  g_signal_connect(w.user_box, "changed", G_CALLBACK(on_user), &w);
  g_signal_connect(w.day_box, "changed", G_CALLBACK(on_day), &w);
  gtk_widget_show_all(window);
  gtk_main();
}
