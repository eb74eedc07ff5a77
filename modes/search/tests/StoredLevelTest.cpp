// A stored level outside a search mode's range (a damaged or edited store) plays the mode's last level, or its
// first when negative, with one warning line, instead of sending the player back to the list on every entry.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/Log.h"
#include "engine/testing/Harness.h"
#include "modes/Modes.h"
#include "modes/search/GameSceneCF.h"
#include "modes/search/GameSceneCFS.h"
#include "modes/search/GameSceneWS.h"
#include "modes/search/tests/SearchPlayKit.h"
#include "shell/scenes/GameSceneBuilder.h"
#include "shell/scenes/ShellScenes.h"

namespace {

// One row per bad value: `stored` is put under `key` before play, and `played` is the index
// expected there afterwards. Indices count from 0 while `levelText` counts from 1, so a played
// index of 300 shows as "LEVEL 301".
struct StoredCase {
  const char* name;
  int mode;
  const char* key;
  int stored;
  int played;
  const char* levelText;
  bool (*boardBuilt)();
  friend void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }
};

// `Inst` is tested first, so a mode whose scene never opened reads as false instead of
// dereferencing null.
bool WordSearchBuilt() { return GameSceneWS::Inst && GameSceneWS::Inst->boardBuilt; }
bool SeriesBuilt() { return GameSceneCFS::Inst && GameSceneCFS::Inst->boardBuilt; }
bool DigitSearchBuilt() { return GameSceneCF::Inst && GameSceneCF::Inst->boardBuilt; }

class StoredLevelOutOfRange : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredLevelOutOfRange, PlaysTheNearestLevelWithOneWarning) {
  const StoredCase& c = GetParam();
  eng::testing::Harness h;
  playkit::RegisterGame();
  // The bad value has to be in the store before the mode opens, since it is the entry that must
  // correct it.
  h.store().SetInt(c.key, c.stored);
  ASSERT_NO_FATAL_FAILURE(searchplay::OpenFromModeList(h, c.mode));
  EXPECT_TRUE(c.boardBuilt());
  EXPECT_EQ(h.TextOf("txtLevel").value_or(""), c.levelText);
  // The fallback -7 matches no row's `played`, so a missing key fails here too.
  EXPECT_EQ(h.store().GetInt(c.key, -7), c.played);
  int warnings = 0, errors = 0;
  for (const eng::LogLine& l : h.LogLines()) {
    // Only warnings naming this key count, while an error about anything fails the test.
    if (l.level == eng::LogLevel::Warning && l.text.find(c.key) != std::string::npos) ++warnings;
    if (l.level == eng::LogLevel::Error) ++errors;
  }
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(errors, 0);

  // The next entry is quiet: the store now holds the level played.
  size_t from = eng::Log::Count();
  ASSERT_TRUE(h.TapObject("btnBack"));
  h.Seconds(1.0);
  ASSERT_EQ(h.engine().ActiveSceneName(), "GameLstScene");
  ASSERT_TRUE(h.TapObject("Mode" + std::to_string(c.mode)));
  h.Seconds(1.0);
  EXPECT_EQ(h.engine().ActiveSceneName(), "GameScene");
  EXPECT_TRUE(c.boardBuilt());
  // The search starts at `from`, taken before leaving the scene, so the first entry's warning is
  // not found again.
  EXPECT_FALSE(eng::Log::Contains(c.key, from));
}

// Rows sit just past a mode's last index (301 after 300, 250 after 249), below zero, and at the
// limits of int.
INSTANTIATE_TEST_SUITE_P(
    Modes, StoredLevelOutOfRange,
    ::testing::Values(
        StoredCase{"word_search_max_int", 5, "WS_CURR_LEVEL", INT_MAX, 300, "LEVEL 301", WordSearchBuilt},
        StoredCase{"word_search_301", 5, "WS_CURR_LEVEL", 301, 300, "LEVEL 301", WordSearchBuilt},
        StoredCase{"word_search_negative", 5, "WS_CURR_LEVEL", -3, 0, "LEVEL 1", WordSearchBuilt},
        StoredCase{"series_250", 7, "CFS_CURR_LEVEL", 250, 249, "LEVEL 250", SeriesBuilt},
        StoredCase{"series_max_int", 7, "CFS_CURR_LEVEL", INT_MAX, 249, "LEVEL 250", SeriesBuilt},
        StoredCase{"digit_search_past_its_cap", 4, "CF_CURR_LEVEL", INT_MAX, 1000, "LEVEL 1001", DigitSearchBuilt},
        StoredCase{"digit_search_min_int", 4, "CF_CURR_LEVEL", INT_MIN, 0, "LEVEL 1", DigitSearchBuilt}),
    [](const ::testing::TestParamInfo<StoredCase>& i) { return std::string(i.param.name); });

}  // namespace
