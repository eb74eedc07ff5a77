// Shared steps of the search modes' play tests: cell centres as screenshot points and slides the way a finger
// makes them, with the steps every mode's play tests share (tests/common/PlayKit.h).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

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

using playkit::ExpectBrokenLevelGoesBack;
using playkit::OpenFromModeList;

}  // namespace searchplay
