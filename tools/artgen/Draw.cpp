// Drawing helpers of artgen: shapes, shadows, gradients, the stroke font and the seeded random source.
#include "Draw.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace artgen {

namespace {
// Turns simple shape calls into cairo paths and paints them. RoundRect, Circle and Ellipse add a
// closed subpath and leave it to the caller, so several can be combined before one fill or stroke;
// the fill, shadow, sheen and stroke helpers paint and leave the path empty. Text goes from
// DrawGlyphs to GlyphPath, which reads a small path program for each character, and ends in a
// single Stroke. Line width, caps, joins and colour stay set on the context after Stroke returns.
constexpr double kPi = 3.14159265358979323846;
}

// --- Colour and paths ---

void SetColor(cairo_t* cr, Color c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // The radius is capped at half the shorter side: 100 x 40 with r = 30 uses 20 and becomes a
  // pill. cairo_arc first draws a line to its own start, which supplies the straight sides.
  r = std::fmin(r, std::fmin(w, h) / 2);
  // Without a new subpath the first arc would be joined to the current point of a path already
  // begun.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

// A unit circle is built under a scaled matrix. Cairo stores path points already transformed, so
// restoring before painting keeps the ellipse and leaves line widths undistorted. rx and ry must
// not be 0: that makes the matrix invalid and puts the context into an error state.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// Only y varies along the gradient; outside y0 to y1 the end colours continue. cairo_set_source
// takes its own reference, so the pattern can be released here.
void FillVertical(cairo_t* cr, double y0, Color top, double y1, Color bottom, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void FillRadial(cairo_t* cr, double cx, double cy, double r, Color inner, double innerAlpha, Color outer,
                double outerAlpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, innerAlpha);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outerAlpha);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void SoftShadowRoundRect(cairo_t* cr, double x, double y, double w, double h, double r, double spread,
                         double alpha, Color c) {
  // One layer per started pixel of spread; a spread of 0 or less draws no shadow. Layers compound
  // as 1 - (1 - layer)^steps: alpha 0.35 with spread 4 gives about 0.102 for each of 4 layers,
  // which together make 0.35 again.
  const int steps = static_cast<int>(std::ceil(spread));
  if (steps <= 0) return;
  // Each layer adds a little darkness; the innermost region receives every layer.
  const double layer = 1.0 - std::pow(1.0 - alpha, 1.0 / steps);
  for (int i = steps; i >= 1; --i) {
    const double g = spread * i / steps;
    RoundRect(cr, x - g, y - g, w + 2 * g, h + 2 * g, r + g);
    SetColor(cr, c, layer);
    cairo_fill(cr);
  }
}

void SoftShadowCircle(cairo_t* cr, double cx, double cy, double r, double spread, double alpha, Color c) {
  const int steps = static_cast<int>(std::ceil(spread));
  if (steps <= 0) return;
  const double layer = 1.0 - std::pow(1.0 - alpha, 1.0 / steps);
  for (int i = steps; i >= 1; --i) {
    // Growth stops at spread / steps, not at 0: a spread of 2.5 gives 2.5, 1.67 and 0.83.
    Circle(cr, cx, cy, r + spread * i / steps);
    SetColor(cr, c, layer);
    cairo_fill(cr);
  }
}

void TopSheen(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
  // A stroke 3 wide, centred 1.5 inside, keeps its outer edge on the shape's edge. On a shape 100
  // high the light is gone at y + 45.
  RoundRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, r - 1.5);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
}

// One stroke call paints overlapping parts once, so a translucent line does not darken where it
// crosses itself. The width is scaled by the matrix in force at this point.
void Stroke(cairo_t* cr, Color c, double width, double alpha) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, width);
  SetColor(cr, c, alpha);
  cairo_stroke(cr);
}

// --- Stroke font ---

namespace {

// Path programs on the 4 x 6 glyph box: M/L/C as in SVG (absolute), E cx cy rx ry is a whole ellipse.
const char* GlyphProgram(char ch) {
  switch (ch) {
    case '0': return "E 2 3 1.7 3";
    case '1': return "M 0.9 1.3 L 2.3 0 L 2.3 6 M 0.9 6 L 3.7 6";
    // Control points may lie outside the box so that the curve itself reaches the edge: here y =
    // -0.5 brings the top of the arc to about 0.03.
    case '2': return "M 0.1 1.5 C 0.4 -0.5 3.9 -0.5 3.9 1.7 C 3.9 3.2 1.9 4.1 0 6 L 4 6";
    case '3': return "M 0.2 0.9 C 1.4 -0.6 4.1 0 3.7 1.8 C 3.5 2.7 2.6 3 1.6 3 "
                     "C 3.1 3 4.1 3.6 4 4.6 C 3.9 6.5 0.9 6.5 0 5.2";
    case '4': return "M 3 6 L 3 0 L 0 4.2 L 4 4.2";
    case '5': return "M 3.8 0 L 0.6 0 L 0.3 2.7 C 1.8 1.9 4 2.3 4 4.1 C 4 6.3 1.2 6.6 0 5.3";
    case '6': return "M 3.6 0.6 C 2.4 -0.4 0 -0.2 0 3.6 E 2 4.25 2 1.75";
    case '7': return "M 0 0 L 4 0 L 1.4 6";
    case '8': return "E 2 1.5 1.7 1.5 E 2 4.4 2 1.6";
    case '9': return "E 2 1.75 2 1.75 M 4 1.9 L 4 2.6 C 4 6.2 1.5 6.5 0.4 5.4";
    case 'A': return "M 0 6 L 2 0 L 4 6 M 0.7 4 L 3.3 4";
    case 'B': return "M 0 3 L 2.6 3 C 4.4 3 4.4 6 2.6 6 L 0 6 L 0 0 L 2.3 0 C 3.9 0 3.9 3 2.3 3";
    case 'C': return "M 4 1 C 3 -0.5 0 -0.3 0 3 C 0 6.3 3 6.5 4 5";
    case 'D': return "M 0 0 L 0 6 L 1.6 6 C 4.4 6 4.4 0 1.6 0 L 0 0";
    case 'E': return "M 4 0 L 0 0 L 0 6 L 4 6 M 0 3 L 3 3";
    case 'F': return "M 4 0 L 0 0 L 0 6 M 0 3 L 3 3";
    case 'G': return "M 4 1 C 3 -0.5 0 -0.3 0 3 C 0 6.3 3.5 6.5 4 4.8 L 4 3.4 L 2.4 3.4";
    case 'H': return "M 0 0 L 0 6 M 4 0 L 4 6 M 0 3 L 4 3";
    case 'I': return "M 2 0 L 2 6 M 0.8 0 L 3.2 0 M 0.8 6 L 3.2 6";
    case 'J': return "M 1.5 0 L 3.5 0 L 3.5 4.3 C 3.5 6.5 0.3 6.6 0 4.6";
    case 'K': return "M 0 0 L 0 6 M 4 0 L 0 3.6 M 1.4 2.4 L 4 6";
    case 'L': return "M 0 0 L 0 6 L 4 6";
    case 'M': return "M 0 6 L 0 0 L 2 3.8 L 4 0 L 4 6";
    case 'N': return "M 0 6 L 0 0 L 4 6 L 4 0";
    case 'O': return "E 2 3 2 3";
    case 'P': return "M 0 6 L 0 0 L 2.4 0 C 4.3 0 4.3 3.3 2.4 3.3 L 0 3.3";
    case 'Q': return "E 2 3 2 3 M 2.5 4.5 L 4.2 6.3";
    case 'R': return "M 0 6 L 0 0 L 2.4 0 C 4.3 0 4.3 3.3 2.4 3.3 L 0 3.3 M 2 3.3 L 4 6";
    case 'S': return "M 3.8 0.9 C 3 -0.4 0.1 -0.3 0.1 1.5 C 0.1 3.3 3.9 2.6 3.9 4.5 "
                     "C 3.9 6.4 0.8 6.5 0 5.1";
    case 'T': return "M 0 0 L 4 0 M 2 0 L 2 6";
    case 'U': return "M 0 0 L 0 4 C 0 6.6 4 6.6 4 4 L 4 0";
    case 'V': return "M 0 0 L 2 6 L 4 0";
    case 'W': return "M 0 0 L 1 6 L 2 2.4 L 3 6 L 4 0";
    case 'X': return "M 0 0 L 4 6 M 4 0 L 0 6";
    case 'Y': return "M 0 0 L 2 3 L 4 0 M 2 3 L 2 6";
    case 'Z': return "M 0 0 L 4 0 L 0 6 L 4 6";
    default: return "";
  }
}

// Builds the path of one glyph with its box's top-left at (x, y) and a scale of s per glyph unit.
void GlyphPath(cairo_t* cr, char ch, double x, double y, double s) {
  const char* p = GlyphProgram(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
  // strtod skips leading spaces, and p then moves past the number. It follows the C locale's
  // decimal sign, so these programs need a locale that uses a point.
  auto num = [&p]() {
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    p = end;
    return v;
  };
  while (*p) {
    const char op = *p++;
    switch (op) {
      case 'M': {
        // Declarators are evaluated left to right, so x is read before y; num() calls placed
        // straight in an argument list would have no fixed order.
        const double a = num(), b = num();
        cairo_move_to(cr, x + a * s, y + b * s);
        break;
      }
      case 'L': {
        const double a = num(), b = num();
        cairo_line_to(cr, x + a * s, y + b * s);
        break;
      }
      case 'C': {
        double v[6];
        for (double& e : v) e = num();
        cairo_curve_to(cr, x + v[0] * s, y + v[1] * s, x + v[2] * s, y + v[3] * s, x + v[4] * s,
                       y + v[5] * s);
        break;
      }
      case 'E': {
        const double cx = num(), cy = num(), rx = num(), ry = num();
        Ellipse(cr, x + cx * s, y + cy * s, rx * s, ry * s);
        break;
      }
      default: break;  // spaces between commands
    }
  }
}

}  // namespace

// A glyph box of 4 units plus a gap of 2.2, scaled so that 6 units equal capHeight: 24 gives 24.8.
double GlyphAdvance(double capHeight) { return capHeight * (4.0 + 2.2) / 6.0; }

void DrawGlyphs(cairo_t* cr, std::string_view text, double cx, double cy, double capHeight, Color c,
                double weight, double alpha) {
  const double s = capHeight / 6.0;
  const double advance = GlyphAdvance(capHeight);
  // The gap after the last glyph is taken off so that the visible text is centred: four glyphs at
  // cap height 24 take 99.2 - 8.8 = 90.4.
  const double total = advance * static_cast<double>(text.size()) - 2.2 * s;
  double x = cx - total / 2;
  const double y = cy - capHeight / 2;
  cairo_new_path(cr);
  for (char ch : text) {
    GlyphPath(cr, ch, x, y, s);
    x += advance;
  }
  Stroke(cr, c, capHeight * weight, alpha);
}

// --- Small pictograms ---

void BoardCell(cairo_t* cr, double x, double y, double s, Color face, double alpha) {
  const double r = s * 0.16;
  RoundRect(cr, x, y, s, s, r);
  SetColor(cr, face.Darker(0.16), alpha);
  cairo_fill(cr);
  // The face is 6 percent shorter than the base, which leaves the darker strip at the bottom:
  // about 3.4 high for a side of 56.
  RoundRect(cr, x, y, s, s - s * 0.06, r);
  FillVertical(cr, y, face.Lighter(0.25), y + s, face, alpha);
}

// Round caps reach width / 2 past both ends: a run from x = 10 to 50 with width 16 covers 2 to 58.
void Capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Color c, double alpha) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  Stroke(cr, c, width, alpha);
}

void CheckMark(cairo_t* cr, double x, double y, double s, Color c, double width) {
  cairo_new_path(cr);
  cairo_move_to(cr, x + 0.12 * s, y + 0.55 * s);
  cairo_line_to(cr, x + 0.4 * s, y + 0.82 * s);
  cairo_line_to(cr, x + 0.9 * s, y + 0.2 * s);
  Stroke(cr, c, width);
}

void PointingHand(cairo_t* cr, double tipX, double tipY, double scale) {
  cairo_save(cr);
  cairo_translate(cr, tipX, tipY);
  cairo_scale(cr, scale, scale);
  // Drawn in a frame whose origin is the fingertip.
  Circle(cr, 0, 6, 20);
  cairo_set_line_width(cr, 4);
  SetColor(cr, pal::white, 0.6);
  cairo_stroke(cr);

  // The outline is the same shapes grown and filled dark, then the shapes themselves in white on top.
  auto shapes = [cr](double grow) {
    cairo_new_path(cr);
    RoundRect(cr, -16 - grow, 54 - grow, 74 + 2 * grow, 64 + 2 * grow, 24 + grow);
    cairo_fill(cr);
    // A row holds x0, y0, x1, y1 and width. The first is the pointing finger: it starts at y = 12
    // with a round cap of radius 12, so its tip lies on the origin; grow = 4 moves the outline's
    // tip to -4.
    const double strokes[][5] = {
        {0, 12, 0, 72, 24}, {24, 52, 24, 78, 20}, {42, 52, 42, 78, 20}, {-10, 90, -28, 72, 20}};
    for (const auto& st : strokes) {
      cairo_move_to(cr, st[0], st[1]);
      cairo_line_to(cr, st[2], st[3]);
      cairo_set_line_width(cr, st[4] + 2 * grow);
      cairo_stroke(cr);
    }
  };
  // The lambda takes cap, join and colour from the context, so they must be set before it is
  // called. The dark pass goes first, or it would cover the white one.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, pal::textDark);
  shapes(4);
  SetColor(cr, pal::white);
  shapes(0);
  RoundRect(cr, -10, 118, 62, 20, 6);
  SetColor(cr, pal::textDark);
  cairo_fill(cr);
  RoundRect(cr, -6, 120, 54, 14, 4);
  SetColor(cr, pal::primary);
  cairo_fill(cr);
  cairo_restore(cr);
}

// --- Deterministic randomness ---

std::uint32_t Rng::Next() {
  // xorshift32: tiny, fast and the same everywhere.
  state_ ^= state_ << 13;
  // The three shifts must keep this order for a seed to keep its sequence: state 1 becomes 8193,
  // stays 8193 here and ends as 270369. A state of 0 would stay 0 for ever, which is why the
  // constructor replaces a seed of 0.
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

}  // namespace artgen
