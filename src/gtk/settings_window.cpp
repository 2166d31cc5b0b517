/*
 * Runs the modal dialog that edits one person's aac.conf. The file's text goes through
 * judge_settings into one Field per row of setting_table, and on Save back through check_value,
 * with_values and board_takes to save_person_settings. A setting counts as changed when its input
 * differs from the Field's opened_with; that one comparison decides both what a reload may
 * overwrite and what a save writes. The callbacks share a Window on run_settings_window's stack,
 * so it must live as long as the dialog. Text, judgement and opened_with must describe the same
 * file contents, which take_text sees to.
 */
#include "gtk/settings_window.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/config/conf_text.h"
#include "engine/config/layouts.h"
#include "engine/config/person_settings.h"
#include "engine/config/profile.h"
#include "engine/config/setting_value.h"
#include "engine/config/settings_judgement.h"
#include "engine/journal/clock.h"
#include "engine/journal/days_in_force.h"
#include "engine/journal/retention.h"
#include "engine/system/working_directory.h"
#include "gtk/message_dialog.h"
#include "gtk/person_transfer.h"
#include "gtk/voice_frame.h"

namespace {

// Pixel, then red, green and blue with 16 bits each: 0xC000 is three quarters of full red. Not
// const, because left_label takes a plain pointer.
GdkColor red = {0, 0xC000, 0x0000, 0x0000};
GdkColor grey = {0, 0x5000, 0x5000, 0x5000};

// One setting of the table: what the window shows for it and the value it
// had when the window opened.
struct Field {
  // Points into setting_table itself, never at a copy: index_of works out the row's position from
  // this address.
  const SettingRow* row;
  GtkWidget* input;
  GtkWidget* message;
  // Moves on with the file: take_text replaces it after a mend or a reload, so it is the value in
  // `text`, not always the one first shown.
  std::string opened_with;
  // What the carer had in a field that a layout raises, before the first
  // layout was chosen: a layout passed over on the way to another leaves it.
  std::optional<std::string> before_layouts{};
};

struct Window {
  // A reference, so the caller's directory must outlive the dialog.
  const WorkingDirectory& dir;
  std::string name;
  // The file as last read, which save hands to changed_since to notice a write by another program.
  PersonSettings opened;
  // The text the window puts its values into: the file as opened, mended
  // when the carer asks.
  std::string text{};
  // Judged from `text`; whoever replaces the one must renew the other, as take_text does.
  SettingsJudgement judgement{};
  // One for each row of setting_table, in its order; the group fields among them are matched to a
  // layout's groups by that order.
  std::vector<Field> fields{};
  std::vector<Layout> layouts{};
  GtkWidget* dialog = nullptr;
  GtkWidget* status = nullptr;
  // What the board does not take from the file, and the way to mend it.
  GtkWidget* judged = nullptr;
  GtkWidget* mend = nullptr;
  // What the person must learn for the layout chosen.
  GtkWidget* learning = nullptr;
};

// What the person must learn for the alphabetical groups.
constexpr const char* alphabetical_learning = "Nothing new: the groups are the alphabet in its order.";

// Takes off spaces and tabs only. " 12\t" has its first kept character at 1 and its last at 2, so
// substr(1, 2) gives "12". Blank text returns early, as substr would throw on npos.
std::string trimmed(std::string text) {
  std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

std::string text_of(const Field& field) {
  if (field.row->kind != SettingKind::choice) return trimmed(gtk_entry_get_text(GTK_ENTRY(field.input)));
  // The toolkit hands over a new string that must be freed, or null when no entry is active; null
  // becomes the empty text.
  gchar* chosen = gtk_combo_box_text_get_active_text(GTK_COMBO_BOX_TEXT(field.input));
  std::string text = chosen ? chosen : "";
  g_free(chosen);
  return text;
}

// The board's large font is for reading from a distance; the carer sits at
// the screen and needs every setting in view.
PangoFontDescription* text_font() {
  // Made at the first call and kept for the life of the process, so callers share it and must not
  // free it.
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
  // A string_view need not end in a null byte, so its length is passed. Without the escaping, a
  // title with & or < would be read as markup.
  gchar* escaped = g_markup_escape_text(title.data(), static_cast<gssize>(title.size()));
  std::string markup = std::string("<b>") + escaped + "</b>";
  g_free(escaped);
  gtk_label_set_markup(GTK_LABEL(label), markup.c_str());
  return label;
}

// A message stands under its field only while there is one.
GtkWidget* message_label() {
  GtkWidget* label = left_label("", &red);
  // The show_all at the end of the window's building would otherwise show every empty message;
  // from here on only an explicit show brings the label up.
  gtk_widget_set_no_show_all(label, TRUE);
  return label;
}

void show_problem(Field& field, const std::string& problem) {
  gtk_label_set_text(GTK_LABEL(field.message), problem.c_str());
  // Empty text means no problem and hides the label, so callers clear a message by passing "".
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
      // The index follows the order of appending. A value that is none of the choices leaves the
      // combo without an active entry, and text_of then gives "".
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
  // Must stay empty without a group's title in front: show_problem hides the label only for empty
  // text.
  if (problem.empty()) return "";
  return (field.row->kind == SettingKind::group ? std::string(field.row->title) + ": " : "") + problem;
}

// Pointer difference from the table's start: the third row gives 2. The row must be an element of
// setting_table, as a copy would give a meaningless index. The judgement's values stand in the
// same order.
std::size_t index_of(const SettingRow& row) { return static_cast<std::size_t>(&row - setting_table.data()); }

// A value that the file holds and the window would not write is pointed out
// at once: the board reads it otherwise than it looks, or refuses it.
void show_held_value(Field& field, const std::string& value) {
  if (std::string problem = check_value(*field.row, value); !problem.empty()) {
    show_problem(field, message_for(field, "The file holds \"" + value + "\". " + problem + "."));
  }
}

Field make_field(const SettingRow& row, const SettingsJudgement& judgement) {
  const std::string& value = judgement.values[index_of(row)];
  // The widgets have no parent yet; attach_setting or groups_frame packs them later. A message
  // shown before that stays marked visible and appears with the window.
  Field field{&row, input_for(row, value), message_label(), value};
  show_held_value(field, value);
  return field;
}

// The setting's rows in the table: its title, field, range and default;
// what it does; the message about its value.
void attach_setting(GtkWidget* table, guint top, const Field& field) {
  const SettingRow& row = *field.row;
  // Fill without expand: a cell's widget fills its cell, but the columns take no spare width of
  // the window. The cast is needed because the flags are passed as an enum type.
  auto fill = static_cast<GtkAttachOptions>(GTK_FILL);
  gtk_table_attach(GTK_TABLE(table), title_label(row.title), 0, 1, top, top + 1, fill, fill, 0, 0);
  gtk_table_attach(GTK_TABLE(table), field.input, 1, 2, top, top + 1, fill, fill, 0, 0);
  std::string range =
      range_text(row) + ", default " + std::string(row.default_value) + "   (" + std::string(row.key) + " in aac.conf)";
  gtk_table_attach(GTK_TABLE(table), left_label(range, &grey), 2, 3, top, top + 1, fill, fill, 0, 0);
  gtk_table_attach(GTK_TABLE(table), left_label(std::string(row.explanation)), 0, 3, top + 1, top + 2, fill, fill, 0,
                   0);
  // The third of the three rows a setting takes: with top 3 it uses rows 3, 4 and 5, and the
  // caller must go on at 6.
  gtk_table_attach(GTK_TABLE(table), field.message, 0, 3, top + 2, top + 3, fill, fill, 0, 0);
}

void set_input(Field& field, const std::string& value) {
  if (field.row->kind == SettingKind::choice) {
    int i = 0;
    for (auto choice : choices_of(*field.row)) {
      // A value that is none of the choices leaves the entry that was active.
      if (choice == value) gtk_combo_box_set_active(GTK_COMBO_BOX(field.input), i);
      ++i;
    }
  } else {
    gtk_entry_set_text(GTK_ENTRY(field.input), value.c_str());
  }
  // Clears the old message, as it spoke of the old value. A caller with something to say about the
  // new value must do so after this call.
  show_problem(field, "");
}

std::string judged_text(const SettingsJudgement& judgement) {
  std::string text;
  if (!judgement.lines.empty()) {
    text = judgement.board_refuses ? "The board refuses this file as it is (the board shows \"Brain overflow!\"):"
                                   : "The board does not take these lines of the file:";
    for (const auto& line : judgement.lines) {
      text += "\nLine " + std::to_string(line.line) + ": " + line.shown + "\n    " + line.why;
    }
    // The judgement may list fewer lines than it found: 12 found and 10 listed adds "... and 2
    // lines more." The test also keeps the unsigned subtraction from wrapping round.
    if (judgement.lines_found > judgement.lines.size()) {
      text += "\n... and " + std::to_string(judgement.lines_found - judgement.lines.size()) + " lines more.";
    }
    text +=
        "\nMend these lines takes out what the board refuses and gives an ignored setting the value the board "
        "uses instead.";
  }
  // Collisions come after the lines, or alone without a leading line break when there are none.
  for (const auto& collision : judgement.collisions) text += (text.empty() ? "" : "\n") + collision;
  return text;
}

void show_judgement(Window& window) {
  std::string text = judged_text(window.judgement);
  gtk_label_set_text(GTK_LABEL(window.judged), text.c_str());
  // A null colour takes the red away again and returns to the theme's own, for when a mend or a
  // reload ends the refusal.
  gtk_widget_modify_fg(window.judged, GTK_STATE_NORMAL, window.judgement.board_refuses ? &red : nullptr);
  gtk_widget_set_visible(window.judged, !text.empty());
  // Depends on the lines alone: collisions are shown without an offer to mend them.
  gtk_widget_set_visible(window.mend, !window.judgement.lines.empty());
}

// The window edits `text` from now on: the fields the carer has not changed
// show its values.
void take_text(Window& window, std::string text) {
  window.text = std::move(text);
  window.judgement = judge_settings(window.text);
  for (auto& field : window.fields) {
    const std::string& value = window.judgement.values[index_of(*field.row)];
    // Compares with the old opened_with, so it must come before the assignment below; after it,
    // untouched fields would look changed.
    if (text_of(field) == field.opened_with) {
      set_input(field, value);
      // Must follow set_input, which hides the field's message.
      show_held_value(field, value);
    }
    // Renewed for changed fields too. If the file held 5, the carer typed 7 and the file now holds
    // 6, the input keeps 7 and save still writes it; had the file become 7, there would be nothing
    // to write.
    field.opened_with = value;
  }
  show_judgement(window);
}

void mend_lines(GtkButton*, gpointer data) {
  auto& window = *static_cast<Window*>(data);
  // Works on the window's text only; the file on disk stays as it is until save.
  take_text(window, mended_settings(window.text));
  gtk_label_set_text(GTK_LABEL(window.status), "The lines are mended in the window; Save writes them.");
  gtk_widget_show(window.status);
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
  // A setting that goes with layouts but is not named by this one gets its default, so nothing of
  // a layout chosen earlier stays behind.
  return std::string(row.default_value);
}

void choose_layout(GtkComboBox* combo, gpointer data) {
  auto& window = *static_cast<Window*>(data);
  int chosen = gtk_combo_box_get_active(combo);
  // The combo reports -1 while no entry is active.
  if (chosen < 0) return;
  // Entry 0 is the alphabetical one and has no Layout, so entry 2 is layouts[1]. The pointer holds
  // because the vector is filled before the window is built and not changed after.
  const Layout* layout = chosen == 0 ? nullptr : &window.layouts[static_cast<std::size_t>(chosen - 1)];
  std::string learning = layout ? layout->learning : std::string(alphabetical_learning);
  gtk_label_set_text(GTK_LABEL(window.learning), learning.c_str());
  std::size_t group = 0;
  for (auto& field : window.fields) {
    if (field.row->kind == SettingKind::group) {
      // The group rows take the layout's groups in table order, so a layout must have at least as
      // many groups as the table has group rows.
      set_input(field, layout ? layout->groups[group] : std::string(field.row->default_value));
      ++group;
    } else if (auto value = layout_value(layout, *field.row)) {
      set_input(field, *value);
    } else if (is_layout_floor(*field.row)) {
      if (!field.before_layouts) field.before_layouts = text_of(field);
      // Reckoned from the carer's own value, not from what the last layout left. If the carer had
      // 3 and a layout raised it to 8, going back to alphabetical gives no raised value and the
      // field shows 3 again.
      auto raised = layout ? raised_by_layout(*layout, *field.row, *field.before_layouts) : std::nullopt;
      set_input(field, raised ? *raised : *field.before_layouts);
    }
  }
}

GtkWidget* layout_chooser(Window& window) {
  GtkWidget* box = gtk_hbox_new(FALSE, 8);
  gtk_box_pack_start(GTK_BOX(box), left_label("Fill the groups, the cue and the next words from a layout:"), FALSE,
                     FALSE, 0);
  GtkWidget* combo = gtk_combo_box_text_new();
  gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(combo), "alphabetical (the default)");
  // Same order as window.layouts, after the one fixed entry: choose_layout turns an entry's
  // position back into an index.
  for (const auto& layout : window.layouts) {
    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(combo), layout.title.c_str());
  }
  // No entry is made active here, so the fields keep the file's values until the carer picks a
  // layout.
  g_signal_connect(G_OBJECT(combo), "changed", G_CALLBACK(choose_layout), &window);
  gtk_box_pack_start(GTK_BOX(box), combo, FALSE, FALSE, 0);
  // Below it, what the person must learn for the layout chosen.
  GtkWidget* column = gtk_vbox_new(FALSE, 4);
  gtk_box_pack_start(GTK_BOX(column), box, FALSE, FALSE, 0);
  window.learning = left_label(alphabetical_learning);
  gtk_label_set_line_wrap(GTK_LABEL(window.learning), TRUE);
  gtk_box_pack_start(GTK_BOX(column), window.learning, FALSE, FALSE, 0);
  return column;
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
    // Five groups to a line, and two table rows to each line, heading above input: the group with
    // i = 7 stands in column 2 with its heading in row 2 and its input in row 3.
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
  // The range of label1 is shown for all the groups; the defaults are listed in table order.
  std::string range = "Each " + range_text(setting_row("label1")) + "; default" + defaults + ".";
  gtk_box_pack_start(GTK_BOX(box), left_label(range, &grey), FALSE, FALSE, 0);
  // Without layouts there is no chooser and window.learning stays null; only choose_layout uses
  // it, and that cannot run then.
  if (!window.layouts.empty()) gtk_box_pack_start(GTK_BOX(box), layout_chooser(window), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), messages, FALSE, FALSE, 0);
  return frame;
}

// Returns false in every case, so that save can show the reason and give up in one statement.
bool say_not_saved(Window& window, const std::string& why) {
  gtk_label_set_text(GTK_LABEL(window.status), why.c_str());
  gtk_widget_show(window.status);
  return false;
}

// Lowering the journal days takes days of the journal away (once the board
// has started with the new value): the carer says so first.
bool journal_days_agreed(Window& window, const std::vector<std::pair<std::string_view, std::string>>& values) {
  for (const auto& [key, value] : values) {
    if (key != "journal_days") continue;
    int now = window.judgement.config.journal_days;
    // stoi throws on text without a number, so this must run only after save has put the values
    // through check_value.
    int lowered = std::stoi(value);
    // The same value, a higher one and 0 are agreed to without a question.
    if (lowered >= now || lowered == 0) return true;
    std::string folder = window.dir.at(profile_folder(window.name) + "/journal");
    auto today = local_stamp(real_wall_ms()).day;
    // Counts only the days this change adds: if 12 are too old for the new number and 2 of them
    // already for the present one, the question speaks of 10.
    std::size_t going = old_journal_count(folder, lowered, today) - old_journal_count(folder, now, today);
    if (going == 0) return true;
    std::string question = "Journal days from " + std::to_string(now) + " to " + std::to_string(lowered) + ": " +
                           std::to_string(going) + (going == 1 ? " day" : " days") + " of " + window.name +
                           "'s journal would go. The board removes them only after it has started once with " +
                           std::to_string(lowered) + ", so a mistake put right at the next login loses nothing.\n\n" +
                           "Lower the journal days to " + std::to_string(lowered) + "?";
    // The text goes through "%s" because it holds the person's name, where a percent sign would
    // otherwise be taken as a format.
    GtkWidget* ask = gtk_message_dialog_new(GTK_WINDOW(window.dialog), GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION,
                                            GTK_BUTTONS_YES_NO, "%s", question.c_str());
    gtk_window_set_title(GTK_WINDOW(ask), "Journal days");
    gtk_dialog_set_default_response(GTK_DIALOG(ask), GTK_RESPONSE_NO);
    g_object_ref(ask);
    // Closing the question without an answer is not a yes, so it leaves the journal days alone.
    bool agreed = gtk_dialog_run(GTK_DIALOG(ask)) == GTK_RESPONSE_YES;
    gtk_widget_destroy(ask);
    g_object_unref(ask);
    // Records the number in force until now, before save writes the lower one to the file.
    if (agreed) record_days_in_force_unless_known(folder, now);
    return agreed;
  }
  return true;
}

// Checks every value, so that the board reads the file as the window shows
// it, and writes the ones the carer changed into a file the board takes;
// false, with the messages shown, when nothing was written.
bool save(Window& window) {
  std::vector<std::pair<std::string_view, std::string>> values;
  bool refused = false;
  // Goes through all the fields even after a problem, so that every wrong value gets its message
  // in one go and put-right ones lose theirs.
  for (auto& field : window.fields) {
    std::string text = text_of(field);
    std::string problem = check_value(*field.row, text);
    show_problem(field, message_for(field, problem.empty() ? "" : problem + "."));
    refused = refused || !problem.empty();
    // The keys are views into setting_table, which outlives this list.
    if (text != field.opened_with) values.emplace_back(field.row->key, text);
  }
  if (refused) return say_not_saved(window, "Nothing was saved: please correct the values in red.");
  if (auto now = changed_since(window.dir, window.name, window.opened)) {
    if (!now->problem.empty()) return say_not_saved(window, "Nothing was saved: " + now->problem);
    // The new state becomes the base of the next comparison; otherwise each further Save would
    // report the same foreign change again.
    window.opened = *now;
    take_text(window, now->text);
    return say_not_saved(window,
                         "Nothing was saved: another program changed the file while this window was open. "
                         "The window now shows the file as it is, with your changes; Save again to write "
                         "them into it.");
  }
  // Starts from window.text, so mended lines are written even when no field was changed.
  std::string written = with_values(window.text, values);
  // check_value saw each setting by itself; this judges the whole file, including lines that no
  // field shows.
  if (!board_takes(written)) {
    return say_not_saved(window,
                         "Nothing was saved: the board would refuse this file for the lines shown at the "
                         "top. Press \"Mend these lines\", then Save.");
  }
  // Asked last, so the carer is not questioned about a save that an earlier check turns down.
  if (!journal_days_agreed(window, values)) return say_not_saved(window, "Nothing was saved.");
  std::string problem = save_person_settings(window.dir, window.name, written);
  if (!problem.empty()) return say_not_saved(window, problem);
  return true;
}

}  // namespace

void run_settings_window(GtkWindow* parent, const WorkingDirectory& dir, const std::string& name) {
  Window window{.dir = dir, .name = name, .opened = open_person_settings(dir, name)};
  if (!window.opened.problem.empty()) {
    show_message(parent, GTK_MESSAGE_ERROR, window.opened.problem, "Settings");
    return;
  }
  // Needed before groups_frame, which leaves the chooser out when there are no layouts.
  window.layouts = layouts_in(dir.at("layouts"));
  window.text = window.opened.text;
  window.judgement = judge_settings(window.text);
  // Reads the judgement made just above. The callbacks get the Window's address and not a Field's,
  // as the vector may move its elements while it grows.
  for (const auto& row : setting_table) window.fields.push_back(make_field(row, window.judgement));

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
  // Leaves a margin on small screens: 800 by 600 gives 780 by 560, while 1024 by 768 gives the
  // full 1000 by 720.
  gtk_window_set_default_size(GTK_WINDOW(window.dialog), std::min(1000, gdk_screen_get_width(screen) - 20),
                              std::min(720, gdk_screen_get_height(screen) - 40));

  std::string intro =
      "The settings of " + name + " (users/" + name + "/aac.conf). They are used from the next login on.";
  gtk_box_pack_start(GTK_BOX(content), left_label(intro), FALSE, FALSE, 0);
  window.judged = left_label("");
  gtk_widget_set_no_show_all(window.judged, TRUE);
  gtk_box_pack_start(GTK_BOX(content), window.judged, FALSE, FALSE, 0);
  window.mend = gtk_button_new_with_mnemonic("_Mend these lines");
  gtk_widget_set_no_show_all(window.mend, TRUE);
  g_signal_connect(G_OBJECT(window.mend), "clicked", G_CALLBACK(mend_lines), &window);
  // In a row of its own the button keeps its natural width; packed straight into the column it
  // would stretch across it.
  GtkWidget* mend_row = gtk_hbox_new(FALSE, 0);
  gtk_box_pack_start(GTK_BOX(mend_row), window.mend, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(content), mend_row, FALSE, FALSE, 0);
  GtkWidget* table = gtk_table_new(1, 3, FALSE);
  gtk_table_set_col_spacings(GTK_TABLE(table), 10);
  gtk_box_pack_start(GTK_BOX(content), table, FALSE, FALSE, 0);
  guint top = 0;
  for (const auto& field : window.fields) {
    if (field.row->kind == SettingKind::group) continue;
    attach_setting(table, top, field);
    // Widens the gap below the message row. Attaching has grown the table to hold that row, so
    // this must come after attach_setting.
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
  // After show_all, which passes over the judgement's label and button; this decides whether they
  // appear.
  show_judgement(window);
  gtk_widget_grab_focus(window.fields.front().input);
  // Held while it runs: a window destroyed from outside is not freed under
  // our hands.
  g_object_ref(window.dialog);
  // Cancel, closing or outside destruction ends the loop; Save ends it only when both parts
  // succeed. The voice comes first, and if it fails the settings are not tried. If the settings
  // fail, the next Save calls voice.save() again.
  while (gtk_dialog_run(GTK_DIALOG(window.dialog)) == GTK_RESPONSE_ACCEPT && !(voice.save() && save(window))) {
  }
  gtk_widget_destroy(window.dialog);
  g_object_unref(window.dialog);
}
