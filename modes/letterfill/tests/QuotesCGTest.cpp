// The cryptogram's quote sources and rules on small fixtures in the formats of the packages (the dictionary, the
// bible program's output, a fortune file, Webster's dictd text, WordNet's data.noun and index files, SCOWL's
// lists), the review file, the pool the generator's pool command writes from such packages, and the level check's
// source figures over level files on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Resources.h"
#include "engine/testing/Harness.h"
#include "modes/letterfill/tools/QuotesCG.h"
#include "tools/leveltool/LevelTool.h"
#include "tools/leveltool/Words.h"

namespace {

namespace fs = std::filesystem;

using quotescg::Quote;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// The cryptogram's level tool, as levelgen and levelcheck find it; null when the mode list lacks it.
const leveltool::LevelTool* CgTool() {
  for (const leveltool::LevelTool& t : leveltool::AllLevelTools())
    if (t.name == "cg") return &t;
  return nullptr;
}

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

TEST(QuotesCG, VersesAreWholeVersesOutsideTheLeftOutPassages) {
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
      "Proverbs 21\n"
      "\n"
      "  9 It is better to dwell in a corner of the housetop, than with a brawling woman in a wide house.\n"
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
  // Verse 4's last sentence is no whole verse, and Proverbs 21:9 is a passage left out.
  EXPECT_EQ(texts, (std::vector<std::string>{"A soft answer turneth away wrath: but grievous words stir up anger.",
                                             "Who can find a virtuous woman? for her price is far above rubies.",
                                             "Blessed is the man that walketh not in the counsel of the ungodly."}));
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "A wholesome tongue is a tree of life."), 0);
  EXPECT_EQ(authors, (std::vector<std::string>{"Proverbs 15:1", "Proverbs 15:5", "Psalms 1:1"}));
  EXPECT_EQ(q[0].topic, "Anger");
  EXPECT_EQ(q[0].tier, 0);
  EXPECT_EQ(q[2].tier, 1);
  EXPECT_EQ(q[0].package, "bible-kjv-text");
  EXPECT_EQ(q[0].id, "kjv:Proverbs_15:1");
  EXPECT_EQ(q[2].topic, "Blessing");
  // A bound below a verse's length leaves the verse out rather than cutting it.
  EXPECT_EQ(quotescg::KjvQuotes(bible, 60).size(), 0u);
}

TEST(QuotesCG, PassagesLeftOut) {
  struct Case {
    const char* book;
    int chapter, verse;
    const char* reason;  // "" for a verse that may be a level
  } cases[] = {
      {"Proverbs", 7, 10, "sexual warning"}, {"Proverbs", 8, 1, ""},          {"Proverbs", 21, 9, "disparages women"},
      {"Proverbs", 21, 10, ""},              {"Psalms", 109, 9, "curse"},     {"Psalms", 23, 1, ""},
      {"Song of Solomon", 2, 1, "love poetry"}, {"Genesis", 5, 3, "genealogy"}, {"Genesis", 6, 1, ""},
      {"Genesis", 11, 9, ""},                {"Genesis", 11, 10, "genealogy"},
      {"2 Samuel", 13, 17, "adultery and rape"},
      {"Exodus", 26, 1, "inventory of the tabernacle"}, {"Matthew", 1, 17, "genealogy"}, {"Matthew", 1, 18, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(quotescg::PassageFault(c.book, c.chapter, c.verse), c.reason)
        << c.book << " " << c.chapter << ":" << c.verse;
}

TEST(QuotesCG, TopicsAreWordsOfTheQuote) {
  struct Case {
    const char* text;
    const char* topic;
  } cases[] = {
      {"The wise shall inherit glory.", "Wisdom"},
      {"A soft answer turneth away wrath: but grievous words stir up anger.", "Anger"},
      {"And the LORD spake unto Moses, saying.", ""},  // no catch-all for a verse that names only God
      {"Thou art my servant.", ""},                  // "art" is no art
      {"Remember ye not the former things.", ""},
      {"The only reward of virtue is virtue.", "Virtue"},
  };
  for (const Case& c : cases) EXPECT_EQ(quotescg::VerseTopic("Isaiah", c.text), c.topic) << c.text;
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
                      FaultCase{"blocked_phrase", "Keep thee from the strange woman, my son.", "strange woman"},
                      FaultCase{"omission", "Mad, adj.: Affected with a high degree of independence ...",
                                "omission mark"}),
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
  EXPECT_EQ(quotescg::VerseTopic("Job", "He stood up."), "");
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

TEST(QuotesCG, ASecondEntryOfOneHeadwordHasAPlaceAndIdOfItsOwn) {
  const std::string dict =
      "REASON, v.i.  To weigh probabilities in the scales of desire.\n"
      "\n"
      "REASON, n.  Propensitate of prejudice, as the dictionary has it.\n";
  std::vector<Quote> q = quotescg::DevilQuotes(dict, 150);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].place, "/usr/share/dictd/devil.dict.dz, entry REASON");
  EXPECT_EQ(q[0].id, "devil:REASON");
  EXPECT_EQ(q[1].place, "/usr/share/dictd/devil.dict.dz, entry REASON (2)");
  EXPECT_EQ(q[1].id, "devil:REASON#2");
}

// --- Authors ---

// data.noun lines in WordNet's layout (offset, lexicographer file 18 = noun.person, "n", the lemma count in hex,
// lemma and lex id pairs, the pointer count and pointers, "|", the gloss); only "@i" instances are persons.
const char* kPeople =
    "  1 This software and database is being provided to you, the LICENSEE\n"
    "10000001 18 n 03 Clemens 0 Samuel_Langhorne_Clemens 0 Mark_Twain 0 001 @i 10794014 n 0000 | United States "
    "writer and humorist (1835-1910)  \n"
    "10000002 18 n 02 Shakespeare 0 William_Shakespeare 0 001 @i 10794014 n 0000 | English poet and dramatist "
    "(1564-1616)  \n"
    "10000003 18 n 02 Franklin 1 Benjamin_Franklin 0 001 @i 10794014 n 0000 | printer and author who took up "
    "politics in the American Revolution and won French support (1706-1790)  \n"
    "10000004 18 n 02 Allen 0 Woody_Allen 0 001 @i 10794014 n 0000 | United States filmmaker (born in 1935)  \n"
    "10000005 18 n 01 Voltaire 0 001 @i 10794014 n 0000 | French writer (1694-1778)  \n"
    "10000006 18 n 02 Einstein 0 Albert_Einstein 0 001 @i 10794014 n 0000 | United States physicist born in "
    "Germany (1879-1955)  \n"
    "10000007 18 n 02 Butler 1 Samuel_Butler 0 001 @i 10794014 n 0000 | English poet (1612-1680)  \n"
    "10000008 18 n 02 Butler 2 Samuel_Butler 2 001 @i 10794014 n 0000 | English novelist (1835-1902)  \n"
    "10000009 18 n 02 Johnson 2 Samuel_Johnson 0 001 @i 10794014 n 0000 | English writer (1709-1784)  \n"
    "10000010 18 n 02 Johnson 1 Lyndon_Johnson 0 001 @i 10794014 n 0000 | 36th President of the United States "
    "(1908-1973)  \n"
    "10000011 18 n 01 Plato 0 001 @i 10794014 n 0000 | Greek philosopher (428-347 BC)  \n"
    "10000012 18 n 02 Occam 0 William_of_Occam 0 001 @i 10794014 n 0000 | English philosopher (1285-1349)  \n"
    "10000013 18 n 02 Montagu 0 Ashley_Montagu 0 001 @i 10794014 n 0000 | United States anthropologist (1905-)  \n"
    "10000014 18 n 02 Carroll 0 Lewis_Carroll 0 001 @i 10794014 n 0000 | English author (1832-1898)  \n"
    "10000018 18 n 03 Munro 0 H._H._Munro 0 Saki 0 001 @i 10794014 n 0000 | British writer (1870-1916)  \n"
    "10000015 18 n 01 Kirk 0 002 @ 10000000 n 0000 | a church (not a person: no instance pointer)  \n"
    "10000017 18 n 02 Garfield 0 James_Garfield 0 001 @i 10794014 n 0000 | 20th President of the United States "
    "(1831-1881)  \n"
    "10000016 07 n 01 Wilde 0 001 @i 10794014 n 0000 | not of the people file (1854-1900)  \n";

TEST(QuotesCG, TheAuthorRule) {
  quotescg::People people = quotescg::People::FromWordNet(kPeople);
  EXPECT_EQ(people.size(), 16u);
  struct Case {
    const char* attribution;
    bool ok;
    const char* says;  // the name when ok, else a piece of the reason
  } cases[] = {
      {"-- Mark Twain, \"Pudd'nhead Wilson's Calendar\"", true, "Mark Twain"},
      {"-- Wm. Shakespeare, \"Richard III\"", true, "William Shakespeare"},
      {"-- Shakespeare", true, "Shakespeare"},
      {"-- B. Franklin", true, "B. Franklin"},  // an initial for Benjamin; the first nationality is American
      {"-- Lewis Carrol", true, "Lewis Carroll"},
      {"-- Samuel Butler", true, "Samuel Butler"},  // two persons, both within the rule
      {"-- Woody Allen", false, "no year of death"},
      {"-- Ashley Montagu", false, "no year of death"},
      {"-- Voltaire", false, "not of an English-speaking people"},
      {"-- Albert Einstein", false, "died in 1955"},
      {"-- Johnson", false, "alone stands for 2 persons"},
      {"-- Butler", false, "alone stands for 2 persons"},
      {"-- Samuel Johnson, on Scotland", true, "Samuel Johnson"},
      {"-- Plato", false, "before the common era"},
      {"-- William of Occam", false, "wrote in Latin"},
      {"-- Kirk", false, "no person of WordNet"},
      {"-- Oscar Wilde", false, "no person of WordNet"},
      {"-- \"Sniglets\"", false, "no name"},
      {"-- Garfield", false, "a character's name"},
      {"-- James Garfield", true, "James Garfield"},
      {"-- Twain", false, "no person of WordNet"},  // a surname alone is no name of the person
  };
  for (const Case& c : cases) {
    quotescg::AuthorVerdict v = quotescg::JudgeAuthor(people, c.attribution);
    EXPECT_EQ(v.ok, c.ok) << c.attribution << ": " << v.reason;
    if (c.ok) EXPECT_EQ(v.name, c.says) << c.attribution;
    else EXPECT_NE(v.reason.find(c.says), std::string::npos) << c.attribution << ": " << v.reason;
  }
}

TEST(QuotesCG, FortunesWithARightfulAuthorAreQuotes) {
  quotescg::People people = quotescg::People::FromWordNet(kPeople);
  const std::string file =
      "A banker is a fellow who lends you his umbrella when the sun is shining and wants it back the minute it\n"
      "begins to rain.\n"
      "\t\t-- Mark Twain\n"
      "%\n"
      "An unattributed line is no quote of anyone.\n"
      "%\n"
      "Eighty percent of success is showing up.\n"
      "\t\t-- Woody Allen\n"
      "%\n"
      "\"Always do right. This will gratify some people and astonish the rest.\"\n"
      "\t\t-- Clemens, in a message to the Young People's Society,\n"
      "\t\t   Greenpoint Presbyterian Church\n"
      "%\n"
      "First line.\n"
      "\t-- Shakespeare\n"
      "Second line.\n"
      "\t-- Shakespeare\n"
      "%\n"
      "Good friends are a well-\n"
      "known comfort. They come when the rain falls. They stay when the sun is out. They share the bread of\n"
      "the house. They laugh at the same jokes for years and years and years and years and years on end.\n"
      "\t\t-- Wm. Shakespeare, \"Sonnets\"\n"
      "%\n";
  std::vector<quotescg::AuthorVerdict> verdicts;
  std::vector<Quote> q = quotescg::FortuneQuotes(file, "wisdom", people, 150, &verdicts);
  quotescg::UnifyAuthorNames(q, people);
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(verdicts.size(), 4u);  // the unattributed fortune and the one of two quotes have none
  EXPECT_EQ(q[0].text,
            "A banker is a fellow who lends you his umbrella when the sun is shining and wants it back the minute it "
            "begins to rain.");
  EXPECT_EQ(q[0].author, "Mark Twain");
  EXPECT_EQ(q[0].topic, "The Sun");
  EXPECT_EQ(q[0].place, "/usr/share/games/fortunes/wisdom, #1");
  EXPECT_EQ(q[0].id, "fortunes:wisdom#1");
  EXPECT_EQ(q[0].package, "fortunes");
  // Quotation marks round the whole quote go; "Clemens" is named as the person's other quotes name him.
  EXPECT_EQ(q[1].text, "Always do right. This will gratify some people and astonish the rest.");
  EXPECT_EQ(q[1].author, "Mark Twain");
  EXPECT_EQ(q[1].id, "fortunes:wisdom#4");
  EXPECT_EQ(q[1].topic, "Wisdom");  // no keyword: the file's subject
  // A long fortune gives its longest run of whole sentences; a hyphen at a line's end joins the word.
  EXPECT_EQ(q[2].text,
            "Good friends are a well-known comfort. They come when the rain falls. They stay when the sun is out. They "
            "share the bread of the house.");
  EXPECT_EQ(q[2].author, "William Shakespeare");
  EXPECT_EQ(q[2].id, "fortunes:wisdom#6");
  // A name matched by an initial gives way to the person's own name, a surname to the full name, a pen name stays.
  std::vector<Quote> b = quotescg::FortuneQuotes(
      "Early to bed and early to rise.\n\t-- B. Franklin\n%\nBrevity is the soul of wit.\n\t-- Shakespeare\n%\n"
      "A little inaccuracy sometimes saves tons of explanation.\n\t-- Saki\n%\n",
      "wisdom", people, 150);
  quotescg::UnifyAuthorNames(b, people);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0].author, "Benjamin Franklin");
  EXPECT_EQ(b[1].author, "William Shakespeare");
  EXPECT_EQ(b[2].author, "Saki");
}

// --- Webster's 1913 dictionary ---

// Persons in data.noun's layout for the author marks of the dictionary.
const char* kWriters =
    "20000001 18 n 02 Shakespeare 0 William_Shakespeare 0 001 @i 10794014 n 0000 | English poet and dramatist "
    "(1564-1616)  \n"
    "20000002 18 n 02 Cowper 0 William_Cowper 0 001 @i 10794014 n 0000 | English poet who wrote hymns (1731-1800)  \n"
    "20000003 18 n 02 Cowper 1 William_Cowper 1 001 @i 10794014 n 0000 | English surgeon (1666-1709)  \n"
    "20000004 18 n 02 Keats 0 John_Keats 0 001 @i 10794014 n 0000 | Englishman and romantic poet (1795-1821)  \n"
    "20000005 18 n 02 Dryden 0 John_Dryden 0 001 @i 10794014 n 0000 | the outstanding poet and dramatist of the "
    "Restoration (1631-1700)  \n"
    "20000006 18 n 02 Brown 0 John_Brown 0 001 @i 10794014 n 0000 | abolitionist who led a raid at Harper's Ferry "
    "(1800-1859)  \n"
    "20000007 18 n 03 Eliot 1 T._S._Eliot 0 Thomas_Stearns_Eliot 0 001 @i 10794014 n 0000 | British poet (born in "
    "the United States) (1888-1965)  \n"
    "20000008 18 n 03 Scott 1 Walter_Scott 0 Sir_Walter_Scott 0 001 @i 10794014 n 0000 | British author of "
    "historical novels and ballads (1771-1832)  \n"
    "20000009 18 n 02 Scott 2 Winfield_Scott 0 001 @i 10794014 n 0000 | United States general (1786-1866)  \n"
    "20000010 18 n 03 Clemens 0 Samuel_Langhorne_Clemens 0 Mark_Twain 0 001 @i 10794014 n 0000 | United States "
    "writer and humorist (1835-1910)  \n"
    "20000011 18 n 03 Byron 0 Lord_George_Gordon_Byron 0 Sixth_Baron_Byron_of_Rochdale 0 001 @i 10794014 n 0000 | "
    "English romantic poet (1788-1824)  \n"
    "20000012 18 n 01 Voltaire 0 001 @i 10794014 n 0000 | French writer (1694-1778)  \n"
    "20000013 18 n 02 Bacon 0 Francis_Bacon 0 001 @i 10794014 n 0000 | English statesman and philosopher "
    "(1561-1626)  \n"
    "20000014 18 n 02 Emerson 0 Ralph_Waldo_Emerson 0 001 @i 10794014 n 0000 | United States writer (1803-1882)  \n";

// Entries of the dictionary in its dictd layout: definitions indented 3 or 6, citations deeper, each followed by the
// line that says which text it belongs to.
const char* kWebster =
    "Abandon \\A*ban\"don\\, v. t. [imp. & p. p. {Abandoned}.]\n"
    "   1. To give up absolutely; to forsake. \"Your abandoned streams.\" --Thomson.\n"
    "      [1913 Webster]\n"
    "\n"
    "            Hope was overthrown, yet could not be abandoned.\n"
    "                                                  --Shak.\n"
    "      [1913 Webster]\n"
    "\n"
    "            He abandoned himself . . . to his favorite vice.\n"
    "                                                  --Cowper.\n"
    "      [1913 Webster]\n"
    "\n"
    "Abandon \\A*ban\"don\\, n.\n"
    "   A giving up to natural impulses.\n"
    "   [1913 Webster]\n"
    "\n"
    "         The heart that gave itself with free abandon to the\n"
    "         good cause will never quite forget it.   --Sir\n"
    "                                                  W. Scott.\n"
    "   [1913 Webster]\n"
    "\n"
    "         Thy hounds shall cheer thee o'er the hill. --Keats.\n"
    "   [1913 Webster]\n"
    "\n"
    "         Blessed are the meek, for they shall inherit the earth.\n"
    "                                                  --Matt. v. 5.\n"
    "   [1913 Webster]\n"
    "\n"
    "         A man may give his heart away and keep his wits about him.\n"
    "                                                  --Chaucer.\n"
    "   [1913 Webster]\n"
    "\n"
    "         A later citation of the book that came with its supplement.\n"
    "                                                  --Dryden.\n"
    "   [Webster 1913 Suppl.]\n"
    "\n"
    "\\Aa*ron\"ic*al\\, a.\n"
    "   Pertaining to Aaron.\n"
    "   [1913 Webster]\n"
    "\n"
    "         A wise man will make more chances than he finds.\n"
    "                                                  --Bacon.\n"
    "   [1913 Webster]\n"
    "\n"
    "         Great wits are sure to madness near allied -- and thin\n"
    "         partitions do their bounds divide.       --Dryden.\n"
    "   [1913 Webster]\n"
    "\n"
    "Stage \\Stage\\, n.\n"
    "   A floor for players.\n"
    "   [1913 Webster]\n"
    "\n"
    "            All the world's a stage, and all the men and women merely players.\n"
    "            They have their exits and their entrances, and one man in his\n"
    "            time plays many parts, his acts being seven ages. --Shak.\n"
    "      [1913 Webster]\n";

TEST(QuotesCG, WebsterCitationsAreTheDeeperParagraphsThatEndInAMark) {
  std::vector<quotescg::Citation> c = quotescg::GcideCitations(kWebster);
  ASSERT_EQ(c.size(), 10u);  // the citation inside a definition's line is none
  EXPECT_EQ(c[0].headword, "Abandon");
  EXPECT_EQ(c[0].index, 1);
  EXPECT_EQ(c[0].text, "Hope was overthrown, yet could not be abandoned.");
  EXPECT_EQ(c[0].mark, "Shak.");
  EXPECT_TRUE(c[0].webster1913);
  // The second entry of a headword goes on counting; a mark may run onto the next line.
  EXPECT_EQ(c[2].index, 3);
  EXPECT_EQ(c[2].text, "The heart that gave itself with free abandon to the good cause will never quite forget it.");
  EXPECT_EQ(c[2].mark, "Sir W. Scott.");
  EXPECT_EQ(c[4].mark, "Matt. v. 5.");
  EXPECT_EQ(c[6].index, 7);
  EXPECT_FALSE(c[6].webster1913);  // the supplement's text
  // An entry that starts with its pronunciation is headed by the word it spells.
  EXPECT_EQ(c[7].headword, "Aaronical");
  EXPECT_EQ(c[7].index, 1);
  // A dash inside the text is no mark.
  EXPECT_EQ(c[8].text, "Great wits are sure to madness near allied -- and thin partitions do their bounds divide.");
  EXPECT_EQ(c[8].mark, "Dryden.");
  EXPECT_EQ(c[9].headword, "Stage");
}

TEST(QuotesCG, AuthorMarksReadThroughTheDictionarysAbbreviations) {
  struct Case {
    const char* mark;
    const char* name;     // "" when refused
    const char* refused;  // the reason, "" when read
  } cases[] = {
      {"Shak.", "William Shakespeare", ""},
      {"Sir W. Scott.", "Walter Scott", ""},
      {"Sir. W. Scott.", "Walter Scott", ""},
      {"Jer. Taylor.", "Jeremy Taylor", ""},  // a man's given name, not Jeremiah
      {"Mrs. Browning.", "Elizabeth Barrett Browning", ""},
      {"J. H. Newman.", "J. H. Newman", ""},  // initials outside the table: matched as they stand
      {"Bp. J. Hall.", "J. Hall", ""},        // a man's title is no part of the name
      {"Gen. iii. 16.", "", "scripture"},
      {"Ps.", "", "scripture"},
      {"1 Cor. xv. 48.", "", "scripture"},
      {"Milton, P. L. iv.", "", "a chapter of a work"},
      {"Chaucer.", "", "Middle English"},
      {"Piers Plowman.", "", "Middle English"},
      {"Rom. of R.", "", "Middle English"},
      {"Beau. & Fl.", "", "two authors"},
      {"Spectator.", "", "a work, not a person"},
      {"Jowett (Thucyd.).", "", "a work or translation beside the name"},
      {"Holland.", "", "a surname alone"},
      {"Lady Cowper.", "", "a woman by a title the table does not give"},  // not the poet
      {"C. J. Smith.", "", "a namesake's initials"},
      {"", "", "no name"},
  };
  for (const Case& c : cases) {
    quotescg::MarkName m = quotescg::ReadMark(c.mark);
    EXPECT_EQ(m.name, c.name) << c.mark;
    EXPECT_EQ(m.refused, c.refused) << c.mark;
  }
  EXPECT_EQ(quotescg::ReadMark("Cowper.").glossWord, "poet");
  EXPECT_TRUE(quotescg::ReadMark("Dryden.").english);
}

TEST(QuotesCG, TheAuthorRuleForMarks) {
  quotescg::People people = quotescg::People::FromWordNet(kWriters);
  struct Case {
    const char* mark;
    bool ok;
    const char* says;  // a piece of the person's gloss when ok, else of the reason
  } cases[] = {
      {"Shak.", true, "dramatist"},
      {"Cowper.", true, "hymns"},  // the table's gloss word picks the poet
      {"W. Cowper.", false, "stands for 2 persons"},
      {"Keats.", true, "romantic"},  // "Englishman" names no nationality of the list, but an English-speaking one
      {"Dryden.", true, "Restoration"},  // the table knows his language
      {"J. Brown.", false, "not of an English-speaking people"},  // a gloss that names no people
      {"T. S. Eliot.", false, "died in 1965"},
      {"W. Scott.", true, "historical novels"},  // the table's name, not the general's
      {"Voltaire.", false, "a surname alone"},
      {"H. Hume.", false, "no person of WordNet"},
      {"Gen. i. 1.", false, "scripture"},
  };
  for (const Case& c : cases) {
    quotescg::AuthorVerdict v = quotescg::JudgeMark(people, c.mark);
    EXPECT_EQ(v.ok, c.ok) << c.mark << ": " << v.reason;
    if (c.ok) {
      ASSERT_NE(v.person, nullptr) << c.mark;
      EXPECT_NE(v.person->gloss.find(c.says), std::string::npos) << c.mark << ": " << v.person->gloss;
    } else {
      EXPECT_NE(v.reason.find(c.says), std::string::npos) << c.mark << ": " << v.reason;
    }
  }
}

// SCOWL's words and WordNet's index lines for the plain-word rule.
const char* kScowlWords =
    "a about all allied and are away be bounds cause cheer could divide do dog finds forget free gave give good great "
    "hath he heart his hill him hope hounds in is it itself keep madness make man many may men merely more near "
    "never not of one overthrown partitions players quite ran sure than that the thee their thin thy to was wife "
    "will wise wits with women world yet chances stage shall men exits entrances time plays parts acts being seven "
    "ages they have reward thing well done merry maketh cheerful countenance but by sorrow spirit broken person who "
    "talks when you wish listen";
std::vector<std::string> ScowlFixture() {
  std::vector<std::string> words;
  std::istringstream in(kScowlWords);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}
const char* kIndexNoun = "  1 a licence line\nhound n 1 1 @ 1 0 02087122\nself n 1\ncontrol n 1\nsea_wolf n 1\n";
const char* kIndexVerb = "hop v 1\nabandon v 1\n";
const char* kIndexAdj = "happy a 1\n";
const char* kIndexAdv = "";
const char* kVerbExc = "went go\nsaw see\n";

TEST(QuotesCG, PlainModernWords) {
  quotescg::PlainWords plain =
      quotescg::PlainWords::From(ScowlFixture(), {kIndexNoun, kIndexVerb, kIndexAdj, kIndexAdv});
  struct Case {
    const char* text;
    const char* unplain;  // the first word that is no plain modern word, "" when none
  } cases[] = {
      {"He was hopping, happier than the man's hounds.", ""},  // inflections of lemmas; a possessive
      {"A self-control of the heart.", ""},                    // each part of a hyphened word
      {"I and O and a hound.", ""},
      {"Thy hounds shall cheer thee o'er the hill.", "o'er"},
      {"'Tis the hill.", "Tis"},
      {"The connexion is good.", "connexion"},
      {"A dog of 1913.", ""},  // a number is no word
      {"The sea-wolves ran.", "sea"},  // a lemma of several words is no word of its own
      {"He abandoned the hill.", ""},
      {"He hopp'd the hill.", "hopp'd"},
  };
  for (const Case& c : cases) EXPECT_EQ(quotescg::UnplainWord(c.text, plain), c.unplain) << c.text;

  struct Form {
    const char* word;
    const char* headword;
    bool form;
  } forms[] = {
      {"abandoned", "Abandon", true}, {"Abandons", "abandon", true}, {"abandoning", "Abandon", true},
      {"hopped", "hop", true},        {"hoping", "hope", true},      {"flies", "fly", true},
      {"happiest", "happy", true},    {"man's", "man", true},        {"abandonment", "abandon", false},
      {"ban", "abandon", false},      {"a", "a", false},
  };
  for (const Form& f : forms) EXPECT_EQ(quotescg::IsFormOf(f.word, f.headword), f.form) << f.word;
}

TEST(QuotesCG, WebsterCitationsOfTheRuleAreQuotes) {
  quotescg::People people = quotescg::People::FromWordNet(kWriters);
  quotescg::PlainWords plain =
      quotescg::PlainWords::From(ScowlFixture(), {kIndexNoun, kIndexVerb, kIndexAdj, kIndexAdv});
  std::map<std::string, int> refused;
  std::map<std::string, std::pair<int, quotescg::AuthorVerdict>> marks;
  std::vector<Quote> q = quotescg::GcideQuotes(kWebster, people, plain, 150, &refused, &marks);
  ASSERT_EQ(q.size(), 4u);
  EXPECT_EQ(q[0].text, "Hope was overthrown, yet could not be abandoned.");
  EXPECT_EQ(q[0].author, "William Shakespeare");
  EXPECT_EQ(q[0].topic, "Abandon");  // the headword, for the quote holds a form of it
  EXPECT_EQ(q[0].package, "dict-gcide");
  EXPECT_EQ(q[0].place, "/usr/share/dictd/gcide.dict.dz, Abandon #1");
  EXPECT_EQ(q[0].id, "gcide:Abandon#1");
  EXPECT_EQ(q[0].tier, 2);  // a well-known author's sentence of fewer than ten words
  EXPECT_EQ(q[1].text, "The heart that gave itself with free abandon to the good cause will never quite forget it.");
  EXPECT_EQ(q[1].author, "Walter Scott");
  EXPECT_EQ(q[1].id, "gcide:Abandon#3");
  EXPECT_EQ(q[1].tier, 0);
  // Without the headword, a keyword of the quote names the topic.
  EXPECT_EQ(q[2].text, "A wise man will make more chances than he finds.");
  EXPECT_EQ(q[2].author, "Francis Bacon");
  EXPECT_EQ(q[2].topic, "Wisdom");
  EXPECT_EQ(q[2].id, "gcide:Aaronical#1");
  // A long citation gives its longest run of whole sentences.
  EXPECT_EQ(q[3].text, "All the world's a stage, and all the men and women merely players.");
  EXPECT_EQ(q[3].topic, "Stage");
  EXPECT_EQ(q[3].id, "gcide:Stage#1");
  EXPECT_EQ(refused["holds an omission mark"], 1);
  EXPECT_EQ(refused["a word that is no plain modern word"], 1);
  EXPECT_EQ(refused["the mark names scripture"], 1);
  EXPECT_EQ(refused["the mark names Middle English"], 1);
  EXPECT_EQ(refused["not of the 1913 text"], 1);
  EXPECT_EQ(refused["holds a dash or a second mark"], 1);
  EXPECT_EQ(marks["Shak."].first, 2);
  EXPECT_TRUE(marks["Shak."].second.ok);
  EXPECT_EQ(marks["Chaucer."].second.reason, "Middle English");
  // The supplement's mark is never judged: only the 1913 text's are.
  EXPECT_EQ(marks.count("Dryden."), 1u);
  EXPECT_EQ(marks["Dryden."].first, 1);

  // A person the fortune files quote keeps their name there; the others keep theirs.
  Quote twain;
  twain.author = "Mark Twain";
  twain.person = static_cast<int>(people.Match("Mark Twain").front()->index);
  std::vector<Quote> citations(2);
  citations[0].author = "Samuel Langhorne Clemens";
  citations[0].person = twain.person;
  citations[1] = q[1];
  quotescg::NameLike(citations, {twain}, people);
  EXPECT_EQ(citations[0].author, "Mark Twain");
  EXPECT_EQ(citations[1].author, "Walter Scott");
}

// The fixtures' packages besides kWebster and the word lists: three more entries of Webster's, one of them a function
// word's that names a keyword and one a function word's that names none; the bible program's two proverbs; the
// words SCOWL's list holds besides kScowlWords.
const char* kMoreWebster =
    "\n"
    "With \\With\\, prep.\n"
    "   In company of.\n"
    "   [1913 Webster]\n"
    "\n"
    "         A wise friend is a treasure; with him the heart finds rest.\n"
    "                                                  --Bacon.\n"
    "   [1913 Webster]\n"
    "\n"
    "Upon \\Up*on\"\\, prep.\n"
    "   On.\n"
    "   [1913 Webster]\n"
    "\n"
    "         He sat upon the hill and gave the hounds a cheer.\n"
    "                                                  --Emerson.\n"
    "   [1913 Webster]\n"
    "\n"
    "Meek \\Meek\\, a.\n"
    "   Mild.\n"
    "   [1913 Webster]\n"
    "\n"
    "         Then the meek hound ran away over the hill.\n"
    "                                                  --Byron.\n"
    "   [1913 Webster]\n";
const char* kTwoProverbs =
    "\nProverbs 15\n\n  13 A merry heart maketh a cheerful countenance: but by sorrow of the heart the "
    "spirit is broken.\n"
    "\nProverbs 17\n\n  22 A merry heart doeth good like a medicine: but a broken spirit drieth the "
    "bones.\n";
const char* kMoreScowl =
    " overthrown abandoned abandon friend treasure rest sat upon cheer meek hound over then doeth like medicine bones "
    "drieth";

// Every package the pool reads, as fixtures in a temp folder that is also the source root (it holds the block
// list): the dictionary's BORE, one fortune, the bible program's text (kTwoProverbs), and Webster's citations of
// kWebster and of the entries after it (kMoreWebster); SCOWL's list holds kScowlWords and moreScowl (kMoreScowl).
struct Packages {
  fs::path dir;
  std::vector<std::string> options;  // "--devil FILE" ... "--scowl DIR"

  explicit Packages(const std::string& name, const std::string& moreWebster = kMoreWebster,
                    const std::string& bible = kTwoProverbs, const std::string& moreScowl = kMoreScowl)
      : dir(eng::testing::Harness::MakeTempDir(name)) {
    fs::create_directories(dir / "tools" / "leveltool");
    fs::copy_file(words::BlockListFile(eng::testing::Harness::SourceDir()), words::BlockListFile(dir));
    WriteText(dir / "devil.txt", "BORE, n.  A person who talks when you wish him to listen.\n");
    WriteText(dir / "gcide.txt", std::string(kWebster) + moreWebster);
    for (const char* file : {"devil", "gcide"}) {
      std::string from = (dir / (std::string(file) + ".txt")).string();
      std::string to = (dir / (std::string(file) + ".dict.dz")).string();
      EXPECT_EQ(std::system(("gzip -c " + from + " > " + to).c_str()), 0);
    }
    WriteText(dir / "bible.txt", bible);
    WriteText(dir / "bible", "#!/bin/sh\ncat '" + (dir / "bible.txt").string() + "'\n");
    fs::permissions(dir / "bible", fs::perms::owner_all);
    WriteText(dir / "fortunes" / "wisdom",
              "The reward of a thing well done is to have done it.\n\t\t-- Ralph Waldo Emerson\n%\n");
    WriteText(dir / "wordnet" / "data.noun", kWriters);
    WriteText(dir / "wordnet" / "index.noun", kIndexNoun);
    WriteText(dir / "wordnet" / "index.verb", kIndexVerb);
    WriteText(dir / "wordnet" / "index.adj", kIndexAdj);
    WriteText(dir / "wordnet" / "index.adv", kIndexAdv);
    WriteText(dir / "wordnet" / "verb.exc", kVerbExc);
    std::string scowl = kScowlWords + moreScowl;
    for (char& c : scowl)
      if (c == ' ') c = '\n';
    WriteText(dir / "scowl" / "english-words.10", scowl + "\n");
    options = {"--devil",    (dir / "devil.dict.dz").string(), "--bible",  (dir / "bible").string(),
               "--fortunes", (dir / "fortunes").string(),      "--wordnet", (dir / "wordnet").string(),
               "--gcide",    (dir / "gcide.dict.dz").string(), "--scowl",  (dir / "scowl").string()};
  }
  ~Packages() {
    quotescg::UseSharedBlockList(nullptr);
    fs::remove_all(dir);
  }

  // Runs a command of levelgen cg with the fixtures' options and more; its exit status (-1 when the tool, the
  // command or an option is missing, err saying which), stdout and stderr.
  int Run(const std::string& command, std::vector<std::string> args, std::string* out = nullptr,
          std::string* err = nullptr) const {
    const leveltool::LevelTool* cg = CgTool();
    if (!cg) {
      if (err) *err = "no level tool cg";
      return -1;
    }
    args.insert(args.begin(), options.begin(), options.end());
    std::string error;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int status = -1;
    if (command == "generate") {
      std::vector<leveltool::OptionSpec> specs = cg->generateOptions;
      specs.push_back({"seed", leveltool::OptionSpec::Kind::Seed, "20261230", "N"});
      specs.push_back({"out", leveltool::OptionSpec::Kind::Path, "", "DIR"});
      specs.push_back({"jobs", leveltool::OptionSpec::Kind::Count, "2", "N"});
      if (auto o = leveltool::Options::Parse(args, specs, &error)) status = cg->generate({*o, dir});
    } else {
      error = "no command " + command + " of cg";
      for (const leveltool::Command& c : cg->commands) {
        if (c.name != command) continue;
        error.clear();
        std::vector<leveltool::OptionSpec> specs = c.options;
        specs.push_back({"jobs", leveltool::OptionSpec::Kind::Count, "2", "N"});
        if (auto o = leveltool::Options::Parse(args, specs, &error)) status = c.run(*o);
      }
    }
    std::string o = ::testing::internal::GetCapturedStdout(), e = ::testing::internal::GetCapturedStderr();
    if (out) *out = o;
    if (err) *err = e + error;
    return status;
  }
};

// The pool command over fixtures of every package: the dictionary's citations come after the other sources, lose
// to them as near-duplicates, go to the band the other sources leave shortest, and have batches of their own.
TEST(QuotesCG, ThePoolTakesWebsterCitationsAfterTheOtherSources) {
  Packages p("cgpool",
             "\n"
             "Reward \\Re*ward\"\\, n.\n"
             "   That which is given in return.\n"
             "   [1913 Webster]\n"
             "\n"
             "         The reward of a thing well done is to have done it.\n"
             "                                                  --Emerson.\n"
             "   [1913 Webster]\n",
             "\nProverbs 15\n\n  13 A merry heart maketh a cheerful countenance: but by sorrow of the heart the spirit "
             "is broken.\n",
             " overthrown abandoned abandon");
  ASSERT_FALSE(HasFailure());  // the packages are zipped
  fs::path dir = p.dir;
  std::string out, err;
  int status = p.Run("pool",
                     {"--root", eng::testing::Harness::SourceDir().string(), "--out", (dir / "out").string(),
                      "--citations", "2", "--more-citations", "0"},
                     &out, &err);
  std::string first = ReadText(dir / "out" / "batch-01.tsv"), second = ReadText(dir / "out" / "batch-02.tsv");
  std::string readme = ReadText(dir / "out" / "README.txt"), marks = ReadText(dir / "out" / "marks.tsv");
  bool third = fs::exists(dir / "out" / "batch-03.tsv");

  ASSERT_EQ(status, 0) << out << err;
  EXPECT_NE(first.find("devil:BORE\t"), std::string::npos) << first;
  EXPECT_NE(first.find("fortunes:wisdom#1\t"), std::string::npos) << first;
  EXPECT_NE(first.find("kjv:Proverbs_15:13\t"), std::string::npos) << first;
  EXPECT_EQ(first.find("gcide:"), std::string::npos) << first;
  // Of the dictionary's four candidates (two in TRIVIA, one in EASY, one in HARD; the other sources give TRIVIA
  // two quotes besides verses, the other bands none), the two places go to EASY and HARD, in the source's order.
  EXPECT_EQ(second,
            "id\tpack\ttopic\tauthor\tquote\n"
            "gcide:Abandon#3\tHARD\tAbandon\tWalter Scott\tThe heart that gave itself with free abandon to the good "
            "cause will never quite forget it.\n"
            "gcide:Stage#1\tEASY\tStage\tWilliam Shakespeare\tAll the world's a stage, and all the men and women "
            "merely players.\n");
  EXPECT_FALSE(third);
  EXPECT_NE(readme.find("2\tdict-gcide: a citation beyond the pool's share"), std::string::npos) << readme;
  EXPECT_NE(readme.find("1\tdict-gcide: a near-duplicate of an earlier quote"), std::string::npos) << readme;
  EXPECT_NE(readme.find("1\tdict-gcide: the mark names scripture"), std::string::npos) << readme;
  EXPECT_NE(readme.find("batch-02 onward hold the citations of Webster's 1913 dictionary"), std::string::npos)
      << readme;
  EXPECT_NE(readme.find("dict-gcide\t0\t1\t0\t1\t0\t2\t2\n"), std::string::npos) << readme;
  EXPECT_NE(marks.find("Shak.\t2\tWilliam Shakespeare\tkept\tWilliam Shakespeare: English poet"), std::string::npos)
      << marks;
  EXPECT_NE(marks.find("Chaucer.\t1\t\tMiddle English\t\n"), std::string::npos) << marks;
}

// --- Near-duplicates, ids, the review ---

TEST(QuotesCG, NearDuplicatesShareMostOfTheirWords) {
  struct Case {
    const char* a;
    const char* b;
    bool near;
  } cases[] = {
      {"Vanity of vanities, saith the preacher; all is vanity.",
       "Vanity of vanities, saith the Preacher, vanity of vanities; all is vanity.", true},
      {"No servant can serve two masters: for either he will hate the one, and love the other; or else he will hold "
       "to the one, and despise the other. Ye cannot serve God and mammon.",
       "No man can serve two masters: for either he will hate the one, and love the other; or else he will hold to "
       "the one, and despise the other. Ye cannot serve God and mammon.",
       true},
      {"For unto every one that hath shall be given, and he shall have abundance: but from him that hath not shall "
       "be taken away even that which he hath.",
       "For whosoever hath, to him shall be given, and he shall have more abundance: but whosoever hath not, from him "
       "shall be taken away even that he hath.",
       true},
      // A short line inside a long one is not most of the long one's words.
      {"All is vanity.", "The words of the Preacher, the son of David, king in Jerusalem, who saw that all is vanity.",
       false},
      {"A soft answer turneth away wrath: but grievous words stir up anger.",
       "A merry heart doeth good like a medicine: but a broken spirit drieth the bones.", false},
      {"", "All is vanity.", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(quotescg::NearDuplicate(quotescg::WordSet(c.a), quotescg::WordSet(c.b)), c.near) << c.a;
    EXPECT_EQ(quotescg::NearDuplicate(quotescg::WordSet(c.b), quotescg::WordSet(c.a)), c.near) << c.b;
  }
}

TEST(QuotesCG, SourceLinesGiveTheCandidateIdAndAuthor) {
  struct Case {
    const char* line;
    const char* author;
    const char* id;      // "" for a line of no known shape
    const char* counts;  // the author as the author count takes it
  } cases[] = {
      {"source: dict-devil, /usr/share/dictd/devil.dict.dz, entry BRIDE-GROOM", "Ambrose Bierce", "devil:BRIDE-GROOM",
       "Ambrose Bierce"},
      {"source: dict-devil, /usr/share/dictd/devil.dict.dz, entry AD LIBITUM (2)", "Ambrose Bierce",
       "devil:AD_LIBITUM#2", "Ambrose Bierce"},
      {"source: bible-kjv-text, /usr/lib/bible.data, 1 Samuel 2:3", "1 Samuel 2:3", "kjv:1_Samuel_2:3", "1 Samuel"},
      {"source: fortunes, /usr/share/games/fortunes/literature, #123", "Mark Twain", "fortunes:literature#123",
       "Mark Twain"},
      {"source: fortunes, /usr/share/games/fortunes/literature, 123", "Mark Twain", "", "Mark Twain"},
      {"source: dict-gcide, /usr/share/dictd/gcide.dict.dz, Abandon #2", "William Shakespeare", "gcide:Abandon#2",
       "William Shakespeare"},
      {"source: dict-gcide, /usr/share/dictd/gcide.dict.dz, Abb wool #1", "John Milton", "gcide:Abb_wool#1",
       "John Milton"},
      {"source: dict-gcide, /usr/share/dictd/gcide.dict.dz, Hark, hark #3", "John Milton", "gcide:Hark,_hark#3",
       "John Milton"},
      {"source: dict-gcide, /usr/share/dictd/gcide.dict.dz, Abandon", "John Milton", "", "John Milton"},
      {"source: dict-gcide, /usr/share/dictd/gcide.dict.dz, Abandon #two", "John Milton", "", "John Milton"},
      {"source: gutenberg, /tmp/book, line 3", "Anyone", "", "Anyone"},
      {"Source dict-devil", "Ambrose Bierce", "", "Ambrose Bierce"},
  };
  for (const Case& c : cases) {
    std::string package, place;
    std::string id = quotescg::ParseSourceLine(c.line, package, place) ? quotescg::CandidateId(package, place) : "";
    EXPECT_EQ(id, c.id) << c.line;
    EXPECT_EQ(quotescg::AuthorOfLine(c.author, package), c.counts) << c.line;
  }
}

TEST(QuotesCG, TheReviewFile) {
  quotescg::Review r = quotescg::ParseReview(
      "# The rule.\n"
      "# PROVISIONAL until read\n"
      "\n"
      "kjv:Proverbs_15:1 keep\r\n"
      "devil:REASON reject # \"weight\" for \"weigh\"\n"
      "fortunes:cookie#3 reject\n"
      "fortunes:cookie#4 maybe\n"
      "kjv:Proverbs_15:1 reject # read twice\n"
      "fortunes:art#1   keep\n");
  EXPECT_TRUE(r.provisional);
  EXPECT_TRUE(r.Keeps("kjv:Proverbs_15:1"));
  EXPECT_TRUE(r.Keeps("fortunes:art#1"));
  EXPECT_FALSE(r.Keeps("devil:REASON"));
  EXPECT_TRUE(r.verdicts.count("devil:REASON"));
  EXPECT_FALSE(r.Keeps("fortunes:cookie#3"));
  EXPECT_FALSE(r.Keeps("kjv:Psalms_1:1"));  // no verdict: not kept
  ASSERT_EQ(r.faults.size(), 3u);
  EXPECT_EQ(r.faults[0], "line 6: a reject needs \"# reason\"");
  EXPECT_NE(r.faults[1].find("line 7: \"fortunes:cookie#4 maybe\""), std::string::npos);
  EXPECT_EQ(r.faults[2], "line 8: a second verdict for kjv:Proverbs_15:1");
  EXPECT_FALSE(quotescg::ParseReview("# checked\nkjv:Psalms_1:1 keep\n").provisional);
}

// --- The level check ---

// A level file of the generator's shape: every letter hidden (in lower case) but the capitals.
std::string LevelFile(const std::string& topic, const std::string& author, const std::string& quote,
                      const std::string& source) {
  std::string content, code;
  for (size_t k = 0; k < quote.size(); ++k) {
    char c = quote[k];
    if (c == ' ') {
      content += ' ';
      code += '/';
      continue;
    }
    bool hidden = c >= 'a' && c <= 'z';
    content += c;
    if (!code.empty() && code.back() != '/') code += '_';
    code += std::string(1, c) + (hidden ? "_0" : "_1");
  }
  return topic + "\n" + author + "\n" + content + "\n" + source + "\n" + code;
}

// A temp folder to be the resource and source root of a level check: it holds the block list; a test adds the
// review file and the levels of Data/CG.
fs::path CheckRoot(const std::string& name) {
  fs::path root = eng::testing::Harness::MakeTempDir(name);
  fs::create_directories(root / "tools" / "leveltool");
  fs::copy_file(words::BlockListFile(eng::testing::Harness::SourceDir()), words::BlockListFile(root));
  return root;
}

// What the cryptogram's level check said of a root.
struct CheckRun {
  leveltool::CheckResult result;
  std::string out;  // stdout
  // The lines that name a level ("TRIVIA/lst_0"), each with its newline.
  std::string FaultsOf(const std::string& level) const {
    std::string all;
    for (size_t at = out.find("cg: " + level + ": "); at != std::string::npos;
         at = out.find("cg: " + level + ": ", at + 1))
      all += out.substr(at, out.find('\n', at) - at) + "\n";
    return all;
  }
};

// Runs the check of cg over root with two workers, then puts the resource root back and removes root.
CheckRun RunCheck(const leveltool::LevelTool& cg, const fs::path& root) {
  eng::Resources::SetRoot(root);
  CheckRun run;
  ::testing::internal::CaptureStdout();
  run.result = cg.check({root, 2});
  run.out = ::testing::internal::GetCapturedStdout();
  eng::Resources::SetRoot(eng::testing::Harness::SourceDir());
  quotescg::UseSharedBlockList(nullptr);
  fs::remove_all(root);
  return run;
}

TEST(QuotesCG, TheLevelCheckKeepsToTheReviewAndFindsNearDuplicates) {
  fs::path root = CheckRoot("cgcheck");
  WriteText(root / "modes" / "letterfill" / "tools" / "quotes-review.txt",
            "# the rule\n"
            "kjv:Ecclesiastes_1:2 keep\n"
            "kjv:Ecclesiastes_12:8 keep\n"
            "fortunes:work#477 reject # read as too plain\n");
  fs::path trivia = root / "Data" / "CG" / "TRIVIA";
  WriteText(trivia / "lst_0.txt",
            LevelFile("Life", "Ecclesiastes 1:2",
                      "Vanity of vanities, saith the Preacher, vanity of vanities; all is vanity.",
                      "source: bible-kjv-text, /usr/lib/bible.data, Ecclesiastes 1:2"));
  WriteText(trivia / "lst_1.txt",
            LevelFile("Life", "Ecclesiastes 12:8", "Vanity of vanities, saith the preacher; all is vanity.",
                      "source: bible-kjv-text, /usr/lib/bible.data, Ecclesiastes 12:8"));
  WriteText(trivia / "lst_2.txt",
            LevelFile("Work", "Ralph Waldo Emerson", "The reward of a thing well done is to have done it.",
                      "source: fortunes, /usr/share/games/fortunes/work, #477"));
  WriteText(trivia / "lst_3.txt",
            LevelFile("Work", "Ralph Waldo Emerson", "The reward of a thing well done is to have done it.",
                      "source: fortunes, /usr/share/games/fortunes/work, no place"));
  const leveltool::LevelTool* cg = CgTool();
  ASSERT_NE(cg, nullptr);
  CheckRun check = RunCheck(*cg, root);
  const std::string& out = check.out;

  EXPECT_EQ(check.FaultsOf("TRIVIA/lst_0").find("not kept"), std::string::npos) << out;
  EXPECT_EQ(check.FaultsOf("TRIVIA/lst_0").find("shares most"), std::string::npos) << out;
  EXPECT_NE(check.FaultsOf("TRIVIA/lst_1").find("shares most of its words with the quote of TRIVIA/lst_0"),
            std::string::npos)
      << out;
  EXPECT_NE(check.FaultsOf("TRIVIA/lst_2").find("its quote fortunes:work#477 is not kept by the review"),
            std::string::npos)
      << out;
  EXPECT_NE(check.FaultsOf("TRIVIA/lst_3").find("does not name the quote's source and place"), std::string::npos)
      << out;
  // The set's figures: two sources, two authors (a book counts once), two levels of verses, each printed.
  EXPECT_NE(check.result.details.find("1 near-duplicate pairs, 2 sources, 2 authors, 2 verses (0.1 %)"),
            std::string::npos)
      << check.result.details;
  EXPECT_NE(out.find("cg: 2 sources, fewer than 3"), std::string::npos) << out;
  EXPECT_NE(out.find("cg: 2 authors, fewer than 120"), std::string::npos) << out;
  EXPECT_EQ(out.find("levels hold verses, more than"), std::string::npos) << out;
}

// --- The further citations, the review's topics and re-readings, the packs cut by length ---

TEST(QuotesCG, ReviewLinesGiveTopicsAndReReadingsReplaceVerdicts) {
  struct Case {
    const char* line;
    bool keep;
    const char* topic;  // the review's topic, "" for none
    const char* fault;  // part of the fault, "" for none
  } cases[] = {
      {"gcide:Face#5 keep # topic: Joy", true, "Joy", ""},
      {"gcide:Face#5   keep  #  topic:  The Sea", true, "The Sea", ""},
      {"gcide:Face#5 keep # a fine line", true, "", ""},
      {"gcide:Face#5 keep", true, "", ""},
      {"gcide:Face#5 reject # topic does not fit", false, "", ""},
      {"gcide:Face#5 keep # topic:", false, "", "names no topic"},
      {"gcide:Face#5 keep topic: Joy", false, "", "is not \"ID keep\""},
      {"gcide:Face#5 reject", false, "", "a reject needs"},
  };
  for (const Case& c : cases) {
    quotescg::Review r = quotescg::ParseReview(std::string(c.line) + "\n");
    if (*c.fault) {
      ASSERT_EQ(r.faults.size(), 1u) << c.line;
      EXPECT_NE(r.faults[0].find(c.fault), std::string::npos) << r.faults[0];
      EXPECT_EQ(r.verdicts.count("gcide:Face#5"), 0u) << c.line;
      continue;
    }
    EXPECT_TRUE(r.faults.empty()) << c.line;
    EXPECT_EQ(r.Keeps("gcide:Face#5"), c.keep) << c.line;
    EXPECT_EQ(r.TopicOf("gcide:Face#5", "Face"), *c.topic ? c.topic : "Face") << c.line;
  }

  // Plain files give each id once among them; re-readings replace, in their order, what came before.
  quotescg::MergedVerdicts m = quotescg::MergeVerdicts({
      {"b07.txt", "a keep\nb reject # dull\n", false},
      {"b07b.txt", "b keep # topic: Joy\nc keep\nd keep\n", true},
      {"b08.txt", "c reject # fragment\n# a comment\n\ne keep\n", false},
      {"b08b.txt", "c keep # topic: Rest\nc reject # twice\nf maybe\n", true},
      {"b09.txt", "a reject # read twice\n", false},
  });
  EXPECT_EQ(m.lines["a"], "a keep");
  EXPECT_EQ(m.lines["b"], "b keep # topic: Joy");
  EXPECT_EQ(m.from["b"], "b07b.txt");
  EXPECT_EQ(m.lines["c"], "c keep # topic: Rest");
  EXPECT_EQ(m.from["c"], "b08b.txt");
  EXPECT_EQ(m.lines["d"], "d keep");  // a re-reading may give an id its first verdict
  EXPECT_EQ(m.lines["e"], "e keep");
  EXPECT_EQ(m.replaced, 3);  // b once; c, first in b08.txt, twice
  ASSERT_EQ(m.faults.size(), 3u);
  EXPECT_EQ(m.faults[0], "b09.txt: line 1: a second verdict for a (first in b07.txt)");
  EXPECT_EQ(m.faults[1], "b08b.txt: line 2: a second verdict for c in one file");
  EXPECT_NE(m.faults[2].find("b08b.txt: line 3: \"f maybe\" is not"), std::string::npos) << m.faults[2];
}

// levelgen cg review over the fixture pool: a verdict for every candidate, re-readings given by --replace, and the
// readers' topics in the review file; no verdict file, a missing verdict, an id outside the pool, a verdict given
// twice without --replace or a topic on the block list writes nothing.
TEST(QuotesCG, TheReviewCommandTakesReReadingsAndTopics) {
  Packages p("cgreview");
  // The fixture pool's candidates.
  const std::string all =
      "devil:BORE keep\n"
      "fortunes:wisdom#1 keep\n"
      "kjv:Proverbs_15:13 keep\n"
      "kjv:Proverbs_17:22 reject # near the other proverb\n"
      "gcide:Abandon#1 reject # broken verse\n"
      "gcide:Abandon#3 keep\n"
      "gcide:Aaronical#1 keep\n"
      "gcide:Stage#1 keep\n"
      "gcide:Meek#1 reject # needs context\n"
      "gcide:With#1 keep\n";
  WriteText(p.dir / "read.txt", all);
  WriteText(p.dir / "again.txt", "gcide:Abandon#1 keep # topic: Hope\n");
  WriteText(p.dir / "bad-topic.txt", "gcide:Stage#1 keep # topic: Brigands\n");
  WriteText(p.dir / "stranger.txt", "gcide:Nowhere#1 keep\n");
  WriteText(p.dir / "less.txt", all.substr(0, all.find("gcide:With#1")));
  fs::path review = p.dir / "review.txt";
  auto file = [&](const char* name) { return (p.dir / name).string(); };
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;  // part of stdout on success, of stderr on failure
  } cases[] = {
      {{file("read.txt"), "--replace", file("again.txt")}, 0, "1 verdicts replaced by a re-reading"},
      {{file("read.txt"), file("again.txt")}, 1, "again.txt: line 1: a second verdict for gcide:Abandon#1"},
      {{file("less.txt")}, 1, "no verdict for gcide:With#1"},
      {{file("read.txt"), "--replace", file("stranger.txt")}, 1, "gcide:Nowhere#1 is no candidate of the pool"},
      {{file("read.txt"), "--replace", file("again.txt") + "," + file("bad-topic.txt")}, 1,
       "bad-topic.txt: the topic of gcide:Stage#1 \"Brigands\" is on the block list"},
      {{file("read.txt"), "--replace", file("missing.txt")}, 1, "cannot read"},
      {{"--seed", "1"}, 1, "name the readers' verdict files"},  // no reading, no review
  };
  for (const Case& c : cases) {
    fs::remove(review);
    std::vector<std::string> args = c.args;
    for (const char* a : {"--citations", "0", "--more-citations", "10", "--root"}) args.push_back(a);
    args.push_back(p.dir.string());
    args.push_back("--out");
    args.push_back(review.string());
    std::string out, err;
    int status = p.Run("review", args, &out, &err);
    EXPECT_EQ(status, c.status) << out << err;
    EXPECT_NE((c.status == 0 ? out : err).find(c.says), std::string::npos) << c.args.front() << "\n" << out << err;
    EXPECT_EQ(fs::exists(review), c.status == 0) << c.args.front();
  }
  // The review holds the re-reading's verdict and topic, in the pool's order.
  fs::remove(review);
  ASSERT_EQ(p.Run("review", {file("read.txt"), "--replace", file("again.txt"), "--citations", "0", "--more-citations",
                             "10", "--root", p.dir.string(), "--out", review.string()}),
            0);
  quotescg::Review r = quotescg::ParseReview(ReadText(review));
  EXPECT_TRUE(r.faults.empty());
  EXPECT_FALSE(r.provisional);
  EXPECT_EQ(r.verdicts.size(), 10u);
  EXPECT_TRUE(r.Keeps("gcide:Abandon#1"));
  EXPECT_EQ(r.TopicOf("gcide:Abandon#1", "Abandon"), "Hope");
  EXPECT_FALSE(r.Keeps("gcide:Meek#1"));
  std::string text = ReadText(review);
  EXPECT_LT(text.find("devil:BORE keep"), text.find("kjv:Proverbs_15:13 keep")) << text;
  EXPECT_LT(text.find("kjv:Proverbs_15:13 keep"), text.find("gcide:Stage#1 keep")) << text;
}

// The further citations come after the first draw, in batches of their own, the likeliest kept first; a function
// word's topic gives way to a keyword of the quote or the citation is no candidate; and a batch already out for
// reading is never rewritten with other candidates.
TEST(QuotesCG, ThePoolDrawsFurtherCitationsByRankIntoBatchesOfTheirOwn) {
  Packages p("cgranked");
  fs::path out = p.dir / "out";
  std::vector<std::string> args = {"--citations", "1", "--more-citations", "5", "--root", p.dir.string(),
                                   "--out",       out.string()};
  std::string stdoutText, err;
  ASSERT_EQ(p.Run("pool", args, &stdoutText, &err), 0) << err;
  std::string first = ReadText(out / "batch-01.tsv"), drawn = ReadText(out / "batch-02.tsv");
  std::string further = ReadText(out / "batch-03.tsv"), readme = ReadText(out / "README.txt");
  EXPECT_FALSE(fs::exists(out / "batch-04.tsv"));
  EXPECT_EQ(first.find("gcide:"), std::string::npos) << first;
  // The first draw: one citation, to the band the other sources leave shortest (EASY).
  EXPECT_EQ(drawn,
            "id\tpack\ttopic\tauthor\tquote\n"
            "gcide:Stage#1\tEASY\tStage\tWilliam Shakespeare\tAll the world's a stage, and all the men and women "
            "merely players.\n");
  // The five others by rank: Bacon's maxims before Shakespeare's past tense, the narrative that opens with "Then"
  // last. "Upon", whose citation names no keyword, is no candidate.
  std::vector<std::string> ids;
  std::istringstream lines(further);
  for (std::string line; std::getline(lines, line);) ids.push_back(line.substr(0, line.find('\t')));
  ASSERT_EQ(ids.size(), 6u) << further;
  auto at = [&](const char* id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
  EXPECT_LT(at("gcide:With#1"), at("gcide:Abandon#1")) << further;
  EXPECT_LT(at("gcide:Aaronical#1"), at("gcide:Abandon#1")) << further;
  EXPECT_EQ(at("gcide:Meek#1"), 5) << further;
  EXPECT_LT(at("gcide:Abandon#3"), 5) << further;
  EXPECT_NE(further.find("gcide:With#1\tTRIVIA\tWisdom\tFrancis Bacon\t"), std::string::npos) << further;
  EXPECT_EQ(further.find("gcide:Upon#1"), std::string::npos) << further;
  EXPECT_NE(readme.find("batch-03 onward the further ones, the likeliest kept first"), std::string::npos) << readme;
  EXPECT_NE(readme.find("1\tdict-gcide: a function word's citation without a keyword"), std::string::npos) << readme;
  EXPECT_EQ(readme.find("dict-gcide: a citation beyond the pool's share"), std::string::npos) << readme;

  // The same pool again leaves every batch as it is; a pool that would give a batch other candidates stops.
  auto written = fs::last_write_time(out / "batch-02.tsv");
  ASSERT_EQ(p.Run("pool", args), 0);
  EXPECT_EQ(fs::last_write_time(out / "batch-02.tsv"), written);
  std::vector<std::string> more = args;
  more[3] = "4";
  ASSERT_EQ(p.Run("pool", more, &stdoutText, &err), 1);
  EXPECT_NE(err.find("batch-03.tsv holds other candidates"), std::string::npos) << err;
  EXPECT_EQ(ReadText(out / "batch-03.tsv"), further);
}

TEST(QuotesCG, PacksAreCutFromTheKeptQuotesByLength) {
  // Quotes "o1".."o9" of the other sources and verses "v1".."v9", each of the length given.
  std::vector<Quote> store;
  auto quotes = [&](const char* prefix, std::vector<size_t> lengths) {
    std::vector<size_t> at;
    for (size_t k = 0; k < lengths.size(); ++k) {
      Quote q;
      q.id = prefix + std::to_string(k + 1);
      q.text = std::string(lengths[k], 'x');
      q.package = *prefix == 'v' ? quotescg::kBibleSource : quotescg::kDevilSource;
      q.author = *prefix == 'v' ? "Proverbs 1:" + std::to_string(k + 1) : "Ambrose Bierce";
      at.push_back(store.size());
      store.push_back(q);
    }
    return at;
  };
  struct Case {
    const char* name;
    std::vector<size_t> others, verses;  // lengths, in the order drawn
    size_t maxVerses;
    std::set<std::string> refused;       // ids that make no level in any pack
    std::set<std::string> refusedAbove;  // ids that make none past the first pack
    std::string lastOfAuthor;            // an id whose author has no other quote
    const char* packs;                   // the ids of each pack, packs split by '|'; or the fault
    int moved;
  } cases[] = {
      // The other sources' quotes are all short: the packs take them first however short, verses the longest.
      {"short others", {30, 31, 32, 33, 34, 35}, {120, 110, 100, 90, 80}, 4, {}, {}, "", "o1 o2|o3 o4|o5 o6|v4 v3|v2 v1",
       0},
      // One length band may hold most quotes: the cut follows the quotes, not fixed bands.
      {"crowded band", {50, 52, 51, 53, 54, 140, 55, 56, 57, 58}, {}, 0, {}, {}, "", "o1 o3|o2 o4|o5 o7|o8 o9|o10 o6",
       0},
      // Verses only for what the others leave, the first drawn first, at most maxVerses of them.
      {"verses fill", {40, 60, 80}, {100, 90, 110, 120, 130, 70, 75}, 7, {}, {}, "", "o1 o2|v6 v7|o3 v2|v1 v3|v4 v5", 0},
      {"too few", {40, 60, 80}, {100, 90, 110, 120, 130, 70, 75}, 6, {}, {}, "",
       "only 9 kept quotes make levels (6 of them verses, at most 6), and the packs need 10", 0},
      // A quote that makes no level is left out and the next drawn in; the cut moves with it.
      {"refused", {30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130}, {}, 0, {"o3"}, {}, "",
       "o1 o2|o4 o5|o6 o7|o8 o9|o10 o11", 0},
      {"refused verse", {30, 40, 50, 60, 70, 80, 90, 100}, {140, 150, 145}, 2, {"v1"}, {}, "",
       "o1 o2|o3 o4|o5 o6|o7 o8|v3 v2", 0},
      // With no quote left to draw, one that makes no level in its pack goes to the pack before, where it makes one.
      {"moved when short", {30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, {}, 0, {}, {"o4"}, "",
       "o1 o4|o2 o3|o5 o6|o7 o8|o9 o10", 1},
      // So does an author's last quote, though others could be drawn in.
      {"an author's last", {30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130}, {}, 0, {}, {"o3"}, "o3",
       "o1 o3|o2 o4|o5 o6|o7 o8|o9 o10", 1},
      // A pack keeps a place for a quote of its own length: the first takes one of the two, the other is left out.
      {"no place before", {30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, {}, 0, {}, {"o3", "o4"}, "",
       "only 9 kept quotes make levels (0 of them verses, at most 0), and the packs need 10", 0},
  };
  for (const Case& c : cases) {
    store.clear();
    store.reserve(64);
    std::vector<size_t> o = quotes("o", c.others), v = quotes("v", c.verses);
    std::vector<const Quote*> others, verses;
    for (size_t k : o) others.push_back(&store[k]);
    for (size_t k : v) verses.push_back(&store[k]);
    for (Quote& q : store)
      if (q.id == c.lastOfAuthor) q.author = "John Keats";
    int tries = 0;
    quotescg::PackCut cut = quotescg::CutPacks(others, verses, 5, 2, c.maxVerses, [&](const Quote& q, size_t pack) {
      ++tries;
      return !c.refused.count(q.id) && !(pack > 0 && c.refusedAbove.count(q.id));
    });
    std::string got;
    if (!cut.fault.empty()) got = cut.fault;
    for (size_t p = 0; p < cut.packs.size(); ++p) {
      got += p ? "|" : "";
      for (size_t k = 0; k < cut.packs[p].size(); ++k) got += (k ? " " : "") + cut.packs[p][k]->id;
    }
    EXPECT_EQ(got, c.packs) << c.name;
    if (!cut.fault.empty()) continue;
    int verseCount = 0;
    for (const auto& pack : cut.packs)
      for (const Quote* q : pack) verseCount += q->package == quotescg::kBibleSource ? 1 : 0;
    EXPECT_EQ(cut.verses, verseCount) << c.name;
    EXPECT_LE(static_cast<size_t>(cut.verses), c.maxVerses) << c.name;
    EXPECT_EQ(cut.leftOut, static_cast<int>(c.refused.size() + c.refusedAbove.size()) - c.moved) << c.name;
    EXPECT_EQ(cut.moved, c.moved) << c.name;
    EXPECT_LE(tries, 40) << c.name;  // each quote tried once in each pack it lands in
  }
}

// levelgen cg over the fixture packages with one level a pack: the packs cut from the kept quotes by length, the
// other sources' quotes before verses, the review's topic on the level.
TEST(QuotesCG, TheGeneratorCutsThePacksFromTheKeptQuotesAndShowsTheReviewsTopics) {
  Packages p("cggenerate");
  WriteText(p.dir / "modes" / "letterfill" / "tools" / "quotes-review.txt",
            "# the rule\n"
            "devil:BORE keep\n"
            "fortunes:wisdom#1 keep # topic: Work Well Done\n"
            "kjv:Proverbs_15:13 keep\n"
            "kjv:Proverbs_17:22 keep # topic: Medicine\n"
            "gcide:Abandon#1 reject # broken verse\n"
            "gcide:Abandon#3 keep\n"
            "gcide:Aaronical#1 reject # read as too plain\n"
            "gcide:Stage#1 keep # topic: The Stage\n"
            "gcide:Meek#1 reject # needs context\n"
            "gcide:With#1 reject # needs context\n");
  fs::path out = p.dir / "levels";
  std::string stdoutText, err;
  ASSERT_EQ(p.Run("generate", {"--citations", "0", "--more-citations", "10", "--levels", "1", "--out", out.string()},
                  &stdoutText, &err),
            0)
      << err;
  // The four other quotes kept and a verse are cut by length; Scott's line, the longest of them, falls to EXPERT,
  // where hiding all but 8 % of its letters would hide its capital: it is left out and the second verse drawn in.
  const char* packs[] = {"TRIVIA", "EASY", "MEDIUM", "HARD", "EXPERT"};
  std::vector<std::vector<std::string>> lines;
  for (const char* pack : packs) {
    std::istringstream in(ReadText(out / pack / "lst_0.txt"));
    std::vector<std::string> level;
    for (std::string line; std::getline(in, line);) level.push_back(line);
    ASSERT_EQ(level.size(), 5u) << pack;
    EXPECT_FALSE(fs::exists(out / pack / "lst_1.txt")) << pack;
    lines.push_back(level);
  }
  EXPECT_EQ(lines[0][3], "source: dict-devil, /usr/share/dictd/devil.dict.dz, entry BORE");
  EXPECT_EQ(lines[1][0], "Work Well Done");
  EXPECT_EQ(lines[1][3], "source: fortunes, /usr/share/games/fortunes/wisdom, #1");
  EXPECT_EQ(lines[2][0], "The Stage");
  EXPECT_EQ(lines[2][1], "William Shakespeare");
  EXPECT_EQ(lines[3][0], "Medicine");
  EXPECT_EQ(lines[3][1], "Proverbs 17:22");
  EXPECT_EQ(lines[4][1], "Proverbs 15:13");
  for (size_t k = 1; k < lines.size(); ++k) EXPECT_LE(lines[k - 1][2].size(), lines[k][2].size()) << packs[k];
  EXPECT_NE(stdoutText.find("wrote 5 levels"), std::string::npos) << stdoutText;
  EXPECT_NE(stdoutText.find("2 of them verses; lengths TRIVIA 47-47, EASY 51-51, MEDIUM 66-66, HARD 79-79, EXPERT "
                            "93-93; 1 kept quotes left out"),
            std::string::npos)
      << stdoutText;

  // Without the fortune and Scott's line the packs would need a third verse, past the share of verses.
  std::string review = ReadText(p.dir / "modes" / "letterfill" / "tools" / "quotes-review.txt");
  review.replace(review.find("fortunes:wisdom#1 keep # topic: Work Well Done"),
                 std::string("fortunes:wisdom#1 keep # topic: Work Well Done").size(), "fortunes:wisdom#1 reject # x");
  review.replace(review.find("gcide:Abandon#3 keep"), std::string("gcide:Abandon#3 keep").size(),
                 "gcide:Abandon#3 reject # y");
  WriteText(p.dir / "modes" / "letterfill" / "tools" / "quotes-review.txt", review);
  ASSERT_EQ(p.Run("generate", {"--citations", "0", "--more-citations", "10", "--levels", "1", "--out",
                               (p.dir / "fewer").string()},
                  &stdoutText, &err),
            1);
  EXPECT_NE(err.find("only 4 kept quotes make levels (2 of them verses, at most 2), and the packs need 5"),
            std::string::npos)
      << err;
  EXPECT_FALSE(fs::exists(p.dir / "fewer"));
}

// The level check over a few level files: no level shorter than the shortest quote of the packs before it, each
// pack's median length above theirs (a level longer than a later pack's shortest is counted, not failed: the
// generator moves a quote there when the kept ones run short), and a level's topic the review's where it gives one.
TEST(QuotesCG, TheLevelCheckWantsPacksRisingInLengthAndTheReviewsTopics) {
  fs::path root = CheckRoot("cgbands");
  std::string review = "# the rule\n";
  struct Level {
    const char* pack;
    int level;
    const char* topic;
    const char* reviewTopic;  // "" for none
    std::string quote;
  } levels[] = {
      {"TRIVIA", 0, "Work", "Deeds", "A merry heart makes a cheerful face, they say."},
      {"TRIVIA", 1, "Joy", "", "The reward of a thing well done is to have done it, and no more."},
      {"TRIVIA", 2, "Joy", "", "A merry heart makes a cheerful face, so they say."},
      // Below TRIVIA's longest but not its shortest, and a median above TRIVIA's: no fault.
      {"EASY", 0, "Thought", "Thought", "What we think, we become, and what we do, we are in the end."},
      // Below EASY's shortest, and the median with it; every level before is longer (4 counted).
      {"MEDIUM", 0, "Joy", "", "A merry heart makes a cheerful face, we say."},
  };
  int place = 0;
  for (const Level& l : levels) {
    std::string id = "fortunes:work#" + std::to_string(++place);
    review += id + " keep" + (*l.reviewTopic ? std::string(" # topic: ") + l.reviewTopic : "") + "\n";
    WriteText(root / "Data" / "CG" / l.pack / ("lst_" + std::to_string(l.level) + ".txt"),
              LevelFile(l.topic, "Mark Twain", l.quote,
                        "source: fortunes, /usr/share/games/fortunes/work, #" + std::to_string(place)));
  }
  WriteText(root / "modes" / "letterfill" / "tools" / "quotes-review.txt", review);
  const leveltool::LevelTool* cg = CgTool();
  ASSERT_NE(cg, nullptr);
  CheckRun check = RunCheck(*cg, root);
  const std::string& out = check.out;

  const size_t trivia = levels[0].quote.size(), easy = levels[3].quote.size(), medium = levels[4].quote.size();
  EXPECT_NE(check.FaultsOf("TRIVIA/lst_0").find("its topic \"Work\" is not the review's \"Deeds\""), std::string::npos)
      << out;
  EXPECT_EQ(check.FaultsOf("TRIVIA/lst_1").find("topic"), std::string::npos) << out;
  EXPECT_EQ(check.FaultsOf("EASY/lst_0").find("its length"), std::string::npos) << out;
  EXPECT_EQ(check.FaultsOf("EASY/lst_0").find("topic"), std::string::npos) << out;
  EXPECT_NE(check.FaultsOf("MEDIUM/lst_0")
                .find("its length " + std::to_string(medium) + " is below the shortest quote of EASY, " +
                      std::to_string(easy)),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("cg: the median length of MEDIUM, " + std::to_string(medium) + ", is not above EASY's, " +
                     std::to_string(easy)),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("the median length of EASY"), std::string::npos) << out;
  EXPECT_NE(
      check.result.details.find("lengths (shortest-median-longest) " + std::to_string(trivia) + "-" +
                                std::to_string(levels[2].quote.size()) + "-" + std::to_string(levels[1].quote.size()) +
                                "/" + std::to_string(easy) + "-" + std::to_string(easy) + "-" + std::to_string(easy) +
                                "/" + std::to_string(medium) + "-" + std::to_string(medium) + "-" +
                                std::to_string(medium) + "/-/-, 4 levels longer than a later pack's shortest"),
      std::string::npos)
      << check.result.details;
}

}  // namespace
