// The table of every sprite artgen draws: name (the PNG's file name), size, and the function that paints it.
// The painters are grouped by screen: backgrounds and bars, buttons and panels, board shapes, icons, guides.
#pragma once

#include <cairo.h>

#include <string_view>
#include <vector>

namespace artgen {

using Painter = void (*)(cairo_t* cr, int w, int h);

struct SpriteDef {
  std::string_view name;
  int w;
  int h;
  bool opaque;  // opaque sprites are written as RGB, which keeps the big backgrounds small
  Painter paint;
};

// The shared sprites and every mode family's own (modes/<family>/art/*.cpp), sorted by name.
const std::vector<SpriteDef>& AllSprites();

// A mode family's sprites: a file of modes/<family>/art/ holds one static ModeSprites with its table, which adds
// it to AllSprites (those files are compiled into artgen itself, so each registers before main).
struct ModeSprites {
  explicit ModeSprites(std::vector<SpriteDef> defs);
};

// --- Backgrounds and bars (Backgrounds.cpp) ---
void PaintSplash(cairo_t* cr, int w, int h);
void PaintBgMenu(cairo_t* cr, int w, int h);
void PaintBgGame(cairo_t* cr, int w, int h);
void PaintTopBar(cairo_t* cr, int w, int h);
void PaintBotBar(cairo_t* cr, int w, int h);
void PaintDim(cairo_t* cr, int w, int h);
void PaintWhite(cairo_t* cr, int w, int h);

// --- Buttons and panels (Buttons.cpp) ---
void PaintBtnMode(cairo_t* cr, int w, int h);
void PaintBtnPack(cairo_t* cr, int w, int h);
void PaintBtnBack(cairo_t* cr, int w, int h);
void PaintBtnOption(cairo_t* cr, int w, int h);
void PaintBtnHelp(cairo_t* cr, int w, int h);
void PaintBtnClear(cairo_t* cr, int w, int h);
void PaintBtnClose(cairo_t* cr, int w, int h);
void PaintIconCoin(cairo_t* cr, int w, int h);
void PaintBtnSmall(cairo_t* cr, int w, int h);
void PaintBtnSmallAlt(cairo_t* cr, int w, int h);
void PaintPanel(cairo_t* cr, int w, int h);
void PaintPanelWide(cairo_t* cr, int w, int h);

// --- Board shapes, drawn light so the game can tint them (Board.cpp) ---
void PaintCell(cairo_t* cr, int w, int h);
void PaintCellRound(cairo_t* cr, int w, int h);
void PaintTile(cairo_t* cr, int w, int h);
void PaintKnot(cairo_t* cr, int w, int h);
void PaintBigBg(cairo_t* cr, int w, int h);
void PaintLabel(cairo_t* cr, int w, int h);

// --- Mode icons (Icons.cpp) ---
void PaintIconMode0(cairo_t* cr, int w, int h);
void PaintIconMode1(cairo_t* cr, int w, int h);
void PaintIconMode2(cairo_t* cr, int w, int h);
void PaintIconMode3(cairo_t* cr, int w, int h);
void PaintIconMode4(cairo_t* cr, int w, int h);
void PaintIconMode5(cairo_t* cr, int w, int h);
void PaintIconMode6(cairo_t* cr, int w, int h);
void PaintIconMode7(cairo_t* cr, int w, int h);

// --- How-to-play pictures (Guides.cpp) ---
void PaintGuideMode4(cairo_t* cr, int w, int h);
void PaintGuideMode5(cairo_t* cr, int w, int h);
void PaintGuideMode6(cairo_t* cr, int w, int h);
void PaintGuideMode7(cairo_t* cr, int w, int h);
void PaintHand(cairo_t* cr, int w, int h);

}  // namespace artgen
