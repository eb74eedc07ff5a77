// Number link's own sprite: the plate under a tile's number. It is a strip of the middle of the shared tile's
// face, painted the same way, opaque, so that stretched sideways and laid over a tile of the same tint it cannot
// be told from it (a picture with transparent edges would darken where it is stretched). It hides the link lines
// under the digits.
#include <cairo.h>

#include "tools/artgen/Draw.h"
#include "tools/artgen/Sprites.h"

namespace {

using namespace artgen;

// The shared tile's side, and the rows of its face the plate repeats (its middle 40 %).
constexpr int kTile = 200;
constexpr int kTop = 60;

void PaintPlate(cairo_t* cr, int w, int) {
  cairo_translate(cr, -(kTile - w) / 2.0, -kTop);
  PaintTile(cr, kTile, kTile);
}

const ModeSprites kSprites({
    {"nlp_plate", 8, 80, true, PaintPlate},
});

}  // namespace
