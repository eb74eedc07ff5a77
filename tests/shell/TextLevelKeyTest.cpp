// A level key that holds text instead of a number (a store edited or damaged outside the game), on the real
// scenes and levels: one warning naming the key, the first level listed and played, and the key stored as that
// number so the next reading is quiet.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/testing/Harness.h"
#include "tests/common/PlayKit.h"

using eng::testing::Harness;

namespace {

struct TextKey {
  const char* name;
  int mode;
  const char* key;
  const char* list;                // the scene the game is opened from
  const char* listed;              // its progress text of pack 0 ("" for a list without one)
  std::vector<std::string> taps;  // from that list into the game
};

void PrintTo(const TextKey& c, std::ostream* os) { *os << c.name; }

class TextLevelKey : public ::testing::TestWithParam<TextKey> {};

TEST_P(TextLevelKey, WarnsOnceAndPlaysTheFirstLevel) {
  const TextKey& c = GetParam();
  Harness h;
  playkit::RegisterGame();
  h.store().SetInt("CURRENT_GAME_ID", c.mode);
  h.store().SetInt("FIRST_PLAY_" + std::to_string(c.mode), 1);
  h.store().SetString(c.key, "12");
  h.LoadScene(c.list);
  h.Frames(2);
  if (*c.listed) {
    EXPECT_EQ(h.TextOf("Pack0/txtDone").value_or(""), c.listed);
  }
  for (const std::string& tap : c.taps) {
    ASSERT_TRUE(h.TapObject(tap)) << tap;
    h.Seconds(0.8);
  }
  ASSERT_EQ(h.engine().ActiveSceneName(), "GameScene");
  EXPECT_EQ(h.TextOf("txtLevel").value_or(""), "LEVEL 1");
  EXPECT_EQ(h.store().GetInt(c.key, -7), 0);
  int warnings = 0, errors = 0;
  for (const eng::LogLine& l : h.LogLines()) {
    if (l.level == eng::LogLevel::Warning && l.text.find(c.key) != std::string::npos) {
      ++warnings;
      EXPECT_NE(l.text.find("\"12\""), std::string::npos) << l.text;
    }
    if (l.level == eng::LogLevel::Error) ++errors;
  }
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(errors, 0);
}

INSTANTIATE_TEST_SUITE_P(
    LevelKeys, TextLevelKey,
    ::testing::Values(TextKey{"FillIn", 0, "0_TRIVIA", "LevelPackScene", "0/264", {"Pack0"}},
                      TextKey{"Codeword", 2, "2_EASIEST", "LevelPackScene", "0/252", {"Pack0"}},
                      TextKey{"NumberLink", 6, "6_PACK 1", "LevelPackScene", "0/300", {"Pack0"}},
                      TextKey{"DigitSearch", 4, "CF_CURR_LEVEL", "GameLstScene", "", {"Mode4"}},
                      TextKey{"WordSearch", 5, "WS_CURR_LEVEL", "GameLstScene", "", {"Mode5"}},
                      TextKey{"DigitSeries", 7, "CFS_CURR_LEVEL", "GameLstScene", "", {"Mode7"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
