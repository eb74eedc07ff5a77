// Shared steps of the modes' play tests, on the game of GameKit.h: harness options, the stored way into a board,
// the way from the mode list into a board or a pack, a bought hint, the first play's guide closed, and the checks
// that a broken level sends the player back with nothing changed.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/testing/Harness.h"
#include "shell/GameScene.h"
#include "tests/common/GameKit.h"

namespace playkit {

// Harness options on a resource root at a screen size.
inline eng::testing::HarnessOptions OptionsFor(const std::filesystem::path& root, int width = 750,
                                               int height = 1334) {
  eng::testing::HarnessOptions o;
  o.resourceRoot = root;
  o.width = width;
  o.height = height;
  return o;
}

// Harness options of a screen: its size in pixels and its density.
inline eng::testing::HarnessOptions ScreenOptions(int width, int height, float dpi) {
  eng::testing::HarnessOptions o;
  o.width = width;
  o.height = height;
  o.dpi = dpi;
  return o;
}

// The store as a mode's pack list leaves it for pack 0 of a pack mode (its levels under dataDir + N), past the
// mode's first-play guide, with coins in the purse; then "GameScene", frames frames on.
inline void OpenStored(eng::testing::Harness& h, int mode, const std::string& dataDir, int coins, int frames) {
  h.store().SetInt("CURRENT_GAME_ID", mode);
  h.store().SetInt("CURRENT_PACK", 0);
  h.store().SetString("CURR_DATA_DIR", dataDir);
  h.store().SetInt("FIRST_PLAY_" + std::to_string(mode), 1);
  h.store().SetInt("TOTAL_COIN", coins);
  h.LoadScene("GameScene");
  h.Frames(frames);
}

// From the mode list to a pack mode's pack list, and pack's button tapped; then seconds go by. Use with
// ASSERT_NO_FATAL_FAILURE.
inline void TapPack(eng::testing::Harness& h, int mode, int pack, double seconds) {
  h.LoadScene("GameLstScene");
  h.Frames(2);
  ASSERT_TRUE(h.TapObject("Mode" + std::to_string(mode)));
  h.Seconds(0.8);
  ASSERT_EQ(h.engine().ActiveSceneName(), "LevelPackScene");
  ASSERT_TRUE(h.TapObject("Pack" + std::to_string(pack)));
  h.Seconds(seconds);
}

// Pays for a hint the way a player does: the option panel's button, its hint button, the alert's OK, with the
// seconds given after each (the last lets the hint land). Use with ASSERT_NO_FATAL_FAILURE.
inline void BuyHint(eng::testing::Harness& h, double panel, double alert, double land) {
  ASSERT_TRUE(h.TapObject("btnControl"));
  h.Seconds(panel);
  ASSERT_TRUE(h.TapObject("canvasControl/btnHint"));
  h.Seconds(alert);
  ASSERT_TRUE(h.TapObject("canvasAlert/btnOk"));
  h.Seconds(land);
}

// The level-finished panel open with its title and text. Use with ASSERT_NO_FATAL_FAILURE.
inline void ExpectFinishedPanel(eng::testing::Harness& h, const std::string& title, const std::string& content) {
  eng::GameObject* panel = h.Find("canvasSS");
  ASSERT_TRUE(panel && panel->activeInHierarchy());
  EXPECT_EQ(h.TextOf("canvasSS/txtTitle").value_or(""), title);
  EXPECT_EQ(h.TextOf("canvasSS/txtContent").value_or(""), content);
}

// Counts the error lines naming a level file; each must name the fault too (and be shorter than maxBytes, 0: any
// length). With every set, each error line counts and must name the file.
inline int CheckErrorLines(eng::testing::Harness& h, const std::string& file, const std::string& fault,
                           size_t maxBytes = 0, bool every = false) {
  int errors = 0;
  for (const eng::LogLine& l : h.LogLines()) {
    if (l.level != eng::LogLevel::Error) continue;
    if (every) {
      EXPECT_NE(l.text.find(file), std::string::npos) << l.text;
    } else if (l.text.find(file) == std::string::npos) {
      continue;
    }
    ++errors;
    EXPECT_NE(l.text.find(fault), std::string::npos) << l.text;
    if (maxBytes) {
      EXPECT_LT(l.text.size(), maxBytes) << l.text;
    }
  }
  return errors;
}

// From the mode list through the pack list into pack 0 of a mode whose level cannot be read: the player is back
// on the pack list after one error line naming the level file and the fault (see CheckErrorLines). Use with
// ASSERT_NO_FATAL_FAILURE.
inline void ExpectBrokenPackGoesBack(eng::testing::Harness& h, int mode, const std::string& file,
                                     const std::string& fault, size_t maxBytes = 0, bool every = false) {
  ASSERT_NO_FATAL_FAILURE(TapPack(h, mode, 0, 1.0));
  EXPECT_EQ(h.engine().ActiveSceneName(), "LevelPackScene");
  EXPECT_EQ(CheckErrorLines(h, file, fault, maxBytes, every), 1);
}

// The how-to-play guide a first play opens on the board, half a second after the board came: open, then closed
// with its close button. Use with ASSERT_NO_FATAL_FAILURE.
inline void CloseFirstPlayGuide(eng::testing::Harness& h) {
  h.Seconds(0.5);
  auto* alert = h.Find("canvasAlert");
  ASSERT_TRUE(alert && alert->activeInHierarchy());
  ASSERT_TRUE(h.TapObject("canvasAlert/btnClose"));
  h.Seconds(0.5);
  ASSERT_FALSE(alert->activeInHierarchy());
}

// From the mode list into the mode's board, past the how-to-play guide of a first play (closed with its close
// button). Use with ASSERT_NO_FATAL_FAILURE.
inline void OpenFromModeList(eng::testing::Harness& h, int mode) {
  h.LoadScene("GameLstScene");
  h.Frames(2);
  ASSERT_TRUE(h.TapObject("Mode" + std::to_string(mode)));
  h.Seconds(0.8);
  ASSERT_EQ(h.engine().ActiveSceneName(), "GameScene");
  ASSERT_NO_FATAL_FAILURE(CloseFirstPlayGuide(h));
  ASSERT_TRUE(GameScene::Inst && GameScene::Inst->touchAllowedState);
}

// A level that cannot be read, opened from the mode list on a resource root: the player is back on the mode
// list after one error line naming the level file and the fault, and neither progress nor coins changed.
// Use with ASSERT_NO_FATAL_FAILURE.
inline void ExpectBrokenLevelGoesBack(const std::filesystem::path& root, int mode, const std::string& progressKey,
                                      const std::string& fault) {
  eng::testing::Harness h(OptionsFor(root));
  RegisterGame();
  h.store().SetInt("TOTAL_COIN", 42);
  h.LoadScene("GameLstScene");
  h.Frames(2);
  ASSERT_TRUE(h.TapObject("Mode" + std::to_string(mode)));
  h.Seconds(1.0);
  EXPECT_EQ(h.engine().ActiveSceneName(), "GameLstScene");
  EXPECT_EQ(CheckErrorLines(h, "lst_0", fault), 1);
  EXPECT_FALSE(h.store().HasKey(progressKey));
  EXPECT_EQ(h.store().GetInt("TOTAL_COIN", 0), 42);
}

}  // namespace playkit
