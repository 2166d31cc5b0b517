/*
 * Draws the report onto a cairo surface from top to bottom: white paint, the heading, the plots,
 * then the footer. The plots' height depends on how many figures are plotted, so the page height
 * and the top of the footer are both worked out from the same call. Text is placed by baseline,
 * and the font face set last stays in force, so the drawing order matters.
 */
#include "tools/progress/report_page.h"

#include <sstream>
#include <string>
#include <vector>

#include "engine/progress/export.h"
#include "engine/progress/plots.h"
#include "tools/progress/plot_drawing.h"

namespace {

constexpr double heading_height = 88, footer_height = 240, indent = 16, line_height = 16, body_size = 11;

void bold(cairo_t* cr, bool on) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                         on ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
}

// `text` broken between words into lines that fit `width` at `size`.
std::vector<std::string> wrapped(cairo_t* cr, const std::string& text, double width, double size) {
  // The width of a text depends on the size set here and on the face in force, so the caller
  // chooses the face before calling.
  cairo_set_font_size(cr, size);
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string line;
  for (std::string word; words >> word;) {
    std::string longer = line.empty() ? word : line + " " + word;
    cairo_text_extents_t extents;
    cairo_text_extents(cr, longer.c_str(), &extents);
    // A single word wider than `width` still gets a line of its own, because an empty line is
    // never pushed.
    if (extents.x_advance > width && !line.empty()) {
      lines.push_back(line);
      longer = word;
    }
    line = longer;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void heading(cairo_t* cr, const ProgressReport& r) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  bold(cr, true);
  text_at(cr, indent, 32, page_title(r), 20);
  bold(cr, false);
  text_at(cr, indent, 54, period_text(r), 12);
  cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
  text_at(cr, indent, 74,
          "Each blue dot is one day on which the board was used; the red line shows the trend over the period.", 10);
}

// The newest day's figures, a line each, and the advice, wrapped.
void footer(cairo_t* cr, const ProgressReport& r, double top) {
  double y = top + 24;
  auto line = [&](const std::string& text, bool strong) {
    bold(cr, strong);
    text_at(cr, indent, y, text, body_size);
    y += line_height;
  };
  cairo_set_source_rgb(cr, 0, 0, 0);
  // back() must not be called on an empty vector, so a report without days takes the other branch.
  if (r.days.empty()) {
    line("No journal in these days: there are no figures of a day.", true);
  } else {
    line("The newest day with a journal, " + spoken_date(r.days.back().date) + ":", true);
    std::istringstream summary(day_summary(r.days.back()));
    std::string text;
    std::getline(summary, text);  // its date, said above
    while (std::getline(summary, text)) line(text, false);
  }
  y += line_height / 2;
  line("Advice on the time (the dwell, \"time\" in the person's aac.conf; the report never changes it):", true);
  // The arguments of wrapped() measure the text before line() sets any face, so the regular face
  // must already be chosen here; otherwise the breaks would be those of bold text.
  bold(cr, false);
  for (const std::string& text : wrapped(cr, r.advice.reason, page_width() - 2 * indent, body_size)) line(text, false);
}

}  // namespace

int page_width() { return plots_width(); }

int page_height() { return static_cast<int>(heading_height + footer_height) + plots_height(plotted_figures().size()); }

void draw_page(cairo_t* cr, const ProgressReport& r) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  heading(cr, r);
  // The shift applies to the plots alone; without the restore the footer would be moved down a
  // second time.
  cairo_save(cr);
  cairo_translate(cr, 0, heading_height);
  draw_plots(cr, plots_of(r));
  cairo_restore(cr);
  footer(cr, r, heading_height + plots_height(plotted_figures().size()));
}
