// The splash, the mode list and the pack list, driven by taps through the headless driver.
#include <gtest/gtest.h>

#include "app/Scenes.h"
#include "engine/Audio.h"
#include "engine/SettingsStore.h"
#include "engine/UI.h"
#include "engine/testing/Harness.h"
#include "shell/AudioPlay.h"
#include "shell/Common.h"
#include "shell/GameLstScene.h"

using eng::testing::Harness;

namespace {

// Scenes of modes built elsewhere may be missing from this build; a marker scene stands in for them.
void RegisterAll() {
  app::RegisterScenes();
  for (const char* name : {"GameScene", "ZBLevelScene"})
    if (!eng::Engine::HasScene(name)) eng::Engine::RegisterScene(name, [](eng::Engine& e) { e.CreateObject("stand-in"); });
}

std::map<std::string, std::string> Stored(Harness& h) {
  // Copying the entries into a sorted map makes comparisons independent of the store's own order.
  // Values are text, so a stored number 5 compares as "5".
  std::map<std::string, std::string> out;
  for (auto& [k, v] : h.store().Entries()) out[k] = v;
  return out;
}

}  // namespace

TEST(Splash, LoadsTheModeListTwoSecondsAfterItStarts) {
  RegisterAll();
  Harness h;
  h.LoadScene("StartScene");
  // 1.9 s and then 0.15 s more bracket the two seconds: the splash is still up at 1.9 and gone by
  // 2.05.
  h.Seconds(1.9);
  EXPECT_EQ(h.engine().ActiveSceneName(), "StartScene");
  EXPECT_EQ(h.TextOf("txtSubtitle").value_or(""), "Eight grid puzzles");  // the list's modes, counted
  h.Seconds(0.15);
  EXPECT_EQ(h.engine().ActiveSceneName(), "GameLstScene");
  EXPECT_TRUE(Stored(h).empty());  // the splash writes nothing
  EXPECT_FLOAT_EQ(h.engine().mainCamera().orthographicSize, 6.67f);
  ASSERT_NE(AudioPlay::Inst, nullptr);
  AudioPlay* player = AudioPlay::Inst;

  // Back to the splash: still exactly one sound player.
  h.LoadScene("StartScene");
  h.Frames(2);
  EXPECT_EQ(AudioPlay::Inst, player);
  // An unchanged Inst does not rule out a second player beside it, so the root objects are counted
  // too, leaving out any already marked destroyed.
  int players = 0;
  for (size_t i = 0; i < h.engine().RootCount(); ++i)
    if (h.engine().Root(i)->GetComponent<AudioPlay>() && !h.engine().Root(i)->IsDestroyed()) ++players;
  EXPECT_EQ(players, 1);
}

// The list's rows fit the screen: all of them show, centred in the band, and a drag moves nothing and opens
// nothing.
TEST(ModeList, TheListsRowsFitAndADragMovesNothing) {
  RegisterAll();
  Harness h;
  h.LoadScene("GameLstScene");
  h.Frames(2);
  auto rectOf = [&](int id) {
    return h.Find("Mode" + std::to_string(id))->GetComponent<eng::RectTransform>()->ScreenRect();
  };
  const int count = Common::ModeCount();
  // Must stop here on zero, because the last row would then be looked up as "Mode-1".
  ASSERT_GT(count, 0);
  // Rects are measured from the bottom of the screen, so the first row's top edge is turned into a
  // gap from the top. With gaps of 230 above and 70 below, both sides of the check leave 30 and
  // the list is centred.
  const float firstTop = h.engine().screen().height - (rectOf(0).y + rectOf(0).h);
  const float lastBottom = rectOf(count - 1).y;
  EXPECT_NEAR(firstTop - 200, lastBottom - 40, 2.0f);  // centred between the subtitle's band and the foot
  std::vector<float> before;
  for (int id = 0; id < count; ++id) {
    EXPECT_TRUE(h.Find("Mode" + std::to_string(id))->activeInHierarchy()) << id;
    before.push_back(rectOf(id).y);
  }
  h.Drag(375, 900, 375, 500, 0.5);
  // Half a second outlasts the 0.3 s wait before a scene change, so a mode opened by the drag
  // would show in the scene name below.
  h.Seconds(0.5);
  for (int id = 0; id < count; ++id) EXPECT_FLOAT_EQ(rectOf(id).y, before[static_cast<size_t>(id)]) << id;
  EXPECT_EQ(h.engine().ActiveSceneName(), "GameLstScene");
}

TEST(ModeList, EachButtonStoresItsRowAfterTheWaitAndOpensItsScene) {
  RegisterAll();
  struct Case { int id; std::string scene; std::map<std::string, std::string> keys; };
  // The key maps are complete: an extra key fails as much as a missing one. Modes 4, 5 and 7 go
  // straight into the game and so store LAST_SCENE here; the others open a further list first.
  const Case cases[] = {
      {0, "LevelPackScene", {{"CURRENT_GAME_ID", "0"}}},
      {1, "LevelPackScene", {{"CURRENT_GAME_ID", "1"}}},
      {2, "LevelPackScene", {{"CURRENT_GAME_ID", "2"}}},
      {3, "ZBLevelScene", {{"CURRENT_GAME_ID", "3"}}},
      {4, "GameScene", {{"CURRENT_GAME_ID", "4"}, {"LAST_SCENE", "GameLstScene"}}},
      {5, "GameScene", {{"CURRENT_GAME_ID", "5"}, {"LAST_SCENE", "GameLstScene"}, {"CURR_DATA_DIR", "Data/WS/lst_"}}},
      {6, "LevelPackScene", {{"CURRENT_GAME_ID", "6"}}},
      {7, "GameScene", {{"CURRENT_GAME_ID", "7"}, {"LAST_SCENE", "GameLstScene"}}},
  };
  for (const Case& c : cases) {
    // A new harness for each row starts with an empty store, which the check during the wait
    // relies on.
    Harness h;
    h.LoadScene("StartScene");  // the sound player lives from the first scene on
    h.LoadScene("GameLstScene");
    h.Frames(1);
    std::string name = "Mode" + std::to_string(c.id);
    size_t clicks = h.engine().audio().Played().size();
    ASSERT_TRUE(h.TapObject(name)) << name;
    EXPECT_EQ(h.engine().audio().Played().size(), clicks + 1) << name;
    EXPECT_EQ(h.engine().audio().Played().back(), "click");
    EXPECT_EQ(h.Find(name + "/txtLabel")->GetComponent<eng::Text>()->color, Common::blackColor);
    // What the store holds when the next scene loads, before that scene writes anything of its own.
    std::map<std::string, std::string> atLoad;
    std::string loaded;
    h.engine().onSceneLoaded = [&](const std::string& scene) {
      loaded = scene;
      atLoad = Stored(h);
    };
    h.Seconds(0.25);  // the press was two frames ago: still inside the 0.3 s wait
    EXPECT_TRUE(Stored(h).empty()) << name;
    EXPECT_EQ(h.engine().ActiveSceneName(), "GameLstScene");
    // The tap's two frames (about 0.03 s), 0.25 s and this 0.1 s make about 0.38 s, past the 0.3 s
    // wait.
    h.Seconds(0.1);
    EXPECT_EQ(loaded, c.scene) << name;
    EXPECT_EQ(atLoad, c.keys) << name;
    // The callback holds references to atLoad and loaded, which are destroyed before h because
    // they were declared after it, so it is detached while they still exist.
    h.engine().onSceneLoaded = nullptr;
  }
}

TEST(ModeList, AnIdOutsideTheTableStaysWithOutOfList) {
  RegisterAll();
  Harness h;
  h.LoadScene("GameLstScene");
  h.Frames(1);
  // The mode comes from the button's GameId component, not from its object name; 9 is past the
  // last mode, 7.
  h.Find("Mode3")->GetComponent<GameId>()->id = 9;
  h.TapObject("Mode3");
  h.Seconds(0.4);
  EXPECT_TRUE(h.LogContains("Out Of List."));
  EXPECT_EQ(h.engine().ActiveSceneName(), "GameLstScene");
  // The refused id is stored all the same; only the scene change is held back.
  EXPECT_EQ(h.store().GetInt("CURRENT_GAME_ID", -1), 9);
}

TEST(PackList, ShowsProgressAndAFinishedPackOnlyClicks) {
  RegisterAll();
  Harness h;
  Common::SetInt("CURRENT_GAME_ID", 0);
  // A pack's key holds the zero-based index of its current level, which equals the number of
  // levels done: 12 shows as 12/264. The last index is 263, so only the done_all mark lets the
  // finished pack read 264/264.
  Common::SetInt("0_EASY", 12);
  Common::SetInt("0_HARD", 263);
  Common::SetInt("0_HARD_done_all", 1);
  h.LoadScene("StartScene");
  h.LoadScene("LevelPackScene");
  h.Frames(1);
  EXPECT_EQ(h.TextOf("txtTitle"), "FILL-IN PUZZLE");
  EXPECT_EQ(h.TextOf("Pack0/txtName"), "TRIVIA");
  EXPECT_EQ(h.TextOf("Pack0/txtDone"), "0/264");
  EXPECT_EQ(h.TextOf("Pack1/txtDone"), "12/264");
  EXPECT_EQ(h.TextOf("Pack3/txtDone"), "264/264");

  auto before = Stored(h);
  size_t clicks = h.engine().audio().Played().size();
  eng::Color colour = h.Find("Pack3/txtName")->GetComponent<eng::Text>()->color;
  h.TapObject("Pack3");
  // Longer than the wait an open pack takes, so a scene change started by this press would have
  // happened by the checks below.
  h.Seconds(0.5);
  EXPECT_EQ(h.engine().audio().Played().size(), clicks + 1);
  EXPECT_EQ(Stored(h), before);
  EXPECT_EQ(h.engine().ActiveSceneName(), "LevelPackScene");
  EXPECT_EQ(h.Find("Pack3/txtName")->GetComponent<eng::Text>()->color, colour);

  // An open pack: the path and the last scene at the press, the pack after the wait.
  h.TapObject("Pack1");
  EXPECT_EQ(h.store().GetString("CURR_DATA_DIR"), "Data/FI/EASY/lst_");
  EXPECT_EQ(h.store().GetString("LAST_SCENE"), "LevelPackScene");
  // The pack number is written only after the wait, so at this point the path is stored without
  // it.
  EXPECT_FALSE(h.store().HasKey("CURRENT_PACK"));
  h.Seconds(0.35);
  EXPECT_EQ(h.store().GetInt("CURRENT_PACK", -1), 1);
  EXPECT_EQ(h.engine().ActiveSceneName(), "GameScene");
}

TEST(PackList, TitlesOfThePackModesAndTheBackButton) {
  RegisterAll();
  struct Case { int mode; const char* title; const char* firstDone; };
  for (Case c : {Case{1, "CRYPTOGRAM", "0/324"}, Case{2, "CODEWORD PUZZLE", "0/252"}, Case{6, "NUMBER LINK PUZZLE", "0/300"}}) {
    Harness h;
    Common::SetInt("CURRENT_GAME_ID", c.mode);
    h.LoadScene("LevelPackScene");
    h.Frames(1);
    EXPECT_EQ(h.TextOf("txtTitle"), c.title);
    EXPECT_EQ(h.TextOf("Pack0/txtDone"), c.firstDone);
    h.TapObject("btnBack");
    // The back button keeps the same 0.3 s wait as a row: the list is still up here and gone 0.1 s
    // later.
    h.Seconds(0.25);
    EXPECT_EQ(h.engine().ActiveSceneName(), "LevelPackScene");
    h.Seconds(0.1);
    EXPECT_EQ(h.engine().ActiveSceneName(), "GameLstScene");
  }
}

TEST(PackList, AStoredModeOutsideTheTablesShowsNoPacksAndDoesNotCrash) {
  RegisterAll();
  // One below the range, the first index past its end, and one far outside.
  for (int mode : {-1, Common::ModeCount(), 1000}) {
    Harness h;
    Common::SetInt("CURRENT_GAME_ID", mode);
    h.LoadScene("LevelPackScene");
    h.Frames(2);
    // TextOf gives an optional, so this needs the title label to exist and be empty; a missing
    // label would fail.
    EXPECT_EQ(h.TextOf("txtTitle"), "");
    EXPECT_FALSE(h.Find("Pack0")->activeSelf());
    EXPECT_TRUE(h.LogContains("is not a mode"));
    // The player can still leave a list that shows no packs.
    h.TapObject("btnBack");
    h.Seconds(0.35);
    EXPECT_EQ(h.engine().ActiveSceneName(), "GameLstScene");
  }
}
