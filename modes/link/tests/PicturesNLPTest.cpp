// What a number-link player is shown on a first play, read from the drawn frame: the how-to-play picture of the
// keypad, laid out as the game's pad, and the top bar's help button, which says help and not hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Renderer.h"
#include "engine/UI.h"
#include "modes/link/tests/PlayKitNLP.h"

namespace {

using namespace playnlp;

// The frame as drawn, read in screen pixels with the origin top left.
struct Frame {
  std::vector<uint8_t> px;
  int width = 0, height = 0;
  explicit Frame(eng::testing::Harness& h) {
    h.engine().Render();
    px = h.engine().renderer().ReadPixels();
    width = h.engine().renderer().width();
    height = h.engine().renderer().height();
  }
  eng::Color At(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {px[i], px[i + 1], px[i + 2], 255};
  }
};

// An interface element's rectangle in frame pixels: left, top, right, bottom.
struct Box {
  int x0, y0, x1, y1;
};

Box BoxOf(eng::testing::Harness& h, const std::string& path) {
  eng::GameObject* o = h.Find(path);
  auto* rt = o ? o->GetComponent<eng::RectTransform>() : nullptr;
  if (!rt) return {0, 0, 0, 0};
  eng::Rect r = rt->ScreenRect();
  int height = h.engine().screen().height;
  return {static_cast<int>(r.x), static_cast<int>(static_cast<float>(height) - r.y - r.h), static_cast<int>(r.x + r.w),
          static_cast<int>(static_cast<float>(height) - r.y)};
}

// A patch of neighbouring pixels that pass a test, with its bounding box.
struct Part {
  int x0, y0, x1, y1, pixels;
};

template <class Test> std::vector<Part> BrightParts(const Frame& f, Box b, Test bright) {
  std::vector<Part> parts;
  std::vector<bool> seen(static_cast<size_t>((b.x1 - b.x0) * (b.y1 - b.y0)), false);
  auto index = [&](int x, int y) { return static_cast<size_t>((y - b.y0) * (b.x1 - b.x0) + (x - b.x0)); };
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x) {
      if (seen[index(x, y)] || !bright(f.At(x, y))) continue;
      Part p{x, y, x, y, 0};
      std::vector<std::pair<int, int>> stack{{x, y}};
      seen[index(x, y)] = true;
      while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        ++p.pixels;
        p.x0 = std::min(p.x0, px), p.x1 = std::max(p.x1, px), p.y0 = std::min(p.y0, py), p.y1 = std::max(p.y1, py);
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          int nx = px + dx, ny = py + dy;
          if (nx < b.x0 || ny < b.y0 || nx >= b.x1 || ny >= b.y1 || seen[index(nx, ny)] || !bright(f.At(nx, ny))) continue;
          seen[index(nx, ny)] = true;
          stack.push_back({nx, ny});
        }
      }
      parts.push_back(p);
    }
  return parts;
}

// The first play of number link, from the mode list, with its how-to-play alert open.
void OpenGuide(eng::testing::Harness& h) {
  ASSERT_NO_FATAL_FAILURE(playkit::TapPack(h, CommonNLP::MODE, 0, 1.0));
  ASSERT_EQ(h.engine().ActiveSceneName(), "GameScene");
  eng::GameObject* img = h.Find("imgGuide");
  ASSERT_TRUE(img && img->activeInHierarchy());
}

TEST(PicturesNLP, TheHowToPlayPictureShowsTheKeypadInTwoRowsOfFiveAsTheGameDoes) {
  eng::testing::Harness h;
  RegisterGame();
  ASSERT_NO_FATAL_FAILURE(OpenGuide(h));
  Box img = BoxOf(h, "imgGuide");
  ASSERT_GT(img.x1 - img.x0, 100);
  Frame f(h);
  // Right of the example board the picture holds the pad alone: its keys are the patches of a key's face, the
  // slate of the keys or the gold of the one pressed, on the dark card (digits, their holes and the hand aside).
  Box pad{img.x0 + (img.x1 - img.x0) * 56 / 100, img.y0 + 4, img.x1 - 4, img.y1 - 4};
  std::vector<Part> keys = BrightParts(f, pad, [](eng::Color c) {
    bool slate = c.r >= 75 && c.r <= 135 && c.b >= c.r + 25;
    bool gold = c.r >= 230 && c.g >= 190 && c.b <= 160;
    return slate || gold;
  });
  int largest = 0;
  for (const Part& p : keys) largest = std::max(largest, p.pixels);
  keys.erase(std::remove_if(keys.begin(), keys.end(), [&](const Part& p) { return p.pixels * 4 < largest; }), keys.end());
  ASSERT_EQ(keys.size(), 10u) << "the pad shows ten keys";
  std::sort(keys.begin(), keys.end(), [](const Part& a, const Part& b) { return a.y0 < b.y0; });
  std::vector<Part> upper(keys.begin(), keys.begin() + 5), lower(keys.begin() + 5, keys.end());
  auto byLeft = [](const Part& a, const Part& b) { return a.x0 < b.x0; };
  std::sort(upper.begin(), upper.end(), byLeft);
  std::sort(lower.begin(), lower.end(), byLeft);
  // Two rows of five, one key above another, as on the game's pad.
  for (size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE("key " + std::to_string(k) + " of its row");
    EXPECT_NEAR(upper[k].y0, upper[0].y0, 2);
    EXPECT_NEAR(lower[k].y0, lower[0].y0, 2);
    EXPECT_LT(upper[k].y1, lower[k].y0);
    EXPECT_NEAR(upper[k].x0, lower[k].x0, 2);
  }
}

TEST(PicturesNLP, TheHelpButtonShowsAQuestionMark) {
  eng::testing::Harness h;
  RegisterGame();
  ASSERT_NO_FATAL_FAILURE(OpenGuide(h));
  ASSERT_NO_FATAL_FAILURE(playkit::CloseFirstPlayGuide(h));
  Box b = BoxOf(h, "btnHelp");
  ASSERT_GT(b.x1 - b.x0, 20);
  Frame f(h);
  // No gold of a light bulb; the white of the glyph in two parts, a hook and stem above a round dot.
  int gold = 0;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x) {
      eng::Color c = f.At(x, y);
      gold += c.r > 180 && c.g > 140 && c.b < 110 ? 1 : 0;
    }
  std::vector<Part> parts = BrightParts(f, b, [](eng::Color c) { return c.r > 225 && c.g > 225 && c.b > 225; });
  EXPECT_EQ(gold, 0);
  parts.erase(std::remove_if(parts.begin(), parts.end(), [](const Part& p) { return p.pixels < 4; }), parts.end());
  ASSERT_EQ(parts.size(), 2u);
  std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& c) { return a.y0 < c.y0; });
  const Part& hook = parts[0];
  const Part& dot = parts[1];
  EXPECT_LT(hook.y1, dot.y0) << "the dot is under the hook";
  EXPECT_GT(hook.y1 - hook.y0, 2 * (dot.y1 - dot.y0)) << "the hook and stem are much taller than the dot";
  int dw = dot.x1 - dot.x0 + 1, dh = dot.y1 - dot.y0 + 1;
  EXPECT_LE(std::abs(dw - dh), 2) << "the dot is round";
  int mid = (hook.x0 + hook.x1) / 2;
  EXPECT_NEAR((dot.x0 + dot.x1) / 2, mid, 3) << "the dot sits under the middle of the hook";
}

}  // namespace
