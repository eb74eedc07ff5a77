// Board shapes of the modes: cells, tiles, knots, the board background and the word label.
// All are white or near-white, with only grey shading, so the game's sprite tint gives them their colour.
#include "Draw.h"
#include "Sprites.h"

namespace artgen {

namespace {

// Shading greys: tinted by the game, they become darker shades of the tint.
constexpr Color kRim = Color::Hex(0xCFCFCF);
constexpr Color kShade = Color::Hex(0xBBBBBB);
constexpr Color kLow = Color::Hex(0xF2F2F2);

}  // namespace

void PaintCell(cairo_t* cr, int w, int h) {
  const double m = 3, r = w * 0.13;
  RoundRect(cr, m, m, w - 2 * m, h - 2 * m, r);
  FillVertical(cr, m, pal::white, h - m, kLow);
  RoundRect(cr, m + 2.5, m + 2.5, w - 2 * m - 5, h - 2 * m - 5, r - 2.5);
  cairo_set_line_width(cr, 5);
  SetColor(cr, kRim);
  cairo_stroke(cr);
}

void PaintCellRound(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 3;
  Circle(cr, cx, cy, r);
  FillVertical(cr, cy - r, pal::white, cy + r, kLow);
  Circle(cr, cx, cy, r - 2.5);
  cairo_set_line_width(cr, 5);
  SetColor(cr, kRim);
  cairo_stroke(cr);
}

void PaintTile(cairo_t* cr, int w, int h) {
  const double m = 4, r = w * 0.15, depth = h * 0.07;
  RoundRect(cr, m, m, w - 2 * m, h - 2 * m, r);
  FillVertical(cr, m, kRim, h - m, kShade);
  RoundRect(cr, m, m, w - 2 * m, h - 2 * m - depth, r);
  FillVertical(cr, m, pal::white, h - m - depth, kLow);
  TopSheen(cr, m, m, w - 2 * m, h - 2 * m - depth, r, 0.9);
  RoundRect(cr, m + 1, m + 1, w - 2 * m - 2, h - 2 * m - 2, r - 1);
  cairo_set_line_width(cr, 2);
  SetColor(cr, kShade, 0.6);
  cairo_stroke(cr);
}

void PaintKnot(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 10;
  // A faint contact shadow keeps the knot readable on a cell of the same tint.
  SoftShadowCircle(cr, cx, cy + 4, r - 2, 8, 0.28);
  Circle(cr, cx, cy, r);
  FillRadial(cr, cx - r * 0.32, cy - r * 0.36, r * 1.45, pal::white, 1.0, Color::Hex(0xB6B6B6), 1.0);
  Circle(cr, cx, cy, r - 2);
  cairo_set_line_width(cr, 4);
  SetColor(cr, Color::Hex(0xA6A6A6), 0.8);
  cairo_stroke(cr);
  Ellipse(cr, cx - r * 0.33, cy - r * 0.42, r * 0.3, r * 0.17);
  SetColor(cr, pal::white, 0.85);
  cairo_fill(cr);
}

void PaintBigBg(cairo_t* cr, int w, int h) {
  // The boards scale this to only a little more than their grid: a thin margin and small corners keep the corner
  // cells inside the card.
  const double m = 2, r = 10;
  SoftShadowRoundRect(cr, m + 2, m + 4, w - 2 * m - 4, h - 2 * m - 4, r, m, 0.25);
  RoundRect(cr, m, m, w - 2 * m, h - 2 * m, r);
  FillVertical(cr, m, pal::white, h - m, kLow);
  RoundRect(cr, m + 2, m + 2, w - 2 * m - 4, h - 2 * m - 4, r - 2);
  cairo_set_line_width(cr, 4);
  SetColor(cr, Color::Hex(0xE3E3E3));
  cairo_stroke(cr);
}

void PaintLabel(cairo_t* cr, int w, int h) {
  const double m = 3, r = (h - 2 * m) / 2.0;
  RoundRect(cr, m, m, w - 2 * m, h - 2 * m, r);
  FillVertical(cr, m, pal::white, h - m, kLow);
  RoundRect(cr, m + 1.5, m + 1.5, w - 2 * m - 3, h - 2 * m - 3, r - 1.5);
  cairo_set_line_width(cr, 3);
  SetColor(cr, kRim);
  cairo_stroke(cr);
}

}  // namespace artgen
