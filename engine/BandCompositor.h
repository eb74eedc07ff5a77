// The band compositor: draws a rectangle of the picture from a frame's items, 32 rows at a time (a band of the
// widest screen stays in the processor's second-level cache). Within a band an opaque picture hides what lies
// under it, so covered pixels are not drawn and the background is cleared only where nothing opaque lies; a
// picture narrower than kMinHidden hides nothing (drawing around it in columns costs more than drawing under
// it). Every pixel comes out the same however the picture is cut into rectangles and bands.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/FrameDiff.h"
#include "engine/RenderKernels.h"

namespace eng::render {

// Rows composed together.
constexpr int kBandRows = 32;
// A hidden run narrower than this does not part what lies under it (see Uncovered), nor cut bands.
constexpr int kMinHidden = 128;

class BandCompositor {
public:
  // Before the rectangles of a frame are drawn.
  void BeginFrame() {
    pixelsDrawn_ = 0;
    colsAt_.clear();
    cols_.clear();
  }
  // Draws the rectangle r of target (within its bounds) from the frame's items and background.
  void Draw(SDL_Surface* target, const Frame& frame, Box r, const kernels::Set& k);
  // Pixels written since BeginFrame, each item's share counted once per pixel it drew.
  long long pixelsDrawn() const { return pixelsDrawn_; }

private:
  struct Span {
    int x0, x1;
  };
  uint8_t* PixelRow(int y) const { return static_cast<uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch; }
  void DrawPictureRows(const Item& it, Box c, const kernels::Set& k);
  const int* ColumnsOf(const Item& it);
  void DrawScaledRows(const Item& it, Box c, const kernels::Set& k);
  void DrawItem(const Item& it, Box clip, const kernels::Set& k);
  void Uncovered(int x0, int x1, std::vector<Span>& out) const;
  void Cover(int x0, int x1);
  void DrawBand(const std::vector<uint32_t>& list, int x0, int x1, int y0, int y1, const kernels::Set& k);

  SDL_Surface* surface_ = nullptr;
  const Frame* frame_ = nullptr;
  long long pixelsDrawn_ = 0;
  // Band scratch, kept between frames so a frame allocates nothing.
  std::vector<std::vector<uint32_t>> bandItems_;
  std::vector<Span> occ_, spanScratch_, spans_;
  std::vector<std::pair<uint32_t, uint32_t>> itemSpans_;  // per band entry: its visible spans in spans_
  std::vector<int> cuts_;
  std::vector<uint32_t> part_;
  // Pictures drawn at another size: where their columns begin on the screen (for the frame being drawn), and
  // pixels gathered for a blend.
  std::vector<int> cols_;
  std::unordered_map<const Item*, uint32_t> colsAt_;
  static constexpr int kGather = 256;
  uint32_t gathered_[kGather];
};

}  // namespace eng::render
