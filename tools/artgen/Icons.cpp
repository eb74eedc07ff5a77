// The eight mode icons of the mode list: one glyph per puzzle on a rounded badge in the mode's colour.
#include "Draw.h"
#include "Sprites.h"

namespace artgen {

namespace {

// Each icon painter calls Badge first and then draws its glyph over it in fixed coordinates,
// ignoring the width and height it is given. The badge face covers x 6 to 90 and y 5 to 89, so its
// centre is (48, 47), and the glyphs are placed around that point. Grid glyphs take their
// positions from IconGrid. Drawing order settles what covers what: cells come first, then runs or
// links, then characters.
constexpr double kBadgeX = 6, kBadgeY = 5, kBadgeS = 84, kBadgeR = 24;

void Badge(cairo_t* cr, Color c) {
  // The lip shows 2 rows below the face, down to 91, and the shadow fades out at 95, so the
  // picture needs about 96 rows.
  SoftShadowRoundRect(cr, kBadgeX + 1, kBadgeY + 4, kBadgeS - 2, kBadgeS - 2, kBadgeR, 4, 0.35);
  RoundRect(cr, kBadgeX, kBadgeY + 2, kBadgeS, kBadgeS, kBadgeR);
  SetColor(cr, c.Darker(0.25));
  cairo_fill(cr);
  RoundRect(cr, kBadgeX, kBadgeY, kBadgeS, kBadgeS, kBadgeR);
  FillVertical(cr, kBadgeY, c.Lighter(0.22), kBadgeY + kBadgeS, c);
  TopSheen(cr, kBadgeX, kBadgeY, kBadgeS, kBadgeS, kBadgeR, 0.4);
}

// Square cells of an n x n icon grid, centred on the badge.
struct IconGrid {
  int n;
  double cell, gap;
  // The span is n cells and n - 1 gaps: 4 cells of 15 with gaps of 2.5 make 67.5, so the grid
  // starts at 14.25.
  double Origin() const { return 48 - (n * cell + (n - 1) * gap) / 2; }
  double X(int col) const { return Origin() + col * (cell + gap); }
  // One pixel up, because the badge's centre is at y = 47 while Origin is worked out around 48.
  double Y(int row) const { return Origin() - 1 + row * (cell + gap); }
  double CX(int col) const { return X(col) + cell / 2; }
  double CY(int row) const { return Y(row) + cell / 2; }
};

void SmallCell(cairo_t* cr, double x, double y, double s, Color c, double alpha = 1.0) {
  RoundRect(cr, x, y, s, s, s * 0.22);
  SetColor(cr, c, alpha);
  cairo_fill(cr);
}

void Knot(cairo_t* cr, double cx, double cy, double r, Color c) {
  // The larger white disc leaves a ring 2 wide that sets the knot off from its path.
  Circle(cr, cx, cy, r + 2);
  SetColor(cr, pal::white);
  cairo_fill(cr);
  Circle(cr, cx, cy, r);
  SetColor(cr, c);
  cairo_fill(cr);
}

}  // namespace

void PaintIconMode0(cairo_t* cr, int, int) {
  // A crossword fragment: one word across (highlighted, being filled) crossing one down.
  Badge(cr, pal::lines[7]);
  const IconGrid g{4, 15, 2.5};
  // Entries are row, then column, so the second one goes to X. Row 1 is the word across; cell (1,
  // 2) belongs to both words and takes the highlight.
  const int cells[][2] = {{0, 2}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 2}, {3, 1}, {3, 2}, {3, 3}};
  for (const auto& c : cells) {
    const bool across = c[0] == 1;
    SmallCell(cr, g.X(c[1]), g.Y(c[0]), g.cell, across ? pal::highlight : pal::cell);
  }
  SmallCell(cr, g.X(3), g.Y(0), g.cell, pal::textDark, 0.55);
  SmallCell(cr, g.X(0), g.Y(3), g.cell, pal::textDark, 0.55);
}

void PaintIconMode1(cairo_t* cr, int, int) {
  // A quote mark over a row of blanks with their cipher marks.
  Badge(cr, pal::lines[8]);
  for (double qx : {34.0, 54.0}) {
    const double qy = 34;
    Circle(cr, qx, qy + 4, 6.5);
    SetColor(cr, pal::white);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The tail starts 5 left of the disc's centre, inside its radius of 6.5, so the joint does not
    // show.
    cairo_move_to(cr, qx - 5, qy + 4);
    cairo_curve_to(cr, qx - 6, qy - 4, qx - 1, qy - 10, qx + 5, qy - 11);
    Stroke(cr, pal::white, 4.5);
  }
  for (int i = 0; i < 4; ++i) {
    const double x = 21 + i * 14.5;
    RoundRect(cr, x, 54, 11, 13, 3);
    SetColor(cr, i == 1 ? pal::highlight : pal::cell);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 2.5, 73);
    cairo_line_to(cr, x + 8.5, 73);
    Stroke(cr, pal::white, 2.5, 0.75);
  }
}

void PaintIconMode2(cairo_t* cr, int, int) {
  // A numbered grid: each cell carries its code number; one is solved with its letter.
  Badge(cr, pal::lines[5]);
  const IconGrid g{3, 20, 3};
  const char digits[] = "371958246";
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      const bool solved = r == 1 && c == 1;
      SmallCell(cr, g.X(c), g.Y(r), g.cell, solved ? pal::highlight : pal::cell);
      // The small number sits in the upper left of its cell, which leaves room in the middle cell
      // for the letter drawn after the loop.
      DrawGlyphs(cr, std::string_view(&digits[r * 3 + c], 1), g.X(c) + 4.5, g.Y(r) + 5, 5, pal::textDark,
                 0.22);
    }
  }
  DrawGlyphs(cr, "A", g.CX(1) + 2.5, g.CY(1) + 2.5, 8.5, pal::textDark, 0.2);
}

void PaintIconMode3(cairo_t* cr, int, int) {
  // Coloured knots joined by their paths across a faint grid.
  Badge(cr, pal::lines[0]);
  const IconGrid g{3, 19, 3};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) SmallCell(cr, g.X(c), g.Y(r), g.cell, pal::white, 0.22);
  struct Path {
    Color c;
    int pts[4][2];
    // Number of points in use. Unused entries are zero, which is also a valid cell, so they could
    // not mark the end of the path.
    int n;
  };
  const Path paths[] = {
      {pal::gold, {{0, 0}, {0, 1}, {0, 2}, {1, 2}}, 4},
      {pal::lines[6].Lighter(0.2), {{1, 0}, {1, 1}}, 2},
      {pal::textDark, {{2, 0}, {2, 1}, {2, 2}}, 3},
  };
  for (const Path& p : paths) {
    cairo_new_path(cr);
    for (int i = 0; i < p.n; ++i) {
      if (i == 0)
        cairo_move_to(cr, g.CX(p.pts[i][1]), g.CY(p.pts[i][0]));
      else
        cairo_line_to(cr, g.CX(p.pts[i][1]), g.CY(p.pts[i][0]));
    }
    // The knots come after the line so that they cover its ends. A path needs at least one point,
    // since p.n - 1 picks the last knot.
    Stroke(cr, p.c, 7);
    Knot(cr, g.CX(p.pts[0][1]), g.CY(p.pts[0][0]), 6.5, p.c);
    Knot(cr, g.CX(p.pts[p.n - 1][1]), g.CY(p.pts[p.n - 1][0]), 6.5, p.c);
  }
}

void PaintIconMode4(cairo_t* cr, int, int) {
  // Digits in a grid with one run found.
  Badge(cr, pal::lines[1]);
  const IconGrid g{3, 20, 2.5};
  const char digits[] = "381527946";
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) SmallCell(cr, g.X(c), g.Y(r), g.cell, pal::cell);
  // Drawn between cells and digits, so it tints the cells and leaves the digits clear. Its round
  // caps take it from 17.5 to 78.5, inside the row's 15.5 to 80.5.
  Capsule(cr, g.CX(0), g.CY(1), g.CX(2), g.CY(1), 16, pal::lines[7], 0.5);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      DrawGlyphs(cr, std::string_view(&digits[r * 3 + c], 1), g.CX(c), g.CY(r), 10, pal::textDark, 0.19);
}

void PaintIconMode5(cairo_t* cr, int, int) {
  // A magnifier over a field of letters.
  Badge(cr, pal::lines[4]);
  const IconGrid g{3, 20, 1};
  const char letters[] = "WORDSEARC";
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      DrawGlyphs(cr, std::string_view(&letters[r * 3 + c], 1), g.CX(c), g.CY(r), 9, pal::white, 0.2, 0.55);
  const double lx = 44, ly = 43, lr = 17;
  Circle(cr, lx, ly, lr);
  SetColor(cr, pal::white, 0.88);
  cairo_fill(cr);
  DrawGlyphs(cr, "A", lx, ly, 14, pal::textDark, 0.19);
  cairo_new_path(cr);
  // The handle starts about 19.2 from the lens centre. The ring, drawn last, covers 14.25 to 19.75
  // and so hides that joint.
  cairo_move_to(cr, lx + lr * 0.8, ly + lr * 0.8);
  cairo_line_to(cr, 72, 71);
  Stroke(cr, pal::textDark.Mix(pal::lines[4], 0.3), 9);
  Circle(cr, lx, ly, lr);
  cairo_set_line_width(cr, 5.5);
  SetColor(cr, pal::white);
  cairo_stroke(cr);
}

void PaintIconMode6(cairo_t* cr, int, int) {
  // Numbers in cells, linked in ascending order.
  Badge(cr, pal::lines[6]);
  const double pts[][2] = {{28, 28}, {68, 28}, {68, 67}, {28, 67}};
  cairo_new_path(cr);
  cairo_move_to(cr, pts[0][0], pts[0][1]);
  for (int i = 1; i < 4; ++i) cairo_line_to(cr, pts[i][0], pts[i][1]);
  // The discs drawn afterwards hide the line inside them: 40 between centres less two radii of
  // 12.5 leaves 15 in view along the top.
  Stroke(cr, pal::white, 5, 0.9);
  const char* nums[] = {"1", "2", "3", "4"};
  for (int i = 0; i < 4; ++i) {
    Circle(cr, pts[i][0], pts[i][1], 12.5);
    SetColor(cr, pal::white);
    cairo_fill(cr);
    DrawGlyphs(cr, nums[i], pts[i][0], pts[i][1], 11, i == 3 ? pal::lines[6].Darker(0.2) : pal::textDark, 0.19);
  }
}

void PaintIconMode7(cairo_t* cr, int, int) {
  // A stack of digit grids: one level after the other.
  Badge(cr, pal::lines[10]);
  // Sheets go from back to front, each further left, lower and less transparent than the one
  // behind it.
  RoundRect(cr, 36, 15, 42, 42, 8);
  SetColor(cr, pal::white, 0.35);
  cairo_fill(cr);
  RoundRect(cr, 27, 23, 42, 42, 8);
  SetColor(cr, pal::white, 0.6);
  cairo_fill(cr);
  const double fx = 18, fy = 32, fs = 44;
  SoftShadowRoundRect(cr, fx, fy + 2, fs, fs, 8, 3, 0.25);
  RoundRect(cr, fx, fy, fs, fs, 8);
  SetColor(cr, pal::cell);
  cairo_fill(cr);
  // The ends are fx + 12 and fx + 32, the same columns as the digits with their step of 20, so the
  // two must be changed together.
  Capsule(cr, fx + 12, fy + 12.5, fx + fs - 12, fy + 12.5, 15, pal::lines[10], 0.45);
  const char digits[] = "4179";
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c)
      DrawGlyphs(cr, std::string_view(&digits[r * 2 + c], 1), fx + 12 + c * 20, fy + 12.5 + r * 19, 10,
                 pal::textDark, 0.19);
}

}  // namespace artgen
