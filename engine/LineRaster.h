// Thick anti-aliased lines: a line renderer's polyline is cut into segments in screen pixels, each drawn row by
// row within a clip, the wholly covered middle of a row as one span and the partly covered edges shaded
// together. A pixel's value depends only on the geometry, never on the clip, so a line drawn in pieces (damaged
// rectangles, bands) is the line drawn whole.
#pragma once
#include <cstdint>
#include <limits>

#include "engine/Math.h"
#include "engine/PixelBox.h"
#include "engine/RenderKernels.h"

namespace eng::render {

struct Interval {
  float lo = std::numeric_limits<float>::infinity(), hi = -std::numeric_limits<float>::infinity();
  bool Empty() const { return !(lo <= hi); }
};

// Partly covered pixels of a line gathered over rows, shaded together.
struct Edges {
  static constexpr int kSize = 256;
  int32_t xs[kSize], ys[kSize];
  int n = 0;
  void Add(int x, int y) { xs[n] = x, ys[n] = y, ++n; }
  void Flush(uint8_t* pixels, int pitch, const kernels::LineShade& s, const kernels::Set& k) {
    if (n > 0) k.linePixels(pixels, pitch, xs, ys, n, s);
    n = 0;
  }
};

// One thick segment in screen pixels, with what its rows need worked out once.
struct Segment {
  float ax, ay, bx, by, ra, rb;
  Color ca, cb;
  bool round;
  kernels::LineShade shade;
  float rInner = 0;      // radius - 0.5: pixels whose centres lie this close are wholly covered
  uint32_t premul = 0;   // the one colour, premultiplied, when there is no ramp
  Box bounds;

  // Works out what its rows need, within a picture of w x h pixels.
  void Prepare(int w, int h);
  // Draws the rows and columns of clip: edges and ends with coverage, the wholly covered middle as one span.
  void Draw(uint8_t* pixels, int pitch, Box clip, const kernels::Set& k) const;

private:
  static void Linear(Interval& iv, float k, float c0, float cmin, float cmax);
  Interval Row(float oy, float r, float uMin, float uMax) const;
  void DrawTapered(uint8_t* pixels, int pitch, Box bb) const;
};

}  // namespace eng::render
