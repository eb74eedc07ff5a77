// Buttons, the coin and the dialog panels. Labels are the game's own text: every frame here is blank
// where a label goes, and the pressed state is the game's (it darkens the label, not the frame).
#include <cmath>

#include "Draw.h"
#include "Sprites.h"

namespace artgen {

namespace {

// Paints each picture back to front into the given cairo context: shadow, then body, then glyph or
// trim, so later steps cover earlier ones. Geometry comes from w and h with fixed margins that
// leave room for the lip and the shadow. The helpers at the top draw the shared bodies, and the
// painters add their marks around the same face centre. A plain fill or stroke uses up the current
// path, which is why shapes are rebuilt between steps.
constexpr double kPi = 3.14159265358979323846;

// A raised rounded body: a darker lip below, a gradient face and a sheen along the top.
void RaisedBody(cairo_t* cr, double x, double y, double w, double h, double r, double lip, Color top,
                Color bottom, Color lipColor) {
  // Callers pass y = 4, a height of h - 20 and a lip of 6, so the lip ends at h - 10 and the last
  // 10 rows are left to the shadow.
  SoftShadowRoundRect(cr, x + 2, y + lip + 5, w - 4, h - 2, r, 8, 0.42);
  RoundRect(cr, x, y + lip, w, h, r);
  SetColor(cr, lipColor);
  cairo_fill(cr);
  RoundRect(cr, x, y, w, h, r);
  FillVertical(cr, y, top, y + h, bottom);
  TopSheen(cr, x, y, w, h, r, 0.32);
}

void Chevron(cairo_t* cr, double x, double cy, double size, double alpha) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - size * 0.5, cy - size);
  cairo_line_to(cr, x + size * 0.5, cy);
  cairo_line_to(cr, x - size * 0.5, cy + size);
  Stroke(cr, pal::white, 6, alpha);
}

// The round 80 x 80 button of the top bar; its glyph goes on the face centred at (w / 2, h / 2 - 2).
void RoundButton(cairo_t* cr, int w, int h, Color face) {
  // For 80 x 80 this gives centre (40, 38) and radius 35: the face spans rows 3 to 73 and the lip,
  // 3 lower, ends at 76. The glyph painters repeat the cx and cy formulas, so a change here must
  // be made there too.
  const double cx = w / 2.0, cy = h / 2.0 - 2, r = w / 2.0 - 5;
  SoftShadowCircle(cr, cx, cy + 5, r - 1, 5, 0.4);
  Circle(cr, cx, cy + 3, r);
  SetColor(cr, face.Darker(0.3));
  cairo_fill(cr);
  Circle(cr, cx, cy, r);
  FillVertical(cr, cy - r, face.Lighter(0.18), cy + r, face);
  // A stroke 3 wide, centred 1.5 inside the edge, covers radius r - 3 to r, so the rim light stays
  // on the face; it fades to nothing at half height.
  Circle(cr, cx, cy, r - 1.5);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
}

void Panel(cairo_t* cr, int w, int h, double header) {
  const double m = 16, r = 38;
  // The panel ends at h - 18. Its shadow ends at h - 14 before spreading by 14, so it fades out
  // right at the bottom edge.
  const double x = m, y = 10, pw = w - 2 * m, ph = h - 2 * m + 4;
  SoftShadowRoundRect(cr, x, y + 10, pw, ph - 6, r, 14, 0.5);
  RoundRect(cr, x, y, pw, ph, r);
  FillVertical(cr, y, pal::panel, y + ph, Color::Hex(0xE9ECF8));

  // The clip cuts the square header corners and the discs to the panel's round outline. A clip can
  // only shrink, so the save and restore pair is what lifts it before the rim is drawn.
  cairo_save(cr);
  RoundRect(cr, x, y, pw, ph, r);
  cairo_clip(cr);
  cairo_rectangle(cr, x, y, pw, header);
  FillVertical(cr, y, pal::primaryLight, y + header, pal::primary);
  cairo_rectangle(cr, x, y + header, pw, 5);
  SetColor(cr, pal::accent);
  cairo_fill(cr);
  // Two soft discs in the header corner echo the round knots of the game without drawing attention.
  Circle(cr, x + pw - 40, y + 10, header * 0.62);
  SetColor(cr, pal::white, 0.07);
  cairo_fill(cr);
  Circle(cr, x + pw - 130, y + header - 4, header * 0.32);
  SetColor(cr, pal::white, 0.05);
  cairo_fill(cr);
  cairo_restore(cr);

  TopSheen(cr, x, y, pw, ph, r, 0.4);
  RoundRect(cr, x + 0.75, y + 0.75, pw - 1.5, ph - 1.5, r - 0.75);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, pal::primaryDark, 0.25);
  cairo_stroke(cr);
}

}  // namespace

void PaintBtnMode(cairo_t* cr, int w, int h) {
  RaisedBody(cr, 6, 4, w - 12, h - 20, 30, 6, Color::Hex(0x6577E6), Color::Hex(0x4455C8),
             pal::primaryDark.Darker(0.2));
  Chevron(cr, w - 44, 4 + (h - 20) / 2.0, 13, 0.7);
}

void PaintBtnPack(cairo_t* cr, int w, int h) {
  const double x = 6, y = 4, bw = w - 12, bh = h - 20, r = 30;
  RaisedBody(cr, x, y, bw, bh, r, 6, Color::Hex(0x3A4786), Color::Hex(0x2C376E), Color::Hex(0x1C2450));
  // Clipping to the face gives the 16 wide strip the body's rounded left corners.
  cairo_save(cr);
  RoundRect(cr, x, y, bw, bh, r);
  cairo_clip(cr);
  cairo_rectangle(cr, x, y, 16, bh);
  FillVertical(cr, y, pal::gold, y + bh, pal::accent);
  cairo_restore(cr);
  RoundRect(cr, x + 1, y + 1, bw - 2, bh - 2, r - 1);
  cairo_set_line_width(cr, 2);
  SetColor(cr, pal::primaryLight, 0.45);
  cairo_stroke(cr);
  Chevron(cr, w - 44, y + bh / 2.0, 13, 0.6);
}

void PaintBtnBack(cairo_t* cr, int w, int h) {
  RoundButton(cr, w, h, pal::primary);
  const double cx = w / 2.0, cy = h / 2.0 - 2;
  cairo_new_path(cr);
  cairo_move_to(cr, cx + 13, cy);
  cairo_line_to(cr, cx - 12, cy);
  cairo_move_to(cr, cx - 1, cy - 11);
  cairo_line_to(cr, cx - 12, cy);
  cairo_line_to(cr, cx - 1, cy + 11);
  Stroke(cr, pal::white, 6.5);
}

void PaintBtnOption(cairo_t* cr, int w, int h) {
  RoundButton(cr, w, h, pal::primary);
  const double cx = w / 2.0, cy = h / 2.0 - 2;
  const double outer = 19, inner = 14;
  const int teeth = 8;
  const double deg = kPi / 180;
  cairo_new_path(cr);
  for (int k = 0; k < teeth; ++k) {
    const double a = k * 2 * kPi / teeth;
    const double a0 = a - 16 * deg, a1 = a - 9 * deg, a2 = a + 9 * deg, a3 = a + 16 * deg;
    if (k == 0)
      cairo_move_to(cr, cx + inner * std::cos(a0), cy + inner * std::sin(a0));
    else
      cairo_arc(cr, cx, cy, inner, a - 2 * kPi / teeth + 16 * deg, a0);
    cairo_line_to(cr, cx + outer * std::cos(a1), cy + outer * std::sin(a1));
    cairo_arc(cr, cx, cy, outer, a1, a2);
    cairo_line_to(cr, cx + inner * std::cos(a3), cy + inner * std::sin(a3));
  }
  // The last valley, from 331 to 344 degrees, ends where tooth 0 began at -16. In the loop a tooth
  // draws the valley before it, and tooth 0 skips that step, so this one is left over.
  cairo_arc(cr, cx, cy, inner, 2 * kPi - 2 * kPi / teeth + 16 * deg, 2 * kPi - 16 * deg);
  cairo_close_path(cr);
  Circle(cr, cx, cy, 6.5);
  // Outline and hole run in the same direction, so the winding rule would fill the hole; even-odd
  // leaves it open.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, pal::white);
  // The path is kept so that a 2 wide stroke can round the corners; this grows the teeth by 1 and
  // narrows the hole to a radius of 5.5.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The fill rule stays set on the context, so it is put back for later drawing.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void PaintBtnHelp(cairo_t* cr, int w, int h) {
  RoundButton(cr, w, h, pal::primary);
  const double cx = w / 2.0, cy = h / 2.0 - 2;
  // A question mark: the hook over the stem, then the dot.
  cairo_new_path(cr);
  // Angles grow clockwise on screen because y points down: the hook starts at the left, passes
  // over the top and ends at 400 - 360 = 40 degrees, lower right, where the curve takes over.
  cairo_arc(cr, cx, cy - 8, 10, 195 * kPi / 180, 400 * kPi / 180);
  cairo_curve_to(cr, cx + 4, cy + 0.5, cx, cy + 1.5, cx, cy + 6.5);
  Stroke(cr, pal::white, 6.5);
  Circle(cr, cx, cy + 16, 4.2);
  SetColor(cr, pal::white);
  cairo_fill(cr);
}

void PaintBtnClear(cairo_t* cr, int w, int h) {
  RoundButton(cr, w, h, pal::primary);
  const double cx = w / 2.0, cy = h / 2.0 - 2;
  cairo_save(cr);
  cairo_translate(cr, cx + 1, cy - 2);
  cairo_rotate(cr, -38 * kPi / 180);
  RoundRect(cr, -18, -10, 36, 20, 5);
  SetColor(cr, pal::white);
  cairo_fill(cr);
  // The inner save holds the clip for the coral end, the outer one the shift and tilt. Both are
  // undone before the base line, which is placed in picture coordinates.
  cairo_save(cr);
  RoundRect(cr, -18, -10, 36, 20, 5);
  cairo_clip(cr);
  cairo_rectangle(cr, -18, -10, 14, 20);
  SetColor(cr, pal::coral);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 19, cy + 17);
  cairo_line_to(cr, cx + 19, cy + 17);
  Stroke(cr, pal::white, 3.5, 0.6);
}

void PaintBtnClose(cairo_t* cr, int w, int h) {
  RoundButton(cr, w, h, pal::coral);
  const double cx = w / 2.0, cy = h / 2.0 - 2, d = 11;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - d, cy - d);
  cairo_line_to(cr, cx + d, cy + d);
  cairo_move_to(cr, cx + d, cy - d);
  cairo_line_to(cr, cx - d, cy + d);
  Stroke(cr, pal::white, 6.5);
}

void PaintIconCoin(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0, cy = h / 2.0 - 1, r = w / 2.0 - 3;
  SoftShadowCircle(cr, cx, cy + 2.5, r - 1, 2.5, 0.35);
  Circle(cr, cx, cy + 1.5, r);
  SetColor(cr, pal::accentDark.Darker(0.12));
  cairo_fill(cr);
  Circle(cr, cx, cy, r);
  FillVertical(cr, cy - r, pal::gold.Lighter(0.2), cy + r, pal::accent);
  Circle(cr, cx, cy, r * 0.74);
  cairo_set_line_width(cr, 2.2);
  SetColor(cr, pal::accentDark, 0.55);
  cairo_stroke(cr);
  // Five-point star in the middle of the coin.
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, starting straight up: even ones at 0.48 r, odd ones at 0.2 r,
    // so r = 20 gives tips at 9.6 and notches at 4.
    const double a = -kPi / 2 + i * kPi / 5;
    const double rr = (i % 2 == 0) ? r * 0.48 : r * 0.2;
    if (i == 0)
      cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    else
      cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, pal::accentDark);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  Ellipse(cr, cx - r * 0.42, cy - r * 0.5, r * 0.22, r * 0.13);
  SetColor(cr, pal::white, 0.7);
  cairo_fill(cr);
}

void PaintBtnSmall(cairo_t* cr, int w, int h) {
  RaisedBody(cr, 6, 4, w - 12, h - 20, (h - 20) / 2.0, 6, Color::Hex(0xFFC55F), Color::Hex(0xF6A12C),
             pal::accentDark.Darker(0.1));
}

void PaintBtnSmallAlt(cairo_t* cr, int w, int h) {
  RaisedBody(cr, 6, 4, w - 12, h - 20, (h - 20) / 2.0, 6, Color::Hex(0x6577E6), Color::Hex(0x4455C8),
             pal::primaryDark.Darker(0.2));
}

// Header height is the one difference between the two panels: 100 puts the header on rows 10 to
// 110 and the accent stripe on 110 to 115.
void PaintPanel(cairo_t* cr, int w, int h) { Panel(cr, w, h, 100); }

void PaintPanelWide(cairo_t* cr, int w, int h) { Panel(cr, w, h, 120); }

}  // namespace artgen
