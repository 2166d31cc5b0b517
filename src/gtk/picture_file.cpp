#include "gtk/picture_file.h"

namespace {

GdkPixbuf* load_typed(const char* file_name, const char* type) {
  gchar* bytes = nullptr;
  gsize size = 0;
  if (!g_file_get_contents(file_name, &bytes, &size, nullptr)) return nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(type, nullptr);
  GdkPixbuf* picture = nullptr;
  if (loader) {
    bool written = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes), size, nullptr);
    bool closed = gdk_pixbuf_loader_close(loader, nullptr);
    GdkPixbufAnimation* animation = gdk_pixbuf_loader_get_animation(loader);
    // A still picture only: anything else is left to the toolkit's loading.
    if (written && closed && animation && gdk_pixbuf_animation_is_static_image(animation)) {
      picture = gdk_pixbuf_loader_get_pixbuf(loader);
      if (picture) g_object_ref(picture);
    }
    g_object_unref(loader);
  }
  g_free(bytes);
  return picture;
}

}  // namespace

GdkPixbuf* load_picture(const char* file_name, const char* type) {
  if (GdkPixbuf* picture = load_typed(file_name, type)) return picture;
  return gdk_pixbuf_new_from_file(file_name, nullptr);
}

GtkWidget* picture_image(const char* file_name, const char* type) {
  GdkPixbuf* picture = load_typed(file_name, type);
  if (!picture) return gtk_image_new_from_file(file_name);
  GtkWidget* image = gtk_image_new_from_pixbuf(picture);
  g_object_unref(picture);
  return image;
}
