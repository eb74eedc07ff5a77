// Two quick presses on a list, on the real scenes: the press that starts a scene change takes the list, so the
// second one plays no click, colours nothing and stores nothing, and the scene that opens is the first one's
// with the first one's keys. A press that changes no scene leaves the list open.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "engine/Audio.h"
#include "engine/UI.h"
#include "engine/testing/Harness.h"
#include "shell/GameLstScene.h"

using eng::testing::Harness;

namespace {

std::optional<eng::Color> LabelColour(Harness& h, const std::string& path) {
  eng::GameObject* o = h.Find(path);
  auto* t = o ? o->GetComponentInChildren<eng::Text>(true) : nullptr;
  if (!t) return std::nullopt;
  return t->color;
}

struct TwoPresses {
  const char* name;
  const char* list;
  std::map<std::string, std::string> stored;  // the store as the scenes before the list leave it (text values)
  const char* first;
  const char* second;
  const char* opens;
  std::map<std::string, std::string> keys;  // what the store then holds
  std::vector<std::string> absent;
  std::map<std::string, std::string> texts;  // what the opened scene shows
};

void PrintTo(const TwoPresses& c, std::ostream* os) { *os << c.name; }

class QuickSecondPress : public ::testing::TestWithParam<TwoPresses> {};

TEST_P(QuickSecondPress, DoesNothingOnceTheFirstHasStartedASceneChange) {
  const TwoPresses& c = GetParam();
  app::RegisterScenes();
  Harness h;
  h.LoadScene("StartScene");  // the sound player
  for (const auto& [k, v] : c.stored) {
    if (!v.empty() && v.find_first_not_of("0123456789") == std::string::npos) h.store().SetInt(k, std::stoi(v));
    else h.store().SetString(k, v);
  }
  h.LoadScene(c.list);
  h.Frames(2);
  std::optional<eng::Color> secondColour = LabelColour(h, c.second);
  ASSERT_TRUE(h.TapObject(c.first));
  size_t sounds = h.engine().audio().Played().size();
  h.Seconds(0.02);  // the second press comes 0.05 s after the first
  ASSERT_TRUE(h.TapObject(c.second));
  EXPECT_EQ(h.engine().audio().Played().size(), sounds) << "the second press played a click";
  EXPECT_EQ(LabelColour(h, c.second), secondColour) << "the second press coloured its label";
  h.Seconds(1.0);
  EXPECT_EQ(h.engine().ActiveSceneName(), c.opens);
  for (const auto& [k, v] : c.keys) {
    auto entries = h.store().Entries();
    auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == k; });
    EXPECT_EQ(it == entries.end() ? std::string("(absent)") : it->second, v) << k;
  }
  for (const std::string& k : c.absent) EXPECT_FALSE(h.store().HasKey(k)) << k;
  for (const auto& [path, text] : c.texts) EXPECT_EQ(h.TextOf(path).value_or("(none)"), text) << path;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, QuickSecondPress,
    ::testing::Values(
        TwoPresses{"ModeListTwoModes", "GameLstScene", {}, "Mode0", "Mode5", "LevelPackScene",
                   {{"CURRENT_GAME_ID", "0"}}, {"LAST_SCENE", "CURR_DATA_DIR"}, {{"txtTitle", "FILL-IN PUZZLE"}}},
        TwoPresses{"PackListTwoPacks", "LevelPackScene", {{"CURRENT_GAME_ID", "0"}}, "Pack0", "Pack1", "GameScene",
                   {{"CURRENT_PACK", "0"}, {"CURR_DATA_DIR", "Data/FI/TRIVIA/lst_"}, {"LAST_SCENE", "LevelPackScene"}},
                   {},
                   {{"txtDetail", "FILL-IN - TRIVIA"}, {"txtLevel", "LEVEL 1"}}},
        TwoPresses{"PackListBackThenAPack", "LevelPackScene", {{"CURRENT_GAME_ID", "6"}}, "btnBack", "Pack1",
                   "GameLstScene", {}, {"CURRENT_PACK", "CURR_DATA_DIR", "LAST_SCENE"}, {}},
        TwoPresses{"PackListAPackThenBack", "LevelPackScene", {{"CURRENT_GAME_ID", "2"}}, "Pack2", "btnBack",
                   "GameScene", {{"CURRENT_PACK", "2"}, {"CURR_DATA_DIR", "Data/CW/MEDIUM/lst_"}}, {},
                   {{"txtDetail", "CODEWORD - MEDIUM"}}},
        TwoPresses{"SizeListTwoSizes", "ZBLevelScene", {{"CURRENT_GAME_ID", "3"}}, "Size0", "Size4", "ZBPackScene",
                   {{"ZB_DES_STR", "5x5_9x9"}}, {}, {{"Pack0/sizeDes", "5x5 To 9x9 Boards"}}},
        TwoPresses{"SizeListASizeThenBack", "ZBLevelScene", {{"CURRENT_GAME_ID", "3"}}, "Size9", "btnBack",
                   "ZBPackScene", {{"ZB_DES_STR", "11x11"}}, {}, {}},
        TwoPresses{"ColourKnotPackListTwoPacks", "ZBPackScene", {{"CURRENT_GAME_ID", "3"}, {"ZB_DES_STR", "6x6"}},
                   "Pack0", "Pack2", "GameScene",
                   {{"ZB_CURR_PACK", "0"}, {"ZB_CURR_DATA_DIR", "Data/ZB/6x6/f_6x6_0"}, {"LAST_SCENE", "ZBPackScene"}},
                   {},
                   {{"txtDetail", "6x6 P1"}}},
        TwoPresses{"ColourKnotPackListBackThenAPack", "ZBPackScene", {{"CURRENT_GAME_ID", "3"}, {"ZB_DES_STR", "6x6"}},
                   "btnBack", "Pack1", "ZBLevelScene", {}, {"ZB_CURR_PACK", "ZB_CURR_DATA_DIR", "LAST_SCENE"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A mode button whose index lies outside the tables changes no scene: the list takes the next press.
TEST(QuickSecondPress, APressThatOpensNothingLeavesTheListOpen) {
  app::RegisterScenes();
  Harness h;
  h.LoadScene("GameLstScene");
  h.Frames(1);
  h.Find("Mode3")->GetComponent<GameId>()->id = 9;
  ASSERT_TRUE(h.TapObject("Mode3"));
  h.Seconds(0.4);
  EXPECT_TRUE(h.LogContains("Out Of List."));
  ASSERT_TRUE(h.TapObject("Mode5"));
  h.Seconds(0.4);
  EXPECT_EQ(h.engine().ActiveSceneName(), "GameScene");
  EXPECT_EQ(h.store().GetInt("CURRENT_GAME_ID", -1), 5);
}

}  // namespace
