// The cryptogram's quote sources and rules on small fixtures in the formats of the two packages.
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "modes/letterfill/tools/QuotesCG.h"
#include "tools/leveltool/Words.h"

namespace {

using quotescg::Quote;

TEST(QuotesCG, SentencesEndAtStopsBeforeACapitalButNotAfterAnAbbreviation) {
  std::string rest;
  auto s = quotescg::Sentences("Dr. Johnson said so. Is it? yes, it is! \"Quite.\" Then more", &rest);
  EXPECT_EQ(s, (std::vector<std::string>{"Dr. Johnson said so.", "Is it? yes, it is!", "\"Quite.\""}));
  EXPECT_EQ(rest, "Then more");
  s = quotescg::Sentences("Signed G. J. Smith. The end.", &rest);
  EXPECT_EQ(s, (std::vector<std::string>{"Signed G. J. Smith.", "The end."}));
  EXPECT_EQ(rest, "");
}

TEST(QuotesCG, DictionaryDefinitionsTakeTheLongestRunOfWholeSentences) {
  const std::string dict =
      "00-database-info\n"
      "\n"
      "ABRUPT, adj.  Sudden, without ceremony, like the ring of a door-\n"
      "bell.  Dr. Johnson said so.\n"
      "\n"
      "    Indented verse. Is never taken.\n"
      "\n"
      "ABRACADABRA.\n"
      "\n"
      "BORE, n.  A person who talks when you wish him to listen.  He is _always_ there.\n";
  std::vector<Quote> q = quotescg::DevilQuotes(dict, 150);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].text, "Sudden, without ceremony, like the ring of a door-bell. Dr. Johnson said so.");
  EXPECT_EQ(q[0].topic, "Abrupt");
  EXPECT_EQ(q[0].author, "Ambrose Bierce");
  EXPECT_EQ(q[0].package, "dict-devil");
  EXPECT_NE(q[0].place.find("entry ABRUPT"), std::string::npos);
  EXPECT_EQ(q[1].text, "A person who talks when you wish him to listen. He is always there.");
  // A shorter bound keeps the first sentence only.
  EXPECT_EQ(quotescg::DevilQuotes(dict, 60)[1].text, "A person who talks when you wish him to listen.");
}

TEST(QuotesCG, VersesGiveTheirWholeSentencesOnly) {
  const std::string bible =
      "\n"
      "Proverbs 15\n"
      "\n"
      "  1 A soft answer turneth away wrath: but grievous words stir up anger.\n"
      "  2 The tongue of the wise useth knowledge aright: but the mouth of fools\n"
      "  3 The eyes of the LORD are in every place, beholding the evil and the good,\n"
      "  4 and so on. A wholesome tongue is a tree of life.\n"
      "  5 Who can find a virtuous woman? for her price is far above rubies.\n"
      "\n"
      "Psalms 1\n"
      "\n"
      "  1 Blessed is the man that walketh not in the counsel of the ungodly.\n";
  std::vector<Quote> q = quotescg::KjvQuotes(bible, 150);
  std::vector<std::string> texts, authors;
  for (const Quote& x : q) {
    texts.push_back(x.text);
    authors.push_back(x.author);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"A soft answer turneth away wrath: but grievous words stir up anger.",
                                             "A wholesome tongue is a tree of life.",
                                             "Who can find a virtuous woman? for her price is far above rubies.",
                                             "Blessed is the man that walketh not in the counsel of the ungodly."}));
  EXPECT_EQ(authors, (std::vector<std::string>{"Proverbs 15:1", "Proverbs 15:4", "Proverbs 15:5", "Psalms 1:1"}));
  EXPECT_EQ(q[0].topic, "Anger");
  EXPECT_EQ(q[0].tier, 0);
  EXPECT_EQ(q[3].tier, 1);
  EXPECT_EQ(q[0].package, "bible-kjv-text");
}

struct FaultCase {
  const char* name;
  const char* text;
  const char* fault;  // "" for a quote that may be a level
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class QuoteFaultCG : public ::testing::TestWithParam<FaultCase> {};

TEST_P(QuoteFaultCG, Rules) {
  std::string f = quotescg::QuoteFault(GetParam().text);
  if (std::string(GetParam().fault).empty())
    EXPECT_EQ(f, "");
  else
    EXPECT_NE(f.find(GetParam().fault), std::string::npos) << f;
}

INSTANTIATE_TEST_SUITE_P(
    Quotes, QuoteFaultCG,
    ::testing::Values(FaultCase{"fine", "A merry heart doeth good like a medicine.", ""},
                      FaultCase{"short", "Be kind.", "shorter than 20"},
                      FaultCase{"underscore", "A merry heart doeth good_like medicine.", "holds the character '_'"},
                      FaultCase{"slash", "A merry heart doeth good/like medicine.", "holds the character '/'"},
                      FaultCase{"doubled_blank", "A merry heart  doeth good like medicine.", "doubled blank"},
                      FaultCase{"no_capital", "a merry heart doeth good like a medicine.", "capital"},
                      FaultCase{"cut_off", "A merry heart doeth good like a medicine,", "does not end a sentence"},
                      FaultCase{"capitals", "The LORD is my shepherd; I shall not want.", "in capitals"},
                      FaultCase{"long_word", "An incomprehensibilities of heart is bad.", "longer than 16"},
                      FaultCase{"quotes", "He said \"go home, and be good.", "unbalanced quotation"},
                      FaultCase{"blocked_inflection", "He that killeth a lion is brave and strong.", "killeth"},
                      FaultCase{"blocked_phrase", "Keep thee from the strange woman, my son.", "strange woman"}),
    [](const ::testing::TestParamInfo<FaultCase>& i) { return std::string(i.param.name); });

TEST(QuotesCG, BlockListFormsAndNeighbours) {
  for (const char* w : {"harlots", "whoredoms", "slew", "dieth", "swords", "wine", "Drunken"})
    EXPECT_TRUE(quotescg::IsBlockedWord(w)) << w;
  for (const char* w : {"butter", "grapes", "passes", "thing", "sing", "wisdom"})
    EXPECT_FALSE(quotescg::IsBlockedWord(w)) << w;
  EXPECT_NE(quotescg::DevilFault("A person who prays for rain.", "PRAY"), "");
  EXPECT_NE(quotescg::TopicFault("Prison"), "");
  EXPECT_EQ(quotescg::TopicFault("Patience"), "");
  EXPECT_EQ(quotescg::TitleCase("WORMS'-MEAT"), "Worms'-Meat");
  EXPECT_EQ(quotescg::VerseTopic("Job", "He stood up."), "Patience");
}

TEST(QuotesCG, TheSharedListByMeaningBlocksToo) {
  const char* quote = "A brigand is a man who takes what is not his own.";
  quotescg::UseSharedBlockList(nullptr);
  EXPECT_EQ(quotescg::QuoteFault(quote), "");
  quotescg::UseSharedBlockList(&words::BlockList::Shipped(eng::testing::Harness::SourceDir()));
  EXPECT_NE(quotescg::QuoteFault(quote).find("brigand"), std::string::npos);
  EXPECT_NE(quotescg::DevilFault("A man of the halberd.", "GUARD"), "");
  quotescg::UseSharedBlockList(nullptr);
}

}  // namespace
