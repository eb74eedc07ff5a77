// The renderer's pixel loops in three widths: plain C++ (the tails of the others, and machines without SSE2),
// SSE2 (four pixels a step) and AVX2 (eight). Every version does the same integer and float operations in the
// same order, so all three give identical pixels; the AVX2 functions are compiled for that processor alone and
// only called when it is there.
#include "engine/RenderKernels.h"

#include <algorithm>
#include <cstddef>
#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
// Defined for x86 targets alone. Elsewhere the #if PUZZLES_X86 tests read the undefined name as 0,
// so only the plain loops are built and the switches further down fall to their default branches.
#define PUZZLES_X86 1
#include <immintrin.h>
#endif

// A fused multiply-add rounds once where a multiply and an add round twice: the versions would drift apart.
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace eng::kernels {

namespace {

// --- The arithmetic every version shares ---

inline uint32_t Mul255(uint32_t a, uint32_t b) {
  // a x b / 255 rounded to nearest without a division, for a and b up to 255. Example: 128 x 128
  // gives t = 16512, t >> 8 = 64, and (16512 + 64) >> 8 = 64, where the true quotient is 64.25.
  uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// The one-pixel blend behind the scalar loops and several SIMD tails, so its rounding has to agree
// with Over128 and OverFixed128, or the end of a run would differ from its middle.
inline uint32_t OverPx(uint32_t dst, uint32_t premulSrc, uint32_t a) { return OverPixel(dst, premulSrc, a); }

inline float Clamp01(float x) { return std::min(std::max(x, 0.0f), 1.0f); }

// One pixel of a line: its coverage, colour and blend. The SIMD versions repeat this lane by lane.
inline void LinePixel(uint32_t* d, int x, float oy, const LineShade& s, bool full) {
  // X and oy are the pixel centre relative to the point (ax, ay). u is the distance along (dx, dy)
  // and v the distance across it; comparing them with len and rOuter relies on (dx, dy) having
  // length 1. With dx = 1, dy = 0, ax = 10, pixel 12 has u = 2.5 and v = oy.
  float X = static_cast<float>(x) + 0.5f - s.ax;
  float u = X * s.dx + oy * s.dy;
  float v = oy * s.dx - X * s.dy;
  uint32_t cov = 255;
  if (!full) {
    float c;
    if (s.round) {
      // e is how far u lies outside 0 .. len, and 0 in between, so the root is the distance to the
      // nearest point of the segment. That is what rounds the ends. With rOuter = 2.5 and a
      // distance of 2, c is 0.5 and the coverage 128.
      float e = u - std::min(std::max(u, 0.0f), s.len);
      c = s.rOuter - std::sqrt(e * e + v * v);
    } else {
      // The nearest of the three edges decides. 0.5 + u is 0 half a pixel before the start and 1
      // half a pixel after it, so a square end fades over one pixel; the last term does the same
      // around len.
      c = std::min(s.rOuter - std::fabs(v), std::min(0.5f + u, 0.5f + s.len - u));
    }
    // The clamp comes before the cast: far outside the line c is negative, and converting a
    // negative float to unsigned is undefined. Adding 0.5 turns the truncation into rounding.
    cov = static_cast<uint32_t>(Clamp01(c) * 255.0f + 0.5f);
  }
  uint32_t r = s.r, g = s.g, b = s.b, a = s.a;
  if (s.ramp) {
    // Clamping holds the pixels before the start at the first colour and those past the end at the
    // last one; without it the end caps would extrapolate the ramp and leave the 0 .. 255 range.
    float t = Clamp01(u * s.invLen);
    r = static_cast<uint32_t>(s.c0[0] + s.dc[0] * t + 0.5f);
    g = static_cast<uint32_t>(s.c0[1] + s.dc[1] * t + 0.5f);
    b = static_cast<uint32_t>(s.c0[2] + s.dc[2] * t + 0.5f);
    a = static_cast<uint32_t>(s.c0[3] + s.dc[3] * t + 0.5f);
  }
  // Coverage scales the alpha: a = 128 at coverage 128 gives 64. At 0 the blend would leave the
  // target as it is, so the pixel is skipped.
  uint32_t al = Mul255(a, cov);
  if (al == 0) return;
  // The straight colour is multiplied by the final alpha, coverage included. Each channel then is
  // at most al, and the target's share is at most 255 - al, so the sum in the blend cannot pass
  // 255 and carry into the next channel.
  uint32_t p = (al << 24) | (Mul255(r, al) << 16) | (Mul255(g, al) << 8) | Mul255(b, al);
  *d = OverPx(*d, p, al);
}

// --- Plain C++ ---

void OverScalar(uint32_t* d, const uint32_t* s, int n) { OverFew(d, s, n); }

// premul must already be multiplied by its alpha. Alpha 255 then hides the target and becomes a
// plain fill, while alpha 0 means every channel is 0 and nothing changes.
void OverConstScalar(uint32_t* d, int n, uint32_t premul) {
  uint32_t a = premul >> 24;
  if (a == 255) {
    std::fill(d, d + n, premul);
    return;
  }
  if (a == 0) return;
  for (int x = 0; x < n; ++x) d[x] = OverPx(d[x], premul, a);
}

void FillScalar(uint32_t* d, int n, uint32_t value) { std::fill(d, d + n, value); }

// One row of a line: oy is the same for the whole run. full skips the distance work and takes
// coverage 255, so it may be passed only for runs that lie wholly inside the line; edge pixels
// drawn with it would lose their smoothing.
void LineRunScalar(uint32_t* d, int x0, int n, float oy, const LineShade& s, bool full) {
  for (int i = 0; i < n; ++i) LinePixel(d + i, x0 + i, oy, s, full);
}

uint32_t* PixelAt(uint8_t* pixels, int pitch, int x, int y) {
  // pitch counts bytes but x counts pixels, so the row step is made on the byte pointer and x is
  // added after the cast. With pitch 4096, pixel (5, 3) starts at byte 3 x 4096 + 5 x 4 = 12308.
  // Widening y first keeps the product from overflowing an int.
  return reinterpret_cast<uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch) + x;
}

void LinePixelsScalar(uint8_t* pixels, int pitch, const int32_t* xs, const int32_t* ys, int n, const LineShade& s) {
  // The listed pixels may lie on different rows, so oy is worked out for each one. No coordinate
  // is checked against the buffer: the caller has to clip the list beforehand.
  for (int i = 0; i < n; ++i)
    LinePixel(PixelAt(pixels, pitch, xs[i], ys[i]), xs[i], static_cast<float>(ys[i]) + 0.5f - s.ay, s, false);
}

inline uint32_t RampPixel(int x, float t0, const LineShade& s) {
  // t comes from x itself, not from adding dt step after step, so no rounding error builds up and
  // a run cut at any place gives the same pixels. With t0 = 0.25, dt = 0.125, x = 2, t is 0.5; pa
  // = 10 and dp = 100 then give 60.
  float t = Clamp01(t0 + static_cast<float>(x) * s.dt);
  uint32_t r = static_cast<uint32_t>(s.pa[0] + s.dp[0] * t + 0.5f);
  uint32_t g = static_cast<uint32_t>(s.pa[1] + s.dp[1] * t + 0.5f);
  uint32_t b = static_cast<uint32_t>(s.pa[2] + s.dp[2] * t + 0.5f);
  // The channels go in beside s.a without a further multiply, so pa and dp must describe
  // premultiplied colours. They also have to stay within 0 .. 255 for t in 0 .. 1, as a larger
  // value would spill into the neighbouring channel.
  return (s.a << 24) | (r << 16) | (g << 8) | b;
}

// Alpha is one value for the whole span and only the colour runs, which is what lets the SIMD
// versions blend with a single inverse alpha.
void RampSpanScalar(uint32_t* d, int x0, int n, float t0, const LineShade& s) {
  for (int i = 0; i < n; ++i) d[i] = OverPx(d[i], RampPixel(x0 + i, t0, s), s.a);
}

void FillRectScalar(uint8_t* d, int dPitch, int w, int h, uint32_t value) {
  // d moves by dPitch bytes a row, so whatever lies between the end of the w pixels and the next
  // row is left alone.
  for (int y = 0; y < h; ++y, d += dPitch) std::fill_n(reinterpret_cast<uint32_t*>(d), w, value);
}

#if PUZZLES_X86

// --- SSE2: four pixels a step ---

inline void FillRow128(uint32_t* d, int n, __m128i v, uint32_t value) {
  // Too short for one whole vector: the overlapping store at the end of this function would begin
  // before d.
  if (n < 4) {
    for (int x = 0; x < n; ++x) d[x] = value;
    return;
  }
  int x = 0;
  for (; x + 4 <= n; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), v);
  // The rest is covered by one store that ends exactly at n and overlaps pixels already written.
  // For n = 7 the stores cover 0 .. 3 and 3 .. 6; pixel 3 is written twice with the same value,
  // which does no harm in a fill but would in a blend.
  if (x < n) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + n - 4), v);
}

void FillRectSse2(uint8_t* d, int dPitch, int w, int h, uint32_t value) {
  // The vector is built once for all rows; the plain value goes along for rows narrower than four
  // pixels.
  const __m128i v = _mm_set1_epi32(static_cast<int>(value));
  for (int y = 0; y < h; ++y, d += dPitch) FillRow128(reinterpret_cast<uint32_t*>(d), w, v, value);
}

// Each 16-bit lane divides by 255 as Mul255 does, (t + (t >> 8)) >> 8 for t = x y + 128 below 65536, in one step:
// that is exactly (t x 257) >> 16, the high half of a multiply. With t = 256 q + r, both come to
// q + floor((q + r) / 256), as q + r < 512 keeps the 257th part from carrying.

// Source over target for premultiplied pixels in 16-bit channels, alpha taken from each source pixel.
inline __m128i OverHalf128(__m128i s16, __m128i d16) {
  const __m128i c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
  // Each half holds two pixels as 16-bit blue, green, red, alpha. The 0xFF shuffles copy word 3,
  // the alpha, over all four words of its pixel, so one multiply serves every channel.
  __m128i a16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
  __m128i t = _mm_add_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(c255, a16)), c128);
  // Example: target 200 under alpha 128 gives t = 200 x 127 + 128 = 25528, and (25528 x 257) >> 16
  // = 100. t can reach 65153, beyond a signed 16-bit value, so the high half must come from the
  // unsigned multiply.
  return _mm_add_epi16(_mm_mulhi_epu16(t, _mm_set1_epi16(257)), s16);
}

inline __m128i Over128(__m128i sv, __m128i dv) {
  // Interleaving with zero widens the bytes to 16 bits, two pixels in each half, and the pack
  // narrows them back in the same order. Its saturation at 255 does not come into play for
  // premultiplied sources, whose sums stay within a byte.
  const __m128i zero = _mm_setzero_si128();
  __m128i lo = OverHalf128(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
  __m128i hi = OverHalf128(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
  return _mm_packus_epi16(lo, hi);
}

// Target x ia / 255 + source, for one inverse alpha ia in every 16-bit lane.
inline __m128i OverFixed128(__m128i sv, __m128i dv, __m128i ia) {
  const __m128i zero = _mm_setzero_si128(), c128 = _mm_set1_epi16(128);
  // The same blend as OverHalf128 without the alpha shuffle and the subtraction: the caller has
  // worked out 255 - alpha once for the whole run, so every pixel of sv must carry that same
  // alpha.
  auto half = [&](__m128i s16, __m128i d16) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(d16, ia), c128);
    return _mm_add_epi16(_mm_mulhi_epu16(t, _mm_set1_epi16(257)), s16);
  };
  __m128i lo = half(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
  __m128i hi = half(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
  return _mm_packus_epi16(lo, hi);
}

void OverSse2(uint32_t* d, const uint32_t* s, int n) {
  int x = 0;
  const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(255);
  for (; x + 4 <= n; x += 4) {
    __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    __m128i alpha = _mm_srli_epi32(sv, 24);
    // The compare fills a matching lane with ones and movemask takes one bit from each of the 16
    // bytes, so 0xffff means that all four pixels match. Four opaque pixels are copied without
    // reading the target; a mixed group goes through the full blend.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sv);
      continue;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), Over128(sv, dv));
  }
  // Zero to three pixels are left, and they take the scalar path.
  OverScalar(d + x, s + x, n - x);
}

void FillSse2(uint32_t* d, int n, uint32_t value) {
  int x = 0;
  const __m128i v = _mm_set1_epi32(static_cast<int>(value));
  for (; x + 4 <= n; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), v);
  for (; x < n; ++x) d[x] = value;
}

void OverConstSse2(uint32_t* d, int n, uint32_t premul) {
  uint32_t a = premul >> 24;
  if (a == 255) return FillSse2(d, n, premul);
  if (a == 0) return;
  int x = 0;
  // Alphas 0 and 255 have returned above, so ia lies between 1 and 254 and fits a signed short.
  const __m128i ia = _mm_set1_epi16(static_cast<short>(255 - a));
  const __m128i sv = _mm_set1_epi32(static_cast<int>(premul));
  for (; x + 4 <= n; x += 4) {
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), OverFixed128(sv, dv, ia));
  }
  for (; x < n; ++x) d[x] = OverPx(d[x], premul, a);
}

// Mul255 on 32-bit lanes that hold values below 256: the 16-bit multiply of the low halves is exact.
inline __m128i Mul255x4(__m128i a, __m128i b) {
  // The upper 16 bits of each lane are 0 in both factors and in both constants, so they stay 0
  // throughout. The result is a clean 32-bit value up to 255 that can be shifted into its channel
  // without masking.
  __m128i t = _mm_add_epi32(_mm_mullo_epi16(a, b), _mm_set1_epi32(128));
  return _mm_mulhi_epu16(t, _mm_set1_epi32(257));
}

inline __m128 Clamp01x4(__m128 x) { return _mm_min_ps(_mm_max_ps(x, _mm_setzero_ps()), _mm_set1_ps(1.0f)); }

void LineRunSse2(uint32_t* d, int x0, int n, float oy, const LineShade& shade, bool full) {
  // A copy of the shade the stores cannot touch: its fields stay in registers through the loop.
  const LineShade s = shade;
  const __m128 half = _mm_set1_ps(0.5f), ax = _mm_set1_ps(s.ax), dx = _mm_set1_ps(s.dx), dy = _mm_set1_ps(s.dy);
  // The parts of u and v that depend on the row alone are multiplied once. They are the same
  // products LinePixel forms, and the sums below keep its order, so the rounding is the same too.
  const __m128 oyv = _mm_set1_ps(oy), oyDy = _mm_mul_ps(oyv, dy), oyDx = _mm_mul_ps(oyv, dx);
  const __m128 len = _mm_set1_ps(s.len), rOuter = _mm_set1_ps(s.rOuter), c255 = _mm_set1_ps(255.0f);
  const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
  // _mm_set_epi32 takes the highest lane first, so lane 0 gets offset 0, the leftmost pixel.
  const __m128i steps = _mm_set_epi32(3, 2, 1, 0);
  for (int i = 0; i < n; i += 4) {
    // A short last run goes through the same lanes on a copy, so nothing is stored past the run.
    uint32_t tmp[4];
    uint32_t* px = d + i;
    const int m = std::min(4, n - i);
    if (m < 4) {
      // For n = 6 the second step has i = 4 and m = 2: tmp holds d[4], d[5], 0, 0. The two spare
      // lanes are computed like the others and dropped at the copy back; the zeros only keep them
      // from being read uninitialised.
      std::fill_n(tmp, 4, 0u);
      std::copy(d + i, d + n, tmp);
      px = tmp;
    }
    // The lane offsets are added as integers before the conversion, just as LinePixel receives x0
    // + i as an int. Stepping X in floats could round differently.
    __m128 X = _mm_sub_ps(_mm_add_ps(_mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(x0 + i), steps)), half), ax);
    __m128 u = _mm_add_ps(_mm_mul_ps(X, dx), oyDy);
    __m128i cov = _mm_set1_epi32(255);
    if (!full) {
      __m128 v = _mm_sub_ps(oyDx, _mm_mul_ps(X, dy));
      __m128 c;
      if (s.round) {
        __m128 e = _mm_sub_ps(u, _mm_min_ps(_mm_max_ps(u, _mm_setzero_ps()), len));
        c = _mm_sub_ps(rOuter, _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(e, e), _mm_mul_ps(v, v))));
      } else {
        c = _mm_min_ps(_mm_sub_ps(rOuter, _mm_and_ps(v, absMask)),
                       _mm_min_ps(_mm_add_ps(half, u), _mm_sub_ps(_mm_add_ps(half, len), u)));
      }
      // The cvtt form truncates like the cast in LinePixel; the plain cvt form would round a
      // second time after the added half.
      cov = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(Clamp01x4(c), c255), half));
    }
    __m128i r, g, b, a;
    if (s.ramp) {
      __m128 t = Clamp01x4(_mm_mul_ps(u, _mm_set1_ps(s.invLen)));
      auto channel = [&](int k) {
        return _mm_cvttps_epi32(_mm_add_ps(_mm_add_ps(_mm_set1_ps(s.c0[k]), _mm_mul_ps(_mm_set1_ps(s.dc[k]), t)), half));
      };
      r = channel(0), g = channel(1), b = channel(2), a = channel(3);
    } else {
      r = _mm_set1_epi32(static_cast<int>(s.r)), g = _mm_set1_epi32(static_cast<int>(s.g));
      b = _mm_set1_epi32(static_cast<int>(s.b)), a = _mm_set1_epi32(static_cast<int>(s.a));
    }
    __m128i al = Mul255x4(a, cov);
    // Skips only when all four lanes are empty. An empty lane among filled ones has p = 0, and the
    // blend gives its target back exactly: for d = 200, t = 200 x 255 + 128 = 51128, and (51128 x
    // 257) >> 16 = 200. That matches the early return in LinePixel.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(al, _mm_setzero_si128())) == 0xffff) continue;
    __m128i p = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(al, 24), _mm_slli_epi32(Mul255x4(r, al), 16)),
                             _mm_or_si128(_mm_slli_epi32(Mul255x4(g, al), 8), Mul255x4(b, al)));
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px), Over128(p, dv));
    // px points at tmp here, so the result reaches the target only through this copy of the m real
    // pixels.
    if (m < 4) std::copy(tmp, tmp + m, d + i);
  }
}

void LinePixelsSse2(uint8_t* pixels, int pitch, const int32_t* xs, const int32_t* ys, int n, const LineShade& shade) {
  // A copy of the shade the stores cannot touch: its fields stay in registers through the loop.
  const LineShade s = shade;
  const __m128 half = _mm_set1_ps(0.5f), ax = _mm_set1_ps(s.ax), ay = _mm_set1_ps(s.ay), dx = _mm_set1_ps(s.dx);
  const __m128 dy = _mm_set1_ps(s.dy), len = _mm_set1_ps(s.len), rOuter = _mm_set1_ps(s.rOuter), c255 = _mm_set1_ps(255.0f);
  const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff)), invLen = _mm_set1_ps(s.invLen);
  for (int i = 0; i < n; i += 4) {
    // The listed pixels side by side in the lanes, and back to their places after. Lanes are filled from
    // registers, not through memory: a wide load of narrow stores just made waits for them.
    alignas(16) uint32_t tmp[4];
    uint32_t* at[4];
    const int m = std::min(4, n - i);
    __m128i lx, ly, dv;
    // All four targets are read before any is written, so the list must not name a pixel twice: a
    // repeat within one group would be blended once here but twice in the scalar loop.
    if (m == 4) {
      lx = _mm_setr_epi32(xs[i], xs[i + 1], xs[i + 2], xs[i + 3]);
      ly = _mm_setr_epi32(ys[i], ys[i + 1], ys[i + 2], ys[i + 3]);
      for (int j = 0; j < 4; ++j) at[j] = PixelAt(pixels, pitch, xs[i + j], ys[i + j]);
      dv = _mm_setr_epi32(static_cast<int>(*at[0]), static_cast<int>(*at[1]), static_cast<int>(*at[2]), static_cast<int>(*at[3]));
    } else {
      // Only the first m entries of at are set. The spare lanes run on zeros, and the write-back
      // at the end of the step stops at m.
      int32_t px[4] = {}, py[4] = {};
      uint32_t pd[4] = {};
      for (int j = 0; j < m; ++j) px[j] = xs[i + j], py[j] = ys[i + j], at[j] = PixelAt(pixels, pitch, px[j], py[j]), pd[j] = *at[j];
      lx = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
      ly = _mm_loadu_si128(reinterpret_cast<const __m128i*>(py));
      dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pd));
    }
    __m128 X = _mm_sub_ps(_mm_add_ps(_mm_cvtepi32_ps(lx), half), ax);
    __m128 oy = _mm_sub_ps(_mm_add_ps(_mm_cvtepi32_ps(ly), half), ay);
    __m128 u = _mm_add_ps(_mm_mul_ps(X, dx), _mm_mul_ps(oy, dy));
    __m128 v = _mm_sub_ps(_mm_mul_ps(oy, dx), _mm_mul_ps(X, dy));
    __m128 c;
    if (s.round) {
      __m128 e = _mm_sub_ps(u, _mm_min_ps(_mm_max_ps(u, _mm_setzero_ps()), len));
      c = _mm_sub_ps(rOuter, _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(e, e), _mm_mul_ps(v, v))));
    } else {
      c = _mm_min_ps(_mm_sub_ps(rOuter, _mm_and_ps(v, absMask)), _mm_min_ps(_mm_add_ps(half, u), _mm_sub_ps(_mm_add_ps(half, len), u)));
    }
    __m128i cov = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(Clamp01x4(c), c255), half));
    __m128i r, g, b, a;
    if (s.ramp) {
      __m128 t = Clamp01x4(_mm_mul_ps(u, invLen));
      auto channel = [&](int k) {
        return _mm_cvttps_epi32(_mm_add_ps(_mm_add_ps(_mm_set1_ps(s.c0[k]), _mm_mul_ps(_mm_set1_ps(s.dc[k]), t)), half));
      };
      r = channel(0), g = channel(1), b = channel(2), a = channel(3);
    } else {
      r = _mm_set1_epi32(static_cast<int>(s.r)), g = _mm_set1_epi32(static_cast<int>(s.g));
      b = _mm_set1_epi32(static_cast<int>(s.b)), a = _mm_set1_epi32(static_cast<int>(s.a));
    }
    __m128i al = Mul255x4(a, cov);
    __m128i p = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(al, 24), _mm_slli_epi32(Mul255x4(r, al), 16)),
                             _mm_or_si128(_mm_slli_epi32(Mul255x4(g, al), 8), Mul255x4(b, al)));
    // The aligned store needs the alignas(16) on tmp. There is no early exit for empty lanes here:
    // their pixels are written back with the value they had.
    _mm_store_si128(reinterpret_cast<__m128i*>(tmp), Over128(p, dv));
    for (int j = 0; j < m; ++j) *at[j] = tmp[j];
  }
}

void RampSpanSse2(uint32_t* d, int x0, int n, float t0, const LineShade& shade) {
  // A copy of the shade the stores cannot touch: its fields stay in registers through the loop.
  const LineShade s = shade;
  const __m128 t0v = _mm_set1_ps(t0), dt = _mm_set1_ps(s.dt), half = _mm_set1_ps(0.5f);
  const __m128i steps = _mm_set_epi32(3, 2, 1, 0), alpha = _mm_set1_epi32(static_cast<int>(s.a << 24));
  // No shortcut for alpha 0 or 255 is taken in this function. At 255 the inverse is 0, the
  // target's share comes to 128 x 257 >> 16 = 0, and the source replaces the target.
  const __m128i ia = _mm_set1_epi16(static_cast<short>(255 - s.a));
  auto channel = [&](int k, __m128 t) {
    return _mm_cvttps_epi32(_mm_add_ps(_mm_add_ps(_mm_set1_ps(s.pa[k]), _mm_mul_ps(_mm_set1_ps(s.dp[k]), t)), half));
  };
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128 t = Clamp01x4(_mm_add_ps(t0v, _mm_mul_ps(_mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(x0 + i), steps)), dt)));
    __m128i p = _mm_or_si128(_mm_or_si128(alpha, _mm_slli_epi32(channel(0, t), 16)),
                             _mm_or_si128(_mm_slli_epi32(channel(1, t), 8), channel(2, t)));
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), OverFixed128(p, dv, ia));
  }
  // RampPixel works from the absolute x0 + i, so the tail carries on the ramp exactly where the
  // vectors stopped.
  for (; i < n; ++i) d[i] = OverPx(d[i], RampPixel(x0 + i, t0, s), s.a);
}

// --- AVX2: eight pixels a step ---

#define PUZZLES_AVX2 __attribute__((target("avx2")))

// The helpers that handle 256-bit values carry PUZZLES_AVX2 as well: the compilers refuse to
// inline an AVX2 intrinsic into a function built without that target.
PUZZLES_AVX2 inline __m256i OverHalf256(__m256i s16, __m256i d16) {
  const __m256i c255 = _mm256_set1_epi16(255), c128 = _mm256_set1_epi16(128);
  __m256i a16 = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
  __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(c255, a16)), c128);
  return _mm256_add_epi16(_mm256_mulhi_epu16(t, _mm256_set1_epi16(257)), s16);
}

// The unpacks and the pack work within each 128-bit half alike, so the pixels come back in their order.
PUZZLES_AVX2 inline __m256i Over256(__m256i sv, __m256i dv) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i lo = OverHalf256(_mm256_unpacklo_epi8(sv, zero), _mm256_unpacklo_epi8(dv, zero));
  __m256i hi = OverHalf256(_mm256_unpackhi_epi8(sv, zero), _mm256_unpackhi_epi8(dv, zero));
  return _mm256_packus_epi16(lo, hi);
}

// ia is 255 - alpha in every 16-bit lane, as for OverFixed128.
PUZZLES_AVX2 inline __m256i OverFixedHalf256(__m256i s16, __m256i d16, __m256i ia) {
  __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(d16, ia), _mm256_set1_epi16(128));
  return _mm256_add_epi16(_mm256_mulhi_epu16(t, _mm256_set1_epi16(257)), s16);
}

PUZZLES_AVX2 inline __m256i OverFixed256(__m256i sv, __m256i dv, __m256i ia) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i lo = OverFixedHalf256(_mm256_unpacklo_epi8(sv, zero), _mm256_unpacklo_epi8(dv, zero), ia);
  __m256i hi = OverFixedHalf256(_mm256_unpackhi_epi8(sv, zero), _mm256_unpackhi_epi8(dv, zero), ia);
  return _mm256_packus_epi16(lo, hi);
}

// Lanes 0 .. n - 1 set (n < 8).
PUZZLES_AVX2 inline __m256i TailMask256(int n) {
  // A lane is set where n exceeds its index: n = 3 sets lanes 0, 1 and 2. The masked loads and
  // stores look at the top bit of each lane, which the all-ones result of the compare sets.
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0));
}

PUZZLES_AVX2 void OverAvx2(uint32_t* d, const uint32_t* s, int n) {
  int x = 0;
  const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(255);
  for (; x + 8 <= n; x += 8) {
    __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
    __m256i alpha = _mm256_srli_epi32(sv, 24);
    // 32 bytes give 32 mask bits; all of them set reads as -1 in an int, the counterpart of 0xffff
    // in OverSse2.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, opaque)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), sv);
      continue;
    }
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
    __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), Over256(sv, dv));
  }
  if (x < n) {
    // The last few pixels in one step: masked loads and stores touch nothing past the run.
    __m256i mask = TailMask256(n - x);
    // Lanes outside the mask load as 0. The opaque and empty shortcuts are not needed for
    // correctness here, as the full blend gives the same pixels for both.
    __m256i sv = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + x), mask);
    __m256i dv = _mm256_maskload_epi32(reinterpret_cast<const int*>(d + x), mask);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(d + x), mask, Over256(sv, dv));
  }
}

PUZZLES_AVX2 void FillAvx2(uint32_t* d, int n, uint32_t value) {
  int x = 0;
  const __m256i v = _mm256_set1_epi32(static_cast<int>(value));
  for (; x + 8 <= n; x += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), v);
  // Up to seven pixels are left and written singly, which also covers runs shorter than one
  // vector.
  for (; x < n; ++x) d[x] = value;
}

PUZZLES_AVX2 void OverConstAvx2(uint32_t* d, int n, uint32_t premul) {
  uint32_t a = premul >> 24;
  if (a == 255) return FillAvx2(d, n, premul);
  if (a == 0) return;
  int x = 0;
  const __m256i ia = _mm256_set1_epi16(static_cast<short>(255 - a));
  const __m256i sv = _mm256_set1_epi32(static_cast<int>(premul));
  for (; x + 8 <= n; x += 8) {
    __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), OverFixed256(sv, dv, ia));
  }
  for (; x < n; ++x) d[x] = OverPx(d[x], premul, a);
}

PUZZLES_AVX2 inline __m256i Mul255x8(__m256i a, __m256i b) {
  // Mul255x4 on eight lanes, under the same condition that every lane holds a value below 256.
  __m256i t = _mm256_add_epi32(_mm256_mullo_epi16(a, b), _mm256_set1_epi32(128));
  return _mm256_mulhi_epu16(t, _mm256_set1_epi32(257));
}

PUZZLES_AVX2 inline __m256 Clamp01x8(__m256 x) {
  return _mm256_min_ps(_mm256_max_ps(x, _mm256_setzero_ps()), _mm256_set1_ps(1.0f));
}

// Straight channel k of the ramp at t, rounded: c0 + dc x t + 0.5, truncated.
PUZZLES_AVX2 inline __m256i Channel256(const LineShade& s, int k, __m256 t) {
  // The order of the two additions matters: adding the half to c0 first could round the last bit
  // differently from LinePixel.
  return _mm256_cvttps_epi32(_mm256_add_ps(_mm256_add_ps(_mm256_set1_ps(s.c0[k]), _mm256_mul_ps(_mm256_set1_ps(s.dc[k]), t)),
                                           _mm256_set1_ps(0.5f)));
}

PUZZLES_AVX2 void LineRunAvx2(uint32_t* d, int x0, int n, float oy, const LineShade& shade, bool full) {
  // A copy of the shade the stores cannot touch: its fields stay in registers through the loop.
  const LineShade s = shade;
  const __m256 half = _mm256_set1_ps(0.5f), ax = _mm256_set1_ps(s.ax), dx = _mm256_set1_ps(s.dx);
  const __m256 dy = _mm256_set1_ps(s.dy), oyv = _mm256_set1_ps(oy);
  const __m256 oyDy = _mm256_mul_ps(oyv, dy), oyDx = _mm256_mul_ps(oyv, dx);
  const __m256 len = _mm256_set1_ps(s.len), rOuter = _mm256_set1_ps(s.rOuter), c255 = _mm256_set1_ps(255.0f);
  const __m256 absMask = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
  const __m256i steps = _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0);
  for (int i = 0; i < n; i += 8) {
    // A short last run goes through the same lanes on a copy, so nothing is stored past the run.
    uint32_t tmp[8];
    uint32_t* px = d + i;
    // A run of 11 takes one full step and a second with m = 3, whose lanes work on tmp.
    const int m = std::min(8, n - i);
    if (m < 8) {
      std::fill_n(tmp, 8, 0u);
      std::copy(d + i, d + n, tmp);
      px = tmp;
    }
    __m256 X = _mm256_sub_ps(_mm256_add_ps(_mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x0 + i), steps)), half), ax);
    __m256 u = _mm256_add_ps(_mm256_mul_ps(X, dx), oyDy);
    __m256i cov = _mm256_set1_epi32(255);
    if (!full) {
      __m256 v = _mm256_sub_ps(oyDx, _mm256_mul_ps(X, dy));
      __m256 c;
      if (s.round) {
        __m256 e = _mm256_sub_ps(u, _mm256_min_ps(_mm256_max_ps(u, _mm256_setzero_ps()), len));
        c = _mm256_sub_ps(rOuter, _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(e, e), _mm256_mul_ps(v, v))));
      } else {
        c = _mm256_min_ps(_mm256_sub_ps(rOuter, _mm256_and_ps(v, absMask)),
                          _mm256_min_ps(_mm256_add_ps(half, u), _mm256_sub_ps(_mm256_add_ps(half, len), u)));
      }
      cov = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(Clamp01x8(c), c255), half));
    }
    __m256i r, g, b, a;
    if (s.ramp) {
      __m256 t = Clamp01x8(_mm256_mul_ps(u, _mm256_set1_ps(s.invLen)));
      r = Channel256(s, 0, t), g = Channel256(s, 1, t), b = Channel256(s, 2, t), a = Channel256(s, 3, t);
    } else {
      r = _mm256_set1_epi32(static_cast<int>(s.r)), g = _mm256_set1_epi32(static_cast<int>(s.g));
      b = _mm256_set1_epi32(static_cast<int>(s.b)), a = _mm256_set1_epi32(static_cast<int>(s.a));
    }
    __m256i al = Mul255x8(a, cov);
    // Leaves before the target is loaded when none of the eight pixels gets any alpha; a single
    // covered lane sends the whole group through the blend.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(al, _mm256_setzero_si256())) == -1) continue;
    __m256i p = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(al, 24), _mm256_slli_epi32(Mul255x8(r, al), 16)),
                                _mm256_or_si256(_mm256_slli_epi32(Mul255x8(g, al), 8), Mul255x8(b, al)));
    __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(px));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(px), Over256(p, dv));
    if (m < 8) std::copy(tmp, tmp + m, d + i);
  }
}

PUZZLES_AVX2 void LinePixelsAvx2(uint8_t* pixels, int pitch, const int32_t* xs, const int32_t* ys, int n, const LineShade& shade) {
  // A copy of the shade the stores cannot touch: its fields stay in registers through the loop.
  const LineShade s = shade;
  const __m256 half = _mm256_set1_ps(0.5f), ax = _mm256_set1_ps(s.ax), ay = _mm256_set1_ps(s.ay), dx = _mm256_set1_ps(s.dx);
  const __m256 dy = _mm256_set1_ps(s.dy), len = _mm256_set1_ps(s.len), rOuter = _mm256_set1_ps(s.rOuter);
  const __m256 c255 = _mm256_set1_ps(255.0f), invLen = _mm256_set1_ps(s.invLen);
  const __m256 absMask = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
  for (int i = 0; i < n; i += 8) {
    // As in the SSE2 version: lanes filled from registers.
    alignas(32) uint32_t tmp[8];
    uint32_t* at[8];
    const int m = std::min(8, n - i);
    __m256i lx, ly, dv;
    if (m == 8) {
      lx = _mm256_setr_epi32(xs[i], xs[i + 1], xs[i + 2], xs[i + 3], xs[i + 4], xs[i + 5], xs[i + 6], xs[i + 7]);
      ly = _mm256_setr_epi32(ys[i], ys[i + 1], ys[i + 2], ys[i + 3], ys[i + 4], ys[i + 5], ys[i + 6], ys[i + 7]);
      for (int j = 0; j < 8; ++j) at[j] = PixelAt(pixels, pitch, xs[i + j], ys[i + j]);
      // Eight targets are gathered before the first is written back, so the pixels within a group
      // must differ here too.
      dv = _mm256_setr_epi32(static_cast<int>(*at[0]), static_cast<int>(*at[1]), static_cast<int>(*at[2]), static_cast<int>(*at[3]),
                             static_cast<int>(*at[4]), static_cast<int>(*at[5]), static_cast<int>(*at[6]), static_cast<int>(*at[7]));
    } else {
      int32_t px[8] = {}, py[8] = {};
      uint32_t pd[8] = {};
      for (int j = 0; j < m; ++j) px[j] = xs[i + j], py[j] = ys[i + j], at[j] = PixelAt(pixels, pitch, px[j], py[j]), pd[j] = *at[j];
      lx = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(px));
      ly = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(py));
      dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pd));
    }
    __m256 X = _mm256_sub_ps(_mm256_add_ps(_mm256_cvtepi32_ps(lx), half), ax);
    __m256 oy = _mm256_sub_ps(_mm256_add_ps(_mm256_cvtepi32_ps(ly), half), ay);
    __m256 u = _mm256_add_ps(_mm256_mul_ps(X, dx), _mm256_mul_ps(oy, dy));
    __m256 v = _mm256_sub_ps(_mm256_mul_ps(oy, dx), _mm256_mul_ps(X, dy));
    __m256 c;
    if (s.round) {
      __m256 e = _mm256_sub_ps(u, _mm256_min_ps(_mm256_max_ps(u, _mm256_setzero_ps()), len));
      c = _mm256_sub_ps(rOuter, _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(e, e), _mm256_mul_ps(v, v))));
    } else {
      c = _mm256_min_ps(_mm256_sub_ps(rOuter, _mm256_and_ps(v, absMask)),
                        _mm256_min_ps(_mm256_add_ps(half, u), _mm256_sub_ps(_mm256_add_ps(half, len), u)));
    }
    __m256i cov = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(Clamp01x8(c), c255), half));
    __m256i r, g, b, a;
    if (s.ramp) {
      __m256 t = Clamp01x8(_mm256_mul_ps(u, invLen));
      r = Channel256(s, 0, t), g = Channel256(s, 1, t), b = Channel256(s, 2, t), a = Channel256(s, 3, t);
    } else {
      r = _mm256_set1_epi32(static_cast<int>(s.r)), g = _mm256_set1_epi32(static_cast<int>(s.g));
      b = _mm256_set1_epi32(static_cast<int>(s.b)), a = _mm256_set1_epi32(static_cast<int>(s.a));
    }
    __m256i al = Mul255x8(a, cov);
    __m256i p = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(al, 24), _mm256_slli_epi32(Mul255x8(r, al), 16)),
                                _mm256_or_si256(_mm256_slli_epi32(Mul255x8(g, al), 8), Mul255x8(b, al)));
    // An aligned 32-byte store, which faults if tmp loses its alignas(32).
    _mm256_store_si256(reinterpret_cast<__m256i*>(tmp), Over256(p, dv));
    for (int j = 0; j < m; ++j) *at[j] = tmp[j];
  }
}

PUZZLES_AVX2 inline __m256i RampChannel256(const LineShade& s, int k, __m256 t) {
  // Like Channel256, but on pa and dp, the premultiplied ends of a span ramp. Swapping the two
  // pairs would compile and give wrong colours wherever alpha is below 255.
  return _mm256_cvttps_epi32(_mm256_add_ps(_mm256_add_ps(_mm256_set1_ps(s.pa[k]), _mm256_mul_ps(_mm256_set1_ps(s.dp[k]), t)),
                                           _mm256_set1_ps(0.5f)));
}

PUZZLES_AVX2 void RampSpanAvx2(uint32_t* d, int x0, int n, float t0, const LineShade& shade) {
  // A copy of the shade the stores cannot touch: its fields stay in registers through the loop.
  const LineShade s = shade;
  const __m256 t0v = _mm256_set1_ps(t0), dt = _mm256_set1_ps(s.dt);
  const __m256i steps = _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0), alpha = _mm256_set1_epi32(static_cast<int>(s.a << 24));
  const __m256i ia = _mm256_set1_epi16(static_cast<short>(255 - s.a));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256 t = Clamp01x8(_mm256_add_ps(t0v, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x0 + i), steps)), dt)));
    __m256i p = _mm256_or_si256(_mm256_or_si256(alpha, _mm256_slli_epi32(RampChannel256(s, 0, t), 16)),
                                _mm256_or_si256(_mm256_slli_epi32(RampChannel256(s, 1, t), 8), RampChannel256(s, 2, t)));
    __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), OverFixed256(p, dv, ia));
  }
  // The tail evaluates the ramp for all eight lanes; the mask then drops those past the run, so
  // the colours computed there never reach memory.
  if (i < n) {
    __m256i mask = TailMask256(n - i);
    __m256 t = Clamp01x8(_mm256_add_ps(t0v, _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x0 + i), steps)), dt)));
    __m256i p = _mm256_or_si256(_mm256_or_si256(alpha, _mm256_slli_epi32(RampChannel256(s, 0, t), 16)),
                                _mm256_or_si256(_mm256_slli_epi32(RampChannel256(s, 1, t), 8), RampChannel256(s, 2, t)));
    __m256i dv = _mm256_maskload_epi32(reinterpret_cast<const int*>(d + i), mask);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(d + i), mask, OverFixed256(p, dv, ia));
  }
}

PUZZLES_AVX2 void FillRectAvx2(uint8_t* d, int dPitch, int w, int h, uint32_t value) {
  const __m256i v = _mm256_set1_epi32(static_cast<int>(value));
  const __m128i v4 = _mm_set1_epi32(static_cast<int>(value));
  for (int y = 0; y < h; ++y, d += dPitch) {
    auto* row = reinterpret_cast<uint32_t*>(d);
    // Such a row cannot hold a 256-bit store, so it goes to the 128-bit filler, which handles
    // widths below four as well.
    if (w < 8) {
      FillRow128(row, w, v4, value);
      continue;
    }
    int x = 0;
    for (; x + 8 <= w; x += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), v);
    // As in FillRow128, the last store overlaps: for w = 13 the two stores cover pixels 0 .. 7 and
    // 5 .. 12. It depends on w being at least 8.
    if (x < w) _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + w - 8), v);
  }
}

#endif  // PUZZLES_X86

// The entries go by position. The constant blend and the fill have the same signature, so
// exchanging those two would still compile; keep the order alike in all three tables.
const Set kScalar{Level::Scalar,  OverScalar,     OverConstScalar, FillScalar, LineRunScalar, LinePixelsScalar,
                  RampSpanScalar, FillRectScalar};
#if PUZZLES_X86
const Set kSse2{Level::Sse2, OverSse2, OverConstSse2, FillSse2, LineRunSse2, LinePixelsSse2, RampSpanSse2, FillRectSse2};
const Set kAvx2{Level::Avx2, OverAvx2, OverConstAvx2, FillAvx2, LineRunAvx2, LinePixelsAvx2, RampSpanAvx2, FillRectAvx2};
#endif

// Does not ask the processor: both callers have checked the level with Supported before. The
// result points to a constant table, so it is never null.
const Set* SetOf(Level level) {
  switch (level) {
#if PUZZLES_X86
    case Level::Avx2: return &kAvx2;
    case Level::Sse2: return &kSse2;
#endif
    default: return &kScalar;
  }
}

// Null until Active or Use runs for the first time; from then on it points to one of the constant
// tables, which nobody has to free.
const Set* active = nullptr;

}  // namespace

const char* LevelName(Level level) {
  switch (level) {
    case Level::Avx2: return "AVX2";
    case Level::Sse2: return "SSE2";
    default: return "plain";
  }
}

bool Supported(Level level) {
  switch (level) {
    case Level::Scalar: return true;
#if PUZZLES_X86
    // Asks the processor the program runs on, not the one it was built for. Without PUZZLES_X86
    // both SIMD levels reach the default and count as unsupported.
    case Level::Sse2: return __builtin_cpu_supports("sse2");
    case Level::Avx2: return __builtin_cpu_supports("avx2");
#endif
    default: return false;
  }
}

Level Best() {
  // Widest first, since the first supported level wins; the plain loops need no check.
  if (Supported(Level::Avx2)) return Level::Avx2;
  if (Supported(Level::Sse2)) return Level::Sse2;
  return Level::Scalar;
}

const Set& Active() {
  // The choice is made on first use and kept, so a level set earlier through Use is not
  // overridden. A caller that holds on to the returned reference keeps its table even if Use
  // switches later.
  if (!active) active = SetOf(Best());
  return *active;
}

bool Use(Level level) {
  // An unsupported level leaves the current choice as it was, because running its functions would
  // stop on an illegal instruction. A switch that succeeds changes speed, not pixels.
  if (!Supported(level)) return false;
  active = SetOf(level);
  return true;
}

}  // namespace eng::kernels
