// Shared steps of the search modes' play tests: cell centres as screenshot points and slides the way a finger
// makes them, with the steps every mode's play tests share (tests/common/PlayKit.h).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Render.h"
#include "engine/Renderer.h"
#include "engine/testing/Harness.h"
#include "modes/search/SlideSelection.h"
#include "shell/GameScene.h"
#include "tests/common/PlayKit.h"

namespace searchplay {

// A cell's centre in screenshot pixels (origin top left).
inline eng::Vec2 ShotPoint(eng::testing::Harness& h, const SlideSelection& slide, Coord c) {
  eng::Vec3 s = h.engine().mainCamera().WorldToScreenPoint(slide.cellPositions[c.i][c.j]);
  return {s.x, static_cast<float>(h.engine().screen().height) - s.y};
}

// Ends a quarter cell past the last centre, as a finger does: a slide of exactly whole pitches can fall a
// rounding short of its last step.
inline void SlideOver(eng::testing::Harness& h, const SlideSelection& slide, Coord from, Coord to) {
  eng::Vec2 a = ShotPoint(h, slide, from), b = ShotPoint(h, slide, to);
  int n = std::max(std::abs(to.i - from.i), std::abs(to.j - from.j));
  if (n > 0) b = b + (b - a) * (0.25f / static_cast<float>(n));
  h.Drag(a.x, a.y, b.x, b.y, 0.3);
  h.Frames(2);
}

// The colour a player sees at a screenshot point, from a fresh render of the current frame.
inline eng::Color PixelAt(eng::testing::Harness& h, eng::Vec2 shot) {
  h.engine().Render();
  eng::Renderer& r = h.engine().renderer();
  std::vector<uint8_t> px = r.ReadPixels();
  int x = std::clamp(static_cast<int>(shot.x), 0, r.width() - 1);
  int y = std::clamp(static_cast<int>(shot.y), 0, r.height() - 1);
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(r.width()) + static_cast<size_t>(x)) * 4;
  return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

using playkit::ExpectBrokenLevelGoesBack;
using playkit::OpenFromModeList;

// The play fixture of a search mode: the game's scenes on a harness with the real store, the way into the board
// of mode Mode from the mode list, and slides over its cells. Scene is the mode's controller.
template <class Scene, int Mode>
class Play : public ::testing::Test {
protected:
  explicit Play(eng::testing::HarnessOptions o = {}) : h(o) { playkit::RegisterGame(); }

  // From the mode list into the board, past the how-to-play guide of a first play.
  void Open() {
    ASSERT_NO_FATAL_FAILURE(OpenFromModeList(h, Mode));
    scene = Scene::Inst;
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->boardBuilt);
  }

  eng::Vec2 ShotPoint(Coord c) { return searchplay::ShotPoint(h, scene->slide, c); }

  void SlideOver(Coord from, Coord to) { searchplay::SlideOver(h, scene->slide, from, to); }

  // Pays for a hint through the option panel and the alert, and lets it land.
  void BuyHint() {
    playkit::BuyHint(h, 0.4, 0.6, 0.6);
  }

  // The first n line slots each drawn, two points in the colour colourOf(k) of slot k.
  template <class ColourOf>
  void ExpectDrawnLines(int n, ColourOf colourOf) {
    ASSERT_GE(scene->slide.lines.size(), static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(scene->slide.lines[k]->positionCount(), 2);
      EXPECT_EQ(scene->slide.lines[k]->startColor, colourOf(k));
    }
  }

  // The colour of a cell's letter or digit.
  eng::Color CellColor(Coord c) {
    return scene->cellGrid[c.i][c.j].inst->template GetComponentInChildren<eng::TextMesh>()->color;
  }

  eng::testing::Harness h;
  Scene* scene = nullptr;
};

}  // namespace searchplay
