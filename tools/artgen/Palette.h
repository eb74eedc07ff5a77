// The one palette every sprite of the game is drawn from; artgen also writes it to assets/palette.json
// so the game's colour tables and the art can be checked against each other.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace artgen {

struct Color {
  double r = 0, g = 0, b = 0;

  static constexpr Color Hex(std::uint32_t rgb) {
    return Color{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
  }
  // Linear mix towards `o`; t = 0 keeps this colour.
  constexpr Color Mix(Color o, double t) const {
    return Color{r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
  }
  constexpr Color Lighter(double t) const { return Mix(Color{1, 1, 1}, t); }
  constexpr Color Darker(double t) const { return Mix(Color{0, 0, 0}, t); }
};

namespace pal {
// Backgrounds and chrome: deep navy going to indigo.
inline constexpr Color background = Color::Hex(0x161C38);
inline constexpr Color backgroundDeep = Color::Hex(0x0E1228);
inline constexpr Color surface = Color::Hex(0x232C56);
inline constexpr Color surfaceLight = Color::Hex(0x2F3A6E);
inline constexpr Color primary = Color::Hex(0x4C5FD5);
inline constexpr Color primaryDark = Color::Hex(0x3443A8);
inline constexpr Color primaryLight = Color::Hex(0x7183F0);
// Warm accents.
inline constexpr Color accent = Color::Hex(0xFFB03B);
inline constexpr Color accentDark = Color::Hex(0xD9860E);
inline constexpr Color coral = Color::Hex(0xFF6F61);
inline constexpr Color gold = Color::Hex(0xFFCE4F);
// Text and board.
inline constexpr Color textDark = Color::Hex(0x1E2342);
inline constexpr Color textLight = Color::Hex(0xF5F6FF);
inline constexpr Color cell = Color::Hex(0xF6F3EC);
inline constexpr Color cellLine = Color::Hex(0xD6D2C8);
inline constexpr Color highlight = Color::Hex(0xFFD36E);
inline constexpr Color panel = Color::Hex(0xF7F7FC);
inline constexpr Color success = Color::Hex(0x3CC47C);
inline constexpr Color white = Color{1, 1, 1};
inline constexpr Color black = Color{0, 0, 0};

// Selection and link colours: saturated enough to read as translucent strokes over the cream cell.
inline constexpr std::array<Color, 12> lines = {
    Color::Hex(0xE5484D), Color::Hex(0xF2802B), Color::Hex(0xD6A000), Color::Hex(0x8DBA2C),
    Color::Hex(0x30A55B), Color::Hex(0x12A39A), Color::Hex(0x1E96D6), Color::Hex(0x3F63DB),
    Color::Hex(0x7350D9), Color::Hex(0xB546C8), Color::Hex(0xE0478F), Color::Hex(0x8C6239),
};
}  // namespace pal

struct NamedColor {
  std::string_view name;
  Color color;
};

// Order here is the order of assets/palette.json.
inline constexpr std::array<NamedColor, 20> kNamedColors = {{
    {"background", pal::background},
    {"background_deep", pal::backgroundDeep},
    {"surface", pal::surface},
    {"surface_light", pal::surfaceLight},
    {"primary", pal::primary},
    {"primary_dark", pal::primaryDark},
    {"primary_light", pal::primaryLight},
    {"accent", pal::accent},
    {"accent_dark", pal::accentDark},
    {"coral", pal::coral},
    {"gold", pal::gold},
    {"text_dark", pal::textDark},
    {"text_light", pal::textLight},
    {"cell", pal::cell},
    {"cell_line", pal::cellLine},
    {"highlight", pal::highlight},
    {"panel", pal::panel},
    {"success", pal::success},
    {"white", pal::white},
    {"black", pal::black},
}};

}  // namespace artgen
