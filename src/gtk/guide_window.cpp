#include "gtk/guide_window.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/system/html_text.h"
#include "engine/system/working_directory.h"

namespace {

// The guide is a few pages; a file far larger is not the guide.
constexpr std::streamsize largest_guide = 1 << 20;

// The guide's text, or what to do when it cannot be read.
std::string guide_text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string html(largest_guide, '\0');
  if (file) file.read(html.data(), largest_guide);
  if (!file && !file.eof()) {
    return "The guide for carers is not installed here: it is " + path +
           " in the package \"kivo\" (sudo apt install --reinstall kivo puts it back).";
  }
  html.resize(static_cast<std::size_t>(file.gcount()));
  return html_as_text(html);
}

void show_guide_window(GtkWindow* parent, const std::string& path) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "KIVO guide");
  gtk_window_set_transient_for(GTK_WINDOW(window), parent);
  gtk_window_set_default_size(GTK_WINDOW(window), 640, 560);
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  GtkWidget* view = gtk_text_view_new();
  gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD);
  gtk_text_view_set_left_margin(GTK_TEXT_VIEW(view), 12);
  gtk_text_view_set_right_margin(GTK_TEXT_VIEW(view), 12);
  std::string text = guide_text(path);
  gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), text.c_str(), static_cast<gint>(text.size()));
  gtk_container_add(GTK_CONTAINER(scrolled), view);
  gtk_container_add(GTK_CONTAINER(window), scrolled);
  gtk_widget_show_all(window);
}

}  // namespace

const char* guide_path() {
  const char* setting = std::getenv("KIVO_GUIDE");
  return setting != nullptr && *setting != '\0' ? setting : KIVO_GUIDE_DEFAULT;
}

void open_guide(GtkWindow* parent, const WorkingDirectory& here) {
  std::error_code ignored;
  std::string path = std::filesystem::absolute(guide_path(), ignored).string();
  // The desktop's viewer shows the page with its links; the login window waits
  // while xdg-open hands it over, as it waits for the editor.
  if (std::filesystem::is_regular_file(path, ignored) && here.has_program("xdg-open") &&
      here.run({"xdg-open", path}, no_limit) == 0) {
    return;
  }
  show_guide_window(parent, path);
}
