#include "gtk/layout_notice.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include "gtk/message_dialog.h"

namespace {

// Enough lines to say what went wrong; a card that refused every file would
// otherwise give a dialog taller than the screen.
constexpr int most_lines = 12;
constexpr std::size_t most_bytes = 2000;

// Valid UTF-8 without control characters but the line feed, cut after
// `most_lines` lines or `most_bytes` bytes, whichever comes first.
std::string shown_form(const char* raw) {
  gchar* valid = g_utf8_make_valid(raw, -1);
  std::string text;
  int lines = 0;
  bool cut = false;
  for (const gchar* c = valid; *c; c = g_utf8_next_char(c)) {
    gunichar u = g_utf8_get_char(c);
    if (u == '\n' && ++lines == most_lines) {
      cut = c[1] != '\0';
      break;
    }
    const gchar* next = g_utf8_next_char(c);
    if (text.size() + static_cast<std::size_t>(next - c) > most_bytes) {
      cut = true;
      break;
    }
    if (u != '\n' && g_unichar_iscntrl(u)) {
      text += '?';
    } else {
      text.append(c, next);
    }
  }
  g_free(valid);
  if (cut) text += "\n...";
  return text;
}

}  // namespace

bool tell_layout_trouble() {
  const char* raw = std::getenv("KIVO_LAYOUT_TROUBLE");
  const char* stop = std::getenv("KIVO_CANNOT_START");
  bool can_start = !stop || !*stop;
  std::string text = raw ? shown_form(raw) : "";
  unsetenv("KIVO_LAYOUT_TROUBLE");
  unsetenv("KIVO_CANNOT_START");
  if (text.empty() && can_start) return true;
  if (can_start) {
    show_message(nullptr, GTK_MESSAGE_WARNING,
                 "KIVO's folder could not be laid out in full; KIVO starts with the files that are there.\n\n" + text,
                 "KIVO folder");
  } else {
    show_message(nullptr, GTK_MESSAGE_ERROR, "KIVO cannot start: it has no folder to run in.\n\n" + text,
                 "KIVO folder");
  }
  return can_start;
}
