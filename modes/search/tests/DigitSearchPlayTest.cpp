// The random digit search played headless the way a player does: from the mode list, by taps on buttons and
// drags over the board, with the real store in a temp folder.
#include <gtest/gtest.h>

#include "modes/search/tests/SearchPlayKit.h"

#include <algorithm>
#include <ostream>
#include <cstdlib>
#include <set>

#include "engine/Render.h"
#include "engine/testing/Harness.h"
#include "modes/search/GameSceneCF.h"
#include "modes/Modes.h"
#include "shell/GameScene.h"
#include "shell/scenes/GameSceneBuilder.h"
#include "shell/scenes/ShellScenes.h"

namespace {

// Reads the board in the order of the given cells, so for a placed number the result is either its
// text or its reverse. Callers compare it with originalStr to learn which way the number lies.
std::string DigitsAlong(const GameSceneCF& cf, const std::vector<Coord>& cells) {
  std::string s;
  for (const Coord& c : cells) s += cf.digitGrid[c.i][c.j].letter;
  return s;
}

class DigitSearchPlay : public searchplay::Play<GameSceneCF, 4> {
protected:
  // A reference rather than a copy of the pointer, so that any later change of scene is seen
  // through cf too.
  GameSceneCF*& cf = scene;

  // Slides a placed number the way it reads: a number stored reversed starts at the far end of its window.
  void Find(const NumInfoCF& n) {
    // A number that reads the same both ways, such as 121, counts as forward, and either direction
    // of the slide would spell it.
    bool forward = DigitsAlong(*cf, n.lst) == n.originalStr;
    SlideOver(forward ? n.lst.front() : n.lst.back(), forward ? n.lst.back() : n.lst.front());
  }

  const NumInfoCF& PlacedFor(const std::string& text) {
    auto it = std::find_if(cf->placedNums.begin(), cf->placedNums.end(),
                           [&](const NumInfoCF& n) { return n.originalStr == text; });
    EXPECT_NE(it, cf->placedNums.end()) << text;
    return *it;
  }

  eng::Color LabelColor(size_t k) { return cf->numLabels[k].inst->GetComponentInChildren<eng::TextMesh>()->color; }

  // Plays every label of the board, label by label, and checks each find as it lands.
  void PlayAll() {
    // Needs a board on which nothing has been found yet, because the line count below is tied to
    // the label index from the first label on.
    for (size_t k = 0; k < cf->numLabels.size(); ++k) {
      SCOPED_TRACE(cf->numLabels[k].inst->name);
      // A copy is kept, so the cells to check do not depend on what the find does to the list of
      // placed numbers.
      const NumInfoCF n = PlacedFor(cf->numLabels[k].inst->name);
      Find(n);
      ASSERT_TRUE(cf->numLabels[k].bDone);
      // Each find uses up one line slot, so after label k the index is k + 1. A larger value would
      // mean that one slide was counted twice.
      EXPECT_EQ(cf->slide.lineIndex, static_cast<int>(k + 1));
      EXPECT_EQ(LabelColor(k), CommonCF::colorDoneBlur);
      for (const Coord& c : n.lst) EXPECT_EQ(CellColor(c), CommonCF::originalColor);
      ASSERT_EQ(cf->slide.lines[k]->positionCount(), 2);
      // The index needs no wrap here: a board has at most 24 labels, while the colour table
      // repeats only after 25.
      EXPECT_EQ(cf->slide.lines[k]->startColor, CommonCF::lineColors[k]);
    }
  }

};

TEST_F(DigitSearchPlay, AFreshInstallPlaysLevelZeroToTheLevelFinishedPanel) {
  // Read before the game opens, because the reward is checked at the end as a difference of 5 and
  // not as a fixed total.
  int coins = h.store().GetInt("TOTAL_COIN", 0);
  // A failed ASSERT inside a helper ends only that helper. The macro ends the test as well, so the
  // lines below do not use a scene that did not open.
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(h.TextOf("txtLevel").value_or(""), "LEVEL 1");
  ASSERT_EQ(cf->rows, 7);
  ASSERT_EQ(cf->cols, 7);
  ASSERT_EQ(cf->placedNums.size(), 12u);
  ASSERT_EQ(cf->numLabels.size(), 12u);
  // Multisets compare the texts without regard to order and still count repeats, so the labels
  // need not follow the order of the placed numbers.
  std::multiset<std::string> labelTexts, placedTexts;
  for (const NumLabelCF& l : cf->numLabels) {
    labelTexts.insert(l.inst->name);
    EXPECT_EQ(l.inst->GetComponentInChildren<eng::TextMesh>()->text, l.inst->name);
  }
  for (const NumInfoCF& n : cf->placedNums) {
    placedTexts.insert(n.originalStr);
    // Level 0 has a length bound of 5, and the bound itself is excluded, which leaves 3 and 4
    // digits.
    EXPECT_TRUE(n.originalStr.size() == 3 || n.originalStr.size() == 4) << n.originalStr;
  }
  EXPECT_EQ(labelTexts, placedTexts);
  // Every cell shows its digit.
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 7; ++c)
      EXPECT_EQ(cf->cellGrid[r][c].inst->GetComponentInChildren<eng::TextMesh>()->text, cf->digitGrid[r][c].letter);

  PlayAll();
  EXPECT_TRUE(cf->IsAllFound());
  EXPECT_TRUE(h.LogContains("Finished."));
  // Touch is locked and the next level stored as soon as the last number is found. Both are
  // checked before time moves on, so neither depends on the panel.
  EXPECT_FALSE(GameScene::Inst->touchAllowedState);
  EXPECT_EQ(h.store().GetInt("CF_CURR_LEVEL", -1), 1);
  h.Seconds(2.2);
  ASSERT_NO_FATAL_FAILURE(playkit::ExpectFinishedPanel(h, "CIFREL", "You've have completed the LEVEL 1/1001"));
  EXPECT_EQ(h.store().GetInt("TOTAL_COIN", 0), coins + 5);
}

TEST_F(DigitSearchPlay, ASlideAgainstTheNumberReadsTheReverseAndFindsNothing) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // A number that equals its own reverse is skipped, because a slide from the wrong end would
  // still spell it and find it.
  auto it = std::find_if(cf->placedNums.begin(), cf->placedNums.end(), [](const NumInfoCF& n) {
    return Common::GetReverseStr(n.originalStr) != n.originalStr;
  });
  ASSERT_NE(it, cf->placedNums.end());
  const NumInfoCF n = *it;
  bool forward = DigitsAlong(*cf, n.lst) == n.originalStr;
  SlideOver(forward ? n.lst.back() : n.lst.front(), forward ? n.lst.front() : n.lst.back());
  EXPECT_EQ(cf->slide.lineIndex, 0);
  // A failed slide gives its line back: slot 0 has no points left and lineIndex has not moved, so
  // the next slide starts with the same slot.
  EXPECT_EQ(cf->slide.lines[0]->positionCount(), 0);
  for (const NumLabelCF& l : cf->numLabels) EXPECT_FALSE(l.bDone);
  for (const Coord& c : n.lst) EXPECT_NE(CellColor(c), CommonCF::originalColor);
  // The fallback "?" makes a missing text object fail the check; an empty fallback would let it
  // pass as a cleared text.
  EXPECT_EQ(h.TextOf("txtSlide").value_or("?"), "");
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
}

TEST_F(DigitSearchPlay, TheSameDigitsElsewhereFindTheNumberAndTheLineFollowsTheSlide) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // A row of the board that none of the target's cells lie on is made to show the target's digits, as a random
  // board may well do by itself.
  const NumInfoCF n = cf->placedNums[0];
  int len = static_cast<int>(n.originalStr.size());
  int freeRow = -1;
  // Such a row exists on level 0: a number has at most 4 digits and so touches at most 4 of the 7
  // rows.
  for (int r = 0; r < cf->rows && freeRow < 0; ++r)
    if (std::none_of(n.lst.begin(), n.lst.end(), [&](Coord c) { return c.i == r; })) freeRow = r;
  ASSERT_GE(freeRow, 0);
  for (int k = 0; k < len; ++k) {
    std::string d(1, n.originalStr[static_cast<size_t>(k)]);
    // Grid data and shown text change together, so the board still shows what digitGrid holds.
    // This may overwrite digits of other placed numbers, which does not matter because only the
    // target is searched for.
    cf->digitGrid[freeRow][k].letter = d;
    cf->cellGrid[freeRow][k].inst->GetComponentInChildren<eng::TextMesh>()->text = d;
  }
  SlideOver({freeRow, 0}, {freeRow, len - 1});
  ASSERT_EQ(cf->slide.lineIndex, 1);
  // The find colours the cells where the number was placed, not the cells that were slid over,
  // while the line joins the slid cells. The checks below keep the two apart.
  for (const Coord& c : n.lst) EXPECT_EQ(CellColor(c), CommonCF::originalColor);
  for (int k = 0; k < len; ++k) EXPECT_NE(CellColor({freeRow, k}), CommonCF::originalColor);
  eng::LineRenderer* line = cf->slide.lines[0];
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(0).x, cf->slide.cellPositions[freeRow][0].x);
  EXPECT_EQ(line->GetPosition(0).y, cf->slide.cellPositions[freeRow][0].y);
  EXPECT_EQ(line->GetPosition(1).x, cf->slide.cellPositions[freeRow][len - 1].x);
  auto label = std::find_if(cf->numLabels.begin(), cf->numLabels.end(),
                            [&](const NumLabelCF& l) { return l.inst->name == n.originalStr; });
  ASSERT_NE(label, cf->numLabels.end());
  EXPECT_TRUE(label->bDone);
}

TEST_F(DigitSearchPlay, RepeatedFindsTakeNewSlotsPastTheLastSlotAndColour) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const NumInfoCF n = cf->placedNums[0];
  // Taken before the finds, since the number of slots may have grown by the end.
  size_t sceneSlots = cf->slide.lines.size();
  ASSERT_GE(sceneSlots, 24u);
  // Two finds more than there are slots. With the 24 slots required above this makes 26 finds, so
  // the last one, k = 25, also passes the end of the 25 colours and takes colour 0 again.
  const int finds = static_cast<int>(sceneSlots) + 2;
  for (int k = 0; k < finds; ++k) Find(n);
  EXPECT_EQ(cf->slide.lineIndex, finds);
  ASSERT_NO_FATAL_FAILURE(ExpectDrawnLines(finds, [](int k) { return CommonCF::lineColors[k % 25]; }));
  // Finding one number over and over marks no other label, so the level stays open however many
  // lines are drawn.
  EXPECT_FALSE(cf->IsAllFound());
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
  EXPECT_FALSE(h.LogContains("Finished."));
}

TEST_F(DigitSearchPlay, AHintColoursOneUnfoundNumberAndLeavesItUnfound) {
  h.store().SetInt("TOTAL_COIN", 1000);
  ASSERT_NO_FATAL_FAILURE(Open());
  // One number is found first so that the hint has something to pass over. Label 0 must keep its
  // done colour at the end.
  Find(PlacedFor(cf->numLabels[0].inst->name));
  ASSERT_TRUE(cf->numLabels[0].bDone);

  ASSERT_NO_FATAL_FAILURE(BuyHint());
  EXPECT_EQ(h.store().GetInt("TOTAL_COIN", 0), 1000 - 150);

  int hinted = 0;
  for (size_t k = 0; k < cf->numLabels.size(); ++k) {
    if (LabelColor(k) != CommonCF::colorHint) continue;
    ++hinted;
    EXPECT_FALSE(cf->numLabels[k].bDone);
    for (const Coord& c : PlacedFor(cf->numLabels[k].inst->name).lst) EXPECT_EQ(CellColor(c), CommonCF::colorHint);
  }
  EXPECT_EQ(hinted, 1);
  EXPECT_EQ(LabelColor(0), CommonCF::colorDoneBlur);
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
}

// --- The last levels ---

struct EndCase {
  int level;
  // The level index expected in the store after solving: one more than the level played, except on
  // the last level.
  int stored;
  const char* content;
};

// Called by GoogleTest to print the parameter, so a failure names the level instead of dumping the
// bytes of the struct.
void PrintTo(const EndCase& c, std::ostream* os) { *os << "level " << c.level; }

// Joins the play helpers of the fixture with GetParam, so each case runs the whole game from
// opening to the finished panel.
class DigitSearchLastLevels : public DigitSearchPlay, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DigitSearchLastLevels, SolvingStoresTheNextIndexUpToTheLast) {
  const EndCase& c = GetParam();
  // Stored before Open so that the board is built for this level; the size checks below would
  // otherwise meet level 0.
  h.store().SetInt("CF_CURR_LEVEL", c.level);
  ASSERT_NO_FATAL_FAILURE(Open());
  LevelTableCF lv = LevelTableCF::For(c.level);
  ASSERT_EQ(cf->rows, lv.rows);
  ASSERT_EQ(cf->placedNums.size(), static_cast<size_t>(lv.count));
  PlayAll();
  ASSERT_TRUE(cf->IsAllFound());
  EXPECT_EQ(h.store().GetInt("CF_CURR_LEVEL", -1), c.stored);
  h.Seconds(2.2);
  ASSERT_TRUE(h.Find("canvasSS")->activeInHierarchy());
  EXPECT_EQ(h.TextOf("canvasSS/txtContent").value_or(""), c.content);
}

// Level 4 is the last one of its board size, 999 leads to the last index, and 1000 has no
// successor and stays stored. The text counts from one, so index 1000 reads 1001/1001.
INSTANTIATE_TEST_SUITE_P(Levels, DigitSearchLastLevels,
                         ::testing::Values(EndCase{4, 5, "You've have completed the LEVEL 5/1001"},
                                           EndCase{999, 1000, "You've have completed the LEVEL 1000/1001"},
                                           EndCase{1000, 1000, "You've have completed the LEVEL 1001/1001"}),
                         [](const ::testing::TestParamInfo<EndCase>& i) { return "level" + std::to_string(i.param.level); });

}  // namespace
