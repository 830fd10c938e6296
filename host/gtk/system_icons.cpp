/*
 * Draws a few of the toolkit's system icons with cairo, so they look the same under any icon
 * theme. Painter maps an icon's creator and type to a drawing function that paints on a 16 by 16
 * grid. NewSystemIconPixbuf scales a square surface so that grid fills the requested size, runs
 * that painter and copies the result into a new pixbuf. An icon of another creator, or of a type
 * with no painter, gives nullptr.
 */
#include "host/gtk/system_icons.h"

#include <cairo.h>
#include <gdk/gdk.h>

#include <cmath>
#include <functional>

namespace vantorel::host::gtk {
namespace {

// Every shape is drawn on a 16 by 16 grid and scaled.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Starting a new sub-path keeps the first arc from being joined by a line to wherever the path
  // stood before. Cairo's own joining lines between the four clockwise quarter arcs make the
  // straight edges; for the padlock body (2.5, 7.5, 11, 7.5, 1.5) the corner centres are (12.5,
  // 9), (12.5, 13.5), (4, 13.5) and (4, 9).
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Padlock(cairo_t* cr, bool locked) {
  // The shackle: closed it goes into the body on both sides; open it is lifted and swung right.
  cairo_set_line_width(cr, 1.8);
  cairo_set_source_rgb(cr, 0.35, 0.35, 0.38);
  // Locked, the legs stand at x 4.5 and 11.5 and end at y 8, inside the body whose top is at 7.5;
  // open, the half circle's centre moves to (12, 3.5).
  const double left = locked ? 4.5 : 8.5;
  const double lift = locked ? 0.0 : 2.0;
  cairo_move_to(cr, left, 8.0 - lift);
  cairo_line_to(cr, left, 5.5 - lift);
  cairo_arc(cr, left + 3.5, 5.5 - lift, 3.5, M_PI, 2 * M_PI);
  cairo_line_to(cr, left + 7.0, locked ? 8.0 : 6.0 - lift);
  cairo_stroke(cr);
  // The body.
  RoundedRect(cr, 2.5, 7.5, 11.0, 7.5, 1.5);
  if (locked) {
    cairo_set_source_rgb(cr, 0.80, 0.62, 0.18);
  } else {
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.70);
  }
  // The fill keeps the path, so the same outline is then stroked in the dark colour.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.0);
  cairo_set_source_rgb(cr, 0.30, 0.25, 0.10);
  cairo_stroke(cr);
  // The keyhole.
  cairo_arc(cr, 8.0, 10.5, 1.1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_rectangle(cr, 7.5, 10.5, 1.0, 2.5);
  cairo_fill(cr);
}

void StopSign(cairo_t* cr) {
  // With no current point, the first cairo_line_to acts as a move, so clearing the path here makes
  // the first vertex the start.
  cairo_new_path(cr);
  for (int i = 0; i < 8; ++i) {
    // Vertices start at an eighth of a half turn, so the octagon's top, bottom and side edges lie
    // flat. A radius of 7.5 around (8, 8) keeps every point inside the grid; the first vertex is
    // at about (14.9, 10.9).
    const double angle = M_PI / 8 + i * M_PI / 4;
    cairo_line_to(cr, 8 + 7.5 * std::cos(angle), 8 + 7.5 * std::sin(angle));
  }
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.80, 0.10, 0.10);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 4, 7, 8, 2);
  cairo_fill(cr);
}

void NoteBubble(cairo_t* cr) {
  cairo_arc(cr, 8, 8, 7.5, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 0.15, 0.40, 0.80);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 7, 7, 2, 5.5);
  cairo_fill(cr);
  cairo_arc(cr, 8, 4.5, 1.2, 0, 2 * M_PI);
  cairo_fill(cr);
}

void CautionTriangle(cairo_t* cr) {
  cairo_move_to(cr, 8, 0.5);
  cairo_line_to(cr, 15.5, 15);
  cairo_line_to(cr, 0.5, 15);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.95, 0.75, 0.10);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_rectangle(cr, 7.2, 5, 1.6, 5.5);
  cairo_fill(cr);
  cairo_arc(cr, 8, 12.7, 1, 0, 2 * M_PI);
  cairo_fill(cr);
}

void Folder(cairo_t* cr) {
  cairo_set_source_rgb(cr, 0.45, 0.65, 0.90);
  // The tab is filled first, and the body overlaps its lower part, so the two read as one shape.
  RoundedRect(cr, 0.5, 2.5, 7, 4, 1);
  cairo_fill(cr);
  RoundedRect(cr, 0.5, 4.5, 15, 10, 1);
  cairo_fill(cr);
}

std::function<void(cairo_t*)> Painter(pf::IconRef icon) {
  // Icons of any other creator are not drawn here and get no painter.
  if (icon.creator != pf::kSystemIconsCreator) return nullptr;
  switch (icon.type) {
    case pf::kLockedIcon:
      return [](cairo_t* cr) { Padlock(cr, true); };
    case pf::kUnlockedIcon:
      return [](cairo_t* cr) { Padlock(cr, false); };
    // The padlocks share one painter with a flag; the other types map straight to their drawing
    // functions.
    case pf::FourCC("stop"):
      return StopSign;
    case pf::FourCC("note"):
      return NoteBubble;
    case pf::FourCC("caut"):
      return CautionTriangle;
    case pf::FourCC("fldr"):
      return Folder;
    default:
      return nullptr;
  }
}

}  // namespace

GdkPixbuf* NewSystemIconPixbuf(pf::IconRef icon, int size) {
  const auto paint = Painter(icon);
  // A non-positive size returns before any surface is made.
  if (!paint || size <= 0) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  // For size 32 the factor is 2, so the stop sign's radius of 7.5 becomes 15 pixels.
  cairo_scale(cr, size / 16.0, size / 16.0);
  paint(cr);
  cairo_destroy(cr);
  // The pixels are copied into a new pixbuf, so the surface can be destroyed right away; the
  // caller owns the returned reference.
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_surface(surface, 0, 0, size, size);
  cairo_surface_destroy(surface);
  return pixbuf;
}

}  // namespace vantorel::host::gtk
