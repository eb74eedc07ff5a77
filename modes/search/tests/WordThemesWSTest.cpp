// Word search's words: the checker's faults for a level's words (the shared block list, one theme), the themes file
// as the tools read it, and the shipped levels against the committed themes and block list.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <set>

#include "engine/testing/Harness.h"
#include "modes/search/CommonWS.h"
#include "modes/search/tools/WordThemesWS.h"
#include "tools/leveltool/Words.h"

namespace {

struct FaultCase {
  const char* name;
  std::vector<std::string> words;
  std::vector<std::string> faults;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class WordFaultsWS : public ::testing::TestWithParam<FaultCase> {};

TEST_P(WordFaultsWS, BlockedWordsAndMixedThemesFail) {
  const FaultCase& c = GetParam();
  wsthemes::Pools pools{{"birds", {"hen", "owl", "wren"}}, {"home", {"cup", "lamp", "toilet"}}};
  words::BlockList blocked = words::BlockList::FromWords({"toilet", "gun"});
  EXPECT_EQ(wsthemes::WordFaults(c.words, blocked, pools), c.faults);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WordFaultsWS,
    ::testing::Values(
        FaultCase{"OneThemeNothingBlocked", {"owl", "HEN", "Wren"}, {}},
        // A theme's own pool does not let a blocked word through.
        FaultCase{"ABlockedWordOfTheTheme", {"cup", "toilet"}, {"\"toilet\" is on the block list"}},
        FaultCase{"AnInflectionOfABlockedWord", {"owl", "guns"},
                  {"\"guns\" is on the block list", "its words are not all of one theme"}},
        FaultCase{"TwoThemes", {"owl", "cup"}, {"its words are not all of one theme"}},
        FaultCase{"AWordOfNoTheme", {"owl", "hen", "kite"}, {"its words are not all of one theme"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With the reviewed vocabulary given, a word of the theme it does not keep fails, in any case; a blocked word is
// named once, as blocked.
TEST(WordFaultsWSReviewed, AWordOutsideTheReviewedListFails) {
  wsthemes::Pools pools{{"birds", {"hen", "owl", "wren"}}, {"home", {"cup", "lamp", "toilet"}}};
  words::BlockList blocked = words::BlockList::FromWords({"toilet"});
  std::set<std::string, std::less<>> reviewed{"hen", "owl", "cup", "lamp"};
  EXPECT_EQ(wsthemes::WordFaults({"owl", "HEN"}, blocked, pools, &reviewed), std::vector<std::string>{});
  EXPECT_EQ(wsthemes::WordFaults({"owl", "Wren"}, blocked, pools, &reviewed),
            std::vector<std::string>{"\"Wren\" is not on the reviewed word list"});
  EXPECT_EQ(wsthemes::WordFaults({"cup", "toilet"}, blocked, pools, &reviewed),
            std::vector<std::string>{"\"toilet\" is on the block list"});
}

TEST(WordsFileWS, ReadsThemesSkipsCommentsAndRefusesAWordBeforeAnyTheme) {
  auto dir = eng::testing::Harness::MakeTempDir("ws_words");
  auto write = [&](const char* name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  };
  wsthemes::Pools pools = wsthemes::ReadWordsFile(write("good.txt", "# rule\n[birds]\nwren\nowl\r\n\n[home]\ncup\n"));
  EXPECT_EQ(pools, (wsthemes::Pools{{"birds", {"owl", "wren"}}, {"home", {"cup"}}}));
  EXPECT_EQ(wsthemes::ThemeOf(pools, {"Owl", "wren"}), "birds");
  EXPECT_THROW(wsthemes::ReadWordsFile(write("bad.txt", "# rule\nowl\n[birds]\nwren\n")), std::runtime_error);
  EXPECT_THROW(wsthemes::ReadWordsFile(dir / "absent.txt"), std::runtime_error);
  // What the tools write, they read back.
  EXPECT_EQ(wsthemes::ReadWordsFile(write("round.txt", wsthemes::WordsFileText(pools))), pools);
}

// The shipped levels with the committed files, as levelcheck reads them: every level of one theme, none blocked,
// every word on the reviewed list.
TEST(ShippedWordSearch, EveryLevelIsOfOneThemeAndHoldsNoBlockedWord) {
  auto root = eng::testing::Harness::SourceDir();
  const words::BlockList& blocked = words::BlockList::Shipped(root);
  wsthemes::Pools pools = wsthemes::ReadWordsFile(wsthemes::WordsFile(root));
  ASSERT_GE(pools.size(), 8u);
  for (const auto& [name, list] : pools)
    for (const std::string& w : list) EXPECT_FALSE(blocked.Blocks(w)) << name << ": " << w;
  eng::testing::Harness h;  // the game's reader reads through the engine's resources
  for (int level = 0; level < CommonWS::MAX_LEVEL; ++level) {
    int difficulty = -1;
    std::vector<std::string> words = CommonWS::GetLevelInfo("Data/WS/lst_" + std::to_string(level), difficulty);
    ASSERT_FALSE(words.empty()) << level;
    EXPECT_EQ(wsthemes::WordFaults(words, blocked, pools, &words::ReviewedWords(root)), std::vector<std::string>{})
        << "lst_" << level;
  }
}

}  // namespace
