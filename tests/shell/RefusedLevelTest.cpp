// A level its mode refuses stores nothing: from the mode list through the mode's lists into an empty level file,
// the player is back on the list the level was chosen from, and the store holds exactly what it held when the
// game scene came up (no first-play mark, no game counted, no interstitial paced).
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "tests/common/PlayKit.h"

using eng::testing::Harness;

namespace {

struct Refused {
  const char* name;
  std::vector<std::string> taps;  // from the mode list to the game scene
  const char* file;               // the level file the mode reads first
  const char* backTo;
};

void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class RefusedLevel : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedLevel, StoresNothingAndGoesBackToItsList) {
  const Refused& c = GetParam();
  const std::filesystem::path root = playkit::MakeRoot(std::string("refused-") + c.name, {{c.file, ""}});
  // A counter one start short of an interstitial, and none at all.
  for (bool counted : {false, true}) {
    SCOPED_TRACE(counted ? "four games counted" : "nothing counted");
    Harness h(playkit::OptionsFor(root));
    playkit::RegisterGame();
    if (counted) h.store().SetInt("COUNT_NEW_GAME", 4);
    std::vector<std::pair<std::string, std::string>> atLoad;
    h.engine().onSceneLoaded = [&](const std::string& scene) {
      if (scene == "GameScene") atLoad = h.store().Entries();
    };
    h.LoadScene("GameLstScene");
    h.Frames(2);
    for (const std::string& tap : c.taps) {
      ASSERT_TRUE(h.TapObject(tap)) << tap;
      h.Seconds(0.8);
    }
    h.Seconds(1.5);
    h.engine().onSceneLoaded = nullptr;
    EXPECT_EQ(h.engine().ActiveSceneName(), c.backTo);
    ASSERT_FALSE(atLoad.empty()) << "the game scene never came up";
    EXPECT_EQ(h.store().Entries(), atLoad);
    EXPECT_EQ(playkit::CheckErrorLines(h, c.file, c.file), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryModeWithLevelFiles, RefusedLevel,
    ::testing::Values(Refused{"FillIn", {"Mode0", "Pack0"}, "Data/FI/TRIVIA/lst_0", "LevelPackScene"},
                      Refused{"Cryptogram", {"Mode1", "Pack0"}, "Data/CG/TRIVIA/lst_0", "LevelPackScene"},
                      Refused{"Codeword", {"Mode2", "Pack0"}, "Data/CW/EASIEST/lst_0", "LevelPackScene"},
                      Refused{"ColourKnot", {"Mode3", "Size4", "Pack0"}, "Data/ZB/6x6/f_6x6_0", "ZBPackScene"},
                      Refused{"WordSearch", {"Mode5"}, "Data/WS/lst_0", "GameLstScene"},
                      Refused{"NumberLink", {"Mode6", "Pack0"}, "Data/NLP/Pack0/lst_pack0", "LevelPackScene"},
                      Refused{"DigitSeries", {"Mode7"}, "Data/CFS/lst_0", "GameLstScene"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
