// The digit-search series played headless the way a player does: from the mode list, by taps on buttons and
// drags over the board, on the shipped levels, with the real store in a temp folder.
#include <gtest/gtest.h>

#include "modes/search/tests/SearchPlayKit.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "engine/testing/Harness.h"
#include "modes/search/GameSceneCFS.h"
#include "modes/Modes.h"
#include "shell/GameFace.h"
#include "shell/GameScene.h"
#include "shell/scenes/GameSceneBuilder.h"
#include "shell/scenes/ShellScenes.h"

namespace fs = std::filesystem;

namespace {

class SeriesPlay : public searchplay::Play<GameSceneCFS, 7> {
protected:
  GameSceneCFS*& cfs = scene;

  // Slides a level entry along the cells it was written on, first digit first.
  void Find(size_t entry) {
    const std::vector<Coord> cells = *cfs->levelNums[entry].lst;
    SlideOver(cells.front(), cells.back());
  }

  eng::TextMesh* LabelText(size_t k) { return cfs->numLabels[k].inst->GetComponentInChildren<eng::TextMesh>(); }
};

TEST_F(SeriesPlay, ShippedLevelZeroPlaysToTheLevelFinishedPanel) {
  int coins = h.store().GetInt("TOTAL_COIN", 0);
  ASSERT_NO_FATAL_FAILURE(Open());
  std::vector<std::string> fileNums = CommonCFS::LoadLevelNums("Data/CFS/lst_0");
  ASSERT_EQ(fileNums.size(), 24u);
  ASSERT_EQ(cfs->numLabels.size(), 24u);
  ASSERT_EQ(cfs->placedNums.size(), 24u);
  for (size_t k = 0; k < 24; ++k) {
    EXPECT_EQ(cfs->numLabels[k].str, fileNums[k]);
    EXPECT_EQ(LabelText(k)->text, fileNums[k]);
  }
  // Every cell shows one digit, and each number stands on its cells.
  for (const auto& row : cfs->cellGrid)
    for (const CellCF& cell : row) {
      const std::string& t = cell.inst->GetComponentInChildren<eng::TextMesh>()->text;
      ASSERT_EQ(t.size(), 1u);
      EXPECT_TRUE(t[0] >= '0' && t[0] <= '9');
      EXPECT_EQ(t, cell.cellInfo->letter);
    }

  // Slid from its far end a number reads reversed: a miss, the slot is emptied, the top bar comes back.
  const std::vector<Coord> first = *cfs->levelNums[0].lst;
  SlideOver(first.back(), first.front());
  EXPECT_EQ(cfs->slide.lineIndex, 0);
  EXPECT_EQ(cfs->slide.lines[0]->positionCount(), 0);
  EXPECT_FALSE(cfs->levelNums[0].bFound);
  EXPECT_TRUE(GameFace::Inst->txtLevel->gameObject()->activeSelf());
  EXPECT_TRUE(GameFace::Inst->txtDetail->gameObject()->activeSelf());
  EXPECT_FALSE(GameFace::Inst->txtSlideCfs->gameObject()->activeSelf());
  EXPECT_EQ(GameFace::Inst->txtSlideCfs->text, "");

  for (size_t k = 0; k < 24; ++k) {
    SCOPED_TRACE(fileNums[k]);
    Find(k);
    EXPECT_EQ(cfs->slide.lineIndex, static_cast<int>(k + 1));
    EXPECT_TRUE(cfs->levelNums[k].bFound);
    EXPECT_TRUE(cfs->numLabels[k].bDone);
    EXPECT_EQ(LabelText(k)->color, CommonCFS::colorDoneBlur);
    for (const Coord& c : *cfs->levelNums[k].lst) EXPECT_EQ(CellColor(c), CommonCFS::originalColor);
    eng::LineRenderer* line = cfs->slide.lines[k];
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->startColor, CommonCFS::slideColor);
    if (k + 1 < 24) {
      EXPECT_TRUE(GameScene::Inst->touchAllowedState);
    }
  }
  EXPECT_TRUE(h.LogContains("Finished."));
  EXPECT_FALSE(GameScene::Inst->touchAllowedState);
  EXPECT_EQ(h.store().GetInt("CFS_CURR_LEVEL", -1), 1);

  h.Seconds(2.2);
  ASSERT_NO_FATAL_FAILURE(playkit::ExpectFinishedPanel(h, "CIFREL SERRIES", "You have completed the LEVEL 1/250"));
  EXPECT_EQ(h.store().GetInt("TOTAL_COIN", 0), coins + 5);
}

struct LastLevelsCase {
  int level;
  int stored;
  const char* message;
  friend void PrintTo(const LastLevelsCase& c, std::ostream* os) { *os << "level " << c.level; }
};

class SeriesLastLevels : public SeriesPlay, public ::testing::WithParamInterface<LastLevelsCase> {};

TEST_P(SeriesLastLevels, TheIndexAdvancesUpToTheLastLevel) {
  const LastLevelsCase& c = GetParam();
  h.store().SetInt("CFS_CURR_LEVEL", c.level);
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(h.TextOf("txtLevel").value_or(""), "LEVEL " + std::to_string(c.level + 1));
  for (size_t k = 0; k < 24; ++k) Find(k);
  ASSERT_TRUE(cfs->IsAllFound());
  h.Seconds(2.2);
  EXPECT_EQ(h.TextOf("canvasSS/txtContent").value_or(""), c.message);
  EXPECT_EQ(h.store().GetInt("CFS_CURR_LEVEL", -1), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Ends, SeriesLastLevels,
                         ::testing::Values(LastLevelsCase{248, 249, "You have completed the LEVEL 249/250"},
                                           LastLevelsCase{249, 249, "You have completed the LEVEL 250/250"}),
                         [](const ::testing::TestParamInfo<LastLevelsCase>& i) {
                           return "level" + std::to_string(i.param.level);
                         });

TEST_F(SeriesPlay, TheSameNumberSlidAgainIsAMiss) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Find(3);
  ASSERT_EQ(cfs->slide.lineIndex, 1);
  Find(3);
  EXPECT_EQ(cfs->slide.lineIndex, 1);
  EXPECT_EQ(cfs->slide.lines[0]->positionCount(), 2);
  EXPECT_EQ(cfs->slide.lines[1]->positionCount(), 0);
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
  EXPECT_EQ(std::count_if(cfs->levelNums.begin(), cfs->levelNums.end(), [](const NumStrCFS& n) { return n.bFound; }), 1);
}

TEST_F(SeriesPlay, ANumberSpelledOnOtherCellsIsFoundAndItsOwnCellsRecoloured) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Two entries of the same length; the board is made to show the first one's digits on the second one's cells,
  // as filler digits or a crossing can.
  size_t a = 0, b = 0;
  for (size_t x = 0; x < 24 && !b; ++x)
    for (size_t y = x + 1; y < 24; ++y)
      if (cfs->levelNums[x].str.size() == cfs->levelNums[y].str.size() &&
          !Common::Do2LstsCross(*cfs->levelNums[x].lst, *cfs->levelNums[y].lst)) {
        a = x, b = y;
        break;
      }
  ASSERT_NE(b, 0u);
  const std::vector<Coord> own = *cfs->levelNums[a].lst;
  const std::vector<Coord> other = *cfs->levelNums[b].lst;
  for (size_t k = 0; k < other.size(); ++k)
    cfs->cellGrid[other[k].i][other[k].j].inst->GetComponentInChildren<eng::TextMesh>()->text =
        cfs->levelNums[a].str.substr(k, 1);

  SlideOver(other.front(), other.back());
  EXPECT_TRUE(cfs->levelNums[a].bFound);
  EXPECT_FALSE(cfs->levelNums[b].bFound);
  for (const Coord& c : own) EXPECT_EQ(CellColor(c), CommonCFS::originalColor);
  // The found line follows the slide, not the number's own cells.
  eng::LineRenderer* line = cfs->slide.lines[0];
  ASSERT_EQ(line->positionCount(), 2);
  eng::Vec3 start = line->GetPosition(0);
  eng::Vec3 expected = cfs->slide.cellPositions[other.front().i][other.front().j];
  EXPECT_NEAR(start.x, expected.x, 1e-3);
  EXPECT_NEAR(start.y, expected.y, 1e-3);
}

TEST_F(SeriesPlay, AHintMarksOneUnfoundNumberAndItsPlacedCells) {
  h.store().SetInt("TOTAL_COIN", 1000);
  ASSERT_NO_FATAL_FAILURE(Open());
  Find(0);
  ASSERT_TRUE(cfs->numLabels[0].bDone);

  ASSERT_NO_FATAL_FAILURE(BuyHint());
  EXPECT_EQ(h.store().GetInt("TOTAL_COIN", 0), 1000 - 150);

  int hinted = 0;
  for (size_t k = 0; k < 24; ++k) {
    if (LabelText(k)->color != CommonCFS::colorHint) continue;
    ++hinted;
    EXPECT_FALSE(cfs->numLabels[k].bDone);
    EXPECT_FALSE(cfs->levelNums[k].bFound);
    for (const Coord& c : *cfs->levelNums[k].lst) EXPECT_EQ(CellColor(c), CommonCFS::colorHint);
  }
  EXPECT_EQ(hinted, 1);
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
}

TEST_F(SeriesPlay, FindsPastTheSceneSlotsGetNewLines) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // A scene with fewer line objects than numbers: the finds past them still get a line each.
  cfs->slide.lines.resize(2);
  for (size_t k = 0; k < 5; ++k) Find(k);
  EXPECT_EQ(cfs->slide.lineIndex, 5);
  ASSERT_GE(cfs->slide.lines.size(), 5u);
  for (size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(cfs->slide.lines[k]->positionCount(), 2);
    EXPECT_EQ(cfs->slide.lines[k]->startColor, CommonCFS::slideColor);
    for (size_t m = 0; m < k; ++m) EXPECT_NE(cfs->slide.lines[k], cfs->slide.lines[m]);
  }
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
}

// --- Layout on phone and tablet ---

struct ScreenCase {
  const char* name;
  int width, height;
  float dpi;
  bool gridNarrower;  // the grid comes out narrower than the full label band
  friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};

class SeriesScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(SeriesScreens, LabelsAboveTheGridAndTheBannerRule) {
  const ScreenCase& c = GetParam();
  eng::testing::Harness h(playkit::ScreenOptions(c.width, c.height, c.dpi));
  playkit::RegisterGame();
  h.store().SetInt(Common::GetKeyFirstPlayStr(7), 1);
  h.LoadScene("GameLstScene");
  h.Frames(2);
  ASSERT_TRUE(h.TapObject("Mode7"));
  h.Seconds(1.3);
  GameSceneCFS* cfs = GameSceneCFS::Inst;
  ASSERT_TRUE(cfs && cfs->boardBuilt);
  eng::Camera& cam = h.engine().mainCamera();
  auto screenX = [&](eng::GameObject* o) { return cam.WorldToScreenPoint(o->position()).x; };
  auto screenY = [&](eng::GameObject* o) { return cam.WorldToScreenPoint(o->position()).y; };

  float W = static_cast<float>(c.width);
  float B = 0.96f * W;
  float gridW = cfs->slide.cellSize * 12;
  // The first and last label of a row: their outer edges span the band.
  eng::GameObject* l0 = cfs->numLabels[0].inst;
  eng::GameObject* l5 = cfs->numLabels[5].inst;
  float s = l0->transform.localScale.x;
  float span = (screenX(l5) - screenX(l0)) + s * 240;  // the label art is 240 pixels wide
  // The first layout, over the full band, decides whether the band closes in on the grid.
  LabelLayoutCFS full = GameSceneCFS::ComputeLabelLayout({240, 240, 240, 240, 240, 240}, 80, B, W,
                                                         Common::GetTopYExtraInGame(8));
  float firstPitch = 0, firstBottom = 0;
  CommonCF::GetGridInfo2DPos(12, 12, full.bottomY, Common::GetBotYExtraInGame(16) * 1.3f, 0.96f, firstPitch,
                             firstBottom);
  EXPECT_EQ(firstPitch * 12 < B - 0.5f, c.gridNarrower);
  float expected = c.gridNarrower ? B - 0.7f * (B - firstPitch * 12) : B;
  EXPECT_NEAR(span, expected, 1.0f);
  // Laid out again under the narrower band, the grid gains height and so a larger pitch.
  if (c.gridNarrower) {
    EXPECT_GT(cfs->slide.cellSize, firstPitch);
  } else {
    EXPECT_FLOAT_EQ(cfs->slide.cellSize, firstPitch);
  }
  EXPECT_LE(gridW, B + 0.5f);
  // Four rows of six, the last row above the grid's first row.
  EXPECT_GT(screenY(cfs->numLabels[18].inst) - s * 41, screenY(cfs->cellGrid[0][0].inst) + cfs->slide.cellSize / 2);
  EXPECT_NEAR(screenY(cfs->numLabels[0].inst), screenY(cfs->numLabels[5].inst), 0.01f);
  // The grid stays inside the screen and above the bottom bar.
  EXPECT_GT(screenX(cfs->cellGrid[0][0].inst) - cfs->slide.cellSize / 2, 0.0f);
  EXPECT_LT(screenX(cfs->cellGrid[0][11].inst) + cfs->slide.cellSize / 2, W);
  EXPECT_GT(screenY(cfs->cellGrid[11][0].inst) - cfs->slide.cellSize / 2, Common::GetBotYInGame());
  EXPECT_EQ(GameScene::Inst->bannerAllowedState, Common::BannerFits(cfs->gridBottomY, c.dpi));
  // A board in play: three numbers found, and the picture shows each found line over its cells: a point on the
  // second cell, off its digit across the line's direction, changes colour.
  auto pixelBetween = [&](const std::vector<Coord>& cells) {
    eng::Vec2 a = cam.WorldToScreenPoint(cfs->slide.cellPositions[cells[0].i][cells[0].j]).xy();
    eng::Vec2 b = cam.WorldToScreenPoint(cfs->slide.cellPositions[cells[1].i][cells[1].j]).xy();
    eng::Vec2 along = b - a;
    eng::Vec2 across = eng::Vec2{-along.y, along.x} * (0.3f * cfs->slide.cellSize / along.Length());
    eng::Vec2 p = b + across;
    return searchplay::PixelAt(h, {p.x, static_cast<float>(c.height) - p.y});
  };
  std::vector<eng::Color> before;
  for (size_t k = 0; k < 3; ++k) before.push_back(pixelBetween(*cfs->levelNums[k].lst));
  for (size_t k = 0; k < 3; ++k) {
    const std::vector<Coord> cells = *cfs->levelNums[k].lst;
    searchplay::SlideOver(h, cfs->slide, cells.front(), cells.back());
  }
  EXPECT_EQ(cfs->slide.lineIndex, 3);
  for (size_t k = 0; k < 3; ++k) {
    ASSERT_TRUE(cfs->levelNums[k].bFound) << k;
    EXPECT_NE(pixelBetween(*cfs->levelNums[k].lst), before[k]) << "no found line shows for number " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SeriesScreens,
                         ::testing::Values(ScreenCase{"phone", 750, 1334, 326, false},
                                           ScreenCase{"tablet", 1536, 2048, 264, true}),
                         [](const ::testing::TestParamInfo<ScreenCase>& i) { return std::string(i.param.name); });

// --- Bad level files ---

struct BrokenCase {
  const char* name;
  std::string text;  // "-" : no file at all
  const char* fault;
  friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

std::string Level(int count, const std::string& replaceFirst = "") {
  std::string s;
  for (int k = 0; k < count; ++k) {
    std::string n = k == 0 && !replaceFirst.empty() ? replaceFirst : std::to_string(4000 + k * 3);
    s += (k ? "," : "") + n;
  }
  return s;
}

std::string Unplaceable() {
  std::string s;
  for (int k = 0; k < 24; ++k) s += (k ? "," : "") + std::to_string(1000000 + 37 * k);
  return s;
}

class SeriesBrokenLevel : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(SeriesBrokenLevel, OneErrorLineAndBackToTheModeList) {
  const BrokenCase& c = GetParam();
  fs::path root = playkit::MakeRoot("cfs_broken", "Data/CFS/lst_0", c.text == "-" ? nullptr : &c.text);
  ASSERT_NO_FATAL_FAILURE(searchplay::ExpectBrokenLevelGoesBack(root, 7, "CFS_CURR_LEVEL", c.fault));
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SeriesBrokenLevel,
    ::testing::Values(BrokenCase{"missing", "-", "resource missing"},
                      BrokenCase{"twenty_three", Level(23), "holds 23 entries, not 24"},
                      BrokenCase{"a_letter", Level(24, "40x0"), "holds a character other than a digit"},
                      BrokenCase{"repeated", Level(24, "4003"), "repeats an earlier entry"},
                      BrokenCase{"too_short", Level(24, "400"), "is not 4 to 7 digits long"},
                      BrokenCase{"unplaceable", Unplaceable(), "found no placement in 200 attempts"}),
    [](const ::testing::TestParamInfo<BrokenCase>& i) { return std::string(i.param.name); });

}  // namespace
