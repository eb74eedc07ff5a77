// artgen: paints every sprite of the game into PNGs, with their manifest and the palette file.
// Usage: artgen OUT_DIR [--palette FILE] [--only NAME]. Run through scripts/artgen; the output is committed.
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Palette.h"
#include "PngWriter.h"
#include "Sprites.h"

namespace artgen {

namespace {
// Collects sprite definitions, paints each one into its own PNG on a pool of threads, then writes
// the manifest and the palette. Mode tables arrive through ModeSprites constructors, AllSprites
// merges them with the shared table on its first call, and main hands out the result as jobs. The
// list is a function-local static, so it exists as soon as the first constructor needs it,
// whatever order the files initialise in. Registrations must finish before AllSprites is first
// called, because a later one is not picked up.
std::vector<SpriteDef>& ModeTables() {
  static std::vector<SpriteDef> defs;
  return defs;
}
}  // namespace

ModeSprites::ModeSprites(std::vector<SpriteDef> defs) {
  ModeTables().insert(ModeTables().end(), defs.begin(), defs.end());
}

const std::vector<SpriteDef>& AllSprites() {
  // Built once and never changed afterwards, so the pointers main keeps into it stay valid while
  // the workers run.
  static const std::vector<SpriteDef> sprites = [] {
    std::vector<SpriteDef> all = {
      {"splash", 750, 1334, true, PaintSplash},
      {"bg_menu", 750, 1334, true, PaintBgMenu},
      {"bg_game", 750, 1334, true, PaintBgGame},
      {"top_bar", 750, 68, true, PaintTopBar},
      {"bot_bar", 750, 74, true, PaintBotBar},
      {"dim", 4, 4, false, PaintDim},
      {"white", 4, 4, true, PaintWhite},

      {"btn_mode", 620, 130, false, PaintBtnMode},
      {"btn_pack", 620, 150, false, PaintBtnPack},
      {"btn_back", 80, 80, false, PaintBtnBack},
      {"btn_option", 80, 80, false, PaintBtnOption},
      {"btn_help", 80, 80, false, PaintBtnHelp},
      {"btn_clear", 80, 80, false, PaintBtnClear},
      {"btn_close", 80, 80, false, PaintBtnClose},
      {"icon_coin", 56, 56, false, PaintIconCoin},
      {"btn_small", 240, 90, false, PaintBtnSmall},
      {"btn_small_alt", 240, 90, false, PaintBtnSmallAlt},
      {"panel", 640, 520, false, PaintPanel},
      {"panel_wide", 700, 900, false, PaintPanelWide},

      {"cell", 200, 200, false, PaintCell},
      {"cell_round", 200, 200, false, PaintCellRound},
      {"tile", 200, 200, false, PaintTile},
      {"knot", 200, 200, false, PaintKnot},
      {"big_bg", 400, 400, false, PaintBigBg},
      {"label", 240, 80, false, PaintLabel},

      {"icon_mode0", 96, 96, false, PaintIconMode0},
      {"icon_mode1", 96, 96, false, PaintIconMode1},
      {"icon_mode2", 96, 96, false, PaintIconMode2},
      {"icon_mode3", 96, 96, false, PaintIconMode3},
      {"icon_mode4", 96, 96, false, PaintIconMode4},
      {"icon_mode5", 96, 96, false, PaintIconMode5},
      {"icon_mode6", 96, 96, false, PaintIconMode6},
      {"icon_mode7", 96, 96, false, PaintIconMode7},

      {"guide_mode4", 600, 400, false, PaintGuideMode4},
      {"guide_mode5", 600, 400, false, PaintGuideMode5},
      {"guide_mode6", 600, 400, false, PaintGuideMode6},
      {"guide_mode7", 600, 400, false, PaintGuideMode7},
      {"hand", 160, 160, false, PaintHand},
    };
    all.insert(all.end(), ModeTables().begin(), ModeTables().end());
    // Registration order between files is not fixed by the language; sorting keeps the manifest
    // independent of it.
    std::sort(all.begin(), all.end(), [](const SpriteDef& a, const SpriteDef& b) { return a.name < b.name; });
    return all;
  }();
  return sprites;
}

}  // namespace artgen

namespace {

namespace fs = std::filesystem;
using artgen::SpriteDef;

bool WritePng(const SpriteDef& def, const fs::path& file) {
  // RGB24 has no alpha, so the encoder treats each pixel as opaque and drops the alpha channel; an
  // ARGB32 surface starts fully transparent.
  cairo_surface_t* surface =
      cairo_image_surface_create(def.opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, def.w, def.h);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
  if (def.opaque) {
    // Opaque painters still start from black so an unpainted corner shows up at once.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
  }
  def.paint(cr, def.w, def.h);
  // A cairo context keeps its first error and ignores later drawing, so one check after the
  // painter covers all its calls. It has to be read before the context is destroyed.
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::cerr << "artgen: painting " << def.name << " failed: " << cairo_status_to_string(status) << "\n";
    cairo_surface_destroy(surface);
    return false;
  }
  std::string error;
  const bool ok = artgen::WritePng(surface, file, error);
  cairo_surface_destroy(surface);
  if (!ok) std::cerr << "artgen: cannot write " << file.string() << ": " << error << "\n";
  return ok;
}

std::string HexColor(const artgen::Color& c) {
  auto byte = [](double v) {
    // Adding 0.5 rounds to nearest, which undoes Color::Hex: 0x4C is stored as 76/255, and a
    // product just under 76 still gives 76 instead of 75. Values outside 0 to 1 are clamped, so
    // 1.2 becomes 306 and then 255.
    const int b = static_cast<int>(v * 255.0 + 0.5);
    return b < 0 ? 0 : (b > 255 ? 255 : b);
  };
  // Holds '#', six digits and the terminating null; the clamp above keeps each channel to two
  // digits.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

bool WriteManifest(const fs::path& file) {
  std::ofstream out(file);
  out << "{\n";
  const auto& sprites = artgen::AllSprites();
  for (size_t i = 0; i < sprites.size(); ++i) {
    const SpriteDef& s = sprites[i];
    out << "  \"" << s.name << "\": {\"w\": " << s.w << ", \"h\": " << s.h << "}"
        << (i + 1 < sprites.size() ? ",\n" : "\n");
  }
  out << "}\n";
  // A failed open or write leaves the stream in a failed state and turns later output into no-ops,
  // so one test at the end is enough.
  return static_cast<bool>(out);
}

bool WritePalette(const fs::path& file) {
  std::ofstream out(file);
  out << "{\n";
  for (const auto& nc : artgen::kNamedColors) {
    // The comma is unconditional because the line_0 to line_11 entries always follow.
    out << "  \"" << nc.name << "\": \"" << HexColor(nc.color) << "\",\n";
  }
  const auto& lines = artgen::pal::lines;
  for (size_t i = 0; i < lines.size(); ++i) {
    out << "  \"line_" << i << "\": \"" << HexColor(lines[i]) << "\"" << (i + 1 < lines.size() ? ",\n" : "\n");
  }
  out << "}\n";
  return static_cast<bool>(out);
}

int Usage() {
  std::cerr << "usage: artgen OUT_DIR [--palette FILE] [--only NAME]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const fs::path outDir = argv[1];
  // By default the palette goes beside the output directory: assets/sprites gives
  // assets/palette.json. With a trailing slash the parent is the directory itself, so the file
  // lands inside it.
  fs::path paletteFile = outDir.parent_path() / "palette.json";
  std::string only;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option given last, without its value, fails this test and ends in the usage message.
    if (arg == "--palette" && i + 1 < argc) {
      paletteFile = argv[++i];
    } else if (arg == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else {
      return Usage();
    }
  }

  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (ec) {
    std::cerr << "artgen: cannot create " << outDir << ": " << ec.message() << "\n";
    return 1;
  }

  std::vector<const SpriteDef*> jobs;
  for (const SpriteDef& def : artgen::AllSprites()) {
    if (only.empty() || def.name == only) jobs.push_back(&def);
  }
  // Sprites are independent (each has its own surface and file), so they are painted in parallel; the
  // bytes of every file do not depend on the order.
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  // hardware_concurrency may return 0 when the count is unknown; the outer max still gives one
  // worker, while 16 cores are capped at 8.
  const unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < workers; ++i) {
    pool.emplace_back([&] {
      // The atomic increment gives each index to exactly one worker, and a worker stops at the
      // first index past the end.
      for (size_t j = next++; j < jobs.size(); j = next++) {
        const SpriteDef& def = *jobs[j];
        // The flag only ever goes to true and the loop carries on, so one run reports every sprite
        // that fails.
        if (!WritePng(def, outDir / (std::string(def.name) + ".png"))) failed = true;
      }
    });
  }
  // The workers use main's locals by reference, so all must finish before the flag is read or main
  // returns.
  for (std::thread& t : pool) t.join();
  if (failed) return 1;
  const size_t written = jobs.size();
  if (!only.empty()) {
    // A single sprite is a preview while drawing; the manifest and palette stay as the full run left them.
    if (written == 0) {
      std::cerr << "artgen: no sprite named " << only << "\n";
      return 1;
    }
    return 0;
  }
  // Reached only when every sprite of a full run was written.
  if (!WriteManifest(outDir / "manifest.json")) {
    std::cerr << "artgen: cannot write the manifest in " << outDir << "\n";
    return 1;
  }
  if (!WritePalette(paletteFile)) {
    std::cerr << "artgen: cannot write " << paletteFile << "\n";
    return 1;
  }
  std::cout << "artgen: " << written << " sprites in " << outDir.string() << ", palette in "
            << paletteFile.string() << "\n";
  return 0;
}
