// Rasterising thick segments: the rows each one covers, and the coverage of their edges and ends.
#include "engine/LineRaster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// Line geometry is float arithmetic that must not change with the clip: no fused multiply-adds.
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace eng::render {

void Segment::Prepare(int w, int h) {
  kernels::LineShade& s = shade;
  float dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
  if (len < 1e-4f) {
    dx = 1, dy = 0, len = 0;
  } else {
    dx /= len, dy /= len;
  }
  s.ax = ax, s.ay = ay, s.dx = dx, s.dy = dy, s.len = len, s.invLen = len > 0 ? 1.0f / len : 0.0f;
  s.rOuter = ra + 0.5f;
  s.round = round;
  s.ramp = !(ca == cb);
  const uint8_t c0[4] = {ca.r, ca.g, ca.b, ca.a}, c1[4] = {cb.r, cb.g, cb.b, cb.a};
  for (int k = 0; k < 4; ++k) {
    s.c0[k] = c0[k];
    s.dc[k] = static_cast<float>(c1[k]) - static_cast<float>(c0[k]);
  }
  s.r = ca.r, s.g = ca.g, s.b = ca.b, s.a = ca.a;
  s.dt = dx * s.invLen;
  for (int k = 0; k < 3; ++k) {
    float p0 = static_cast<float>(c0[k]) * ca.a / 255.0f, p1 = static_cast<float>(c1[k]) * cb.a / 255.0f;
    s.pa[k] = p0;
    s.dp[k] = p1 - p0;
  }
  rInner = ra - 0.5f;
  premul = Premul(ca.a, ca.r, ca.g, ca.b);
  float reach = std::max(ra, rb) + 1.5f;
  Box b{static_cast<int>(std::floor(std::min(ax, bx) - reach)), static_cast<int>(std::floor(std::min(ay, by) - reach)),
        static_cast<int>(std::ceil(std::max(ax, bx) + reach)) + 1, static_cast<int>(std::ceil(std::max(ay, by) + reach)) + 1};
  bounds = Intersect(b, {0, 0, w, h});
  if (ca.a == 0 && cb.a == 0) bounds = {};
}

// Narrows [lo, hi] to the x (relative to the start) where cmin <= k x + c0 <= cmax.
void Segment::Linear(Interval& iv, float k, float c0, float cmin, float cmax) {
  if (std::fabs(k) < 1e-6f) {
    if (c0 < cmin || c0 > cmax) iv = {};
    return;
  }
  float x1 = (cmin - c0) / k, x2 = (cmax - c0) / k;
  iv.lo = std::max(iv.lo, std::min(x1, x2));
  iv.hi = std::min(iv.hi, std::max(x1, x2));
}

// The x of pixel centres on a row (oy below the start) within distance r of the segment (round ends), or within
// the band |v| <= r, uMin <= u <= uMax (square ends); absolute pixels.
Interval Segment::Row(float oy, float r, float uMin, float uMax) const {
  const kernels::LineShade& s = shade;
  Interval band{-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  Linear(band, s.dx, oy * s.dy, uMin, uMax);
  Linear(band, -s.dy, oy * s.dx, -r, r);
  Interval out = band;
  if (round) {
    float q = r * r - oy * oy;
    if (q >= 0) {
      float e = std::sqrt(q);
      out.lo = std::min(out.lo, -e), out.hi = std::max(out.hi, e);
    }
    float ly = oy - (by - ay), lx = bx - ax;
    q = r * r - ly * ly;
    if (q >= 0) {
      float e = std::sqrt(q);
      out.lo = std::min(out.lo, lx - e), out.hi = std::max(out.hi, lx + e);
    }
  }
  if (out.Empty()) return {};
  return {out.lo + ax, out.hi + ax};
}

void Segment::Draw(uint8_t* pixels, int pitch, Box clip, const kernels::Set& k) const {
  Box bb = Intersect(bounds, clip);
  if (bb.Empty()) return;
  if (ra != rb) return DrawTapered(pixels, pitch, bb);
  const kernels::LineShade& s = shade;
  const float outerMin = round ? 0.0f : -0.5f, outerMax = round ? s.len : s.len + 0.5f;
  const float innerMin = round ? 0.0f : 0.5f, innerMax = round ? s.len : s.len - 0.5f;
  Edges edges;
  for (int y = bb.y0; y < bb.y1; ++y) {
    float oy = static_cast<float>(y) + 0.5f - ay;
    Interval o = Row(oy, s.rOuter, outerMin, outerMax);
    if (o.Empty()) continue;
    int xs = std::max(bb.x0, static_cast<int>(std::floor(o.lo - 0.5f)));
    int xe = std::min(bb.x1 - 1, static_cast<int>(std::ceil(o.hi - 0.5f)));
    if (xs > xe) continue;
    uint32_t* row = reinterpret_cast<uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
    int fs = xe + 1, fe = xe;
    if (rInner > 0) {
      Interval in = Row(oy, rInner, innerMin, innerMax);
      if (!in.Empty()) {
        // Whole pixels by their centres, from the geometry alone, so a clip never moves the edge.
        fs = std::max(xs, static_cast<int>(std::ceil(in.lo - 0.5f)));
        fe = std::min(xe, static_cast<int>(std::floor(in.hi - 0.5f)));
      }
    }
    if (fs > fe) {
      k.lineRun(row + xs, xs, xe - xs + 1, oy, s, false);
      continue;
    }
    // The partly covered pixels at both ends of the row join those of the rows before, for one pass.
    if ((fs - xs) + (xe - fe) > 32) {
      if (xs < fs) k.lineRun(row + xs, xs, fs - xs, oy, s, false);
      if (fe < xe) k.lineRun(row + fe + 1, fe + 1, xe - fe, oy, s, false);
    } else {
      if (edges.n + 32 > Edges::kSize) edges.Flush(pixels, pitch, s, k);
      for (int x = xs; x < fs; ++x) edges.Add(x, y);
      for (int x = fe + 1; x <= xe; ++x) edges.Add(x, y);
    }
    if (s.ramp && ca.a == cb.a && ca.a > 0 && ca.a < 255)
      k.rampSpan(row + fs, fs, fe - fs + 1, ((0.5f - ax) * s.dx + oy * s.dy) * s.invLen, s);
    else if (s.ramp)
      k.lineRun(row + fs, fs, fe - fs + 1, oy, s, true);
    else
      k.overConst(row + fs, fe - fs + 1, premul);
  }
  edges.Flush(pixels, pitch, s, k);
}

// A segment whose width changes along it: pixel by pixel, the width at each pixel's place along it.
void Segment::DrawTapered(uint8_t* pixels, int pitch, Box bb) const {
  const kernels::LineShade& s = shade;
  float reach = std::max(ra, rb) + 1.0f;
  for (int y = bb.y0; y < bb.y1; ++y) {
    float oy = static_cast<float>(y) + 0.5f - ay;
    Interval band{-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    Linear(band, s.dx, oy * s.dy, -reach, s.len + reach);
    Linear(band, -s.dy, oy * s.dx, -reach, reach);
    if (band.Empty()) continue;
    int xs = std::max(bb.x0, static_cast<int>(std::floor(band.lo + ax - 0.5f)));
    int xe = std::min(bb.x1 - 1, static_cast<int>(std::ceil(band.hi + ax - 0.5f)));
    uint32_t* row = reinterpret_cast<uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
    for (int x = xs; x <= xe; ++x) {
      float X = static_cast<float>(x) + 0.5f - ax;
      float u = X * s.dx + oy * s.dy, v = oy * s.dx - X * s.dy;
      float t = std::min(std::max(u * s.invLen, 0.0f), 1.0f);
      float r = ra + (rb - ra) * t;
      float c;
      if (round) {
        float e = u - std::min(std::max(u, 0.0f), s.len);
        c = r + 0.5f - std::sqrt(e * e + v * v);
      } else {
        c = std::min(r + 0.5f - std::fabs(v), std::min(0.5f + u, 0.5f + s.len - u));
      }
      uint32_t cov = static_cast<uint32_t>(std::min(std::max(c, 0.0f), 1.0f) * 255.0f + 0.5f);
      uint32_t cr = s.r, cg = s.g, cbl = s.b, cal = s.a;
      if (s.ramp) {
        cr = static_cast<uint32_t>(s.c0[0] + s.dc[0] * t + 0.5f);
        cg = static_cast<uint32_t>(s.c0[1] + s.dc[1] * t + 0.5f);
        cbl = static_cast<uint32_t>(s.c0[2] + s.dc[2] * t + 0.5f);
        cal = static_cast<uint32_t>(s.c0[3] + s.dc[3] * t + 0.5f);
      }
      uint32_t al = Mul255(cal, cov);
      if (al == 0) continue;
      uint32_t p = Premul(al, cr, cg, cbl);
      kernels::Active().over(row + x, &p, 1);
    }
  }
}

}  // namespace eng::render
