// The renderer's pixel loops: blends, fills and the shading of thick anti-aliased lines, each in an SSE2 and an
// AVX2 version with the same arithmetic, so both give the same pixels. The widest one the processor runs is
// picked when the program starts; tests pick each in turn and compare.
#pragma once
#include <cstdint>

namespace eng::kernels {

enum class Level { Scalar, Sse2, Avx2 };
const char* LevelName(Level level);

// One thick segment as a row of pixels sees it: pixel centres are measured along (u) and across (v) the segment
// from its start. Coverage falls from 1 to 0 over the pixel between radius - 0.5 and radius + 0.5.
struct LineShade {
  float ax = 0, ay = 0;        // start, in pixels
  float dx = 1, dy = 0;        // unit direction
  float len = 0, invLen = 0;   // length in pixels, and 1 / length (0 for a dot)
  float rOuter = 0;            // radius + 0.5
  bool round = true;           // round ends; else the ends are cut square at the end points
  bool ramp = false;           // the colour runs along the segment: straight c0 at the start, c0 + dc at the end
  float c0[4] = {}, dc[4] = {};  // r, g, b, a
  uint32_t r = 0, g = 0, b = 0, a = 0;  // the one straight colour when there is no ramp
  // A ramp of one alpha is linear in premultiplied colour: along a row, t = t0 + x dt, and each premultiplied
  // channel is pa + dp t.
  float dt = 0;
  float pa[3] = {}, dp[3] = {};
};

// dst x (255 - a) / 255 + src for a premultiplied source of alpha a, two channels per multiply: the blend that
// every set computes, lane by lane.
inline uint32_t OverPixel(uint32_t dst, uint32_t premulSrc, uint32_t a) {
  uint32_t ia = 255 - a;
  uint32_t rb = (dst & 0x00ff00ffu) * ia + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  uint32_t ag = ((dst >> 8) & 0x00ff00ffu) * ia + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return (rb | ag) + premulSrc;
}

// A few premultiplied pixels over the target, without a call: short runs are most runs at a picture's edges.
// No branch on alpha: the blend itself gives the source where alpha is 255 and leaves the target where it is 0
// (a premultiplied pixel of alpha 0 is 0), and the alphas of a glyph's edge follow no pattern to predict.
inline void OverFew(uint32_t* d, const uint32_t* s, int n) {
  for (int x = 0; x < n; ++x) d[x] = OverPixel(d[x], s[x], s[x] >> 24);
}

struct Set {
  Level level;
  // n premultiplied pixels over the target, each with its own alpha.
  void (*over)(uint32_t* d, const uint32_t* s, int n);
  // One premultiplied colour over n pixels.
  void (*overConst)(uint32_t* d, int n, uint32_t premul);
  // n pixels set to one value: a plain store loop.
  void (*fill)(uint32_t* d, int n, uint32_t value);
  // Pixels x0 .. x0 + n - 1 of a row whose centres lie oy below the segment's start (oy = y + 0.5 - ay), d at x0.
  // full: every pixel is wholly inside the line (no coverage to work out).
  void (*lineRun)(uint32_t* d, int x0, int n, float oy, const LineShade& s, bool full);
  // The same, partly covered, for n pixels anywhere in the picture (x, y listed): the edges of all the rows
  // of a band in one go.
  void (*linePixels)(uint8_t* pixels, int pitch, const int32_t* xs, const int32_t* ys, int n, const LineShade& s);
  // The wholly covered middle of a row of a ramp of one alpha (s.a): pixels x0 .. x0 + n - 1, t0 for the row.
  void (*rampSpan)(uint32_t* d, int x0, int n, float t0, const LineShade& s);
  // A rectangle of w x h pixels set to one value (the background, an opaque fill); pitch in bytes.
  void (*fillRect)(uint8_t* d, int dPitch, int w, int h, uint32_t value);
};

// The set in use; the widest the processor has unless a test chose another.
const Set& Active();
bool Supported(Level level);
// Chooses the set (tests and benchmarks); false, and no change, when the processor lacks it.
bool Use(Level level);
// The widest set the processor has.
Level Best();

}  // namespace eng::kernels
