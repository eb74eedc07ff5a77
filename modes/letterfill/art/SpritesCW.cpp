// The codeword's own sprites: the option key in its normal look (a deep tile that its white letter reads on) and
// in its pressed look (a pale tile, sunk, that the black letter of a press reads on). Compiled into artgen.
#include "tools/artgen/Draw.h"
#include "tools/artgen/Sprites.h"

namespace artgen {

namespace {

void PaintKeyCW(cairo_t* cr, int w, int h) {
  const double m = 4, r = w * 0.15, depth = h * 0.08;
  RoundRect(cr, m, m, w - 2 * m, h - 2 * m, r);
  FillVertical(cr, m, pal::primaryDark, h - m, pal::primaryDark.Darker(0.35));
  RoundRect(cr, m, m, w - 2 * m, h - 2 * m - depth, r);
  FillVertical(cr, m, pal::primaryLight, h - m - depth, pal::primary);
  TopSheen(cr, m, m, w - 2 * m, h - 2 * m - depth, r, 0.5);
}

void PaintKeyDownCW(cairo_t* cr, int w, int h) {
  // No raised edge: the face sits where the raised key's edge was, as if pushed in.
  const double m = 4, r = w * 0.15, depth = h * 0.08;
  RoundRect(cr, m, m + depth, w - 2 * m, h - 2 * m - depth, r);
  FillVertical(cr, m + depth, pal::highlight.Lighter(0.35), h - m, pal::highlight);
  RoundRect(cr, m + 2, m + depth + 2, w - 2 * m - 4, h - 2 * m - depth - 4, r - 2);
  cairo_set_line_width(cr, 4);
  SetColor(cr, pal::accentDark, 0.8);
  cairo_stroke(cr);
}

const ModeSprites kSpritesCW({
    {"cw_key", 200, 200, false, PaintKeyCW},
    {"cw_key_down", 200, 200, false, PaintKeyDownCW},
});

}  // namespace

}  // namespace artgen
