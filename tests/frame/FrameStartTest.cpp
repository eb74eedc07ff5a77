// The frame's start: top texts per mode, the shared game counter that paces interstitials, the first-play guide,
// the level-start analytics line, and a mode index outside the tables.
#include <fstream>

#include "clients/Analytics.h"
#include "engine/Render.h"
#include "tests/frame/GameFixture.h"

namespace frame_test {
namespace {

// Opens the game scene for one mode after another and reads back what the start put on screen, in
// the store, in the log and in the analytics file. Each test calls StartAds first, then OpenMode,
// which writes the mode, the pack and, unless told otherwise, the first-play mark, loads the scene
// and runs one frame. The fixture's rows have no controllers, so no board is built. Cases in a
// loop share one engine and one store, so values an earlier case left stay unless the next
// overwrites them.
class FrameStartTest : public GameFixture {};

// Stored levels count from 0 and the text from 1: 41 under 2_HARDEST reads LEVEL 42. The pack
// cases use a key of mode number and pack name, while modes 4, 5 and 7 have one key each. A null
// key writes nothing, and the missing value reads as level 0.
TEST_F(FrameStartTest, TopTextsFollowTheModeAndItsProgressKeys) {
  StartAds();
  struct Case {
    int mode, pack;
    const char* key;
    int value;
    const char* level;
    const char* detail;
  } cases[] = {
      {0, 0, nullptr, 0, "LEVEL 1", "FILL-IN - TRIVIA"},
      {2, 4, "2_HARDEST", 41, "LEVEL 42", "CODEWORD - HARDEST"},
      {6, 1, "6_PACK 2", 9, "LEVEL 10", "NUMBER LINK - PACK 2"},
      {4, 0, "CF_CURR_LEVEL", 6, "LEVEL 7", "CIFREL"},
      {5, 0, "WS_CURR_LEVEL", 19, "LEVEL 20", "WORD SEARCH"},
      {7, 0, "CFS_CURR_LEVEL", 0, "LEVEL 1", "CF SERRIES"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    if (c.key) Common::SetInt(c.key, c.value);
    OpenMode(c.mode, c.pack);
    EXPECT_EQ(Text("txtLevel"), c.level);
    EXPECT_EQ(Text("txtDetail"), c.detail);
  }
}

// The pack index is stored from 0 and shown from 1, so index 2 gives P3, and the level key is
// built from the size and that same 0-based index: 6x6_PACK_2 holds 14, shown as LEVEL 15.
TEST_F(FrameStartTest, ColourKnotTextsComeFromItsSizeSetAndPack) {
  StartAds();
  Common::SetKeyStr("ZB_DES_STR", "6x6");
  Common::SetInt("ZB_CURR_PACK", 2);
  Common::SetInt("6x6_PACK_2", 14);
  OpenMode(3);
  EXPECT_EQ(Text("txtLevel"), "LEVEL 15");
  EXPECT_EQ(Text("txtDetail"), "6x6 P3");
}

// The counter is shared by all modes: the 5th start of a mode other than colour-knot shows an interstitial one
// second later and starts the count again; colour-knot waits for 10.
TEST_F(FrameStartTest, GameCounterPacesInterstitialsAcrossModes) {
  struct Case {
    int before, mode;
    bool shows;
    int after;
  } cases[] = {{3, 0, false, 4}, {4, 0, true, 0}, {4, 5, true, 0}, {4, 3, false, 5}, {8, 3, false, 9}, {9, 3, true, 0}};
  StartAds();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "before " << c.before << " mode " << c.mode);
    // Overwrites the count the previous case left. With 4 stored, a start of mode 0 makes 5, which
    // reaches the limit and stores 0; a start of mode 3 just stores 5.
    Common::SetInt(Common::KEY_COUNT_NEW_GAME, c.before);
    OpenMode(c.mode);
    EXPECT_EQ(Common::GetInt(Common::KEY_COUNT_NEW_GAME), c.after);
    // 0.9 s and then 0.2 s more put one check on each side of the one-second delay.
    h.Seconds(0.9);
    EXPECT_FALSE(AdOnScreen());
    h.Seconds(0.2);
    EXPECT_EQ(AdOnScreen(), c.shows);
    if (AdOnScreen()) CloseAd();
    h.Seconds(0.6);  // the shown slot is requested again at the next start; let it load
  }
}

TEST_F(FrameStartTest, FourFillInStartsThenAWordSearchStartShowTheInterstitial) {
  StartAds();
  for (int i = 0; i < 4; ++i) OpenMode(0);
  // Longer than the one-second delay, so an ad due from any of the four starts would be up by now.
  h.Seconds(1.2);
  EXPECT_FALSE(AdOnScreen());
  EXPECT_EQ(Common::GetInt(Common::KEY_COUNT_NEW_GAME), 4);
  OpenMode(5);
  EXPECT_EQ(Common::GetInt(Common::KEY_COUNT_NEW_GAME), 0);
  h.Seconds(1.05);
  EXPECT_TRUE(AdOnScreen());
  EXPECT_TRUE(h.LogContains("Show Ads."));
}

TEST_F(FrameStartTest, FirstPlayBlocksTouchStoresTheMarkAndOpensTheGuide) {
  StartAds();
  OpenMode(5, 0, /*played=*/false);
  EXPECT_FALSE(TouchAllowed());
  EXPECT_EQ(Common::GetInt("FIRST_PLAY_5"), 1);
  EXPECT_FALSE(Shown("canvasAlert"));  // the alert opens after TIME_SWITCH
  h.Seconds(0.12);
  ASSERT_TRUE(Shown("canvasAlert"));
  EXPECT_EQ(Text("canvasAlert/txtTitle"), "HOW TO PLAY ?");
  EXPECT_EQ(Text("canvasAlert/txtBot"), "SLIDE OVER LETTERS TO MAKE THE WORD YOU ARE SEARCHING FOR.");
  EXPECT_TRUE(Shown("canvasAlert/imgGuide"));
  EXPECT_FALSE(Shown("canvasAlert/txtContentFull"));
  EXPECT_FALSE(Shown("canvasAlert/btnOk"));
  auto* img = h.Find("canvasAlert/imgGuide")->GetComponent<eng::Image>();
  EXPECT_EQ(img->sprite, h.engine().GetSprite("guide_mode5"));

  // Closing the guide makes the board touchable again; the next start opens no guide.
  ASSERT_TRUE(h.TapObject("canvasAlert/btnClose"));
  h.Seconds(0.12);
  EXPECT_FALSE(Shown("canvasAlert"));
  EXPECT_TRUE(TouchAllowed());
  // played=false only skips writing the mark; the one the first start stored is still there, so
  // this start counts as played.
  OpenMode(5, 0, /*played=*/false);
  h.Seconds(0.2);
  EXPECT_TRUE(TouchAllowed());
  EXPECT_FALSE(Shown("canvasAlert"));
}

TEST_F(FrameStartTest, FirstPlayGuideOfFillInIsTheLongTextAndOfCryptogramTheGesturePanel) {
  StartAds();
  OpenMode(0, 0, false);
  h.Seconds(0.12);
  ASSERT_TRUE(Shown("canvasAlert"));
  EXPECT_TRUE(Shown("canvasAlert/txtContentFull"));
  // rfind with position 0 can match only at the start, so this checks that the long text begins
  // with this sentence.
  EXPECT_EQ(Text("canvasAlert/txtContentFull").rfind("FILL ALL THE GIVEN WORDS INTO THE BOARD.", 0), 0u);
  EXPECT_FALSE(Shown("canvasAlert/imgGuide"));
  EXPECT_FALSE(Shown("canvasAlert/txtBot"));
  EXPECT_EQ(h.Find("canvasAlert")->GetComponent<Alert>()->byAct, 2);

  OpenMode(1, 0, false);
  EXPECT_TRUE(Shown("canvasCG_GuideHandGuesture"));
  // The gesture panel is up after the first frame; the wait shows that no alert follows it late.
  h.Seconds(0.2);
  EXPECT_FALSE(Shown("canvasAlert"));
  EXPECT_FALSE(TouchAllowed());
}

TEST_F(FrameStartTest, EveryStartWritesOneLevelStartLine) {
  StartAds();
  OpenMode(0, 0);
  OpenMode(5);
  std::ifstream in(analytics::Analytics::EventFile());
  ASSERT_TRUE(in) << analytics::Analytics::EventFile();
  std::string first, second, extra;
  ASSERT_TRUE(std::getline(in, first));
  ASSERT_TRUE(std::getline(in, second));
  EXPECT_FALSE(std::getline(in, extra));
  EXPECT_NE(first.find("\"event\":\"level_start\",\"params\":{\"level_start\":\"FILL-IN - TRIVIA : LEVEL 1\"}"),
            std::string::npos)
      << first;
  EXPECT_NE(second.find("\"WORD SEARCH : LEVEL 1\""), std::string::npos) << second;
}

// A mode index the tables do not have: the frame keeps to its tables, says so, and still runs.
TEST_F(FrameStartTest, ModeIndexOutsideTheTablesReadsNothingPastThem) {
  StartAds();
  // One past the last mode, one below the first, and one far outside.
  for (int mode : {Common::ModeCount(), -1, 1000}) {
    SCOPED_TRACE(mode);
    OpenMode(mode, 7);
    EXPECT_TRUE(h.LogContains("GameScene: no mode controller for mode " + std::to_string(mode)));
    EXPECT_EQ(Text("txtLevel"), "");
    EXPECT_EQ(Text("txtDetail"), "");
    GameFace::Inst->Hint();
    h.Seconds(0.12);
    EXPECT_EQ(Text("canvasAlert/txtTitle"), "SORRY !");
    GameFace::Inst->ShowGuide();
    h.Seconds(0.12);
    EXPECT_EQ(Text("canvasAlert/txtContentFull"), "");
    int coins = Coins();
    GameScene::Inst->BtnTest();
    h.Seconds(0.2);
    EXPECT_EQ(Coins(), coins);
    EXPECT_FALSE(Shown("canvasSS"));
    GameScene::Inst->Clear();
    EXPECT_TRUE(TouchAllowed());
  }
}

TEST_F(FrameStartTest, PackIndexOutsideTheTablesFinishesWithoutWritingProgress) {
  StartAds();
  OpenMode(0, 5);
  EXPECT_EQ(Text("txtDetail"), "FILL-IN - ");
  // Counted after OpenMode, which writes keys of its own, so that the comparison covers the finish
  // alone.
  size_t keys = h.store().Entries().size();
  GameScene::Inst->BtnTest();
  h.Seconds(0.2);
  EXPECT_TRUE(h.LogContains("GameScene: no pack 5 in mode 0"));
  EXPECT_FALSE(Shown("canvasSS"));
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(h.store().Entries().size(), keys);
}

}  // namespace
}  // namespace frame_test
