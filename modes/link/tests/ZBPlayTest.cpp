// The colour-knot mode played headless the way a player does: from the mode list through the size and pack
// lists to the level-finished panel by taps and drags alone, on the shipped levels, with the real store in a
// temp folder; the last level of a pack, a finished pack played again, and broken level files.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/Log.h"
#include "engine/testing/Harness.h"
#include "modes/link/tests/ZBPlayKit.h"
#include "shell/GameScene.h"

namespace {

using namespace zbplay;

// Draws every pair's solution from its first knot, waiting out the check after each joined pair.
void DrawSolution(eng::testing::Harness& h) {
  PathsZB solution = GameSceneZB::Inst->solutionPaths;
  for (const auto& path : solution) {
    Stroke(h, path);
    h.Seconds(1.1);
  }
}

TEST(ZBPlay, AFiveByFiveLevelFromTheModeListToTheLevelFinishedPanel) {
  eng::testing::Harness h;
  RegisterGame();
  h.store().SetInt("TOTAL_COIN", 20);
  h.LoadScene("GameLstScene");
  h.Frames(2);
  ASSERT_TRUE(h.TapObject("Mode3"));
  h.Seconds(0.8);
  ASSERT_EQ(h.engine().ActiveSceneName(), "ZBLevelScene");
  EXPECT_EQ(h.store().GetInt("CURRENT_GAME_ID", -1), 3);

  ASSERT_TRUE(h.TapObject("Size0"));
  h.Seconds(0.8);
  ASSERT_EQ(h.engine().ActiveSceneName(), "ZBPackScene");
  EXPECT_EQ(h.store().GetString("ZB_DES_STR").value_or(""), "5x5_9x9");
  EXPECT_EQ(h.TextOf("Pack0/levelDoneDes").value_or(""), "0/200 LEVELS");

  ASSERT_TRUE(h.TapObject("Pack0"));
  h.Seconds(0.8);
  ASSERT_EQ(h.engine().ActiveSceneName(), "GameScene");
  EXPECT_EQ(h.store().GetString("ZB_CURR_DATA_DIR").value_or(""), "Data/ZB/5x5_9x9/f_5x5_9x9_0");
  EXPECT_EQ(h.store().GetInt("ZB_CURR_PACK", -1), 0);
  EXPECT_EQ(h.store().GetString("LAST_SCENE").value_or(""), "ZBPackScene");
  EXPECT_FALSE(h.store().HasKey("CURRENT_PACK"));
  EXPECT_FALSE(h.store().HasKey("CURR_DATA_DIR"));

  // The first play opens the how-to-play alert; closing it gives the board the touches.
  ASSERT_NO_FATAL_FAILURE(playkit::CloseFirstPlayGuide(h));
  ASSERT_TRUE(GameScene::Inst->touchAllowedState);
  EXPECT_EQ(h.TextOf("txtLevel").value_or(""), "LEVEL 1");
  EXPECT_EQ(h.TextOf("txtDetail").value_or(""), "5x5_9x9 P1");

  GameSceneZB* zb = GameSceneZB::Inst;
  ASSERT_TRUE(zb && zb->boardBuilt);
  EXPECT_EQ(zb->rows, 5);
  LevelZB level;
  ASSERT_TRUE(CommonZB::ReadLevelZB("Data/ZB/5x5_9x9/f_5x5_9x9_0", 0, level));
  EXPECT_EQ(zb->solutionPaths, level.paths);

  DrawSolution(h);
  EXPECT_TRUE(h.LogContains("Finished."));
  EXPECT_EQ(h.store().GetInt("5x5_9x9_PACK_0", -1), 1);
  EXPECT_FALSE(h.store().HasKey("5x5_9x9_PACK_0_FINISHED"));
  h.Seconds(2.0);  // the frame's routine shows the panel two seconds after the check
  ASSERT_NO_FATAL_FAILURE(playkit::ExpectFinishedPanel(h, "Zumbrel", "LEVEL 1-5x5 P1"));
  EXPECT_EQ(h.store().GetInt("TOTAL_COIN", 0), 25);

  // Next opens the following line of the file.
  ASSERT_TRUE(h.TapObject("canvasSS/btnNext"));
  h.Seconds(0.8);
  ASSERT_EQ(h.engine().ActiveSceneName(), "GameScene");
  EXPECT_EQ(h.TextOf("txtLevel").value_or(""), "LEVEL 2");
  ASSERT_TRUE(CommonZB::ReadLevelZB("Data/ZB/5x5_9x9/f_5x5_9x9_0", 1, level));
  EXPECT_EQ(GameSceneZB::Inst->solutionPaths, level.paths);

  // Back goes to the pack list, which shows the progress.
  ASSERT_TRUE(h.TapObject("btnBack"));
  h.Seconds(0.8);
  ASSERT_EQ(h.engine().ActiveSceneName(), "ZBPackScene");
  EXPECT_EQ(h.TextOf("Pack0/levelDoneDes").value_or(""), "1/200 LEVELS");
}

// Level index 199 of the 9 x 9 set's second pack, then the same pack finished and played again.
TEST(ZBPlay, TheLastLevelOfAPackFinishesItAndAFinishedPackPlaysItAgain) {
  eng::testing::Harness h;
  RegisterGame();
  ChoosePack(h, "9x9", 1);
  h.store().SetInt("9x9_PACK_1", 199);
  h.store().SetInt("TOTAL_COIN", 0);
  h.LoadScene("GameScene");
  h.Frames(2);
  ASSERT_TRUE(GameSceneZB::Inst && GameSceneZB::Inst->boardBuilt);
  EXPECT_EQ(GameSceneZB::Inst->rows, 9);
  EXPECT_EQ(h.TextOf("txtLevel").value_or(""), "LEVEL 200");
  DrawSolution(h);
  EXPECT_EQ(h.store().GetInt("9x9_PACK_1_FINISHED", 0), 1);
  EXPECT_EQ(h.store().GetInt("9x9_PACK_1", 0), 200);
  h.Seconds(2.0);
  EXPECT_EQ(h.TextOf("canvasSS/txtContent").value_or(""), "LEVEL 200-9x9 P2");
  EXPECT_EQ(h.store().GetInt("TOTAL_COIN", -1), 5);

  // The finished pack's key holds 200, one past the last line: the board opens the last level again and
  // solving it stores the same progress.
  ASSERT_TRUE(h.TapObject("canvasSS/btnNext"));
  h.Seconds(0.8);
  ASSERT_TRUE(GameSceneZB::Inst && GameSceneZB::Inst->boardBuilt);
  EXPECT_EQ(h.TextOf("txtLevel").value_or(""), "LEVEL 200");
  LevelZB last;
  ASSERT_TRUE(CommonZB::ReadLevelZB("Data/ZB/9x9/f_9x9_1", 199, last));
  EXPECT_EQ(GameSceneZB::Inst->solutionPaths, last.paths);
  DrawSolution(h);
  h.Seconds(2.0);
  EXPECT_EQ(h.TextOf("canvasSS/txtContent").value_or(""), "LEVEL 200-9x9 P2");
  EXPECT_EQ(h.store().GetInt("9x9_PACK_1", 0), 200);
  EXPECT_EQ(h.store().GetInt("9x9_PACK_1_FINISHED", 0), 1);
}

// The frame follows a solved colour-knot level with an interstitial one time in two (the other modes after every
// level): over a dozen seeds some levels are followed by one and some are not, and one that is comes a second
// after the panel.
TEST(ZBPlay, AboutOneSolvedLevelInTwoIsFollowedByAnInterstitial) {
  int with = 0, without = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    eng::testing::HarnessOptions options;
    options.seed = seed;
    eng::testing::Harness h(options);
    RegisterGame();
    ChoosePack(h, "5x5_9x9", 0);
    h.LoadScene("GameScene");
    h.Frames(2);
    ASSERT_TRUE(GameSceneZB::Inst && GameSceneZB::Inst->boardBuilt);
    PathsZB solution = GameSceneZB::Inst->solutionPaths;
    for (const auto& path : solution) Stroke(h, path);
    h.Seconds(3.05);  // the check a second after the release, then the panel two seconds later
    ASSERT_TRUE(h.Find("canvasSS")->activeInHierarchy());
    EXPECT_FALSE(h.LogContains("Show Ads."));
    h.Seconds(1.0);
    (h.LogContains("Show Ads.") ? with : without) += 1;
  }
  EXPECT_GT(with, 0);
  EXPECT_GT(without, 0);
}

// --- Bad level files ---

struct BrokenCase {
  const char* name;
  const char* text;  // nullptr: no file at all
  int level;
  const char* fault;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class ZBBrokenLevel : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(ZBBrokenLevel, OneErrorLineAndBackToThePackList) {
  const BrokenCase& c = GetParam();
  std::vector<std::pair<std::string, std::string>> files;
  if (c.text) files.push_back({"Data/ZB/7x7/f_7x7_0", c.text});
  fs::path root = MakeRoot("zb_broken", files);
  {
    eng::testing::Harness h(playkit::OptionsFor(root));
    RegisterGame();
    ChoosePack(h, "7x7", 3);
    if (c.level > 0) h.store().SetInt("7x7_PACK_0", c.level);
    h.store().SetInt("TOTAL_COIN", 42);
    h.LoadScene("ZBPackScene");
    h.Frames(2);
    ASSERT_TRUE(h.TapObject("Pack0"));
    h.Seconds(1.0);
    EXPECT_EQ(h.engine().ActiveSceneName(), "ZBPackScene");
    int errors = 0;
    for (const eng::LogLine& l : h.LogLines())
      if (l.level == eng::LogLevel::Error) {
        ++errors;
        EXPECT_NE(l.text.find("f_7x7_0"), std::string::npos) << l.text;
        EXPECT_NE(l.text.find(c.fault), std::string::npos) << l.text;
      }
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(h.store().GetInt("7x7_PACK_0", -1), c.level > 0 ? c.level : -1);
    EXPECT_FALSE(h.store().HasKey("7x7_PACK_0_FINISHED"));
    EXPECT_EQ(h.store().GetInt("TOTAL_COIN", 0), 42);
    EXPECT_EQ(h.TextOf("Pack0/levelDoneDes").value_or(""), std::to_string(std::max(c.level, 0)) + "/200 LEVELS");
  }
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ZBBrokenLevel,
    ::testing::Values(BrokenCase{"missing", nullptr, 0, "resource missing"},
                      BrokenCase{"cell_not_two_numbers", "0-0,0-1|1-a,1-1", 0, "line 1: path 2, cell 1 \"1-a\""},
                      BrokenCase{"path_of_one_cell", "0-0,0-1|1-0,1-1\n0-0,0-1,1-1|1-0", 1, "line 2: path 2 has one cell"},
                      BrokenCase{"cell_left_uncovered", "0-0,0-1,0-2|1-0,1-1", 0, "line 1: 1 cells of the 2 x 3"},
                      BrokenCase{"index_past_the_end", "0-0,0-1|1-0,1-1\n0-0,1-0|0-1,1-1", 5,
                                 "it holds 2 levels, none at index 5"},
                      // Well-formed lines of boards the screen cannot hold or that no size set has.
                      BrokenCase{"one_column_of_twelve", "0-0,1-0,2-0,3-0,4-0,5-0|6-0,7-0,8-0,9-0,10-0,11-0", 0,
                                 "line 1: a 12 x 1 board, not a square of 5 to 12 cells a side"},
                      BrokenCase{"two_by_two", "0-0,0-1|1-0,1-1", 0, "line 1: a 2 x 2 board, not a square"}),
    [](const ::testing::TestParamInfo<BrokenCase>& i) { return std::string(i.param.name); });

}  // namespace
