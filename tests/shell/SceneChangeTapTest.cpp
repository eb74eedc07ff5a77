// Taps around a scene change: the in-game back button keeps the game scene on screen for 0.3 s, and a tap belongs
// to the scene that is up when its press comes. Quick taps on the mode list once it is up all open their mode,
// whatever was tapped on the closing scene before; the tap count such a pair makes carries no meaning here.
#include <gtest/gtest.h>

#include <ostream>

#include "app/Scenes.h"
#include "engine/testing/Harness.h"
#include "shell/Common.h"
#include "tests/common/PlayKit.h"

using eng::testing::Harness;

namespace {

// Mode 4's button on the mode list (screenshot pixels); the same point is on the word-search board in the game.
constexpr float kX = 375, kY = 805;

// Into word search from the mode list, then the back button: the mode list is due 0.3 s later.
void OpenWordSearchAndGoBack(Harness& h) {
  app::RegisterScenes();
  ASSERT_NO_FATAL_FAILURE(playkit::OpenFromModeList(h, 5));
  ASSERT_TRUE(h.TapObject("btnBack"));
}

// Frames from the back button's release to the mode list, in a dry run.
int FramesToTheModeList() {
  Harness h;
  OpenWordSearchAndGoBack(h);
  for (int n = 1; n <= 60; ++n) {
    h.Frames(1);
    if (h.engine().ActiveSceneName() == "GameLstScene") return n;
  }
  return -1;
}

// Frames are counted from the back button's release: frame 1 is the next one. The mode list comes up at the end
// of frame load (the scene load is the last step of a frame), so a press applied in frame load is the game's.
struct TapCase {
  const char* name;
  int pressFrame;  // the frame that applies the press (the release comes one frame later)
  bool afterLoad;  // pressFrame counts from the load frame instead
  int tapCount;    // as the input counts it: 2 within 0.35 s of the first tap, which decides nothing
  bool opens;      // the tap opens mode 4
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class QuickTapAfterBack : public ::testing::TestWithParam<TapCase> {};

TEST_P(QuickTapAfterBack, OpensTheModeOnlyWhenPressedOnTheModeList) {
  const TapCase& c = GetParam();
  const int load = FramesToTheModeList();
  ASSERT_GT(load, 10);
  Harness h;
  OpenWordSearchAndGoBack(h);
  h.Tap(kX, kY);  // frames 1 and 2: a first tap at once, on the closing game scene
  const int pressFrame = c.afterLoad ? load + c.pressFrame : c.pressFrame;
  ASSERT_GT(pressFrame, 2);
  h.Frames(pressFrame - 3);
  EXPECT_EQ(h.engine().ActiveSceneName(), pressFrame <= load ? "GameScene" : "GameLstScene");
  eng::Input& in = h.engine().input();
  const eng::Vec2 p{kX, static_cast<float>(h.engine().screen().height) - kY};
  in.Queue({eng::PointerKind::Down, 0, p});
  h.Frames(1);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).tapCount, c.tapCount);
  in.Queue({eng::PointerKind::Up, 0, p});
  h.Frames(1);
  h.Seconds(1.0);
  EXPECT_EQ(h.engine().ActiveSceneName(), c.opens ? "GameScene" : "GameLstScene");
  EXPECT_EQ(Common::GetInt(Common::KEY_CURRENT_GAME_ID), c.opens ? 4 : 5);
}

INSTANTIATE_TEST_SUITE_P(
    Timings, QuickTapAfterBack,
    ::testing::Values(
        // The first tap, then 0.2 s (12 frames): the second press comes in frame 15, before the 0.3 s are over.
        TapCase{"TwelveFramesAfterTheFirstTapStillOnTheGame", 15, false, 2, false},
        TapCase{"PressedInTheLastFrameOfTheGameReleasedOnTheList", 0, true, 2, false},
        TapCase{"PressedInTheFirstFrameOfTheList", 1, true, 2, true},
        TapCase{"PressedAFifthOfASecondAfterTheListIsUp", 12, true, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
