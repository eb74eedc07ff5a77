// The level tools' word library as fill-in's generator uses it: SCOWL's plain words, the block list with its
// inflections, the shipped list file and the rule that derives it from WordNet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "tools/leveltool/Words.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

bool Has(const std::vector<std::string>& list, const std::string& w) {
  return std::find(list.begin(), list.end(), w) != list.end();
}

TEST(WordsFI, LoadScowlKeepsPlainWordsOfTheSizesAskedFor) {
  fs::path dir = eng::testing::Harness::MakeTempDir("scowl");
  Write(dir / "english-words.10", "cat\nzebra\ncat's\nBob\n");
  Write(dir / "american-words.10", "color\r\ncat\n");
  Write(dir / "english-words.35", "caf\xc3\xa9\ndog\n");
  Write(dir / "english-words.50", "aardwolf\n");
  Write(dir / "english-upper.10", "paris\n");  // the upper-case lists are not read
  EXPECT_EQ(words::LoadScowl(10, dir), (std::vector<std::string>{"cat", "color", "zebra"}));
  EXPECT_EQ(words::LoadScowl(35, dir), (std::vector<std::string>{"cat", "color", "dog", "zebra"}));
  EXPECT_TRUE(Has(words::LoadScowl(70, dir), "aardwolf"));
  EXPECT_THROW(words::LoadScowl(35, dir / "missing"), std::runtime_error);
}

TEST(WordsFI, BlocksAListedWordAndItsInflections) {
  words::BlockList list = words::BlockList::FromWords({"gun", "sin", "fry", "bomb", "rape", "guts", "ass"});
  struct Case {
    const char* word;
    bool blocked;
  };
  const Case cases[] = {
      {"gun", true},    {"GUN", true},     {"guns", true},     {"gunning", true}, {"gunned", true},
      {"sinned", true}, {"fries", true},   {"fried", true},    {"bombed", true},  {"raped", true},
      {"raping", true}, {"gut", true},     {"asses", true},    {"gum", false},    {"begun", false},
      {"sing", false},  {"bombast", false}, {"grape", false},  {"class", false},  {"assess", false},
      {"sins", true},   {"g", false},      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(list.Blocks(c.word), c.blocked) << c.word;
}

TEST(WordsFI, ShippedListStatesItsRuleAndBlocksEachCategory) {
  fs::path file = words::BlockListFile(PUZZLES_SOURCE_DIR);
  std::ifstream in(file);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.rfind("# ", 0), 0u) << "the file opens with its rule";
  const words::BlockList& shipped = words::BlockList::Shipped(PUZZLES_SOURCE_DIR);
  EXPECT_EQ(&shipped, &words::BlockList::Shipped(PUZZLES_SOURCE_DIR)) << "read once";
  for (const char* w : {"heroin", "vodka", "rifle", "grenade", "corpse", "murder", "dung", "toilet", "penis", "poison",
                        "thief", "nigger", "shit", "killed", "bullets"})
    EXPECT_TRUE(shipped.Blocks(w)) << w;
  // Words whose usual meaning is harmless stay, whatever a rare sense of theirs is.
  for (const char* w : {"horse", "snow", "grass", "egg", "ball", "can", "head", "seat", "apple", "knife", "boy"})
    EXPECT_FALSE(shipped.Blocks(w)) << w;
  EXPECT_THROW(words::BlockList::Shipped(eng::testing::Harness::MakeTempDir("noroot")), std::runtime_error);
}

// The committed file is what the rule gives today: a change of the roots or the hand list without a new file fails
// here. Needs WordNet and SCOWL, which only generation installs.
TEST(WordsFI, ShippedListIsWhatTheRuleDerives) {
  if (!fs::exists("/usr/share/wordnet/data.noun") || !fs::exists("/usr/share/dict/scowl/english-words.10"))
    GTEST_SKIP() << "wordnet-base and scowl are not installed";
  std::vector<std::string> derived = words::DeriveBlockedWords();
  EXPECT_TRUE(Has(derived, "rifle"));
  EXPECT_FALSE(Has(derived, "horse"));
  std::vector<std::string> scowl = words::LoadScowl(70);
  const auto& listed = words::BlockList::Shipped(PUZZLES_SOURCE_DIR).Listed();
  size_t expected = 0;
  for (const std::string& w : derived) {
    bool inScowl = std::binary_search(scowl.begin(), scowl.end(), w);
    if (!inScowl && !listed.count(w)) continue;
    ++expected;
    EXPECT_TRUE(listed.count(w)) << w << " is derived but not in the shipped file";
  }
  EXPECT_EQ(listed.size(), expected);
}

}  // namespace
