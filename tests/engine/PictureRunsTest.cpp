// A picture row's runs (what is transparent, the longest opaque run, the longest one-colour run in it) are the
// runs a plain pixel-by-pixel walk finds: on rows built to sit on every edge of the fast paths (one-colour runs
// of 63 to 200 pixels at every offset from the opaque run's start, ties, partly covered pixels breaking the
// opaque run, transparent ends) and on random rows.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/PictureRuns.h"

namespace {

using eng::render::kMinSolid;
using eng::render::RowRuns;
using eng::render::RunsOf;

// The runs one pixel at a time: every run compared with the longest so far, the first of the longest kept.
RowRuns Plain(const std::vector<uint32_t>& row) {
  const int w = static_cast<int>(row.size());
  int t0 = 0, t1 = w;
  while (t0 < t1 && (row[t0] >> 24) == 0) ++t0;
  while (t1 > t0 && (row[t1 - 1] >> 24) == 0) --t1;
  int o0 = t1, o1 = t1;
  for (int x = t0; x < t1;) {
    if ((row[x] >> 24) != 255) {
      ++x;
      continue;
    }
    int e = x;
    while (e < t1 && (row[e] >> 24) == 255) ++e;
    if (e - x > o1 - o0) o0 = x, o1 = e;
    x = e;
  }
  int s0 = o1, s1 = o1;
  for (int x = o0; x < o1;) {
    int e = x + 1;
    while (e < o1 && row[e] == row[x]) ++e;
    if (e - x > s1 - s0) s0 = x, s1 = e;
    x = e;
  }
  if (s1 - s0 < kMinSolid && !(s0 == o0 && s1 == o1)) s0 = s1 = o1;
  return {static_cast<uint16_t>(t0), static_cast<uint16_t>(t1), static_cast<uint16_t>(o0), static_cast<uint16_t>(o1),
          static_cast<uint16_t>(s0), static_cast<uint16_t>(s1), s0 < s1 ? row[s0] : 0u};
}

void ExpectSame(const std::vector<uint32_t>& row, const std::string& what) {
  RowRuns a = RunsOf(row.data(), static_cast<int>(row.size())), b = Plain(row);
  EXPECT_EQ(a.t0, b.t0) << what;
  EXPECT_EQ(a.t1, b.t1) << what;
  EXPECT_EQ(a.o0, b.o0) << what;
  EXPECT_EQ(a.o1, b.o1) << what;
  EXPECT_EQ(a.s0, b.s0) << what;
  EXPECT_EQ(a.s1, b.s1) << what;
  EXPECT_EQ(a.solid, b.solid) << what;
}

// Opaque noise: no two neighbours alike.
std::vector<uint32_t> Noise(int w, uint32_t seed) {
  std::vector<uint32_t> row(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x) row[static_cast<size_t>(x)] = 0xff000000u | ((seed + static_cast<uint32_t>(x) * 2654435761u) & 0xffffffu);
  return row;
}

void Paint(std::vector<uint32_t>& row, int at, int n, uint32_t v) {
  for (int x = at; x < at + n && x < static_cast<int>(row.size()); ++x) row[static_cast<size_t>(x)] = v;
}

TEST(PictureRuns, OneColourRunsAtEveryLengthAndOffsetAreTheOnesAPlainWalkFinds) {
  const int lengths[] = {1, 63, 64, 65, 127, 128, 129, 191, 192, 200};
  for (int len : lengths)
    for (int at = 0; at < 140; ++at) {
      std::vector<uint32_t> row = Noise(600, static_cast<uint32_t>(len * 1000 + at));
      Paint(row, 5 + at, len, 0xff123456u);
      ExpectSame(row, "a run of " + std::to_string(len) + " at " + std::to_string(5 + at));
      // Transparent ends, and a partly covered pixel that parts the opaque run.
      Paint(row, 0, 3, 0);
      Paint(row, 597, 3, 0);
      row[300] = 0x80404040u;
      ExpectSame(row, "the same with transparent ends and a half pixel at 300");
    }
}

TEST(PictureRuns, TiesKeepTheFirstAndShortOneColourRowsAreWhole) {
  struct Case {
    const char* what;
    std::vector<uint32_t> row;
  };
  std::vector<uint32_t> ties = Noise(700, 7);
  Paint(ties, 10, 150, 0xffaaaaaau);
  Paint(ties, 400, 150, 0xffbbbbbbu);
  std::vector<uint32_t> longerSecond = ties;
  Paint(longerSecond, 400, 151, 0xffbbbbbbu);
  std::vector<uint32_t> twoColours(300, 0xff00ff00u);
  Paint(twoColours, 150, 150, 0xff0000ffu);
  const Case cases[] = {
      {"two runs of 150: the first", ties},
      {"a longer second run", longerSecond},
      {"a short row of one colour", std::vector<uint32_t>(40, 0xff101010u)},
      {"a long row of one colour", std::vector<uint32_t>(1536, 0xff101010u)},
      {"two halves of 150", twoColours},
      {"all transparent", std::vector<uint32_t>(90, 0u)},
      {"all half covered", std::vector<uint32_t>(90, 0x80202020u)},
      {"one pixel", std::vector<uint32_t>(1, 0xff000000u)},
  };
  for (const Case& c : cases) ExpectSame(c.row, c.what);
}

TEST(PictureRuns, RandomRowsOfFewColoursAndAlphasAreTheOnesAPlainWalkFinds) {
  std::mt19937 rng(2024);
  for (int k = 0; k < 400; ++k) {
    int w = 1 + static_cast<int>(rng() % 900);
    std::vector<uint32_t> row(static_cast<size_t>(w));
    // Runs of random length in a few colours and alphas, so long one-colour and opaque runs come up.
    for (int x = 0; x < w;) {
      int n = 1 + static_cast<int>(rng() % 260);
      uint32_t alpha = rng() % 4 == 0 ? (rng() % 2 ? 0u : 0x7fu) : 0xffu;
      uint32_t v = alpha == 0 ? 0u : (alpha << 24) | (rng() % 3) * 0x111111u;
      Paint(row, x, n, v);
      x += n;
    }
    ExpectSame(row, "random row " + std::to_string(k));
  }
}

}  // namespace
