// The hint offer end to end through taps (option button, option panel, alert), the alert counter that brings an
// interstitial, and the mended double press of OK.
#include "tests/frame/GameFixture.h"

namespace frame_test {
namespace {

class AlertHintTest : public GameFixture {
protected:
  int hints = 0;
  void SetUp() override {
    GameFixture::SetUp();
    EditRow(5, [this](ModeRow& r) { r.hint = [this] { ++hints; }; });
    StartAds();
  }
  // Option button, then the panel's hint button: the alert is on screen when this returns.
  void OpenHintOfferByTaps() {
    ASSERT_TRUE(h.TapObject("btnControl"));
    h.Seconds(0.12);
    ASSERT_TRUE(Shown("canvasControl"));
    ASSERT_TRUE(h.TapObject("canvasControl/btnHint"));
    h.Seconds(0.25);
    ASSERT_TRUE(Shown("canvasAlert"));
  }
};

TEST_F(AlertHintTest, With149CoinsTheOfferIsRefusedWithoutOk) {
  Common::SetInt(Common::KEY_TOTAL_COIN, 149);
  OpenMode(5);
  OpenHintOfferByTaps();
  EXPECT_EQ(Text("canvasAlert/txtTitle"), "SORRY !");
  EXPECT_EQ(Text("canvasAlert/txtContent"), "THERE IS NOT ENOUGH COIN.");
  EXPECT_FALSE(Shown("canvasAlert/btnOk"));
  EXPECT_FALSE(TouchAllowed());
  ASSERT_TRUE(h.TapObject("canvasAlert/btnClose"));
  h.Seconds(0.12);
  EXPECT_FALSE(Shown("canvasAlert"));
  EXPECT_TRUE(TouchAllowed());
  EXPECT_EQ(Coins(), 149);
  EXPECT_EQ(hints, 0);
}

TEST_F(AlertHintTest, With150CoinsOkTakesThePriceAndAsksTheModeForAHint) {
  Common::SetInt(Common::KEY_TOTAL_COIN, 150);
  OpenMode(5);
  OpenHintOfferByTaps();
  EXPECT_EQ(Text("canvasAlert/txtTitle"), "NEED HELP ?");
  EXPECT_EQ(Text("canvasAlert/txtContent"), "COST +150 COINS TO REVEAL ONE WORD.");
  ASSERT_TRUE(Shown("canvasAlert/btnOk"));
  ASSERT_TRUE(h.TapObject("canvasAlert/btnOk"));
  h.Frames(5);  // the action waits TIME_SWITCH
  EXPECT_EQ(Coins(), 150);
  EXPECT_EQ(hints, 0);
  h.Frames(2);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Text("txtTotalCoin"), "0");
  EXPECT_EQ(hints, 1);
  EXPECT_FALSE(Shown("canvasAlert"));
  EXPECT_TRUE(TouchAllowed());
  EXPECT_TRUE(h.LogContains("Show Hint."));
}

TEST_F(AlertHintTest, OkPressedTwiceWithinTheWaitBuysOneHint) {
  Common::SetInt(Common::KEY_TOTAL_COIN, 300);
  OpenMode(5);
  OpenHintOfferByTaps();
  ASSERT_TRUE(h.TapObject("canvasAlert/btnOk"));
  ASSERT_TRUE(h.TapObject("canvasAlert/btnOk"));  // two frames after the first, inside the 0.1 s wait
  EXPECT_EQ(h.Find("canvasAlert")->GetComponent<Alert>()->RunningRoutines(), 1u);
  h.Seconds(0.3);
  EXPECT_EQ(hints, 1);
  EXPECT_EQ(Coins(), 150);
}

TEST_F(AlertHintTest, CoinsSpentBetweenOfferAndOkBuyNothing) {
  Common::SetInt(Common::KEY_TOTAL_COIN, 150);
  OpenMode(5);
  OpenHintOfferByTaps();
  Common::SetInt(Common::KEY_TOTAL_COIN, 100);
  ASSERT_TRUE(h.TapObject("canvasAlert/btnOk"));
  h.Seconds(0.2);
  EXPECT_EQ(hints, 0);
  EXPECT_EQ(Coins(), 100);
  EXPECT_TRUE(Shown("canvasAlert"));
}

TEST_F(AlertHintTest, HintOfferEndingFollowsTheMode) {
  Common::SetInt(Common::KEY_TOTAL_COIN, 1000);
  const std::pair<int, const char*> cases[] = {
      {0, "COST +150 COINS TO REVEAL ONE LETTER."}, {1, "COST +150 COINS TO REVEAL ONE CIPHER."},
      {2, "COST +150 COINS TO REVEAL ONE CODE."},   {3, "COST +150 COINS TO REVEAL ONE LINE."},
      {4, "COST +150 COINS TO REVEAL ONE COMBINATION OF NUMBERS."},
      {5, "COST +150 COINS TO REVEAL ONE WORD."},   {6, "COST +150 COINS TO REVEAL ONE LETTER."},
      {7, "COST +150 COINS TO REVEAL ONE LETTER."},
  };
  for (auto [mode, text] : cases) {
    SCOPED_TRACE(mode);
    OpenMode(mode);
    GameFace::Inst->Hint();
    h.Seconds(0.12);
    EXPECT_EQ(Text("canvasAlert/txtContent"), text);
    EXPECT_EQ(h.Find("canvasAlert")->GetComponent<Alert>()->byAct, 1);
  }
}

// Seventeen hint offers and one more-coin offer count 18 without an interstitial (kind 0 does not test the count);
// the next hint offer, the 19th opening, shows one 0.25 s after the alert and starts the count again.
TEST_F(AlertHintTest, NineteenthOpeningOnAHintOfferShowsAnInterstitialAQuarterSecondLater) {
  OpenMode(5);
  for (int i = 0; i < 17; ++i) {
    GameFace::Inst->Hint();
    h.Seconds(0.15);
  }
  GameFace::Inst->MoreCoin();
  h.Seconds(0.5);
  EXPECT_EQ(Common::GetInt(Common::KEY_COUNT_SHOW_ALERT), 18);
  EXPECT_FALSE(AdOnScreen());

  GameFace::Inst->Hint();
  h.Seconds(0.1);
  ASSERT_TRUE(Shown("canvasAlert"));
  EXPECT_EQ(Common::GetInt(Common::KEY_COUNT_SHOW_ALERT), 0);
  h.Seconds(0.2);
  EXPECT_FALSE(AdOnScreen());
  h.Seconds(0.07);
  EXPECT_TRUE(AdOnScreen());
  EXPECT_TRUE(h.LogContains("Show Ads."));
}

TEST_F(AlertHintTest, OfferAndGuideOpeningsNeverTestTheCount) {
  OpenMode(5);
  Common::SetInt(Common::KEY_COUNT_SHOW_ALERT, 30);
  GameFace::Inst->MoreCoin();
  h.Seconds(0.5);
  GameFace::Inst->ShowGuide();
  h.Seconds(0.5);
  EXPECT_EQ(Common::GetInt(Common::KEY_COUNT_SHOW_ALERT), 32);
  EXPECT_FALSE(AdOnScreen());
  GameFace::Inst->ShowCWAlert("THE CODE 7 IS WRONG.");
  h.Seconds(0.12);
  EXPECT_EQ(Text("canvasAlert/txtTitle"), "FAULT !");
  EXPECT_EQ(Text("canvasAlert/txtContentFull"), "THE CODE 7 IS WRONG.");
  EXPECT_EQ(Common::GetInt(Common::KEY_COUNT_SHOW_ALERT), 0);
  h.Seconds(0.3);
  EXPECT_TRUE(AdOnScreen());
}

}  // namespace
}  // namespace frame_test
