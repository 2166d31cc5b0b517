/*
 * Turns the window's size into a font size and hands it to the labels, entries and pictures
 * inside. The smallest size the window asks for is measured once and kept with the window; each
 * configure event is scaled against it, and widgets are touched only when the resulting size
 * differs from the one shown.
 */
#include "gtk/text_growth.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "gtk/picture_file.h"

namespace {

struct Growth {
  int points;  // the least size
  GdkRectangle base;
  int shown = 0;  // the size the widgets have now
};

const char* const growth_key = "kivo-text-growth";

// Goes down through nested containers with one font for the whole walk; show_size() frees it
// afterwards.
void set_size(GtkWidget* widget, PangoFontDescription* font, double scale) {
  if (is_picture(widget)) {
    scale_picture(widget, scale);
  } else if (GTK_IS_LABEL(widget) || GTK_IS_ENTRY(widget)) {
    gtk_widget_modify_font(widget, font);
  }
  if (GTK_IS_CONTAINER(widget)) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* c = children; c; c = c->next) set_size(GTK_WIDGET(c->data), font, scale);
    g_list_free(children);
  }
}

void show_size(GtkWidget* window, Growth& g, int points) {
  // Configure events also come when the window only moves, which must not restyle the widgets.
  if (points == g.shown) return;
  g.shown = points;
  std::string name = "Sans Bold " + std::to_string(points);
  PangoFontDescription* font = pango_font_description_from_string(name.c_str());
  set_size(window, font, static_cast<double>(points) / own_text_points);
  pango_font_description_free(font);
}

gboolean on_configure(GtkWidget* window, GdkEventConfigure* event, gpointer) {
  auto* g = static_cast<Growth*>(g_object_get_data(G_OBJECT(window), growth_key));
  if (g) show_size(window, *g, grown_points(g->points, g->base, {0, 0, event->width, event->height}));
  return FALSE;
}

}  // namespace

int grown_points(int points, GdkRectangle base, GdkRectangle now) {
  if (base.width <= 0 || base.height <= 0) return points;
  // From a base of 400 by 300, a window of 1000 by 600 gives 2.5 and 2, hence 28 points; 440 by
  // 330 gives 15.4, cut to 15, and a `points` of 18 then wins.
  double scale = std::min(static_cast<double>(now.width) / base.width, static_cast<double>(now.height) / base.height);
  return std::max(points, static_cast<int>(std::floor(own_text_points * scale)));
}

void grow_text_with_window(GtkWidget* window, int points) {
  auto owned = std::make_unique<Growth>(Growth{points, {}});
  Growth* g = owned.get();
  // The window owns the Growth from here on and deletes it; `g` only borrows it.
  g_object_set_data_full(G_OBJECT(window), growth_key, owned.release(),
                         [](gpointer data) { std::unique_ptr<Growth>(static_cast<Growth*>(data)); });
  // Measured before the text changes: the smallest size at the own text.
  GtkRequisition smallest;
  gtk_widget_size_request(window, &smallest);
  g->base = {0, 0, smallest.width, smallest.height};
  show_size(window, *g, points);
  g_signal_connect(G_OBJECT(window), "configure-event", G_CALLBACK(on_configure), nullptr);
}
