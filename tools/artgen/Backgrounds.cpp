// Full-screen backgrounds (splash, menus, game) and the in-game bars, plus the two plain fill sprites.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "Draw.h"
#include "Sprites.h"

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Glow {
  double cx, cy, r;
  Color color;
  double alpha;
};

// The big smooth backgrounds are computed per pixel in floating point and quantised with an ordered
// dither: an 8-bit gradient over a few levels of navy otherwise shows rings. The 4 x 4 pattern repeats,
// so the PNG stays small where noise would not.
void SmoothBase(cairo_t* cr, int w, int h, Color top, Color bottom, std::initializer_list<Glow> glows) {
  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  cairo_surface_t* surface = cairo_get_target(cr);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    const Color base = top.Mix(bottom, (y + 0.5) / h);
    for (int x = 0; x < w; ++x) {
      Color c = base;
      for (const Glow& g : glows) {
        const double d = std::hypot(x + 0.5 - g.cx, y + 0.5 - g.cy) / g.r;
        if (d >= 1) continue;
        const double t = 1 - d;
        c = c.Mix(g.color, g.alpha * t * t);
      }
      const double dither = (kBayer[y & 3][x & 3] + 0.5) / 16.0;
      auto q = [dither](double v) {
        const int b = static_cast<int>(v * 255.0 + dither);
        return static_cast<std::uint32_t>(b < 0 ? 0 : (b > 255 ? 255 : b));
      };
      row[x] = 0xFF000000u | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
    }
  }
  cairo_surface_mark_dirty(surface);
}

// A field of faint rounded tiles on a tilted grid behind the splash emblem, a few of them tinted.
void TileField(cairo_t* cr, int w, int h, double pitch, double size, double angle, double alpha,
               double colourShare, std::uint32_t seed) {
  Rng rng(seed);
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  cairo_rotate(cr, angle);
  const double reach = std::hypot(w, h) / 2 + pitch;
  const int n = static_cast<int>(reach / pitch) + 1;
  for (int row = -n; row <= n; ++row) {
    for (int col = -n; col <= n; ++col) {
      const double x = col * pitch - size / 2;
      const double y = row * pitch - size / 2;
      RoundRect(cr, x, y, size, size, size * 0.2);
      if (rng.Unit() < colourShare) {
        // Only the cool hues and the warm accent: the reds and browns turn muddy on navy.
        const Color tints[] = {pal::lines[5], pal::lines[6], pal::lines[7], pal::lines[8], pal::accent};
        SetColor(cr, tints[rng.Below(5)], alpha * 4.5);
      } else {
        SetColor(cr, pal::white, alpha);
      }
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

// One link of the splash board: its colour and the cells it runs through, knot to knot.
struct Link {
  Color color;
  int cells[7][2];
  int count;
};

// The splash emblem is a solved 4 x 4 colour-knot board: every cell lies on exactly one of four links.
void SplashEmblem(cairo_t* cr, double cx, double cy) {
  constexpr int kGrid = 4;
  constexpr double kTile = 96, kGap = 12, kPad = 26;
  const double inner = kGrid * kTile + (kGrid - 1) * kGap;
  const double card = inner + 2 * kPad;
  const double x0 = cx - card / 2, y0 = cy - card / 2;

  SoftShadowRoundRect(cr, x0, y0 + 18, card, card, 48, 40, 0.55);
  RoundRect(cr, x0, y0, card, card, 48);
  FillVertical(cr, y0, pal::surfaceLight, y0 + card, pal::surface);
  RoundRect(cr, x0 + 1.5, y0 + 1.5, card - 3, card - 3, 46.5);
  cairo_set_line_width(cr, 3);
  SetColor(cr, pal::primaryLight, 0.45);
  cairo_stroke(cr);

  auto centre = [&](int r, int c) {
    return std::pair<double, double>{x0 + kPad + c * (kTile + kGap) + kTile / 2,
                                     y0 + kPad + r * (kTile + kGap) + kTile / 2};
  };

  const Link links[] = {
      {pal::lines[0], {{0, 0}, {0, 1}, {0, 2}, {1, 2}}, 4},
      {pal::lines[7], {{1, 1}, {1, 0}, {2, 0}, {3, 0}}, 4},
      {pal::accent, {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {3, 1}}, 6},
      {pal::lines[4], {{2, 1}, {2, 2}}, 2},
  };
  Color cellTint[kGrid][kGrid];
  for (auto& row : cellTint)
    for (auto& c : row) c = pal::cell;
  for (const Link& l : links)
    for (int i = 0; i < l.count; ++i) cellTint[l.cells[i][0]][l.cells[i][1]] = pal::cell.Mix(l.color, 0.22);

  for (int r = 0; r < kGrid; ++r) {
    for (int c = 0; c < kGrid; ++c) {
      auto [px, py] = centre(r, c);
      BoardCell(cr, px - kTile / 2, py - kTile / 2, kTile, cellTint[r][c]);
    }
  }
  for (const Link& l : links) {
    cairo_new_path(cr);
    for (int i = 0; i < l.count; ++i) {
      auto [px, py] = centre(l.cells[i][0], l.cells[i][1]);
      if (i == 0)
        cairo_move_to(cr, px, py);
      else
        cairo_line_to(cr, px, py);
    }
    Stroke(cr, l.color, 34);
    for (int end : {0, l.count - 1}) {
      auto [px, py] = centre(l.cells[end][0], l.cells[end][1]);
      SoftShadowCircle(cr, px, py + 4, 32, 6, 0.25);
      Circle(cr, px, py, 33);
      SetColor(cr, pal::white);
      cairo_fill(cr);
      Circle(cr, px, py, 27);
      FillRadial(cr, px - 8, py - 9, 34, l.color.Lighter(0.35), 1.0, l.color.Darker(0.08), 1.0);
      Ellipse(cr, px - 9, py - 11, 10, 6);
      SetColor(cr, pal::white, 0.45);
      cairo_fill(cr);
    }
  }
}

// Small four-point sparkles scattered over the splash for a little life away from the emblem.
void Sparkle(cairo_t* cr, double x, double y, double r, double alpha) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y - r);
  cairo_curve_to(cr, x + r * 0.12, y - r * 0.12, x + r * 0.12, y - r * 0.12, x + r, y);
  cairo_curve_to(cr, x + r * 0.12, y + r * 0.12, x + r * 0.12, y + r * 0.12, x, y + r);
  cairo_curve_to(cr, x - r * 0.12, y + r * 0.12, x - r * 0.12, y + r * 0.12, x - r, y);
  cairo_curve_to(cr, x - r * 0.12, y - r * 0.12, x - r * 0.12, y - r * 0.12, x, y - r);
  cairo_close_path(cr);
  SetColor(cr, pal::white, alpha);
  cairo_fill(cr);
}

}  // namespace

void PaintSplash(cairo_t* cr, int w, int h) {
  SmoothBase(cr, w, h, Color::Hex(0x232D60), pal::backgroundDeep,
             {{w / 2.0, 560, 640, pal::primary, 0.5}, {w / 2.0, h + 120.0, 620, pal::accent, 0.14}});
  TileField(cr, w, h, 84, 66, -14 * kPi / 180, 0.028, 0.05, 20240601u);
  const double sparkles[][3] = {{96, 210, 9},  {650, 150, 12}, {618, 930, 8},  {128, 960, 11},
                                {690, 420, 6}, {60, 640, 7},   {560, 1130, 9}, {190, 1210, 6}};
  for (const auto& s : sparkles) Sparkle(cr, s[0], s[1], s[2], 0.55);
  SplashEmblem(cr, w / 2.0, 560);
}

void PaintBgMenu(cairo_t* cr, int w, int h) {
  SmoothBase(cr, w, h, Color::Hex(0x1C2349), Color::Hex(0x10142C),
             {{w * 0.86, 110, 700, pal::primary, 0.32}, {w * 0.1, h - 80.0, 700, pal::lines[8], 0.16}});
  // A faint dot lattice: the grid of the puzzles, only hinted at.
  for (double y = 23; y < h; y += 46) {
    for (double x = 27; x < w; x += 46) Circle(cr, x, y, 1.6);
  }
  SetColor(cr, pal::white, 0.06);
  cairo_fill(cr);
}

void PaintBgGame(cairo_t* cr, int w, int h) {
  SmoothBase(cr, w, h, Color::Hex(0x1B2246), Color::Hex(0x121733), {{w / 2.0, h * 0.48, 820, pal::primary, 0.16}});
  cairo_new_path(cr);
  for (double x = 0.5 + 25; x < w; x += 50) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, h);
  }
  for (double y = 0.5 + 17; y < h; y += 50) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  cairo_set_line_width(cr, 1);
  SetColor(cr, pal::white, 0.022);
  cairo_stroke(cr);
}

void PaintTopBar(cairo_t* cr, int w, int h) {
  cairo_rectangle(cr, 0, 0, w, h);
  FillVertical(cr, 0, Color::Hex(0x2A3470), h, Color::Hex(0x222B5C));
  cairo_rectangle(cr, 0, h - 3, w, 3);
  SetColor(cr, pal::primaryLight, 0.55);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 0, w, 1);
  SetColor(cr, pal::white, 0.08);
  cairo_fill(cr);
}

void PaintBotBar(cairo_t* cr, int w, int h) {
  cairo_rectangle(cr, 0, 0, w, h);
  FillVertical(cr, 0, Color::Hex(0x222B5C), h, Color::Hex(0x1A2150));
  cairo_rectangle(cr, 0, 0, w, 3);
  SetColor(cr, pal::primaryLight, 0.55);
  cairo_fill(cr);
}

void PaintDim(cairo_t* cr, int w, int h) {
  cairo_rectangle(cr, 0, 0, w, h);
  SetColor(cr, pal::black, 160.0 / 255.0);
  cairo_fill(cr);
}

void PaintWhite(cairo_t* cr, int w, int h) {
  cairo_rectangle(cr, 0, 0, w, h);
  SetColor(cr, pal::white);
  cairo_fill(cr);
}

}  // namespace artgen
