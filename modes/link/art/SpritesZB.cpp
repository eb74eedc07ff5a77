// The colour-knot board's own sprites, drawn white so that the board tints them with a pair's colour: the soft
// circle under the finger during a stroke and the square of a hint. The knots and loose-end markers use the
// shared knot.
#include <cairo.h>

#include "tools/artgen/Draw.h"
#include "tools/artgen/Sprites.h"

namespace {

using namespace artgen;

void PaintCircleBlur(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0;
  Circle(cr, cx, cy, r);
  FillRadial(cr, cx, cy, r, pal::white, 0.95, pal::white, 0.0);
}

void PaintHintSquare(cairo_t* cr, int w, int h) {
  const double m = 6, r = w * 0.12;
  RoundRect(cr, m, m, w - 2 * m, h - 2 * m, r);
  SetColor(cr, pal::white, 0.9);
  cairo_fill(cr);
  RoundRect(cr, m + 3, m + 3, w - 2 * m - 6, h - 2 * m - 6, r - 2);
  cairo_set_line_width(cr, 6);
  SetColor(cr, pal::white, 1.0);
  cairo_stroke(cr);
}

const ModeSprites kSprites({
    {"zb_circle_blur", 200, 200, false, PaintCircleBlur},
    {"zb_hint_sq", 200, 200, false, PaintHintSquare},
});

}  // namespace
