// The option panel's eight buttons (each acts 0.1 s after its press), the back button, and the level-finished
// routine with its panel.
#include "engine/Render.h"
#include "tests/frame/GameFixture.h"

namespace frame_test {
namespace {

// Presses buttons of the option panel, the top bar and the finished panel, and steps time around
// the moment they are due to act. SetUp starts the ads once, so a test only has to open a mode;
// OpenOptions then needs the panel closed and leaves it open with touch blocked. The
// level-finished tests start GameSuccess or BtnTest directly instead of playing a board, then
// check what came of it in the store, the texts or the scene.
class PanelsTest : public GameFixture {
protected:
  int clears = 0;
  void SetUp() override {
    GameFixture::SetUp();
    // Must follow the base SetUp, which enrols rows without a clear. The lambda holds this
    // fixture, and TearDown enrols the real rows again before the fixture goes.
    EditRow(0, [this](ModeRow& r) { r.clear = [this] { ++clears; }; });
    StartAds();
  }
  void OpenOptions() {
    ASSERT_TRUE(h.TapObject("btnControl"));
    h.Seconds(0.12);
    ASSERT_TRUE(Shown("canvasControl"));
    ASSERT_FALSE(TouchAllowed());
  }
};

// Each press acts in the frame 0.1 s after the click and not before.
TEST_F(PanelsTest, OptionButtonsActATenthOfASecondAfterThePress) {
  // acted must be false before the delay and true after it. For btnReset it also asks that the
  // panel exists, so a scene without one does not pass as a hidden panel.
  struct Case {
    const char* button;
    std::function<bool(PanelsTest&)> acted;
  } cases[] = {
      {"btnClose", [](PanelsTest& t) { return !t.Shown("canvasControl") && t.TouchAllowed(); }},
      {"btnHint", [](PanelsTest& t) { return !t.Shown("canvasControl"); }},
      {"btnMoreCoin", [](PanelsTest& t) { return !t.Shown("canvasControl"); }},
      {"btnClear", [](PanelsTest& t) { return !t.Shown("canvasControl"); }},
      {"btnReset", [](PanelsTest& t) { return t.h.engine().Find("canvasControl") && !t.Shown("canvasControl"); }},
      {"btnHowToPlay", [](PanelsTest& t) { return !t.Shown("canvasControl"); }},
      {"btnHome", [](PanelsTest& t) { return t.h.engine().ActiveSceneName() == "GameLstScene"; }},
      {"btnRate", [](PanelsTest& t) { return !t.h.engine().OpenedUrls().empty(); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.button);
    OpenMode(0);
    OpenOptions();
    ASSERT_TRUE(h.TapObject(std::string("canvasControl/") + c.button));
    h.Frames(5);  // 0.083 s after the click
    EXPECT_FALSE(c.acted(*this));
    h.Frames(2);  // 0.117 s
    EXPECT_TRUE(c.acted(*this));
  }
}

TEST_F(PanelsTest, CloseLeavesTheBannerHiddenAndRateLeavesThePanelOpen) {
  h.Seconds(1.0);  // the banner view exists once the first network's initialisation is done
  ASSERT_TRUE(BannerAds::Inst->bannerView);
  OpenMode(0);
  // The banner is put up first so that the hidden checks below have something to detect: opening
  // the panel takes it down, and closing the panel gives back touch but not the banner.
  GameScene::Inst->SetBannerAllowedState(true);
  GameScene::Inst->ShowBanner();
  ASSERT_TRUE(BannerAds::Inst->bannerView->IsShown());
  OpenOptions();
  EXPECT_FALSE(BannerAds::Inst->bannerView->IsShown());
  ASSERT_TRUE(h.TapObject("canvasControl/btnRate"));
  h.Seconds(0.2);
  EXPECT_TRUE(Shown("canvasControl"));
  ASSERT_TRUE(h.TapObject("canvasControl/btnClose"));
  h.Seconds(0.2);
  EXPECT_TRUE(TouchAllowed());
  EXPECT_FALSE(BannerAds::Inst->bannerView->IsShown());
}

TEST_F(PanelsTest, ClearAndHowToPlayHandOverToTheFaceAndTheMode) {
  OpenMode(0);
  OpenOptions();
  ASSERT_TRUE(h.TapObject("canvasControl/btnClear"));
  h.Seconds(0.25);
  EXPECT_EQ(clears, 1);
  EXPECT_TRUE(h.LogContains("Clearing ..."));
  EXPECT_TRUE(TouchAllowed());

  OpenMode(1);
  OpenOptions();
  ASSERT_TRUE(h.TapObject("canvasControl/btnHowToPlay"));
  h.Seconds(0.25);
  EXPECT_TRUE(Shown("canvasCG_GuideHandGuesture"));
  EXPECT_FALSE(Shown("canvasAlert"));
}

TEST_F(PanelsTest, CoinTextShowsTheStoreWhenThePanelOpens) {
  OpenMode(0);
  OpenOptions();
  EXPECT_EQ(Text("canvasControl/txtTotalCoin"), "0");
  ASSERT_TRUE(h.TapObject("canvasControl/btnClose"));
  h.Seconds(0.2);
  // Changed while the panel is hidden, so 735 can only appear if opening reads the store again.
  Common::SetInt(Common::KEY_TOTAL_COIN, 735);
  OpenOptions();
  EXPECT_EQ(Text("canvasControl/txtTotalCoin"), "735");
}

TEST_F(PanelsTest, BackLoadsTheLastSceneAfterThreeTenthsOfASecond) {
  Common::SetKeyStr(Common::KEY_LAST_SCENE, "LevelPackScene");
  OpenMode(0);
  ASSERT_TRUE(h.TapObject("btnBack"));
  // 0.25 s and 0.07 s more make 0.32 s, one check on each side of the 0.3 s delay.
  h.Seconds(0.25);
  EXPECT_EQ(h.engine().ActiveSceneName(), "GameScene");
  h.Seconds(0.07);
  EXPECT_EQ(h.engine().ActiveSceneName(), "LevelPackScene");
}

TEST_F(PanelsTest, BackIsIgnoredWhileTouchIsBlocked) {
  Common::SetKeyStr(Common::KEY_LAST_SCENE, "LevelPackScene");
  OpenMode(0);
  GameScene::Inst->touchAllowedState = false;  // as a mode does while it animates
  // A true result means only that the tap was made; whether the button acted shows in the scene,
  // checked after more than the 0.3 s load delay.
  ASSERT_TRUE(h.TapObject("btnBack"));
  h.Seconds(0.5);
  EXPECT_EQ(h.engine().ActiveSceneName(), "GameScene");
  // and with the option panel open, whose dim layer lies over the top bar
  GameScene::Inst->touchAllowedState = true;
  OpenOptions();
  ASSERT_TRUE(h.TapObject("btnBack"));
  h.Seconds(0.5);
  EXPECT_EQ(h.engine().ActiveSceneName(), "GameScene");
}

// --- Level finished ---

TEST_F(PanelsTest, LevelFinishedOnAPackModeStoresProgressAndPaysTheBonus) {
  // A finish stores the next level and pays 5 coins, while the text names the finished level
  // counted from 1: 11 stored becomes 12 and reads level 12. 263 is the last level, so it stays,
  // the pack is marked done and no bonus is paid.
  struct Case {
    int level;  // 0-based, stored before the finish
    int storedAfter;
    bool done;
    int bonus;
    const char* content;
  } cases[] = {
      {11, 12, false, 5, "You've completed level 12 of the TRIVIA"},
      {0, 1, false, 5, "You've completed level 1 of the TRIVIA"},
      {263, 263, true, 0, "You've completed level 264 of the TRIVIA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Drops the done mark so that each case starts on an unfinished pack, whatever the order of
    // the cases.
    h.engine().store().DeleteKey("0_TRIVIA_done_all");
    Common::SetInt("0_TRIVIA", c.level);
    Common::SetInt(Common::KEY_TOTAL_COIN, 20);
    OpenMode(0, 0);
    // Empty texts make the routine use the mode's own title and content.
    GameScene::Inst->StartCoroutine(GameScene::Inst->GameSuccess(0.5f, "", ""));
    h.Seconds(0.45);
    EXPECT_FALSE(Shown("canvasSS"));
    h.Seconds(0.1);
    ASSERT_TRUE(Shown("canvasSS"));
    EXPECT_FALSE(TouchAllowed());
    EXPECT_EQ(Common::GetInt("0_TRIVIA"), c.storedAfter);
    EXPECT_EQ(Common::IsCurrPackDoneAll(0, 0), c.done);
    EXPECT_EQ(Coins(), 20 + c.bonus);
    EXPECT_EQ(Text("canvasSS/txtTitle"), "FILL-IN PUZZLE");
    EXPECT_EQ(Text("canvasSS/txtContent"), c.content);
    EXPECT_EQ(Text("txtTotalCoin"), std::to_string(20 + c.bonus));  // the top bar shows the stored coins
    h.Seconds(1.05);
    EXPECT_TRUE(AdOnScreen());
    CloseAd();
    h.Seconds(0.6);
  }
}

TEST_F(PanelsTest, LevelFinishedInWordSearchShowsThePassedTextsAndNextOpensTheStoredLevel) {
  Common::SetInt(Common::KEY_TOTAL_COIN, 10);
  OpenMode(5);
  Common::SetInt("WS_CURR_LEVEL", 3);  // the mode stores its own progress before it finishes
  GameScene::Inst->StartCoroutine(GameScene::Inst->GameSuccess(0.1f, "WELL DONE !", "You found all 8 words."));
  h.Seconds(0.15);
  ASSERT_TRUE(Shown("canvasSS"));
  EXPECT_EQ(Text("canvasSS/txtTitle"), "WELL DONE !");
  EXPECT_EQ(Text("canvasSS/txtContent"), "You found all 8 words.");
  EXPECT_EQ(Coins(), 15);
  EXPECT_EQ(Text("txtTotalCoin"), "15");
  h.Seconds(1.0);
  if (AdOnScreen()) CloseAd();
  ASSERT_TRUE(h.TapObject("canvasSS/btnNext"));
  h.Seconds(0.25);
  EXPECT_TRUE(Shown("canvasSS"));
  h.Seconds(0.1);
  EXPECT_FALSE(Shown("canvasSS"));
  // Stored 3 shows as LEVEL 4. Had the finish also advanced the key in this mode, it would read
  // LEVEL 5.
  EXPECT_EQ(Text("txtLevel"), "LEVEL 4");
}

TEST_F(PanelsTest, LevelFinishedHomeOpensTheModeListAndRateKeepsThePanel) {
  OpenMode(5);
  GameScene::Inst->BtnTest();
  h.Seconds(0.15);
  ASSERT_TRUE(h.TapObject("canvasSS/btnRate"));
  h.Seconds(0.2);
  EXPECT_EQ(h.engine().OpenedUrls().size(), 1u);
  EXPECT_TRUE(Shown("canvasSS"));
  ASSERT_TRUE(h.TapObject("canvasSS/btnHome"));
  // The waits add up to 0.7 s, so the list is open before the interstitial due a second after the
  // panel.
  h.Seconds(0.35);
  EXPECT_EQ(h.engine().ActiveSceneName(), "GameLstScene");
}

}  // namespace
}  // namespace frame_test
