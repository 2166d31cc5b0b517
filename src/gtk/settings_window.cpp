#include "gtk/settings_window.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/config/conf_text.h"
#include "engine/config/layouts.h"
#include "engine/config/person_settings.h"
#include "engine/config/setting_value.h"
#include "engine/system/working_directory.h"
#include "gtk/message_dialog.h"
#include "gtk/person_transfer.h"
#include "gtk/voice_frame.h"

namespace {

GdkColor red = {0, 0xC000, 0x0000, 0x0000};
GdkColor grey = {0, 0x5000, 0x5000, 0x5000};

// One setting of the table: what the window shows for it and the value it
// had when the window opened.
struct Field {
  const SettingRow* row;
  GtkWidget* input;
  GtkWidget* message;
  std::string opened_with;
};

struct Window {
  const WorkingDirectory& dir;
  std::string name;
  PersonSettings opened;
  std::vector<Field> fields;
  std::vector<Layout> layouts;
  GtkWidget* dialog = nullptr;
  GtkWidget* status = nullptr;
};

std::string trimmed(std::string text) {
  std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

std::string text_of(const Field& field) {
  if (field.row->kind != SettingKind::choice) return trimmed(gtk_entry_get_text(GTK_ENTRY(field.input)));
  gchar* chosen = gtk_combo_box_text_get_active_text(GTK_COMBO_BOX_TEXT(field.input));
  std::string text = chosen ? chosen : "";
  g_free(chosen);
  return text;
}

// The board's large font is for reading from a distance; the carer sits at
// the screen and needs every setting in view.
PangoFontDescription* text_font() {
  static PangoFontDescription* font = pango_font_description_from_string("Sans 11");
  return font;
}

GtkWidget* left_label(const std::string& text, GdkColor* colour = nullptr) {
  GtkWidget* label = gtk_label_new(text.c_str());
  gtk_misc_set_alignment(GTK_MISC(label), 0, 0.5);
  gtk_widget_modify_font(label, text_font());
  if (colour) gtk_widget_modify_fg(label, GTK_STATE_NORMAL, colour);
  return label;
}

GtkWidget* title_label(std::string_view title) {
  GtkWidget* label = left_label("");
  gchar* escaped = g_markup_escape_text(title.data(), static_cast<gssize>(title.size()));
  std::string markup = std::string("<b>") + escaped + "</b>";
  g_free(escaped);
  gtk_label_set_markup(GTK_LABEL(label), markup.c_str());
  return label;
}

// A message stands under its field only while there is one.
GtkWidget* message_label() {
  GtkWidget* label = left_label("", &red);
  gtk_widget_set_no_show_all(label, TRUE);
  return label;
}

void show_problem(Field& field, const std::string& problem) {
  gtk_label_set_text(GTK_LABEL(field.message), problem.c_str());
  if (problem.empty()) {
    gtk_widget_hide(field.message);
  } else {
    gtk_widget_show(field.message);
  }
}

GtkWidget* input_for(const SettingRow& row, const std::string& value) {
  if (row.kind == SettingKind::choice) {
    GtkWidget* combo = gtk_combo_box_text_new();
    int i = 0;
    for (auto choice : choices_of(row)) {
      gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(combo), std::string(choice).c_str());
      if (choice == value) gtk_combo_box_set_active(GTK_COMBO_BOX(combo), i);
      ++i;
    }
    return combo;
  }
  GtkWidget* entry = gtk_entry_new();
  gtk_widget_modify_font(entry, text_font());
  gtk_entry_set_text(GTK_ENTRY(entry), value.c_str());
  gtk_entry_set_width_chars(GTK_ENTRY(entry), row.kind == SettingKind::group ? 6 : 8);
  // Enter saves, as the Save button does.
  gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
  return entry;
}

// The message under a field; a group's names the group, as the groups'
// messages stand together.
std::string message_for(const Field& field, const std::string& problem) {
  if (problem.empty()) return "";
  return (field.row->kind == SettingKind::group ? std::string(field.row->title) + ": " : "") + problem;
}

Field make_field(const SettingRow& row, const std::string& text) {
  std::string value = value_in(text, row);
  Field field{&row, input_for(row, value), message_label(), value};
  // A value that the file holds and the window would not write is pointed
  // out at once: the board reads it otherwise than it looks, or refuses it.
  if (std::string problem = check_value(row, value); !problem.empty()) {
    show_problem(field, message_for(field, "The file holds \"" + value + "\". " + problem + "."));
  }
  return field;
}

// The setting's rows in the table: its title, field, range and default;
// what it does; the message about its value.
void attach_setting(GtkWidget* table, guint top, const Field& field) {
  const SettingRow& row = *field.row;
  auto fill = static_cast<GtkAttachOptions>(GTK_FILL);
  gtk_table_attach(GTK_TABLE(table), title_label(row.title), 0, 1, top, top + 1, fill, fill, 0, 0);
  gtk_table_attach(GTK_TABLE(table), field.input, 1, 2, top, top + 1, fill, fill, 0, 0);
  std::string range =
      range_text(row) + ", default " + std::string(row.default_value) + "   (" + std::string(row.key) + " in aac.conf)";
  gtk_table_attach(GTK_TABLE(table), left_label(range, &grey), 2, 3, top, top + 1, fill, fill, 0, 0);
  gtk_table_attach(GTK_TABLE(table), left_label(std::string(row.explanation)), 0, 3, top + 1, top + 2, fill, fill, 0,
                   0);
  gtk_table_attach(GTK_TABLE(table), field.message, 0, 3, top + 2, top + 3, fill, fill, 0, 0);
}

void set_input(Field& field, const std::string& value) {
  if (field.row->kind == SettingKind::choice) {
    int i = 0;
    for (auto choice : choices_of(*field.row)) {
      if (choice == value) gtk_combo_box_set_active(GTK_COMBO_BOX(field.input), i);
      ++i;
    }
  } else {
    gtk_entry_set_text(GTK_ENTRY(field.input), value.c_str());
  }
  show_problem(field, "");
}

// The layout's value of a setting that goes with it; none for another
// setting. The alphabetical groups go with the defaults.
std::optional<std::string> layout_value(const Layout* layout, const SettingRow& row) {
  if (std::find(layout_settings.begin(), layout_settings.end(), row.key) == layout_settings.end()) return std::nullopt;
  if (layout) {
    for (const auto& [key, value] : layout->settings) {
      if (key == row.key) return value;
    }
  }
  return std::string(row.default_value);
}

void choose_layout(GtkComboBox* combo, gpointer data) {
  auto& window = *static_cast<Window*>(data);
  int chosen = gtk_combo_box_get_active(combo);
  if (chosen < 0) return;
  const Layout* layout = chosen == 0 ? nullptr : &window.layouts[static_cast<std::size_t>(chosen - 1)];
  std::size_t group = 0;
  for (auto& field : window.fields) {
    if (field.row->kind == SettingKind::group) {
      set_input(field, layout ? layout->groups[group] : std::string(field.row->default_value));
      ++group;
    } else if (auto value = layout_value(layout, *field.row)) {
      set_input(field, *value);
    }
  }
}

GtkWidget* layout_chooser(Window& window) {
  GtkWidget* box = gtk_hbox_new(FALSE, 8);
  gtk_box_pack_start(GTK_BOX(box), left_label("Fill the groups, the cue and the next words from a layout:"), FALSE,
                     FALSE, 0);
  GtkWidget* combo = gtk_combo_box_text_new();
  gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(combo), "alphabetical (the default)");
  for (const auto& layout : window.layouts) {
    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(combo), layout.name.c_str());
  }
  g_signal_connect(G_OBJECT(combo), "changed", G_CALLBACK(choose_layout), &window);
  gtk_box_pack_start(GTK_BOX(box), combo, FALSE, FALSE, 0);
  return box;
}

GtkWidget* groups_frame(Window& window) {
  GtkWidget* frame = gtk_frame_new("Groups");
  GtkWidget* box = gtk_vbox_new(FALSE, 6);
  gtk_container_set_border_width(GTK_CONTAINER(box), 8);
  gtk_container_add(GTK_CONTAINER(frame), box);
  gtk_box_pack_start(GTK_BOX(box), left_label(std::string(group_explanation)), FALSE, FALSE, 0);
  GtkWidget* grid = gtk_table_new(4, 5, FALSE);
  gtk_table_set_col_spacings(GTK_TABLE(grid), 8);
  gtk_box_pack_start(GTK_BOX(box), grid, FALSE, FALSE, 0);
  GtkWidget* messages = gtk_vbox_new(FALSE, 0);
  guint i = 0;
  for (auto& field : window.fields) {
    if (field.row->kind != SettingKind::group) continue;
    guint column = i % 5, top = i / 5 * 2;
    std::string heading = std::string(field.row->title) + " (" + std::string(field.row->key) + ")";
    gtk_table_attach_defaults(GTK_TABLE(grid), left_label(heading, &grey), column, column + 1, top, top + 1);
    gtk_table_attach_defaults(GTK_TABLE(grid), field.input, column, column + 1, top + 1, top + 2);
    gtk_box_pack_start(GTK_BOX(messages), field.message, FALSE, FALSE, 0);
    ++i;
  }
  std::string defaults;
  for (const auto& field : window.fields) {
    if (field.row->kind == SettingKind::group) defaults += " " + std::string(field.row->default_value);
  }
  std::string range = "Each " + range_text(setting_row("label1")) + "; default" + defaults + ".";
  gtk_box_pack_start(GTK_BOX(box), left_label(range, &grey), FALSE, FALSE, 0);
  if (!window.layouts.empty()) gtk_box_pack_start(GTK_BOX(box), layout_chooser(window), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), messages, FALSE, FALSE, 0);
  return frame;
}

// Checks every value, so that the board reads the file as the window shows
// it, and writes the ones the carer changed; false, with the messages
// shown, when nothing was written.
bool save(Window& window) {
  std::vector<std::pair<std::string_view, std::string>> values;
  bool refused = false;
  for (auto& field : window.fields) {
    std::string text = text_of(field);
    std::string problem = check_value(*field.row, text);
    show_problem(field, message_for(field, problem.empty() ? "" : problem + "."));
    refused = refused || !problem.empty();
    if (text != field.opened_with) values.emplace_back(field.row->key, text);
  }
  if (refused) {
    gtk_label_set_text(GTK_LABEL(window.status), "Nothing was saved: please correct the values in red.");
    gtk_widget_show(window.status);
    return false;
  }
  std::string problem = save_person_settings(window.dir, window.name, with_values(window.opened.text, values));
  gtk_label_set_text(GTK_LABEL(window.status), problem.c_str());
  gtk_widget_show(window.status);
  return problem.empty();
}

}  // namespace

void run_settings_window(GtkWindow* parent, const WorkingDirectory& dir, const std::string& name) {
  Window window{dir, name, open_person_settings(dir, name), {}, layouts_in(dir.at("layouts")), nullptr, nullptr};
  if (!window.opened.problem.empty()) {
    show_message(parent, GTK_MESSAGE_ERROR, window.opened.problem, "Settings");
    return;
  }
  for (const auto& row : setting_table) window.fields.push_back(make_field(row, window.opened.text));

  std::string title = "Settings - " + name;
  window.dialog = gtk_dialog_new_with_buttons(title.c_str(), parent, GTK_DIALOG_MODAL, GTK_STOCK_CANCEL,
                                              GTK_RESPONSE_CANCEL, GTK_STOCK_SAVE, GTK_RESPONSE_ACCEPT, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(window.dialog), GTK_RESPONSE_ACCEPT);
  GtkWidget* content = gtk_vbox_new(FALSE, 10);
  gtk_container_set_border_width(GTK_CONTAINER(content), 12);
  // A small screen scrolls the settings rather than cutting them off.
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_add_with_viewport(GTK_SCROLLED_WINDOW(scrolled), content);
  gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(window.dialog))), scrolled, TRUE, TRUE, 0);
  GdkScreen* screen = gtk_window_get_screen(GTK_WINDOW(window.dialog));
  gtk_window_set_default_size(GTK_WINDOW(window.dialog), std::min(1000, gdk_screen_get_width(screen) - 20),
                              std::min(720, gdk_screen_get_height(screen) - 40));

  std::string intro =
      "The settings of " + name + " (users/" + name + "/aac.conf). They are used from the next login on.";
  gtk_box_pack_start(GTK_BOX(content), left_label(intro), FALSE, FALSE, 0);
  GtkWidget* table = gtk_table_new(1, 3, FALSE);
  gtk_table_set_col_spacings(GTK_TABLE(table), 10);
  gtk_box_pack_start(GTK_BOX(content), table, FALSE, FALSE, 0);
  guint top = 0;
  for (const auto& field : window.fields) {
    if (field.row->kind == SettingKind::group) continue;
    attach_setting(table, top, field);
    gtk_table_set_row_spacing(GTK_TABLE(table), top + 2, 8);
    top += 3;
  }
  gtk_box_pack_start(GTK_BOX(content), groups_frame(window), FALSE, FALSE, 0);
  VoiceFrame voice(dir);
  gtk_box_pack_start(GTK_BOX(content), voice.frame(GTK_WINDOW(window.dialog)), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(content), person_transfer_row(GTK_WINDOW(window.dialog), dir, name), FALSE, FALSE, 0);
  // Under the settings, in view however far they are scrolled.
  window.status = message_label();
  gtk_misc_set_padding(GTK_MISC(window.status), 12, 4);
  gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(window.dialog))), window.status, FALSE, FALSE, 0);

  gtk_widget_show_all(window.dialog);
  gtk_widget_grab_focus(window.fields.front().input);
  // Held while it runs: a window destroyed from outside is not freed under
  // our hands.
  g_object_ref(window.dialog);
  while (gtk_dialog_run(GTK_DIALOG(window.dialog)) == GTK_RESPONSE_ACCEPT && !(voice.save() && save(window))) {
  }
  gtk_widget_destroy(window.dialog);
  g_object_unref(window.dialog);
}
