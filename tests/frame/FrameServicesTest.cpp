// The frame's services to the modes (shell/Frame.h): what each does on a running frame, and that without one
// they read as "no frame" and change nothing but what they store.
#include "shell/Frame.h"
#include "tests/frame/GameFixture.h"

namespace frame_test {
namespace {

class FrameServicesTest : public GameFixture {};

TEST_F(FrameServicesTest, OnARunningFrameTheyReachTheFrameAndItsFace) {
  StartAds();
  OpenMode(ModeRows::IndexOf("WS"));
  ASSERT_TRUE(Frame::Running());
  EXPECT_EQ(Frame::CurrentMode(), ModeRows::IndexOf("WS"));
  EXPECT_TRUE(Frame::TouchAllowed());
  Frame::AllowTouch(false);
  EXPECT_FALSE(GameScene::Inst->touchAllowedState);
  EXPECT_FALSE(Frame::TouchAllowed());
  Frame::AllowTouch(true);
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);

  Frame::SetCountText("7");
  EXPECT_EQ(Text("txtCount"), "7");
  Frame::ShowClear(true);
  EXPECT_TRUE(Shown("btnClear"));
  EXPECT_FALSE(Shown("btnHelp"));
  Frame::ShowClear(false);
  EXPECT_FALSE(Shown("btnClear"));
  EXPECT_TRUE(Shown("btnHelp"));
  Frame::ShowTopSlide(true);
  Frame::SetSlideText("ABC");
  EXPECT_TRUE(Shown("txtSlide"));
  EXPECT_FALSE(Shown("txtLevel"));
  EXPECT_EQ(Text("txtSlide"), "ABC");
  Frame::ShowTopSlide(false);
  EXPECT_TRUE(Shown("txtLevel"));

  Frame::ShowMessage("A TITLE", "A TEXT.");
  h.Seconds(0.12);
  EXPECT_TRUE(Shown("canvasAlert"));
  EXPECT_EQ(Text("canvasAlert/txtTitle"), "A TITLE");
  EXPECT_EQ(Text("canvasAlert/txtContentFull"), "A TEXT.");
  ASSERT_TRUE(h.TapObject("canvasAlert/btnClose"));
  h.Seconds(0.5);

  // A mode with its own progress: the next level stored and touch stopped at once, the panel after the delay.
  int coins = Coins();
  Frame::FinishOwnLevel(0.5f, "WS_CURR_LEVEL", 3, 301, "THE TITLE", "THE TEXT");
  EXPECT_EQ(Common::GetInt("WS_CURR_LEVEL"), 4);
  EXPECT_FALSE(Frame::TouchAllowed());
  EXPECT_TRUE(h.LogContains("Finished."));
  h.Seconds(0.3);
  EXPECT_FALSE(Shown("canvasSS"));
  h.Seconds(0.3);
  ASSERT_TRUE(Shown("canvasSS"));
  EXPECT_EQ(Text("canvasSS/txtTitle"), "THE TITLE");
  EXPECT_EQ(Text("canvasSS/txtContent"), "THE TEXT");
  EXPECT_EQ(Coins(), coins + Common::COIN_BONUS);
}

TEST_F(FrameServicesTest, APackModesFinishTakesTheFramesTextsAndLeavesTouchToTheRoutine) {
  StartAds();
  OpenMode(ModeRows::IndexOf("CW"));
  Frame::FinishLevel(0.5f);
  EXPECT_TRUE(Frame::TouchAllowed());
  h.Seconds(0.6);
  EXPECT_FALSE(Frame::TouchAllowed());
  ASSERT_TRUE(Shown("canvasSS"));
  EXPECT_EQ(Text("canvasSS/txtTitle"), "CODEWORD PUZZLE");
  EXPECT_EQ(Text("canvasSS/txtContent"), "You've completed level 1 of the EASIEST");
  EXPECT_EQ(Common::GetInt(Common::GetKeyCurrLevel(ModeRows::IndexOf("CW"), 0)), 1);
}

TEST_F(FrameServicesTest, WithoutAFrameTheyReadAsNoFrameAndStoreOnlyTheLevel) {
  ASSERT_FALSE(Frame::Running());
  EXPECT_FALSE(Frame::TouchAllowed());
  EXPECT_EQ(Frame::CurrentMode(), -1);
  EXPECT_EQ(Frame::CurrentLevel(), 0);
  Frame::AllowTouch(true);
  EXPECT_FALSE(Frame::TouchAllowed());
  Frame::FinishOwnLevel(0.0f, "CFS_CURR_LEVEL", 249, 250, "T", "C");
  EXPECT_FALSE(h.store().HasKey("CFS_CURR_LEVEL"));  // the last level stores no next one
  Frame::FinishOwnLevel(0.0f, "CFS_CURR_LEVEL", 5, 250, "T", "C");
  EXPECT_EQ(Common::GetInt("CFS_CURR_LEVEL"), 6);
  h.Frames(2);
  EXPECT_FALSE(h.LogContains("Game Success"));
}

}  // namespace
}  // namespace frame_test
