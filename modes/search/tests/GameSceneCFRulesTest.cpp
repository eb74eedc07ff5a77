// The random digit search's board rules: the level table, where the label block goes on phones and tablets, the
// finished text and the banner rule, checked on the pure rules and on boards built in the real scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <map>

#include "engine/testing/Harness.h"
#include "tests/common/PlayKit.h"
#include "modes/search/GameSceneCF.h"
#include "modes/Modes.h"
#include "shell/GameScene.h"
#include "shell/scenes/GameSceneBuilder.h"
#include "shell/scenes/ShellScenes.h"

namespace {

TEST(GameSceneCFLevelTable, BoardCountAndLengthBoundByLevel) {
  struct Case {
    int level;
    LevelTableCF want;
  };
  // The cases take the first and last level of each step, where a wrong comparison would show.
  // Steps are five levels long up to level 24, and from 25 to 1000 the board no longer changes.
  // The last number is an excluded bound: 5 means numbers of 3 or 4 digits.
  const Case cases[] = {{0, {7, 7, 12, 5}},     {4, {7, 7, 12, 5}},     {5, {8, 8, 16, 6}},
                        {9, {8, 8, 16, 6}},     {10, {10, 10, 20, 7}},  {14, {10, 10, 20, 7}},
                        {15, {11, 11, 20, 8}},  {19, {11, 11, 20, 8}},  {20, {11, 11, 20, 9}},
                        {24, {11, 11, 20, 9}},  {25, {12, 12, 24, 10}}, {1000, {12, 12, 24, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(LevelTableCF::For(c.level), c.want);
  }
}

// --- Label block ---

struct LabelCase {
  const char* name;
  int n;
  float W, H;
  int perRow;
  // Wanted number of labels per row, from top to bottom; only the last row may be partial.
  std::vector<size_t> rowSizes;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class GameSceneCFLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(GameSceneCFLabels, ColumnsRowsAndTheGridTop) {
  const LabelCase& c = GetParam();
  // The aspect is height over width, so a label is a third as high as it is wide. The top edge is
  // an arbitrary round number, since the layout only counts down from it.
  const float aspect = 80.0f / 240.0f, topY = 1000.0f;
  NumLabelLayoutCF lay = GameSceneCF::ComputeNumLabelLayout(c.n, c.W, c.H, aspect, topY);
  EXPECT_EQ(lay.perRow, c.perRow);
  ASSERT_EQ(lay.rows.size(), c.rowSizes.size());
  size_t total = 0;
  // The expected sizes are worked out from the screen width alone: the columns share the WIDTH_R
  // part of it, and what is left over is split evenly into the two side margins.
  float w = CommonCF::WIDTH_R * c.W / static_cast<float>(c.perRow), h = w * aspect;
  float margin = (c.W - CommonCF::WIDTH_R * c.W) / 2;
  EXPECT_FLOAT_EQ(lay.labelW, w);
  EXPECT_FLOAT_EQ(lay.rowH, h);
  for (size_t r = 0; r < lay.rows.size(); ++r) {
    SCOPED_TRACE(r);
    ASSERT_EQ(lay.rows[r].size(), c.rowSizes[r]);
    total += lay.rows[r].size();
    // Positions are label centres and y grows upward, so the first centre is half a label under
    // topY and each further row lies one label height lower.
    for (const eng::Vec2& p : lay.rows[r]) EXPECT_FLOAT_EQ(p.y, topY - h / 2 - static_cast<float>(r) * h);
    // A full row is packed edge to edge, which puts centre k at k + 0.5 label widths from the
    // margin.
    if (lay.rows[r].size() == static_cast<size_t>(c.perRow)) {
      for (size_t k = 0; k < lay.rows[r].size(); ++k)
        EXPECT_NEAR(lay.rows[r][k].x, margin + w * (static_cast<float>(k) + 0.5f), 0.01f);
    } else {
      // A partial row spreads its labels with equal gaps at both ends and between them.
      const auto& row = lay.rows[r];
      // Two labels in three columns leave one label width free, split into three gaps of a third
      // each. Four labels in five columns leave the same width for five gaps, a fifth each.
      float firstGap = row.front().x - w / 2 - margin;
      float lastGap = c.W - margin - (row.back().x + w / 2);
      EXPECT_GT(firstGap, 0);
      EXPECT_NEAR(firstGap, lastGap, 0.01f);
      for (size_t k = 1; k < row.size(); ++k) EXPECT_NEAR(row[k].x - row[k - 1].x - w, firstGap, 0.01f);
    }
  }
  EXPECT_EQ(total, static_cast<size_t>(c.n));
  // The last row ends one label height per row below topY, and another one and a half heights stay
  // free above the grid. Four rows thus give 5.5 heights.
  EXPECT_FLOAT_EQ(lay.bottomY, topY - h * (static_cast<float>(c.rowSizes.size()) + 1.5f));
}

// Five columns need both more than 16 labels and a height of at most 1.5 times the width. So 16
// labels on a tablet stay at four, and 1000 x 1500, exactly on the limit, gets five. A phone of
// 750 x 1334 is taller, at about 1.78, and keeps four.
INSTANTIATE_TEST_SUITE_P(
    Screens, GameSceneCFLabels,
    ::testing::Values(LabelCase{"twelve_phone", 12, 750, 1334, 3, {3, 3, 3, 3}},
                      LabelCase{"twelve_tablet", 12, 1536, 2048, 3, {3, 3, 3, 3}},
                      LabelCase{"sixteen_phone", 16, 750, 1334, 4, {4, 4, 4, 4}},
                      LabelCase{"sixteen_tablet_is_not_more_than_sixteen", 16, 1536, 2048, 4, {4, 4, 4, 4}},
                      LabelCase{"twenty_phone", 20, 750, 1334, 4, {4, 4, 4, 4, 4}},
                      LabelCase{"twenty_tablet", 20, 1536, 2048, 5, {5, 5, 5, 5}},
                      LabelCase{"twenty_four_phone", 24, 750, 1334, 4, {4, 4, 4, 4, 4, 4}},
                      LabelCase{"twenty_four_tablet_partial_row", 24, 1536, 2048, 5, {5, 5, 5, 5, 4}},
                      LabelCase{"exactly_one_and_a_half", 24, 1000, 1500, 5, {5, 5, 5, 5, 4}},
                      LabelCase{"two_labels", 2, 750, 1334, 3, {2}}),
    [](const ::testing::TestParamInfo<LabelCase>& i) { return std::string(i.param.name); });

// --- Texts and the banner rule ---

TEST(GameSceneCFTexts, FinishedMessageCountsFromOne) {
  // The level is an index from 0 and the text counts from 1, so the last index, 1000, is shown as
  // 1001.
  EXPECT_EQ(GameSceneCF::FinishedMessage(0), "You've have completed the LEVEL 1/1001");
  EXPECT_EQ(GameSceneCF::FinishedMessage(4), "You've have completed the LEVEL 5/1001");
  EXPECT_EQ(GameSceneCF::FinishedMessage(1000), "You've have completed the LEVEL 1001/1001");
}

TEST(GameSceneCFTexts, BannerNeedsNinetySixDpUnderTheGrid) {
  struct Case {
    float bottomY, dpi;
    bool fits;
  };
  // One dp is dpi / 160 pixels, so the space needed is 96 * dpi / 160: 192 px at 320 dpi, where
  // 192 passes and 191 fails, and 195.6 px at 326 dpi, where 117 fails. A dpi of 0 must give no
  // banner however much room there is.
  const Case cases[] = {{96, 160, true},   {95.9f, 160, false}, {192, 320, true}, {191, 320, false},
                        {117, 326, false}, {300, 480, true},    {0, 160, false},  {100, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bottomY << " px at " << c.dpi << " dpi");
    EXPECT_EQ(Common::BannerFits(c.bottomY, c.dpi), c.fits);
  }
}

TEST(GameSceneCFTexts, LineColoursRunThroughTheTableAndStartAgain) {
  EXPECT_EQ(GameSceneCF::LineColorOf(0), CommonCF::lineColors[0]);
  EXPECT_EQ(GameSceneCF::LineColorOf(24), CommonCF::lineColors[24]);
  EXPECT_EQ(GameSceneCF::LineColorOf(25), CommonCF::lineColors[0]);
  // Index 51 is two full rounds of 25 plus one, which leads back to entry 1.
  EXPECT_EQ(GameSceneCF::LineColorOf(51), CommonCF::lineColors[1]);
  // The checks above compare the table with itself and would pass with any colours in it. These
  // two entries pin actual values and their order.
  EXPECT_EQ(CommonCF::lineColors[8], (eng::Color{243, 202, 32, 112}));
  EXPECT_EQ(CommonCF::lineColors[9], (eng::Color{207, 21, 120, 96}));
}

// --- Boards built in the scene ---

struct SceneCase {
  const char* name;
  int width, height;
  float dpi;
  int level;
  // Whether the game is expected to allow the banner on this screen with this level's grid.
  bool banner;
  std::vector<size_t> rowSizes;
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

class GameSceneCFBoard : public ::testing::TestWithParam<SceneCase> {};

TEST_P(GameSceneCFBoard, BuildsTheLevelsBoardLabelsAndBannerRule) {
  const SceneCase& c = GetParam();
  // A new harness for each case, since the screen size and dpi are fixed when it is made and the
  // store must not carry a level over from another case.
  eng::testing::Harness h(playkit::ScreenOptions(c.width, c.height, c.dpi));
  playkit::RegisterGame();
  // The store is filled before the scene loads, because the scene takes the game and the level
  // from it while starting.
  h.store().SetInt("CF_CURR_LEVEL", c.level);
  h.store().SetInt(Common::GetKeyFirstPlayStr(4), 1);  // no guide: the board is the first thing shown
  h.store().SetInt(Common::KEY_CURRENT_GAME_ID, 4);
  h.LoadScene("GameScene");
  // Loading alone does not build the board; that happens when the scene starts in the frames that
  // follow.
  h.Frames(3);
  GameSceneCF* cf = GameSceneCF::Inst;
  ASSERT_NE(cf, nullptr);
  ASSERT_TRUE(cf->boardBuilt);
  LevelTableCF lv = LevelTableCF::For(c.level);
  EXPECT_EQ(cf->rows, lv.rows);
  EXPECT_EQ(cf->maxLen, lv.maxLen);
  ASSERT_EQ(cf->numLabels.size(), static_cast<size_t>(lv.count));
  ASSERT_EQ(cf->placedNums.size(), static_cast<size_t>(lv.count));
  for (const NumInfoCF& n : cf->placedNums) {
    // Lengths run from 3 up to one below maxLen, so on level 25, with a bound of 10, from 3 to 9
    // digits.
    EXPECT_GE(n.originalStr.size(), 3u);
    EXPECT_LT(n.originalStr.size(), static_cast<size_t>(lv.maxLen));
  }
  EXPECT_FALSE(h.LogContains("Wrong on building list"));

  // Labels row by row, from their screen positions.
  std::map<int, size_t, std::greater<int>> perRow;
  float lowestLabel = 1e9f;
  for (const NumLabelCF& l : cf->numLabels) {
    eng::Vec3 s = h.engine().mainCamera().WorldToScreenPoint(l.inst->position());
    // Labels of one row may differ by a fraction of a pixel after the camera transform. Rounding y
    // to a whole pixel gathers them under one key.
    perRow[static_cast<int>(std::lround(s.y))] += 1;
    lowestLabel = std::min(lowestLabel, s.y);
  }
  std::vector<size_t> sizes;
  // The map is ordered from the largest y down, so the sizes come out from the top row to the
  // bottom one, as rowSizes lists them.
  for (auto& [y, n] : perRow) sizes.push_back(n);
  EXPECT_EQ(sizes, c.rowSizes);

  // The grid stays between the labels and the bottom bar, inside the screen's width.
  const auto& pts = cf->slide.cellPositions;
  // The positions are cell centres in world space. The first is the top left cell and the last the
  // bottom right, so half a cell is added or taken off below to get the edges of the grid.
  eng::Vec3 first = h.engine().mainCamera().WorldToScreenPoint(pts.front().front());
  eng::Vec3 last = h.engine().mainCamera().WorldToScreenPoint(pts.back().back());
  EXPECT_LT(first.y + cf->slide.cellSize / 2, lowestLabel);
  EXPECT_GT(last.y - cf->slide.cellSize / 2, Common::GetBotYInGame());
  EXPECT_GE(first.x - cf->slide.cellSize / 2, 0);
  EXPECT_LE(last.x + cf->slide.cellSize / 2, static_cast<float>(c.width));
  // gridBottomY lies a whole cell under the last centre, which is half a cell beneath the visible
  // edge of the grid.
  EXPECT_NEAR(cf->gridBottomY, last.y - cf->slide.cellSize, 0.05f);
  EXPECT_EQ(GameScene::Inst->bannerAllowedState, c.banner);
}

// The two phone cases of level 0 differ only in dpi and so isolate the banner rule: the room
// needed is 195.6 px at 326 dpi but only 96 px at 160. The tablet cases with more than 16 labels
// cover the five-column layout, with the partial row from level 25 on.
INSTANTIATE_TEST_SUITE_P(
    Screens, GameSceneCFBoard,
    ::testing::Values(SceneCase{"phone_level0_dense", 750, 1334, 326, 0, false, {3, 3, 3, 3}},
                      SceneCase{"phone_level0_mdpi", 750, 1334, 160, 0, true, {3, 3, 3, 3}},
                      SceneCase{"tablet_level0", 1536, 2048, 264, 0, true, {3, 3, 3, 3}},
                      SceneCase{"phone_level7", 750, 1334, 326, 7, false, {4, 4, 4, 4}},
                      SceneCase{"tablet_level12", 1536, 2048, 264, 12, true, {5, 5, 5, 5}},
                      SceneCase{"phone_level25", 750, 1334, 326, 25, false, {4, 4, 4, 4, 4, 4}},
                      SceneCase{"tablet_level25", 1536, 2048, 264, 25, true, {5, 5, 5, 5, 4}},
                      SceneCase{"tablet_level600", 1536, 2048, 264, 600, true, {5, 5, 5, 5, 4}}),
    [](const ::testing::TestParamInfo<SceneCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// A board of one repeated digit leaves room for one number per length only: the labels past the placed count keep
// their blank text, stay unfound, and finding every placed number does not end the level.
TEST(GameSceneCFShortBoard, LabelsWithoutANumberStayBlankAndTheLevelCannotEnd) {
  eng::testing::Harness h;
  playkit::RegisterGame();
  h.store().SetInt(Common::GetKeyFirstPlayStr(4), 1);
  h.store().SetInt(Common::KEY_CURRENT_GAME_ID, 4);
  h.LoadScene("GameScene");
  GameSceneCF* cf = GameSceneCF::Inst;
  ASSERT_NE(cf, nullptr);
  ASSERT_FALSE(cf->boardBuilt);  // the board is built when the scene starts, after this
  // Has to be set between loading and the first frame, while the board is still unbuilt. With a
  // range of 1 every cell holds 0, on which the slides along the top row rely.
  cf->digitRange = 1;
  h.Frames(3);
  ASSERT_TRUE(cf->boardBuilt);
  ASSERT_EQ(cf->numLabels.size(), 12u);
  ASSERT_GE(cf->placedNums.size(), 1u);
  ASSERT_LE(cf->placedNums.size(), 2u);  // "000" and "0000" at most
  // Labels are filled from the front, so the blank ones are those from the placed count to the
  // end.
  for (size_t k = cf->placedNums.size(); k < cf->numLabels.size(); ++k) {
    EXPECT_EQ(cf->numLabels[k].inst->GetComponentInChildren<eng::TextMesh>()->text, "   ");
    EXPECT_FALSE(cf->numLabels[k].bDone);
  }
  // Every run of zeros spells the placed number of its length: slide each along the top row.
  auto shotPoint = [&](int r, float c) {
    // Only column 0 is looked up, and the column is added as a multiple of the cell size, so that
    // c may be a fraction. The y is turned over because the camera measures from the bottom of the
    // screen and the drag from the top.
    eng::Vec3 a = h.engine().mainCamera().WorldToScreenPoint(cf->slide.cellPositions[r][0]);
    return eng::Vec2{a.x + c * cf->slide.cellSize, 1334.0f - a.y};
  };
  for (const NumInfoCF& n : cf->placedNums) {
    // For "000" this gives 2.25: a quarter of a cell past the third centre, clearly inside the
    // third cell and short of the fourth, which begins at 2.5. A slide into the fourth would read
    // "0000" instead.
    float last = static_cast<float>(n.originalStr.size() - 1) + 0.25f;
    eng::Vec2 a = shotPoint(0, 0), b = shotPoint(0, last);
    h.Drag(a.x, a.y, b.x, b.y, 0.3);
    h.Frames(2);
  }
  // One line per slide: drawing "0000" passes through "000" on the way, but only the digits under
  // the finished slide count.
  EXPECT_EQ(cf->slide.lineIndex, static_cast<int>(cf->placedNums.size()));
  // All labels have to be done, not just all placed numbers, so the blank ones keep the level
  // open.
  EXPECT_FALSE(cf->IsAllFound());
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
  EXPECT_FALSE(h.LogContains("Finished."));
  // The store was fresh and no level was set in it, so a missing key shows that no progress was
  // written.
  EXPECT_FALSE(h.store().HasKey("CF_CURR_LEVEL"));
}

}  // namespace
