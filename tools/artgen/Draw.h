// Drawing helpers shared by every sprite of artgen: shapes, soft shadows, gradients and a small
// stroke font for the digits and letters that appear inside pictures (never for labels).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string_view>

#include "Palette.h"

namespace artgen {

// --- Colour and paths ---
void SetColor(cairo_t* cr, Color c, double alpha = 1.0);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double cx, double cy, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// Fills the current path with a vertical gradient from `top` (at y0) to `bottom` (at y1) and clears it.
void FillVertical(cairo_t* cr, double y0, Color top, double y1, Color bottom, double alpha = 1.0);
// Fills the current path with a radial gradient and clears it.
void FillRadial(cairo_t* cr, double cx, double cy, double r, Color inner, double innerAlpha, Color outer,
                double outerAlpha);

// Cairo has no blur, so a shadow is built from stacked, growing, faint copies of the shape; the sum fades
// smoothly outwards from the shape's edge.
void SoftShadowRoundRect(cairo_t* cr, double x, double y, double w, double h, double r, double spread,
                         double alpha, Color c = pal::black);
void SoftShadowCircle(cairo_t* cr, double cx, double cy, double r, double spread, double alpha,
                      Color c = pal::black);

// A glossy rim along the top of a rounded shape: a thin stroke that fades out towards the middle.
void TopSheen(cairo_t* cr, double x, double y, double w, double h, double r, double alpha);

// Round caps and joins everywhere: the art is soft, never pointed.
void Stroke(cairo_t* cr, Color c, double width, double alpha = 1.0);

// --- Stroke font ---
// Glyphs live on a 4 x 6 box (cap height 6). Supported: 0-9, A-Z (lower case maps to upper case).
double GlyphAdvance(double capHeight);
// Draws `text` centred on (cx, cy) with the given cap height; stroke width is a share of the height.
void DrawGlyphs(cairo_t* cr, std::string_view text, double cx, double cy, double capHeight, Color c,
                double weight = 0.15, double alpha = 1.0);

// --- Small pictograms reused by several sprites ---
// One square board cell of side s at (x, y): a rounded face with a faint lower shade.
void BoardCell(cairo_t* cr, double x, double y, double s, Color face, double alpha = 1.0);
// A capsule from (x0, y0) to (x1, y1): the marked run of a slide in the search modes.
void Capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Color c, double alpha);
// A check mark inside a box of size s whose top-left is (x, y).
void CheckMark(cairo_t* cr, double x, double y, double s, Color c, double width);
// A pointing hand whose fingertip touches (tipX, tipY), with a tap ring around the tip; scale 1 is
// about 95 x 140 pixels.
void PointingHand(cairo_t* cr, double tipX, double tipY, double scale);

// --- Deterministic randomness (no std distributions: their output differs between libraries) ---
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  std::uint32_t Next();
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
  double Unit() { return (Next() >> 8) / 16777216.0; }

 private:
  std::uint32_t state_;
};

}  // namespace artgen
