// The cryptogram's sprites: the letter boxes (given or filled, empty, highlighted), the cipher label under a box,
// the option button's idle and offering looks, and the two pictures of the gesture guide. Box and label sizes are
// the ones the board layout assumes (CommonCG's sprite constants).
#include "tools/artgen/Draw.h"
#include "tools/artgen/Sprites.h"

namespace artgen {

namespace {

constexpr Color kEmptyFace = Color::Hex(0xDCE3FA);
constexpr Color kEmptyRim = Color::Hex(0x9AA8E0);
constexpr Color kFocusRim = Color::Hex(0xD9860E);
constexpr Color kCipherFace = Color::Hex(0x3A4682);
constexpr Color kOptFace = Color::Hex(0x2A3466);

// A letter box of w x h with a face, a rim and a faint shade along its lower edge.
void Box(cairo_t* cr, double x, double y, double w, double h, Color face, Color rim, double rimWidth) {
  const double r = w * 0.16;
  RoundRect(cr, x, y, w, h, r);
  FillVertical(cr, y, face.Lighter(0.25), y + h, face);
  RoundRect(cr, x + rimWidth / 2, y + rimWidth / 2, w - rimWidth, h - rimWidth, r - rimWidth / 2);
  cairo_set_line_width(cr, rimWidth);
  SetColor(cr, rim);
  cairo_stroke(cr);
}

void PaintBoxGiven(cairo_t* cr, int w, int h) { Box(cr, 2, 2, w - 4, h - 4, pal::cell, pal::cellLine, 4); }
void PaintBoxEmpty(cairo_t* cr, int w, int h) { Box(cr, 2, 2, w - 4, h - 4, kEmptyFace, kEmptyRim, 5); }
void PaintBoxFocus(cairo_t* cr, int w, int h) { Box(cr, 2, 2, w - 4, h - 4, pal::highlight, kFocusRim, 6); }

void PaintCipher(cairo_t* cr, int w, int h) {
  RoundRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2.0);
  SetColor(cr, kCipherFace);
  cairo_fill(cr);
}

void PaintOption(cairo_t* cr, int w, int h) {
  const double m = 4, r = w * 0.2;
  RoundRect(cr, m, m, w - 2 * m, h - 2 * m, r);
  SetColor(cr, kOptFace);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColor(cr, pal::primaryLight, 0.35);
  cairo_stroke(cr);
}

void PaintOptionFocus(cairo_t* cr, int w, int h) {
  const double m = 4, r = w * 0.2;
  SoftShadowRoundRect(cr, m, m + 4, w - 2 * m, h - 2 * m - 2, r, 3, 0.35);
  RoundRect(cr, m, m, w - 2 * m, h - 2 * m - 3, r);
  FillVertical(cr, m, pal::primaryLight, h - m, pal::primary);
  TopSheen(cr, m, m, w - 2 * m, h - 2 * m - 3, r, 0.4);
}

// One box of the pictures with its letter (or none) and its cipher label below.
void PictureCell(cairo_t* cr, double x, double y, double s, Color face, Color rim, char letter, Color ink,
                 char cipher) {
  Box(cr, x, y, s, s * 1.2, face, rim, 3);
  if (letter) DrawGlyphs(cr, std::string_view(&letter, 1), x + s / 2, y + s * 0.6, s * 0.46, ink, 0.16);
  if (!cipher) return;
  RoundRect(cr, x + 3, y + s * 1.32, s - 6, s * 0.5, s * 0.25);
  SetColor(cr, kCipherFace);
  cairo_fill(cr);
  DrawGlyphs(cr, std::string_view(&cipher, 1), x + s / 2, y + s * 1.57, s * 0.26, pal::textLight, 0.16);
}

void GuideBack(cairo_t* cr, int w, int h) {
  RoundRect(cr, 0, 0, w, h, 26);
  FillVertical(cr, 0, Color::Hex(0x232C5C), h, Color::Hex(0x181E42));
}

// The word "GOOD GAME" as a cryptogram: G and A given, the O boxes highlighted once the first is touched.
constexpr const char* kWord = "GOODGAME";
constexpr const char* kCipher = "QXXPQLRB";
bool GivenAt(int k) { return kWord[k] == 'G' || kWord[k] == 'A'; }
double CellX(int k) { return 32 + k * 56.0 + (k >= 4 ? 40 : 0); }

void PaintGuideSelect(cairo_t* cr, int w, int h) {
  GuideBack(cr, w, h);
  const double s = 48, y = 30;
  for (int k = 0; k < 8; ++k) {
    bool given = GivenAt(k);
    bool focus = kWord[k] == 'O';
    Color face = given ? pal::cell : (focus ? pal::highlight : kEmptyFace);
    Color rim = given ? pal::cellLine : (focus ? kFocusRim : kEmptyRim);
    PictureCell(cr, CellX(k), y, s, face, rim, given ? kWord[k] : 0, pal::textDark, given ? 0 : kCipher[k]);
  }
  PointingHand(cr, CellX(1) + s / 2 + 6, y + s * 0.7, 0.62);
}

void PaintGuideFill(cairo_t* cr, int w, int h) {
  GuideBack(cr, w, h);
  const double s = 48, y = 20;
  for (int k = 0; k < 8; ++k) {
    bool given = GivenAt(k);
    bool filled = kWord[k] == 'O';
    Color ink = given ? pal::textDark : pal::primaryDark;
    PictureCell(cr, CellX(k), y, s, given || filled ? pal::cell : kEmptyFace,
                given || filled ? pal::cellLine : kEmptyRim, given || filled ? kWord[k] : 0, ink,
                given ? 0 : kCipher[k]);
  }
  // A row of option buttons below, the O just chosen.
  const char* opts = "KOTREWS";
  for (int k = 0; k < 7; ++k) {
    double x = 46 + k * 70.0, oy = 116, os = 58;
    bool chosen = opts[k] == 'O';
    RoundRect(cr, x, oy, os, os, 12);
    if (chosen)
      FillVertical(cr, oy, pal::gold, oy + os, pal::accent);
    else
      FillVertical(cr, oy, pal::primaryLight, oy + os, pal::primary);
    DrawGlyphs(cr, std::string_view(&opts[k], 1), x + os / 2, oy + os / 2, 24, chosen ? pal::textDark : pal::white,
               0.17);
  }
  PointingHand(cr, 46 + 70.0 + 29 + 6, 116 + 36, 0.55);
}

const ModeSprites kSprites({
    {"cg_box", 100, 120, false, PaintBoxGiven},
    {"cg_box_empty", 100, 120, false, PaintBoxEmpty},
    {"cg_box_focus", 100, 120, false, PaintBoxFocus},
    {"cg_cipher", 100, 56, false, PaintCipher},
    {"cg_opt", 100, 100, false, PaintOption},
    {"cg_opt_focus", 100, 100, false, PaintOptionFocus},
    {"guide_cg_select", 560, 170, false, PaintGuideSelect},
    {"guide_cg_fill", 560, 230, false, PaintGuideFill},
});

}  // namespace

}  // namespace artgen
