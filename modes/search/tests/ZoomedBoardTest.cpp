// The search boards under the camera zoom: every cell is a board object with a collider over its whole square, so
// a slide on a zoomed board selects letters instead of panning, and it reads the cells the player sees.
#include <gtest/gtest.h>

#include "modes/search/tests/SearchPlayKit.h"

#include <algorithm>
#include <functional>
#include <ostream>

#include "engine/Physics.h"
#include "engine/testing/Harness.h"
#include "modes/Modes.h"
#include "modes/search/GameSceneCF.h"
#include "modes/search/GameSceneCFS.h"
#include "modes/search/GameSceneWS.h"
#include "shell/scenes/GameSceneBuilder.h"
#include "shell/scenes/ShellScenes.h"

namespace {

struct BoardCase {
  const char* name;
  int mode;
  std::function<SlideSelection*()> slide;  // the open board's selection
};

void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }

class BoardColliders : public ::testing::TestWithParam<BoardCase> {};

// Just inside each corner of a cell's square (as the press finds cells) the point cast hits that very cell.
TEST_P(BoardColliders, EachCellsSquareCastsToTheCell) {
  const BoardCase& c = GetParam();
  eng::testing::Harness h;
  playkit::RegisterGame();
  ASSERT_NO_FATAL_FAILURE(searchplay::OpenFromModeList(h, c.mode));
  SlideSelection* slide = c.slide();
  ASSERT_NE(slide, nullptr);
  ASSERT_GT(slide->rows, 0);
  eng::Camera& cam = h.engine().mainCamera();
  const float in = slide->cellSize * 0.45f;  // from the centre, just short of the square's edge
  for (int r = 0; r < slide->rows; ++r)
    for (int col = 0; col < slide->cols; ++col) {
      eng::Vec2 centre = cam.WorldToScreenPoint(slide->cellPositions[r][col]).xy();
      for (eng::Vec2 corner : {eng::Vec2{-in, -in}, eng::Vec2{in, -in}, eng::Vec2{-in, in}, eng::Vec2{in, in}}) {
        eng::Vec2 p = centre + corner;
        eng::Collider2D* hit = eng::Physics2D::Raycast(cam.ScreenToWorldPoint({p.x, p.y, 0}).xy());
        ASSERT_NE(hit, nullptr) << "cell " << r << "," << col;
        ASSERT_EQ(hit->gameObject(), slide->cellGrid[r][col]) << "cell " << r << "," << col;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BoardColliders,
    ::testing::Values(BoardCase{"WordSearch", 5, [] { return GameSceneWS::Inst ? &GameSceneWS::Inst->slide : nullptr; }},
                      BoardCase{"DigitSearch", 4, [] { return GameSceneCF::Inst ? &GameSceneCF::Inst->slide : nullptr; }},
                      BoardCase{"Series", 7, [] { return GameSceneCFS::Inst ? &GameSceneCFS::Inst->slide : nullptr; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A pinch zooms in; a slide over a word in view then finds the word, and the camera neither moves nor rescales.
TEST(ZoomedWordSearch, ASlideOverAWordFindsItAndLeavesTheCamera) {
  eng::testing::Harness h;
  playkit::RegisterGame();
  ASSERT_NO_FATAL_FAILURE(searchplay::OpenFromModeList(h, 5));
  GameSceneWS* ws = GameSceneWS::Inst;
  ASSERT_NE(ws, nullptr);
  eng::Camera& cam = h.engine().mainCamera();
  const float defaultSize = cam.orthographicSize;

  // Spread two fingers over the word list, off the grid: six frames of 7 % each, to about 0.65 of the size.
  h.Pinch(375, 200, 100, 300, 6.0 / 60.0);
  h.Frames(2);
  ASSERT_LT(cam.orthographicSize, defaultSize * 0.7f);
  const eng::Vec3 position = cam.position;
  const float size = cam.orthographicSize;

  // A word whose cells all stand well inside the screen, below the top bar, at this zoom.
  const float W = static_cast<float>(h.engine().screen().width), H = static_cast<float>(h.engine().screen().height);
  auto inView = [&](Coord c) {
    eng::Vec2 p = searchplay::ShotPoint(h, ws->slide, c);
    return p.x > 0.05f * W && p.x < 0.95f * W && p.y > 0.15f * H && p.y < 0.9f * H;
  };
  const WordInfoWS* word = nullptr;
  for (const WordInfoWS& w : ws->placedWords)
    if (w.lst.size() >= 4 && std::all_of(w.lst.begin(), w.lst.end(), inView)) {
      word = &w;
      break;
    }
  ASSERT_NE(word, nullptr) << "no word in view at this zoom";
  const WordInfoWS w = *word;
  size_t label = static_cast<size_t>(word - ws->placedWords.data());

  bool forward = w.strInMap == w.originalStr;
  searchplay::SlideOver(h, ws->slide, forward ? w.lst.front() : w.lst.back(), forward ? w.lst.back() : w.lst.front());

  EXPECT_TRUE(ws->wordLabels[label].bDone) << w.originalStr;
  EXPECT_EQ(ws->slide.lineIndex, 1);
  EXPECT_FLOAT_EQ(cam.position.x, position.x);
  EXPECT_FLOAT_EQ(cam.position.y, position.y);
  EXPECT_FLOAT_EQ(cam.orthographicSize, size);
}

}  // namespace
