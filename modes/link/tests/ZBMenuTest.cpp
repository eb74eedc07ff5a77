// The colour-knot size list and pack list, headless: their texts, the keys a press stores and when, the
// progress of each pack, an unknown size set, and the way back from each list and from the game.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <string>

#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/testing/Harness.h"
#include "modes/link/tests/ZBPlayKit.h"

namespace {

using namespace zbplay;

// A missing object or one without a text gives a fixed fallback colour instead of a null
// dereference, so the caller's comparison reports the problem.
eng::Color TextColour(eng::testing::Harness& h, const std::string& path) {
  eng::GameObject* o = h.Find(path);
  auto* t = o ? o->GetComponentInChildren<eng::Text>(true) : nullptr;
  return t ? t->color : eng::Color{1, 2, 3, 4};
}

TEST(ZBMenus, TheSizeListLabelsItsButtonsAndStoresTheSetAfterTheWait) {
  eng::testing::Harness h;
  RegisterGame();
  h.LoadScene("ZBLevelScene");
  h.Frames(2);
  for (int i = 0; i < CommonZB::SIZE_COUNT; ++i)
    EXPECT_EQ(h.TextOf("Size" + std::to_string(i)).value_or(""), CommonZB::gameSizeStrs[i]) << i;
  ASSERT_TRUE(h.TapObject("Size8"));
  // The label changes colour with the press itself; the stored key and the scene change follow
  // only once the wait is over.
  EXPECT_EQ(TextColour(h, "Size8"), Common::blackColor);
  EXPECT_FALSE(h.store().HasKey("ZB_DES_STR"));  // nothing is stored before the wait ends
  h.Seconds(0.5);
  EXPECT_EQ(h.engine().ActiveSceneName(), "ZBPackScene");
  EXPECT_EQ(h.store().GetString("ZB_DES_STR").value_or(""), "10x10");
  // A set of one size reads "All 10x10", while a range such as 6x6_10x10 reads "6x6 To 10x10
  // Boards".
  EXPECT_EQ(h.TextOf("Pack3/sizeDes").value_or(""), "All 10x10");

  ASSERT_TRUE(h.TapObject("btnBack"));
  h.Seconds(0.5);
  EXPECT_EQ(h.engine().ActiveSceneName(), "ZBLevelScene");
  ASSERT_TRUE(h.TapObject("btnBack"));
  h.Seconds(0.5);
  EXPECT_EQ(h.engine().ActiveSceneName(), "GameLstScene");
}

TEST(ZBMenus, ThePackListShowsEachPacksProgressAndStoresTheChoice) {
  eng::testing::Harness h;
  RegisterGame();
  h.store().SetInt("CURRENT_GAME_ID", 3);  // as the mode list leaves it
  h.store().SetString("ZB_DES_STR", "6x6_10x10");
  h.store().SetInt("6x6_10x10_PACK_1", 37);
  h.store().SetInt("6x6_10x10_PACK_2", 120);
  // The finished flag outranks the stored level: pack 2 holds 120 but is listed as 200/200.
  h.store().SetInt("6x6_10x10_PACK_2_FINISHED", 1);
  // Level keys start with the set's name, so this 99 must not show up in Pack0 of 6x6_10x10, which
  // stays at 0/200.
  h.store().SetInt("10x10_PACK_0", 99);  // another set's key
  h.LoadScene("ZBPackScene");
  h.Frames(2);
  const char* done[] = {"0/200 LEVELS", "37/200 LEVELS", "200/200 LEVELS", "0/200 LEVELS", "0/200 LEVELS"};
  for (int p = 0; p < 5; ++p) {
    std::string pack = "Pack" + std::to_string(p);
    EXPECT_EQ(h.TextOf(pack + "/levelDoneDes").value_or(""), done[p]) << p;
    EXPECT_EQ(h.TextOf(pack + "/sizeDes").value_or(""), "6x6 To 10x10 Boards") << p;
    EXPECT_EQ(h.TextOf(pack + "/packDes").value_or(""), Common::packNames[3][p]) << p;
  }
  // A finished pack opens like any other.
  ASSERT_TRUE(h.TapObject("Pack2"));
  for (const char* child : {"Pack2/packDes", "Pack2/levelDoneDes", "Pack2/sizeDes"})
    EXPECT_EQ(TextColour(h, child), Common::blackColor) << child;
  // Unlike the size list, the pack list stores its choice at the press, so these keys are checked
  // before any wait. The folder combines the set's name and the pack index, here 6x6_10x10 and 2.
  EXPECT_EQ(h.store().GetString("ZB_CURR_DATA_DIR").value_or(""), "Data/ZB/6x6_10x10/f_6x6_10x10_2");
  EXPECT_EQ(h.store().GetInt("ZB_CURR_PACK", -1), 2);
  EXPECT_EQ(h.store().GetString("LAST_SCENE").value_or(""), "ZBPackScene");
  h.Seconds(0.5);
  EXPECT_EQ(h.engine().ActiveSceneName(), "GameScene");

  // The game's back button returns to the pack list.
  h.store().SetInt("FIRST_PLAY_3", 1);
  // Loading the scene afresh makes it start with the first-play key already stored.
  h.LoadScene("GameScene");
  h.Frames(2);
  ASSERT_TRUE(h.TapObject("btnBack"));
  h.Seconds(0.5);
  EXPECT_EQ(h.engine().ActiveSceneName(), "ZBPackScene");
}

TEST(ZBMenus, AnUnknownSizeSetLeavesThePacksAsTheSceneHasThem) {
  eng::testing::Harness h;
  RegisterGame();
  h.store().SetString("ZB_DES_STR", "13x13");
  h.LoadScene("ZBPackScene");
  h.Frames(2);
  EXPECT_TRUE(h.LogContains("Something wrong !!!"));
  // A label that can't be found would give "?", so this passes only if the label exists and is
  // empty.
  EXPECT_EQ(h.TextOf("Pack0/levelDoneDes").value_or("?"), "");
  EXPECT_EQ(h.TextOf("Pack0/packDes").value_or(""), Common::packNames[3][0]);
  // The button still takes the tap, but with no valid set it must neither store a pack nor leave
  // the scene.
  ASSERT_TRUE(h.TapObject("Pack0"));
  h.Seconds(0.5);
  EXPECT_EQ(h.engine().ActiveSceneName(), "ZBPackScene");
  EXPECT_FALSE(h.store().HasKey("ZB_CURR_PACK"));
  ASSERT_TRUE(h.TapObject("btnBack"));
  h.Seconds(0.5);
  EXPECT_EQ(h.engine().ActiveSceneName(), "ZBLevelScene");
}

// --- Stored progress outside the pack ---

struct StoredProgress {
  const char* name;
  std::optional<int> number;  // the stored level key, or the text below
  const char* text;
  // Raises the highest level the key may hold from 199 to 200: a stored 200 stays with the flag
  // and drops to 199 without it.
  bool finished;
  const char* listed;  // the pack list's figure
  int storedAfter;
  // One above the stored level, so 37 shows LEVEL 38, but capped at 200 for a finished pack.
  const char* levelText;
  // True exactly for the rows whose stored value has to be replaced.
  bool warns;
};

// GoogleTest finds this overload by argument type and prints the row's name in failure messages
// instead of its raw bytes.
void PrintTo(const StoredProgress& c, std::ostream* os) { *os << c.name; }

class ZBStoredProgress : public ::testing::TestWithParam<StoredProgress> {};

// Filtering by level keeps ordinary log lines that mention the key out of the count.
int WarningsOn(eng::testing::Harness& h, const std::string& key) {
  int n = 0;
  for (const eng::LogLine& l : h.LogLines())
    if (l.level == eng::LogLevel::Warning && l.text.find(key) != std::string::npos) ++n;
  return n;
}

// Through the list into the game, and straight into the game (as Next and reset open it): one warning at most,
// the key set back into range once, and the list and the top bar showing what is played.
TEST_P(ZBStoredProgress, IsSetBackOnceAndShownAsPlayed) {
  const StoredProgress& c = GetParam();
  const std::string key = "5x5_9x9_PACK_0";
  // Each route writes the bad value again into its own harness, so a correction made on the first
  // can't hide a missing one on the second.
  for (bool throughTheList : {true, false}) {
    SCOPED_TRACE(throughTheList ? "through the pack list" : "straight into the game");
    eng::testing::Harness h;
    RegisterGame();
    ChoosePack(h, "5x5_9x9", 0);
    if (c.number) h.store().SetInt(key, *c.number);
    else h.store().SetString(key, c.text);
    if (c.finished) h.store().SetInt(key + "_FINISHED", 1);
    if (throughTheList) {
      h.LoadScene("ZBPackScene");
      h.Frames(2);
      EXPECT_EQ(h.TextOf("Pack0/levelDoneDes").value_or(""), c.listed);
      // The default -7 lies outside 0 to 200, so a missing key can't pass for an expected value.
      EXPECT_EQ(h.store().GetInt(key, -7), c.storedAfter);
      EXPECT_EQ(WarningsOn(h, key), c.warns ? 1 : 0);
      ASSERT_TRUE(h.TapObject("Pack0"));
      h.Seconds(0.5);
    } else {
      // Without the pack list in between, the game scene has to bring the value into range itself.
      h.LoadScene("GameScene");
      h.Frames(2);
    }
    ASSERT_EQ(h.engine().ActiveSceneName(), "GameScene");
    EXPECT_EQ(h.TextOf("txtLevel").value_or(""), c.levelText);
    EXPECT_TRUE(GameSceneZB::Inst && GameSceneZB::Inst->boardBuilt);
    EXPECT_EQ(h.store().GetInt(key, -7), c.storedAfter);
    // The sum covers both wordings over the whole run. After the list has corrected the key, the
    // game must find it in range and stay silent; a line holding both phrases would count twice.
    EXPECT_EQ(WarningsOn(h, key) + WarningsOn(h, "of pack 0"), c.warns ? 1 : 0);
  }
}

// The rows sit on the edges of the range: 201 becomes 199 unfinished but 200 finished. INT_MAX
// would overflow if one were added for the level text before the range check. The text "12" counts
// as no progress, not as level 12.
INSTANTIATE_TEST_SUITE_P(
    Values, ZBStoredProgress,
    ::testing::Values(StoredProgress{"InRange", 37, "", false, "37/200 LEVELS", 37, "LEVEL 38", false},
                      StoredProgress{"Largest", INT_MAX, "", false, "199/200 LEVELS", 199, "LEVEL 200", true},
                      StoredProgress{"Smallest", INT_MIN, "", false, "0/200 LEVELS", 0, "LEVEL 1", true},
                      StoredProgress{"OnePastTheLastLine", 201, "", false, "199/200 LEVELS", 199, "LEVEL 200", true},
                      StoredProgress{"AllSolvedButNotFinished", 200, "", false, "199/200 LEVELS", 199, "LEVEL 200",
                                     true},
                      StoredProgress{"Finished", 200, "", true, "200/200 LEVELS", 200, "LEVEL 200", false},
                      StoredProgress{"FinishedAndPastIt", 201, "", true, "200/200 LEVELS", 200, "LEVEL 200", true},
                      StoredProgress{"Text", std::nullopt, "12", false, "0/200 LEVELS", 0, "LEVEL 1", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
