/*
 * Draws the report page on a cairo surface, an image in memory for PNG or a file-backed one for
 * SVG, and reports whether drawing and writing both succeeded. The owning pointers release surface
 * and context on every return.
 */
#include "tools/progress/plot_files.h"

#include <cairo-svg.h>

#include <memory>

#include "tools/progress/report_page.h"

namespace {

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using Context = std::unique_ptr<cairo_t, ContextFree>;

bool draw_on(cairo_surface_t* surface, const ProgressReport& r) {
  Context cr(cairo_create(surface));
  draw_page(cr.get(), r);
  // Cairo keeps the first error in the context and ignores later drawing, so one check at the end
  // covers the page.
  return cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool write_png(const std::string& path, const ProgressReport& r) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, page_width(), page_height()));
  if (!draw_on(surface.get(), r)) return false;
  return cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool write_svg(const std::string& path, const ProgressReport& r) {
  Surface surface(cairo_svg_surface_create(path.c_str(), page_width(), page_height()));
  if (!draw_on(surface.get(), r)) return false;
  // Finishing writes out the rest of the SVG, so the status counts only after it.
  cairo_surface_finish(surface.get());
  return cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS;
}
