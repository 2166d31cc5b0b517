// The board window's widgets and colours, and the builders that make them.
#pragma once

#include <gtk/gtk.h>

#include <array>
#include <string>

#include "engine/system/build_profile.h"

extern GtkWidget* window;
extern GtkWidget* table;
extern GtkWidget* button[10];
extern GtkWidget* single_button[6];
extern GtkWidget* single_button_label[6];
extern GtkWidget* prediction_field[7];
extern GtkWidget* morebutton;
extern GtkWidget* backbutton;
extern GtkWidget* sentence_box;

extern GdkColor colorRed;
extern GdkColor colorGray;
extern GdkColor yellow;
extern GdkColor green;

// The ten group buttons with the configuration's labels.
void create_buttons(const std::array<std::string, 10>& label, const BuildProfile& build);
GtkWidget* labelled_picture_box(const char* label_text, const char* xpm_filename);
void create_single_button(const BuildProfile& build);
void create_labels(const BuildProfile& build);
