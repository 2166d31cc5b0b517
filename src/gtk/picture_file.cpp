/*
 * Makes image widgets that draw themselves from a copy held by the display server. The first
 * expose uploads the loaded pixels and drops them, so they take up the program's memory only until
 * the picture is first drawn. The state hangs on the widget under one key, by which the other
 * functions tell such a picture from a plain GtkImage.
 */
#include "gtk/picture_file.h"

#include <cmath>

namespace {

GdkPixbuf* load_typed(const char* file_name, const char* type) {
  gchar* bytes = nullptr;
  gsize size = 0;
  if (!g_file_get_contents(file_name, &bytes, &size, nullptr)) return nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(type, nullptr);
  GdkPixbuf* picture = nullptr;
  if (loader) {
    bool written = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes), size, nullptr);
    // Closed even after a failed write, because a loader must be closed before it is released; a
    // file cut short may also show its error only here.
    bool closed = gdk_pixbuf_loader_close(loader, nullptr);
    GdkPixbufAnimation* animation = gdk_pixbuf_loader_get_animation(loader);
    // A still picture only: anything else is left to the toolkit's loading.
    if (written && closed && animation && gdk_pixbuf_animation_is_static_image(animation)) {
      picture = gdk_pixbuf_loader_get_pixbuf(loader);
      // The loader owns the pixbuf, so a reference is taken for the caller before the loader goes.
      if (picture) g_object_ref(picture);
    }
    g_object_unref(loader);
  }
  g_free(bytes);
  return picture;
}

// What a picture widget draws: the loaded pixels until they first reach the
// server, the server's copy after.
struct ServerPicture {
  // Between draws at most one of these two is set; with both null the picture is cleared and
  // nothing is drawn.
  GdkPixbuf* pixels;
  cairo_surface_t* copy;
  int width, height;
  bool alpha;
  // How many times its size it is drawn.
  double scale;
};

const char* const picture_key = "kivo-server-picture";

// Nulls both pointers so that it can run twice: once from clear_picture, again when the widget is
// freed.
void let_go(ServerPicture* p) {
  if (p->pixels) g_object_unref(p->pixels);
  if (p->copy) cairo_surface_destroy(p->copy);
  p->pixels = nullptr;
  p->copy = nullptr;
}

void free_picture(gpointer data) {
  auto* p = static_cast<ServerPicture*>(data);
  let_go(p);
  g_free(p);
}

void hand_to_server(ServerPicture* p, cairo_t* window) {
  p->copy = cairo_surface_create_similar(
      cairo_get_target(window), p->alpha ? CAIRO_CONTENT_COLOR_ALPHA : CAIRO_CONTENT_COLOR, p->width, p->height);
  cairo_t* upload = cairo_create(p->copy);
  gdk_cairo_set_source_pixbuf(upload, p->pixels, 0, 0);
  // Copies the pixels with their alpha as they are, instead of blending them onto the surface.
  cairo_set_operator(upload, CAIRO_OPERATOR_SOURCE);
  cairo_paint(upload);
  cairo_destroy(upload);
  g_object_unref(p->pixels);
  p->pixels = nullptr;
}

// Placed as GtkImage places its picture: centred, rounded down.
gboolean draw_picture(GtkWidget* widget, GdkEventExpose* event, gpointer data) {
  auto* p = static_cast<ServerPicture*>(data);
  // TRUE ends the signal here, so GtkImage's own drawing does not run.
  if (!p->pixels && !p->copy) return TRUE;
  cairo_t* cr = gdk_cairo_create(event->window);
  gdk_cairo_region(cr, event->region);
  cairo_clip(cr);
  if (!p->copy) hand_to_server(p, cr);
  GtkAllocation at;
  gtk_widget_get_allocation(widget, &at);
  // For example, a picture 50 wide at scale 2 in a widget 101 wide at x 10 gives 10.5, drawn at
  // 10.
  double x = std::floor(at.x + (at.width - p->width * p->scale) * 0.5);
  double y = std::floor(at.y + (at.height - p->height * p->scale) * 0.5);
  // Moved before scaling, so that x and y stay in window pixels.
  cairo_translate(cr, x, y);
  cairo_scale(cr, p->scale, p->scale);
  cairo_set_source_surface(cr, p->copy, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return TRUE;
}

GdkPixbuf* load_picture(const char* file_name, const char* type) {
  // When the named type does not fit, the toolkit works out the format itself; null means both
  // ways failed.
  if (GdkPixbuf* picture = load_typed(file_name, type)) return picture;
  return gdk_pixbuf_new_from_file(file_name, nullptr);
}

}  // namespace

GtkWidget* picture_image(const char* file_name, const char* type) {
  GdkPixbuf* pixels = load_picture(file_name, type);
  if (!pixels) return nullptr;
  auto* p = g_new0(ServerPicture, 1);
  p->pixels = pixels;
  p->width = gdk_pixbuf_get_width(pixels);
  p->height = gdk_pixbuf_get_height(pixels);
  p->alpha = gdk_pixbuf_get_has_alpha(pixels);
  p->scale = 1;
  GtkWidget* image = gtk_image_new();
  gtk_widget_set_size_request(image, p->width, p->height);
  g_object_set_data_full(G_OBJECT(image), picture_key, p, free_picture);
  g_signal_connect(G_OBJECT(image), "expose-event", G_CALLBACK(draw_picture), p);
  return image;
}

void clear_picture(GtkWidget* image) {
  if (auto* p = static_cast<ServerPicture*>(g_object_get_data(G_OBJECT(image), picture_key))) {
    let_go(p);
  } else {
    // A plain GtkImage, such as the login's fallback, has no state under the key.
    gtk_image_clear(GTK_IMAGE(image));
  }
}

bool is_picture(GtkWidget* widget) { return g_object_get_data(G_OBJECT(widget), picture_key) != nullptr; }

void scale_picture(GtkWidget* image, double scale) {
  auto* p = static_cast<ServerPicture*>(g_object_get_data(G_OBJECT(image), picture_key));
  if (!p || p->scale == scale) return;
  p->scale = scale;
  // Only the requested size and the drawing change, the copy keeps its own size. Fractions are cut
  // off: 101 at scale 1.5 asks for 151.
  gtk_widget_set_size_request(image, static_cast<gint>(p->width * scale), static_cast<gint>(p->height * scale));
  gtk_widget_queue_draw(image);
}
