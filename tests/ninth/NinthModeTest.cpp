// A ninth mode from the tests' own folder, enrolled beside the list's eight with one line: the shell's tables
// read its row, the mode list shows it (and scrolls to show every row), it plays from there to the
// level-finished panel through taps alone, a broken level sends the player back, and its own level check reads
// its levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Resources.h"
#include "engine/UI.h"
#include "engine/testing/Harness.h"
#include "modes/ModeIndex.h"
#include "shell/Common.h"
#include "shell/ModeRow.h"
#include "tests/common/GameKit.h"
#include "tests/common/PlayKit.h"
#include "tests/ninth/GameSceneTP.h"
#include "tools/leveltool/LevelTool.h"

ModeRow ModeRowTP();
leveltool::LevelTool LevelToolTP();

namespace {
namespace fs = std::filesystem;

// A resource root with the game's assets and the fixture's levels.
fs::path NinthRoot() {
  fs::path root = playkit::MakeRoot("ninth", {});
  fs::copy(eng::testing::Harness::SourceDir() / "tests" / "ninth" / "Data", root / "Data", fs::copy_options::recursive);
  return root;
}

class NinthMode : public ::testing::Test {
protected:
  void SetUp() override {
    root = NinthRoot();
    h = std::make_unique<eng::testing::Harness>(playkit::OptionsFor(root));
    playkit::RegisterGame();
    mode = ModeRows::Enrol(ModeRowTP());
  }

  // The label of a mode list row.
  std::string Label(int m) { return h->TextOf("Mode" + std::to_string(m) + "/txtLabel").value_or(""); }
  bool Shown(const std::string& path) {
    eng::GameObject* o = h->Find(path);
    return o && o->activeInHierarchy();
  }

  fs::path root;
  std::unique_ptr<eng::testing::Harness> h;
  int mode = -1;
};

TEST_F(NinthMode, TakesTheIndexAfterTheListAndTheShellsTablesReadItsRow) {
  EXPECT_EQ(mode, kModeListCount);
  EXPECT_EQ(Common::ModeCount(), kModeListCount + 1);
  EXPECT_TRUE(Common::IsValidMode(mode));
  EXPECT_FALSE(Common::IsValidMode(mode + 1));
  // Enrolled again it keeps its index, as the list's rows do.
  EXPECT_EQ(ModeRows::Enrol(ModeRowTP()), mode);
  EXPECT_EQ(Common::ModeCount(), kModeListCount + 1);

  EXPECT_EQ(Common::gameNames[mode], "TAP ORDER");
  EXPECT_EQ(Common::gameNames_Long[mode], "TAP ORDER");
  EXPECT_EQ(Common::packNames[mode][4], "MASTER");
  EXPECT_EQ(Common::maxLevels[mode][0], 2);
  EXPECT_EQ(Common::maxLevels[mode][1], 1);
  EXPECT_EQ(Common::DirArr[mode], "Data/TP/");
  EXPECT_EQ(Common::GetCurrDir(mode, 0), "Data/TP/EASY");
  EXPECT_EQ(Common::GetKeyCurrLevel(mode, 3), std::to_string(mode) + "_EXPERT");
  // The list's own rows are untouched.
  EXPECT_EQ(Common::gameNames[kModeCFS], "CF SERRIES");
  EXPECT_EQ(Common::GetCurrDir(kModeNLP, 0), "Data/NLP/PACK 1");
}

TEST_F(NinthMode, TheSplashCountsIt) {
  h->LoadScene("StartScene");
  h->Frames(2);
  EXPECT_EQ(h->TextOf("txtSubtitle").value_or(""), "Nine grid puzzles");
}

TEST_F(NinthMode, ShowsInTheModeListAndPlaysFromThereToTheLevelFinishedPanel) {
  h->store().SetInt("TOTAL_COIN", 20);
  h->LoadScene("GameLstScene");
  h->Frames(2);
  EXPECT_EQ(Label(0), "FILL-IN PUZZLE");
  EXPECT_EQ(Label(kModeCFS), "CIFREL SERRIES");
  EXPECT_EQ(Label(mode), "TAP ORDER");
  ASSERT_TRUE(Shown("Mode" + std::to_string(mode)));

  ASSERT_TRUE(h->TapObject("Mode" + std::to_string(mode)));
  h->Seconds(0.8);
  ASSERT_EQ(h->engine().ActiveSceneName(), "LevelPackScene");
  EXPECT_EQ(h->TextOf("txtTitle").value_or(""), "TAP ORDER");
  EXPECT_EQ(h->TextOf("Pack0/txtName").value_or(""), "EASY");
  ASSERT_TRUE(h->TapObject("Pack0"));
  h->Seconds(0.8);
  ASSERT_EQ(h->engine().ActiveSceneName(), "GameScene");
  EXPECT_EQ(h->TextOf("txtLevel").value_or(""), "LEVEL 1");
  EXPECT_EQ(h->TextOf("txtDetail").value_or(""), "TAP ORDER - EASY");
  ASSERT_NO_FATAL_FAILURE(playkit::CloseFirstPlayGuide(*h));

  // Level 0 shows 3 1 2: a tap out of order does nothing, then 1, 2 and 3 finish it.
  GameSceneTP* tp = GameSceneTP::Inst;
  ASSERT_TRUE(tp && tp->boardBuilt);
  ASSERT_EQ(tp->numbers, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(h->TextOf("txtCount").value_or(""), "3");
  ASSERT_TRUE(h->TapObject("tileTP0"));
  h->Frames(2);
  EXPECT_EQ(tp->next, 1);
  EXPECT_EQ(h->TextOf("txtCount").value_or(""), "3");
  for (const char* tile : {"tileTP1", "tileTP2", "tileTP0"}) {
    ASSERT_TRUE(h->TapObject(tile)) << tile;
    h->Frames(2);
  }
  EXPECT_EQ(tp->next, 4);
  EXPECT_EQ(h->TextOf("txtCount").value_or(""), "0");
  h->Seconds(1.2);
  ASSERT_NO_FATAL_FAILURE(playkit::ExpectFinishedPanel(*h, "TAP ORDER", "You've completed level 1 of the EASY"));
  EXPECT_EQ(h->store().GetInt(Common::GetKeyCurrLevel(mode, 0), -1), 1);
  EXPECT_EQ(h->store().GetInt("TOTAL_COIN", 0), 25);
  EXPECT_EQ(h->store().GetInt("FIRST_PLAY_" + std::to_string(mode), 0), 1);
}

TEST_F(NinthMode, TheModeListScrollsToShowEveryRowAndADragClicksNothing) {
  h->LoadScene("GameLstScene");
  h->Frames(2);
  const std::string last = "Mode" + std::to_string(mode);
  auto bottomOf = [&](const std::string& row) {
    return h->Find(row)->GetComponent<eng::RectTransform>()->ScreenRect().y;
  };
  // Nine rows outgrow the band: the first starts at the band's top, the last hangs off the screen's foot.
  EXPECT_TRUE(Shown("Mode0"));
  EXPECT_TRUE(Shown(last));
  EXPECT_LT(bottomOf(last), 0.0f);

  h->Drag(375, 900, 375, 700, 0.5);
  h->Seconds(0.5);
  EXPECT_EQ(h->engine().ActiveSceneName(), "GameLstScene");
  EXPECT_FALSE(Shown("Mode0"));
  EXPECT_TRUE(Shown("Mode1"));
  EXPECT_TRUE(Shown(last));
  EXPECT_GE(bottomOf(last), 0.0f);
  // A drag back down shows the first row again; and a plain tap still opens a mode.
  h->Drag(375, 700, 375, 1000, 0.5);
  h->Seconds(0.5);
  EXPECT_TRUE(Shown("Mode0"));
  EXPECT_EQ(h->engine().ActiveSceneName(), "GameLstScene");
  ASSERT_TRUE(h->TapObject("Mode0"));
  h->Seconds(0.8);
  EXPECT_EQ(h->engine().ActiveSceneName(), "LevelPackScene");
}

TEST_F(NinthMode, ABrokenLevelSendsThePlayerBackToThePackList) {
  std::ofstream(root / "Data" / "TP" / "EASY" / "lst_0.txt", std::ios::binary) << "3 3 1\n";
  ASSERT_NO_FATAL_FAILURE(playkit::ExpectBrokenPackGoesBack(*h, mode, "lst_0", "not 1 to 3, each once"));
  EXPECT_FALSE(h->store().HasKey(Common::GetKeyCurrLevel(mode, 0)));
  EXPECT_FALSE(h->store().HasKey("FIRST_PLAY_" + std::to_string(mode)));
}

// Its own level check reads every level of its packs with the game's reader.
struct CheckCase {
  const char* name;
  const char* file;  // a level file rewritten, under Data/TP ("" for none)
  const char* text;
  int failed;
};

class NinthModeCheck : public NinthMode, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(NinthModeCheck, ReadsItsLevelsWithTheGamesReader) {
  const CheckCase& c = GetParam();
  if (*c.file) std::ofstream(root / "Data" / "TP" / c.file, std::ios::binary) << c.text;
  eng::Resources::SetRoot(root);
  leveltool::LevelTool tool = LevelToolTP();
  EXPECT_EQ(tool.name, "tp");
  ASSERT_TRUE(tool.check);
  leveltool::CheckResult result = tool.check({root, 2});
  EXPECT_EQ(result.levels, 6);
  EXPECT_EQ(result.failed, c.failed);
}

INSTANTIATE_TEST_SUITE_P(Levels, NinthModeCheck,
                         ::testing::Values(CheckCase{"shipped", "", "", 0},
                                           CheckCase{"twice", "HARD/lst_0.txt", "1 2 2 4\n", 1},
                                           CheckCase{"one_tile", "MASTER/lst_0.txt", "1\n", 1},
                                           CheckCase{"not_a_digit", "EASY/lst_1.txt", "1 x 2\n", 1},
                                           CheckCase{"stray_file", "EASY/lst_2.txt", "1 2\n", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
