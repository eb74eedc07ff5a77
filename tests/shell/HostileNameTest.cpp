// A level path taken from the store is outside input: a 5,000-character name with an escape and a NUL, stored
// where a list stores a level path, reaches the resource loader and the modes' readers. Every line logged on the
// way quotes it only as a short printable excerpt, and the player is back on the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/testing/Harness.h"
#include "tests/common/PlayKit.h"

using eng::testing::Harness;

namespace {

struct HostileName {
  const char* name;
  int mode;
  const char* pathKey;  // the key the mode's reader takes its path from
  const char* backTo;
};

void PrintTo(const HostileName& c, std::ostream* os) { *os << c.name; }

class HostileLevelPath : public ::testing::TestWithParam<HostileName> {};

TEST_P(HostileLevelPath, IsQuotedOnlyAsAShortPrintableExcerpt) {
  const HostileName& c = GetParam();
  // With a NUL the loader refuses the name; without one the file system finds no such file.
  for (const std::string& nul : {std::string(1, '\0'), std::string()}) {
    SCOPED_TRACE(nul.empty() ? "escape only" : "escape and NUL");
    Harness h;
    playkit::RegisterGame();
    std::string name = "Data/" + std::string(5000, 'a') + "\x1b[2J" + nul + "/lst_";
    h.store().SetInt("CURRENT_GAME_ID", c.mode);
    h.store().SetInt("CURRENT_PACK", 0);
    h.store().SetInt("FIRST_PLAY_" + std::to_string(c.mode), 1);
    h.store().SetString("ZB_DES_STR", "6x6");
    h.store().SetString(c.pathKey, name);
    size_t from = eng::Log::Count();
    h.LoadScene("GameScene");
    h.Seconds(1.0);
    EXPECT_EQ(h.engine().ActiveSceneName(), c.backTo);
    std::vector<eng::LogLine> lines = eng::Log::Lines();
    int quoting = 0;
    for (size_t k = lines.size() - std::min(lines.size(), eng::Log::Count() - from); k < lines.size(); ++k) {
      const std::string& t = lines[k].text;
      EXPECT_LT(t.size(), 400u) << t.substr(0, 200);
      for (unsigned char ch : t) ASSERT_TRUE(ch >= 0x20 && ch < 0x7f) << "byte " << int(ch) << " in " << t.substr(0, 200);
      if (t.find("aaaaaaaaaa") != std::string::npos) ++quoting;
    }
    EXPECT_GE(quoting, 1);  // the name is quoted, only cut short
  }
}

INSTANTIATE_TEST_SUITE_P(
    LevelPathKeys, HostileLevelPath,
    ::testing::Values(HostileName{"FillIn", 0, "CURR_DATA_DIR", "LevelPackScene"},
                      HostileName{"Cryptogram", 1, "CURR_DATA_DIR", "LevelPackScene"},
                      HostileName{"Codeword", 2, "CURR_DATA_DIR", "LevelPackScene"},
                      HostileName{"ColourKnot", 3, "ZB_CURR_DATA_DIR", "ZBPackScene"},
                      HostileName{"WordSearch", 5, "CURR_DATA_DIR", "GameLstScene"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
