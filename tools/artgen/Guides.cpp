// How-to-play pictures: a small example board of each mode with one find or link under way, and the
// pointing hand of the gesture guide. The boards here are pictures; the game's own boards are built in code.
#include <string>

#include "Draw.h"
#include "Sprites.h"

namespace artgen {

namespace {

void GuideCard(cairo_t* cr, int w, int h) {
  RoundRect(cr, 0, 0, w, h, 30);
  FillVertical(cr, 0, Color::Hex(0x232C5C), h, Color::Hex(0x181E42));
  RoundRect(cr, 1.5, 1.5, w - 3, h - 3, 28.5);
  cairo_set_line_width(cr, 3);
  SetColor(cr, pal::primaryLight, 0.35);
  cairo_stroke(cr);
}

struct Grid {
  double x, y, cell, gap;
  double X(int col) const { return x + col * (cell + gap); }
  double Y(int row) const { return y + row * (cell + gap); }
  double CX(int col) const { return X(col) + cell / 2; }
  double CY(int row) const { return Y(row) + cell / 2; }
};

// A target label of the search modes: a pill with its text, ticked and faded once found.
void TargetLabel(cairo_t* cr, double x, double y, double w, double h, std::string_view text, bool found,
                 Color pill, Color ink) {
  RoundRect(cr, x, y + 3, w, h, h / 2);
  SetColor(cr, pal::black, 0.25);
  cairo_fill(cr);
  RoundRect(cr, x, y, w, h, h / 2);
  SetColor(cr, pill, found ? 0.55 : 1.0);
  cairo_fill(cr);
  const double cap = h * 0.42;
  DrawGlyphs(cr, text, x + w / 2 + (found ? h * 0.3 : 0), y + h / 2, cap, ink, 0.17, found ? 0.4 : 1.0);
  if (found) CheckMark(cr, x + h * 0.22, y + h * 0.27, h * 0.46, pal::success, h * 0.1);
}

void CellGrid(cairo_t* cr, const Grid& g, int nRows, int nCols, Color face) {
  for (int r = 0; r < nRows; ++r)
    for (int c = 0; c < nCols; ++c) BoardCell(cr, g.X(c), g.Y(r), g.cell, face);
}

void CharGridText(cairo_t* cr, const Grid& g, const char* const* rows, int nRows, int nCols, Color ink,
                  double cap, double alpha = 1.0) {
  for (int r = 0; r < nRows; ++r)
    for (int c = 0; c < nCols; ++c)
      DrawGlyphs(cr, std::string_view(&rows[r][c], 1), g.CX(c), g.CY(r) - 1, cap, ink, 0.16, alpha);
}

}  // namespace

void PaintGuideMode4(cairo_t* cr, int w, int h) {
  GuideCard(cr, w, h);
  const char* rows[] = {"38152", "47290", "61834", "92557", "05641"};
  const Grid g{36, 48, 56, 6};
  CellGrid(cr, g, 5, 5, pal::cell);
  Capsule(cr, g.CX(0), g.CY(1), g.CX(3), g.CY(1), 46, pal::lines[0], 0.5);
  CharGridText(cr, g, rows, 5, 5, pal::textDark, 24);
  PointingHand(cr, g.CX(3) + 8, g.CY(1) + 17, 0.55);
  const char* targets[] = {"4729", "1834", "9255", "0564"};
  for (int i = 0; i < 4; ++i) TargetLabel(cr, 380, 62 + i * 72.0, 190, 52, targets[i], i == 0, pal::cell, pal::textDark);
}

void PaintGuideMode5(cairo_t* cr, int w, int h) {
  GuideCard(cr, w, h);
  const char* rows[] = {"WAPGKS", "TOLREM", "BNRIAY", "FINDDU", "YHEXOQ", "CPLAYZ"};
  const Grid g{30, 44, 49, 4.5};
  CellGrid(cr, g, 6, 6, pal::cell);
  Capsule(cr, g.CX(0), g.CY(0), g.CX(3), g.CY(3), 42, pal::lines[6], 0.5);
  CharGridText(cr, g, rows, 6, 6, pal::textDark, 22);
  PointingHand(cr, g.CX(3) + 8, g.CY(3) + 16, 0.52);
  const char* targets[] = {"WORD", "GRID", "FIND", "PLAY"};
  for (int i = 0; i < 4; ++i) TargetLabel(cr, 380, 62 + i * 72.0, 190, 52, targets[i], i == 0, pal::cell, pal::textDark);
}

void PaintGuideMode6(cairo_t* cr, int w, int h) {
  GuideCard(cr, w, h);
  // The snake order of the solution; given numbers, the player's entries and the still empty cells.
  const int order[4][4] = {{1, 2, 3, 4}, {8, 7, 6, 5}, {9, 10, 11, 12}, {16, 15, 14, 13}};
  auto given = [](int n) { return n == 1 || n == 2 || n == 4 || n == 7 || n == 10 || n == 12 || n == 13 || n == 16; };
  auto entered = [](int n) { return n == 3 || n == 5 || n == 6 || n == 8 || n == 9; };
  const Grid g{36, 58, 66, 7};
  const int selR = 2, selC = 0;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      BoardCell(cr, g.X(c), g.Y(r), g.cell, (r == selR && c == selC) ? pal::highlight : pal::cell);

  double pos[17][2] = {};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      pos[order[r][c]][0] = g.CX(c);
      pos[order[r][c]][1] = g.CY(r);
    }
  cairo_new_path(cr);
  cairo_move_to(cr, pos[1][0], pos[1][1]);
  for (int n = 2; n <= 10; ++n) cairo_line_to(cr, pos[n][0], pos[n][1]);
  Stroke(cr, pal::lines[4], 16, 0.45);

  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      const int n = order[r][c];
      if (!given(n) && !entered(n)) continue;
      const std::string s = std::to_string(n);
      DrawGlyphs(cr, s, g.CX(c), g.CY(r) - 1, n < 10 ? 26 : 22, given(n) ? pal::textDark : pal::primary, 0.16);
    }

  // The game's keypad beside the board, 0 to 4 above 5 to 9, its 9 just pressed to fill the selected cell.
  const Grid k{352, 156, 40, 6.5};
  const char* keys = "0123456789";
  for (int d = 0; d < 10; ++d) {
    const int r = d / 5, c = d % 5;
    const bool pressed = d == 9;
    BoardCell(cr, k.X(c), k.Y(r), k.cell, pressed ? pal::highlight : pal::surfaceLight.Lighter(0.18));
    DrawGlyphs(cr, std::string_view(&keys[d], 1), k.CX(c), k.CY(r) - 1, 17, pressed ? pal::textDark : pal::textLight,
               0.16);
  }
  PointingHand(cr, k.CX(4) + 7, k.CY(1) + 13, 0.45);
}

void PaintGuideMode7(cairo_t* cr, int w, int h) {
  GuideCard(cr, w, h);
  const char* targets[] = {"381", "2705", "964", "1152"};
  for (int i = 0; i < 4; ++i)
    TargetLabel(cr, 46 + i * 130.0, 22, 118, 46, targets[i], i == 0, pal::surfaceLight.Lighter(0.12), pal::textLight);
  const char* rows[] = {"509271468", "274381059", "612705964", "896432115", "311528076"};
  const Grid g{56, 96, 48, 7};
  CellGrid(cr, g, 5, 9, pal::surfaceLight.Lighter(0.06));
  Capsule(cr, g.CX(3), g.CY(1), g.CX(5), g.CY(1), 40, pal::white, 0.44);
  CharGridText(cr, g, rows, 5, 9, pal::textLight, 20, 0.85);
  PointingHand(cr, g.CX(5) + 8, g.CY(1) + 15, 0.5);
}

void PaintHand(cairo_t* cr, int w, int) {
  // The fingertip sits high in the sprite so the game can place the sprite's top part on a box.
  PointingHand(cr, w * 0.39, 18, 1.0);
}

}  // namespace artgen
