/*
 * Builds the controls of the board window into one table and leaves them in globals, through which
 * other code can reach them. run_board makes the window and the table first, because the builders
 * attach to the table and create_buttons connects to the window. Buttons refuse the keyboard focus
 * and the sentence field takes it. In a build where every control is a switch, the builders also
 * connect each button and field as they make it.
 */
#include "gtk/board_window.h"

#include <string>

#include "engine/view/view.h"
#include "gtk/picture_file.h"
#include "gtk/switch_events.h"

GtkWidget* window;
GtkWidget* table;
GtkWidget* button[10];
GtkWidget* single_button[6];
GtkWidget* single_button_label[6];
GtkWidget* prediction_field[7];
GtkWidget* morebutton;
GtkWidget* backbutton;
GtkWidget* sentence_box;

// Has no value of its own: run_board parses it before the first button is painted.
GdkColor colorRed;
GdkColor colorGray = {1, 0xE600, 0xE600, 0xE600};
GdkColor yellow = {0, 0xFFFF, 0xFFFF, 0x0000};
// Green and blue are both full and red is 0, so this shows as cyan.
GdkColor green = {0, 0x0000, 0xFFFF, 0xFFFF};

namespace {

const char* const icon[10] = {
    "icons/strawberry.png", "icons/book.png",   "icons/home1.png",   "icons/car.png",       "icons/flower.png",
    "icons/banana.png",     "icons/pencil.png", "icons/smile_1.png", "icons/ice_cream.png", "icons/sun.png",
};

// The keyboard focus stays on the sentence field: a button that took it would
// turn the switch key into a second press (its "clicked" on the key's release).
GtkWidget* switch_button(GtkWidget* b) {
  gtk_widget_set_can_focus(b, FALSE);
  return b;
}

// `right` and `bottom` are the first column and row no longer covered: 9, 10, 4, 5 is the single
// cell in column 9, row 4.
void attach(GtkWidget* w, guint left, guint right, guint top, guint bottom) {
  gtk_table_attach_defaults(GTK_TABLE(table), w, left, right, top, bottom);
}

}  // namespace

void create_buttons(const std::array<std::string, 10>& label, const BuildProfile& build) {
  for (guint i = 0; i < 10; ++i) {
    button[i] = switch_button(gtk_button_new());
    GtkWidget* face = labelled_picture_box(label[i].c_str(), icon[i]);
    gtk_container_add(GTK_CONTAINER(button[i]), face);
    attach(button[i], i, i + 1, 0, 2);
    if (build.every_control_is_a_switch) connect_button_switch(button[i]);
    gtk_widget_show(face);
    gtk_widget_show(button[i]);
  }
  // Connected in every build, so the window hears the switch even where the single controls do
  // not.
  connect_window_switch(window);
}

// The caller owns the placing: the box comes back neither shown nor attached, only its contents
// are shown. The picture is read as PNG, whatever the parameter's name says.
GtkWidget* labelled_picture_box(const char* label_text, const char* xpm_filename) {
  std::string final_label = std::string(" ") + label_text + " ";
  GtkWidget* box = gtk_vbox_new(FALSE, 0);
  gtk_container_set_border_width(GTK_CONTAINER(box), 0);
  // The group's picture stands above its letters when it can be loaded; the
  // board works the same without it.
  if (GtkWidget* image = picture_image(xpm_filename, "png")) {
    gtk_box_pack_start(GTK_BOX(box), image, TRUE, TRUE, 0);
    gtk_widget_show(image);
  }
  GtkWidget* text = gtk_label_new(final_label.c_str());
  gtk_box_pack_start(GTK_BOX(box), text, TRUE, TRUE, 0);
  gtk_widget_show(text);
  return box;
}

void create_single_button(const BuildProfile& build) {
  // The same texts as ShownTexts starts with; the engine does not read widgets back, so the two
  // lists must stay equal.
  static const char* const texts[6] = {" ", " ", " ", "BACK", "DONE", "ERASE"};
  for (guint index = 0; index < 6; ++index) {
    single_button[index] = switch_button(gtk_button_new());
    GtkWidget* box = gtk_vbox_new(FALSE, 0);
    single_button_label[index] = gtk_label_new(texts[index]);
    gtk_box_pack_start(GTK_BOX(box), single_button_label[index], FALSE, FALSE, 3);
    gtk_widget_show(single_button_label[index]);
    gtk_widget_show(box);
    gtk_container_add(GTK_CONTAINER(single_button[index]), box);
    // DONE and ERASE (4 and 5) stand in the right column at rows 4 and 5; the three letters and
    // BACK (0 to 3) stand in the left column at rows 3 to 6.
    if (index >= 4) {
      attach(single_button[index], 9, 10, index, index + 1);
    } else {
      attach(single_button[index], 0, 1, index + 3, index + 4);
    }
    if (build.every_control_is_a_switch) connect_button_switch(single_button[index]);
    gtk_widget_show(single_button[index]);
  }
}

void create_labels(const BuildProfile& build) {
  for (guint index = 0; index < 5; ++index) {
    prediction_field[index] = gtk_entry_new();
    gtk_entry_set_max_length(GTK_ENTRY(prediction_field[index]), field_width);
    if (build.every_control_is_a_switch) connect_field_switch(prediction_field[index]);
    // The user cannot type into the field, but the program can still set its text.
    gtk_editable_set_editable(GTK_EDITABLE(prediction_field[index]), FALSE);
    gtk_widget_modify_base(prediction_field[index], GTK_STATE_NORMAL, &colorGray);
    attach(prediction_field[index], 2, 8, index + 2, index + 3);
    gtk_widget_show(prediction_field[index]);
  }
  // Comes after the loop, which has painted all five fields grey.
  gtk_widget_modify_base(prediction_field[0], GTK_STATE_NORMAL, &yellow);

  morebutton = switch_button(gtk_button_new_with_label("MORE"));
  if (build.every_control_is_a_switch) connect_button_switch(morebutton);
  attach(morebutton, 2, 5, 7, 8);
  gtk_widget_modify_bg(morebutton, GTK_STATE_NORMAL, &colorGray);
  gtk_widget_show(morebutton);

  backbutton = switch_button(gtk_button_new_with_label("BACK"));
  if (build.every_control_is_a_switch) connect_button_switch(backbutton);
  attach(backbutton, 5, 8, 7, 8);
  gtk_widget_modify_bg(backbutton, GTK_STATE_NORMAL, &colorGray);
  gtk_widget_show(backbutton);

  sentence_box = gtk_entry_new();
  gtk_entry_set_max_length(GTK_ENTRY(sentence_box), sentence_width);
  if (build.every_control_is_a_switch) connect_field_switch(sentence_box);
  gtk_editable_set_editable(GTK_EDITABLE(sentence_box), FALSE);
  // The blank that ShownTexts also starts with.
  gtk_entry_set_text(GTK_ENTRY(sentence_box), " ");
  attach(sentence_box, 0, 10, 8, 9);
  // The field must already be attached: the focus is recorded in the window found by going up
  // through its parents.
  gtk_widget_grab_focus(sentence_box);
  gtk_widget_show(sentence_box);
}
