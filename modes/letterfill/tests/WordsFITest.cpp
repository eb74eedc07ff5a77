// The level tools' word library as fill-in's generator uses it: SCOWL's plain words, the block list with its
// inflections, the odd words, the shipped list files and the rules that derive them from WordNet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "modes/letterfill/tools/CrosswordFiller.h"
#include "tools/leveltool/BlockList.h"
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
  words::BlockList list = words::BlockList::FromWords({"gun", "sin", "fry", "bomb", "rape", "guts", "ass", "die", "gunman", "bra"});
  struct Case {
    const char* word;
    bool blocked;
  };
  const Case cases[] = {
      {"gun", true},    {"GUN", true},     {"guns", true},     {"gunning", true}, {"gunned", true},
      {"sinned", true}, {"fries", true},   {"fried", true},    {"bombed", true},  {"raped", true},
      {"raping", true}, {"gut", true},     {"asses", true},    {"gum", false},    {"begun", false},
      {"sing", false},  {"bombast", false}, {"grape", false},  {"class", false},  {"assess", false},
      {"sins", true},   {"g", false},      {"", false},        {"dying", true},   {"tying", false},
      {"gunmen", true}, {"bombings", true}, {"brass", false},  {"assess", false},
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

// The rule reaches every part of speech and the forms a player meets, and leaves the everyday reading of a word
// alone: the harmful words a review of the shipped levels found, and the harmless ones a looser rule took with them.
TEST(WordsFI, ShippedListBlocksByMeaningAndKeepsEverydayWords) {
  const words::BlockList& shipped = words::BlockList::Shipped(PUZZLES_SOURCE_DIR);
  struct Case {
    const char* word;
    bool blocked;
    const char* why;
  };
  const Case cases[] = {
      {"sexy", true, "adjective derived from a blocked noun"},
      {"tipsy", true, "adjective derived from drunkenness"},
      {"drunken", true, "satellite of a blocked head adjective"},
      {"gory", true, "satellite of bloody"},
      {"dead", true, "head adjective root"},
      {"slain", true, "satellite of dead"},
      {"dying", true, "-ying form of a blocked verb"},
      {"killer", true, "noun root"},
      {"stab", true, "hand list"},
      {"stabbed", true, "inflection of a hand-listed word"},
      {"torture", true, "hand list"},
      {"hanged", true, "hand list"},
      {"idiot", true, "insult"},
      {"moron", true, "insult"},
      {"retard", true, "insult, hand list"},
      {"lager", true, "drink, hand list"},
      {"cider", true, "drink, hand list"},
      {"pub", true, "drinking place"},
      {"saloon", true, "drinking place"},
      {"lingerie", true, "underwear"},
      {"thong", true, "hand list"},
      {"cums", true, "plural of a sexual noun"},
      {"puke", true, "vomit"},
      {"snot", true, "mucus"},
      {"fatty", true, "insult"},
      {"kidnapping", true, "-ing noun of a blocked verb"},
      {"bar", false, "keep list"},
      {"come", false, "rare noun sense beside a common verb"},
      {"soaked", false, "participle of a kept verb"},
      {"smashed", false, "participle of a kept verb"},
      {"kissing", false, "-ing noun of a kept verb"},
      {"hugging", false, "-ing noun of a kept verb"},
      {"automatic", false, "adjective whose noun reads as the adjective"},
      {"spicy", false, "keep list"},
      {"naughty", false, "keep list"},
      {"clown", false, "keep list"},
      {"slug", false, "keep list"},
      {"sob", false, "keep list"},
      {"stone", false, "rare verb sense beside a common noun"},
      {"tough", false, "rare noun sense beside a common adjective"},
      {"critical", false, "derivation to a kept noun"},
      {"bruise", false, "hurt, not killed"},
      {"shoot", false, "everyday verb"},
      {"underwear", false, "everyday garment"},
  };
  for (const Case& c : cases) EXPECT_EQ(shipped.Blocks(c.word), c.blocked) << c.word << " (" << c.why << ")";
}

// The committed file is what the rule gives today: a change of the roots or the hand list without a new file fails
// here. Needs WordNet and SCOWL, which scripts/bootstrap installs.
TEST(WordsFI, ShippedListIsWhatTheRuleDerives) {
  if (!fs::exists("/usr/share/wordnet/data.noun") || !fs::exists("/usr/share/dict/scowl/english-words.10"))
    GTEST_SKIP() << "wordnet-base and scowl are not installed";
  std::vector<std::string> derived = words::DeriveBlockedWords();
  EXPECT_TRUE(Has(derived, "rifle"));
  EXPECT_FALSE(Has(derived, "horse"));
  std::vector<words::BlockedWord> needed =
      words::ListedForWords(words::DeriveBlocked(), words::LoadScowl(70), levels::BlockList(), words::WordNetLemmas());
  const auto& listed = words::BlockList::Shipped(PUZZLES_SOURCE_DIR).Listed();
  for (const words::BlockedWord& b : needed)
    EXPECT_TRUE(listed.count(b.word)) << b.word << " is derived (" << b.reason << ") but not in the shipped file";
  EXPECT_EQ(listed.size(), needed.size());
}

// A word a general player would not know or call a word stays out of the filler, and an everyday one stays in:
// on the shipped odd-words file, and through FillerWords, which the fill-in and codeword generators and checkers use.
TEST(WordsFI, OddWordsKeepUnknownFormsOutAndEverydayWordsIn) {
  const auto& odd = words::ShippedOddWords(PUZZLES_SOURCE_DIR);
  struct Case {
    const char* word;
    bool isOdd;
    const char* why;
  };
  const Case cases[] = {
      {"hes", true, "plural of a pronoun"},
      {"shes", true, "plural of a pronoun"},
      {"mes", true, "plural of a pronoun"},
      {"hims", true, "plural of a pronoun"},
      {"oared", true, "noun made a verb"},
      {"saunaed", true, "noun made a verb"},
      {"gonna", true, "slang spelling"},
      {"qua", true, "crossword fill"},
      {"eke", true, "crossword fill"},
      {"thy", true, "archaic"},
      {"chi", true, "Greek letter"},
      {"savager", true, "comparison of a long adjective"},
      {"realer", true, "comparison of a word that takes none"},
      {"peaces", true, "plural of a word that has none"},
      {"he", false, "common word"},
      {"she", false, "common word"},
      {"the", false, "common word WordNet lacks"},
      {"with", false, "common word WordNet lacks"},
      {"ouch", false, "known word WordNet lacks"},
      {"crunchy", false, "known word WordNet lacks"},
      {"hers", false, "known word WordNet lacks"},
      {"happier", false, "comparison in -y"},
      {"narrower", false, "comparison in -ow"},
      {"simpler", false, "comparison in -le"},
      {"sincerest", false, "known superlative"},
      {"soaked", false, "regular form"},
      {"cats", false, "regular plural"},
  };
  for (const Case& c : cases) EXPECT_EQ(odd.count(c.word) > 0, c.isOdd) << c.word << " (" << c.why << ")";
  // Matched as written: the odd plural "hes" leaves "he" alone, unlike the block list's inflections.
  EXPECT_TRUE(odd.count("hes") && !odd.count("he"));
  EXPECT_THROW(words::ShippedOddWords(eng::testing::Harness::MakeTempDir("noroot")), std::runtime_error);

  if (!fs::exists("/usr/share/dict/scowl/english-words.10")) GTEST_SKIP() << "scowl is not installed";
  std::vector<std::string> filler = crossword::FillerWords(PUZZLES_SOURCE_DIR);
  for (const char* w : {"hes", "shes", "hims", "oared", "savager", "stab", "idiot", "lager", "sexy"})
    EXPECT_FALSE(std::binary_search(filler.begin(), filler.end(), w)) << w << " is in the filler's words";
  for (const char* w : {"she", "the", "ouch", "crunchy", "happier", "bar", "kissing"})
    EXPECT_TRUE(std::binary_search(filler.begin(), filler.end(), w)) << w << " is missing from the filler's words";
}

// The committed odd-words file is what its rule gives today. Needs WordNet and SCOWL, which scripts/bootstrap installs.
TEST(WordsFI, ShippedOddWordsAreWhatTheRuleDerives) {
  if (!fs::exists("/usr/share/wordnet/data.noun") || !fs::exists("/usr/share/dict/scowl/english-words.10"))
    GTEST_SKIP() << "wordnet-base and scowl are not installed";
  std::vector<words::BlockedWord> derived = words::DeriveOddWords();
  const auto& shipped = words::ShippedOddWords(PUZZLES_SOURCE_DIR);
  for (const words::BlockedWord& b : derived)
    EXPECT_TRUE(shipped.count(b.word)) << b.word << " is derived (" << b.reason << ") but not in the shipped file";
  EXPECT_EQ(shipped.size(), derived.size());
}

}  // namespace
