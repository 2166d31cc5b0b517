#include "gtk/gtk_board.h"

#include <gtk/gtk.h>

#include <unordered_map>

#include "engine/view/view.h"
#include "gtk/board_window.h"
#include "gtk/button_colours.h"
#include "gtk/switch_reach_watch.h"

namespace {

class GtkBoard final : public BoardView {
 public:
  void lock() override { gdk_threads_enter(); }
  void unlock() override { gdk_threads_leave(); }

  // A colour is set only when it changes: the scan repaints many widgets in
  // the colour they already have, and each change costs a redraw at least
  // (for a field, a new style and layout). Colours are only ever set here
  // once the board is up.
  void paint(WidgetRef w, Colour c) override {
    GtkWidget* target = widget_of(w);
    if (!target || w.kind == WidgetKind::single_button_label) return;
    auto [known, added] = painted_.try_emplace(target, c);
    if (!added && known->second == c) return;
    known->second = c;
    if (is_field(w)) {
      gtk_widget_modify_base(target, GTK_STATE_NORMAL, colour(c));
    } else {
      buttons_.set(target, *colour(c));
    }
  }

  void set_text(WidgetRef w, const std::string& text) override {
    GtkWidget* target = widget_of(w);
    if (!target) return;
    if (is_field(w)) {
      gtk_entry_set_text(GTK_ENTRY(target), text.c_str());
    } else if (w.kind == WidgetKind::single_button_label && text != gtk_label_get_text(GTK_LABEL(target))) {
      // A label, unlike an entry, lays the window out again even for the
      // text it already shows.
      gtk_label_set_text(GTK_LABEL(target), text.c_str());
    }
  }

  void set_resting(bool resting) override {
    if (!closed) pause_switch_grab(resting);
  }

  // Set under the lock by the close handler.
  bool closed = false;

 private:
  static bool is_field(WidgetRef w) {
    return w.kind == WidgetKind::prediction_field || w.kind == WidgetKind::sentence_box;
  }

  static GdkColor* colour(Colour c) {
    switch (c) {
      case Colour::red: return &colorRed;
      case Colour::gray: return &colorGray;
      case Colour::yellow: return &yellow;
      case Colour::green: return &green;
    }
    return &colorGray;
  }

  std::unordered_map<GtkWidget*, Colour> painted_;
  ButtonColours buttons_;

  GtkWidget* widget_of(WidgetRef w) const {
    if (closed) return nullptr;
    auto in = [&](int size) { return w.index >= 0 && w.index < size; };
    switch (w.kind) {
      case WidgetKind::group_button: return in(10) ? button[w.index] : nullptr;
      case WidgetKind::single_button: return in(6) ? single_button[w.index] : nullptr;
      case WidgetKind::single_button_label: return in(6) ? single_button_label[w.index] : nullptr;
      case WidgetKind::prediction_field: return in(5) ? prediction_field[w.index] : nullptr;
      case WidgetKind::more_button: return morebutton;
      case WidgetKind::back_button: return backbutton;
      case WidgetKind::sentence_box: return sentence_box;
    }
    return nullptr;
  }
};

GtkBoard gtk_board;

}  // namespace

BoardView& gtk_board_view() { return gtk_board; }

void close_gtk_board() { gtk_board.closed = true; }
