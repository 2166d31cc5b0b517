// The board window's widgets and colours, and the builders that make them.
#pragma once

#include <gtk/gtk.h>

extern GtkWidget* window;
extern GtkWidget* table;
extern GtkWidget* button[10];
extern GtkWidget* single_button[6];
extern GtkWidget* single_button_label[6];
extern GtkWidget* entry_label[7];
extern GtkWidget* morebutton;
extern GtkWidget* backbutton;
extern GtkWidget* sentence_box;

extern GdkColor colorRed;
extern GdkColor colorGray;
extern GdkColor yellow;
extern GdkColor green;

void create_buttons();
GtkWidget* xpm_label_box(const char* label_text, const char* xpm_filename);
void create_single_button();
void create_labels();
