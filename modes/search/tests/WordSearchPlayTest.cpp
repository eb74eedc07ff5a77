// Word search played headless the way a player does: from the mode list, by taps on buttons and drags over the
// board, on the shipped levels, with the real store in a temp folder.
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
#include "modes/search/GameSceneWS.h"
#include "modes/Modes.h"
#include "shell/GameFace.h"
#include "shell/GameScene.h"
#include "shell/scenes/GameSceneBuilder.h"
#include "shell/scenes/ShellScenes.h"

namespace fs = std::filesystem;

namespace {

class WordSearchPlay : public searchplay::Play<GameSceneWS, 5> {
protected:
  // A reference to the base's pointer, not a copy, so it follows whatever the base assigns to
  // `scene` later.
  GameSceneWS*& ws = scene;

  // Slides a placed word in its own reading direction.
  void Find(const WordInfoWS& w) {
    // `lst` runs in the order of `strInMap`. If "cat" lies in the map as "tac", the two strings
    // differ and the slide starts at `lst.back()`, where the "c" is.
    bool forward = w.strInMap == w.originalStr;
    SlideOver(forward ? w.lst.front() : w.lst.back(), forward ? w.lst.back() : w.lst.front());
  }

};

TEST_F(WordSearchPlay, ShippedLevelZeroPlaysToTheLevelFinishedPanel) {
  // Taken before the level opens, so the reward is checked as a difference and not against a fixed
  // balance.
  int coins = h.store().GetInt("TOTAL_COIN", 0);
  ASSERT_NO_FATAL_FAILURE(Open());
  int difficulty = -1;
  std::vector<std::string> fileWords = CommonWS::GetLevelInfo("Data/WS/lst_0", difficulty);
  EXPECT_EQ(ws->difficulty, difficulty);
  ASSERT_EQ(ws->placedWords.size(), fileWords.size());
  ASSERT_EQ(ws->wordLabels.size(), fileWords.size());
  // Until a word is found its label shows `strShown`; the loop below expects `originalStr` once it
  // is.
  for (const WordInfoWS& w : ws->placedWords)
    EXPECT_EQ(h.TextOf(w.originalStr).value_or("?"), w.strShown) << w.originalStr;

  // A slide the wrong way reads the reversed text: no find, the slot is emptied.
  const WordInfoWS first = ws->placedWords[0];
  bool forward = first.strInMap == first.originalStr;
  // The ends are swapped compared with `Find`. This relies on the first word not reading the same
  // both ways, since such a word would count as found.
  SlideOver(forward ? first.lst.back() : first.lst.front(), forward ? first.lst.front() : first.lst.back());
  EXPECT_EQ(ws->slide.lineIndex, 0);
  EXPECT_EQ(ws->slide.lines[0]->positionCount(), 0);

  // Words are found in list order, so `k` indexes the word, its label, its line slot and its
  // colour alike. After the word at k = 0, `lineIndex` is 1.
  for (size_t k = 0; k < ws->placedWords.size(); ++k) {
    const WordInfoWS w = ws->placedWords[k];
    Find(w);
    EXPECT_EQ(ws->slide.lineIndex, static_cast<int>(k + 1)) << w.originalStr;
    EXPECT_TRUE(ws->wordLabels[k].bDone) << w.originalStr;
    EXPECT_EQ(h.TextOf(w.originalStr).value_or("?"), w.originalStr);
    EXPECT_EQ(ws->wordLabels[k].inst->GetComponentInChildren<eng::TextMesh>()->color, CommonWS::colorDoneBlur);
    // A find leaves the cells in their original colour; the mark that stays on the board is the
    // line.
    for (const Coord& c : w.lst) EXPECT_EQ(CellColor(c), CommonWS::originalColor);
    eng::LineRenderer* line = ws->slide.lines[k];
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->startColor, CommonWS::lineColors[k]);
  }
  EXPECT_TRUE(h.LogContains("Finished."));
  EXPECT_FALSE(GameScene::Inst->touchAllowedState);
  // The next level is already stored before the panel appears, while the coins are compared only
  // after it.
  EXPECT_EQ(h.store().GetInt("WS_CURR_LEVEL", -1), 1);

  // Slightly longer than the two seconds between the last find and the panel.
  h.Seconds(2.2);
  ASSERT_NO_FATAL_FAILURE(playkit::ExpectFinishedPanel(h, "WORD SEARCH", "You've have completed the LEVEL 1/301"));
  EXPECT_EQ(h.store().GetInt("TOTAL_COIN", 0), coins + 5);
}

// After the last find the board takes no slide in the two seconds before the panel: the found word slid again
// neither takes a line slot nor finishes the level a second time.
TEST_F(WordSearchPlay, TheBoardTakesNoSlideBetweenTheLastFindAndThePanel) {
  int coins = h.store().GetInt("TOTAL_COIN", 0);
  ASSERT_NO_FATAL_FAILURE(Open());
  // Iterates over a copy, so the loop does not depend on the scene leaving its own list untouched
  // during a find.
  for (const WordInfoWS& w : std::vector<WordInfoWS>(ws->placedWords)) Find(w);
  ASSERT_TRUE(ws->IsAllFound());
  int lines = ws->slide.lineIndex;
  // A quarter of the way into the wait; the 1.5 seconds further down complete the two seconds.
  h.Seconds(0.5);
  EXPECT_FALSE(GameScene::Inst->touchAllowedState);
  Find(ws->placedWords[0]);
  EXPECT_FALSE(ws->slide.dragging);
  EXPECT_EQ(ws->slide.lineIndex, lines);
  // `lines` is the index of the next free slot, because slots count from 0 and `lineIndex` equals
  // the number of finds.
  EXPECT_EQ(ws->slide.SlotAt(lines)->positionCount(), 0) << "no drag line in the next slot";
  EXPECT_EQ(GameFace::Inst->txtSlide->text, "");
  EXPECT_FALSE(GameScene::Inst->touchAllowedState);
  h.Seconds(1.5);
  ASSERT_TRUE(h.Find("canvasSS")->activeInHierarchy());
  int finished = 0;
  // Lines are counted rather than merely looked for, so a second finish would show up as 2.
  for (const eng::LogLine& l : h.LogLines()) finished += l.text == "Finished." ? 1 : 0;
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(h.store().GetInt("WS_CURR_LEVEL", -1), 1);
  EXPECT_EQ(h.store().GetInt("TOTAL_COIN", 0), coins + 5);
}

TEST_F(WordSearchPlay, TheLastLevelKeepsItsIndex) {
  // `MAX_LEVEL` is a count, 301, so the last index is 300. Finishing it must leave 300 in the
  // store, as 301 would be out of range.
  h.store().SetInt("WS_CURR_LEVEL", CommonWS::MAX_LEVEL - 1);
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(ws->placedWords.size(), 20u);
  for (const WordInfoWS& w : std::vector<WordInfoWS>(ws->placedWords)) Find(w);
  ASSERT_TRUE(ws->IsAllFound());
  h.Seconds(2.2);
  EXPECT_EQ(h.TextOf("canvasSS/txtContent").value_or(""), "You've have completed the LEVEL 301/301");
  EXPECT_EQ(h.store().GetInt("WS_CURR_LEVEL", -1), 300);
}

TEST_F(WordSearchPlay, AHintColoursOneUnfoundWord) {
  h.store().SetInt("TOTAL_COIN", 1000);
  ASSERT_NO_FATAL_FAILURE(Open());
  // One word is found first, so the hint has a finished word that it must pass over.
  Find(ws->placedWords[0]);
  ASSERT_TRUE(ws->wordLabels[0].bDone);

  ASSERT_NO_FATAL_FAILURE(BuyHint());
  EXPECT_EQ(h.store().GetInt("TOTAL_COIN", 0), 1000 - 150);

  int hinted = 0;
  for (size_t k = 0; k < ws->placedWords.size(); ++k) {
    const WordInfoWS& w = ws->placedWords[k];
    // A word counts as hinted only when all its cells have the hint colour. A word that merely
    // crosses the hinted one shares some cells with it and is not counted.
    bool all = std::all_of(w.lst.begin(), w.lst.end(), [&](Coord c) { return CellColor(c) == CommonWS::colorHint; });
    if (all) {
      ++hinted;
      EXPECT_FALSE(ws->wordLabels[k].bDone) << "a found word was hinted: " << w.originalStr;
    }
  }
  EXPECT_EQ(hinted, 1);
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
}

TEST_F(WordSearchPlay, RepeatedFindsTakeNewSlotsPastTheLastSlotAndColour) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const WordInfoWS w = ws->placedWords[0];
  size_t sceneSlots = ws->slide.lines.size();
  ASSERT_GE(sceneSlots, 25u);
  // Two finds more than the scene has slots, so slots must be added. With 25 slots that makes 27
  // finds, and the last two take colours 0 and 1 again through `k % 25`.
  const int finds = static_cast<int>(sceneSlots) + 2;
  for (int k = 0; k < finds; ++k) Find(w);
  EXPECT_EQ(ws->slide.lineIndex, finds);
  ASSERT_NO_FATAL_FAILURE(ExpectDrawnLines(finds, [](int k) { return CommonWS::lineColors[k % 25]; }));
  EXPECT_TRUE(ws->wordLabels[0].bDone);
  // Finding one word many times marks only its own label, so the level stays open however many
  // lines are drawn.
  EXPECT_FALSE(ws->IsAllFound());
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
  EXPECT_FALSE(h.LogContains("Finished."));
}

// --- Bad level files ---

struct BrokenCase {
  const char* name;
  const char* text;  // nullptr: no file at all
  const char* fault;
  friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

class WordSearchBrokenLevel : public ::testing::TestWithParam<BrokenCase> {};

fs::path MakeRoot(const BrokenCase& c) {
  // A `std::string` cannot be built from a null pointer, so a missing text becomes "" here. The
  // null test on the next line is what keeps "no file" apart from an empty file.
  const std::string text = c.text ? c.text : "";
  return playkit::MakeRoot("ws_broken", "Data/WS/lst_0", c.text ? &text : nullptr);
}

TEST_P(WordSearchBrokenLevel, OneErrorLineAndBackToTheModeList) {
  const BrokenCase& c = GetParam();
  fs::path root = MakeRoot(c);
  ASSERT_NO_FATAL_FAILURE(searchplay::ExpectBrokenLevelGoesBack(root, 5, "WS_CURR_LEVEL", c.fault));
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Files, WordSearchBrokenLevel,
    ::testing::Values(BrokenCase{"missing", nullptr, "resource missing"},
                      BrokenCase{"first_line_not_a_number", "easy\ncat\ndog", "is not a number"},
                      BrokenCase{"empty_word", "0\ncat\n\ndog", "line 3 is an empty word"},
                      BrokenCase{"other_characters", "0\ncat\nd0g", "holds a character other than a letter"}),
    [](const ::testing::TestParamInfo<BrokenCase>& i) { return std::string(i.param.name); });

}  // namespace
