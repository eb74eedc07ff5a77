// The pixel loops one by one: every wider set gives the plain set's pixels, for every run length around its step
// widths and for sources of every alpha, so a blend's rounding or a run's last few pixels cannot drift apart where
// a scene happens not to reach.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/RenderKernels.h"

using namespace eng;

namespace {

struct Lcg {
  uint32_t s = 12345;
  uint32_t Next() { return s = s * 1664525u + 1013904223u; }
};

// A premultiplied pixel: alpha anywhere, with whole runs of fully opaque and fully clear ones mixed in.
uint32_t Premultiplied(Lcg& r) {
  uint32_t kind = r.Next() >> 29, a = kind == 0 ? 0 : kind == 1 ? 255 : (r.Next() >> 24);
  auto ch = [&] { return a == 0 ? 0u : (r.Next() >> 8) % (a + 1); };
  return (a << 24) | (ch() << 16) | (ch() << 8) | ch();
}

kernels::LineShade Shade(bool ramp, bool round, uint32_t alpha) {
  kernels::LineShade s;
  s.ax = 3.25f, s.ay = 2.5f, s.dx = 0.8f, s.dy = 0.6f, s.len = 30.0f, s.invLen = 1.0f / 30.0f, s.rOuter = 4.5f;
  s.round = round, s.ramp = ramp;
  const float c0[4] = {200, 30, 90, static_cast<float>(alpha)}, c1[4] = {20, 220, 140, static_cast<float>(alpha)};
  for (int k = 0; k < 4; ++k) s.c0[k] = c0[k], s.dc[k] = c1[k] - c0[k];
  s.r = 200, s.g = 30, s.b = 90, s.a = alpha;
  s.dt = s.dx * s.invLen;
  for (int k = 0; k < 3; ++k) {
    s.pa[k] = c0[k] * alpha / 255.0f;
    s.dp[k] = c1[k] * alpha / 255.0f - s.pa[k];
  }
  return s;
}

constexpr int kW = 48, kH = 8;

// What one call does to a picture of kW x kH pixels of noise, given the set and a run length n.
struct Case {
  const char* what;
  std::function<void(const kernels::Set&, uint32_t* picture, int n, Lcg& r)> run;
};

}  // namespace

TEST(RenderKernels, EveryWiderSetGivesThePlainPixelsForEveryRunLength) {
  const kernels::LineShade ramp = Shade(true, true, 140), flat = Shade(false, false, 200), rampSquare = Shade(true, false, 255);
  const Case cases[] = {
      {"over", [](const kernels::Set& k, uint32_t* p, int n, Lcg& r) {
         std::vector<uint32_t> src(static_cast<size_t>(n));
         for (auto& s : src) s = Premultiplied(r);
         k.over(p + 3, src.data(), n);
       }},
      {"over of one colour", [](const kernels::Set& k, uint32_t* p, int n, Lcg& r) { k.overConst(p + 1, n, Premultiplied(r)); }},
      {"fill", [](const kernels::Set& k, uint32_t* p, int n, Lcg& r) { k.fill(p + 2, n, r.Next()); }},
      {"rectangle fill", [](const kernels::Set& k, uint32_t* p, int n, Lcg& r) {
         k.fillRect(reinterpret_cast<uint8_t*>(p + kW + 1), kW * 4, n, kH - 2, r.Next());
       }},
      {"ramp span", [&](const kernels::Set& k, uint32_t* p, int n, Lcg&) { k.rampSpan(p + 5, 5, n, 0.125f, ramp); }},
      {"line run, round ends", [&](const kernels::Set& k, uint32_t* p, int n, Lcg&) { k.lineRun(p, 0, n, 1.5f, ramp, false); }},
      {"line run, square ends", [&](const kernels::Set& k, uint32_t* p, int n, Lcg&) { k.lineRun(p + 2, 2, n, -0.5f, flat, false); }},
      {"line run, wholly covered", [&](const kernels::Set& k, uint32_t* p, int n, Lcg&) { k.lineRun(p + 4, 4, n, 2.0f, rampSquare, true); }},
      {"line edge pixels", [&](const kernels::Set& k, uint32_t* p, int n, Lcg&) {
         // Pixels all over the picture, none twice (7 has an inverse modulo the width).
         std::vector<int32_t> xs, ys;
         for (int i = 0; i < n; ++i) xs.push_back(i * 7 % kW), ys.push_back(i % kH);
         k.linePixels(reinterpret_cast<uint8_t*>(p), kW * 4, xs.data(), ys.data(), n, n % 2 ? ramp : flat);
       }},
  };
  std::vector<kernels::Level> wider;
  for (auto l : {kernels::Level::Sse2, kernels::Level::Avx2})
    if (kernels::Supported(l)) wider.push_back(l);
  ASSERT_FALSE(wider.empty()) << "no wider set runs here";
  for (const Case& c : cases) {
    for (int n = 0; n <= 40; ++n) {
      auto picture = [&](kernels::Level level) {
        Lcg r;
        std::vector<uint32_t> p(kW * kH);
        for (auto& px : p) px = r.Next() | 0xff000000u;
        EXPECT_TRUE(kernels::Use(level));
        c.run(kernels::Active(), p.data(), n, r);
        return p;
      };
      const std::vector<uint32_t> plain = picture(kernels::Level::Scalar);
      for (kernels::Level l : wider)
        EXPECT_TRUE(picture(l) == plain) << c.what << ", " << n << " pixels: " << kernels::LevelName(l) << " differs from plain";
    }
  }
  kernels::Use(kernels::Best());
}
