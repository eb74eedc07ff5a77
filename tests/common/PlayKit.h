// Shared steps of the modes' play tests: into a board from the mode list, and the check that a broken level
// sends the player back with nothing changed.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/testing/Harness.h"
#include "shell/GameScene.h"

namespace playkit {

// From the mode list into the mode's board, past the how-to-play guide of a first play (closed with its close
// button). Use with ASSERT_NO_FATAL_FAILURE.
inline void OpenFromModeList(eng::testing::Harness& h, int mode) {
  h.LoadScene("GameLstScene");
  h.Frames(2);
  ASSERT_TRUE(h.TapObject("Mode" + std::to_string(mode)));
  h.Seconds(0.8);
  ASSERT_EQ(h.engine().ActiveSceneName(), "GameScene");
  h.Seconds(0.5);
  auto* alert = h.Find("canvasAlert");
  ASSERT_TRUE(alert && alert->activeInHierarchy());
  ASSERT_TRUE(h.TapObject("canvasAlert/btnClose"));
  h.Seconds(0.5);
  ASSERT_FALSE(alert->activeInHierarchy());
  ASSERT_TRUE(GameScene::Inst && GameScene::Inst->touchAllowedState);
}

// A level that cannot be read, opened from the mode list on a resource root: the player is back on the mode
// list after one error line naming the level file and the fault, and neither progress nor coins changed.
// registerScenes runs once the harness exists. Use with ASSERT_NO_FATAL_FAILURE.
template <class Register>
void ExpectBrokenLevelGoesBack(const std::filesystem::path& root, int mode, const std::string& progressKey,
                               const std::string& fault, Register registerScenes) {
  eng::testing::HarnessOptions o;
  o.resourceRoot = root;
  eng::testing::Harness h(o);
  registerScenes();
  h.store().SetInt("TOTAL_COIN", 42);
  h.LoadScene("GameLstScene");
  h.Frames(2);
  ASSERT_TRUE(h.TapObject("Mode" + std::to_string(mode)));
  h.Seconds(1.0);
  EXPECT_EQ(h.engine().ActiveSceneName(), "GameLstScene");
  int errors = 0;
  for (const eng::LogLine& l : h.LogLines())
    if (l.level == eng::LogLevel::Error && l.text.find("lst_0") != std::string::npos) {
      ++errors;
      EXPECT_NE(l.text.find(fault), std::string::npos) << l.text;
    }
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(h.store().HasKey(progressKey));
  EXPECT_EQ(h.store().GetInt("TOTAL_COIN", 0), 42);
}

}  // namespace playkit
