// The cryptogram's pure rules: the reader and its faults, the shuffle and the cipher alphabet, the wrap, the cells
// and their options, the layout passes and the answer tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/Log.h"
#include "engine/Random.h"
#include "modes/letterfill/CommonCG.h"

namespace {

// Shared by the tests below. A letter's index here is also its index in a cipher alphabet, so with
// A at 0 the cipher letter for T is read as cipher[19].
const std::vector<std::string> kAlphabet = CommonCG::Alphabet();

// For texts that must read. The check on the fault is not fatal: a text with a fault is reported
// with its content, and the test goes on with whatever quote the reader returned.
QuoteInfoCG Parse(const std::string& text) {
  std::string fault;
  QuoteInfoCG q = CommonCG::ParseQuoteText(text, fault);
  EXPECT_EQ(fault, "") << text;
  return q;
}

// --- Reading ---

TEST(ReaderCG, ReadsTheFiveLinesAndIgnoresTheRest) {
  // Line four and the line after the fifth are filler that must leave no trace. The fifth line
  // holds one code string per word, split at '/', and a code string alternates a character with
  // its bit.
  const std::string lf = "Wisdom\nProverbs 1:1\nA fool.\nanything\nA_1/f_0_o_0_o_0_l_0_._1\nmore\n";
  std::string crlf;
  // The same text with carriage returns. A reader that kept them would give the topic as
  // "Wisdom\r" and fail the comparisons below.
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  for (const std::string& text : {lf, crlf}) {
    QuoteInfoCG q = Parse(text);
    EXPECT_EQ(q.topic, "Wisdom");
    EXPECT_EQ(q.author, "Proverbs 1:1");
    EXPECT_EQ(q.content, "A fool.");
    // The strings are split at '/' only and stay whole here; their pieces are taken apart when the
    // cells are built.
    EXPECT_EQ(q.codeStrLst, (std::vector<std::string>{"A_1", "f_0_o_0_o_0_l_0_._1"}));
    EXPECT_EQ(CommonCG::CreditOf(q), "@author: Proverbs 1:1; Topic: Wisdom");
  }
}

// The fault member is a piece to look for, not the whole message, so the wording around it can
// change without breaking a case.
struct BadCase {
  const char* name;
  std::string text;
  const char* fault;
};

// GoogleTest finds this through the argument's namespace and prints the case's name in place of
// the raw bytes of the struct, so it has to stay in the same namespace as BadCase.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class ReaderCGFaults : public ::testing::TestWithParam<BadCase> {};

TEST_P(ReaderCGFaults, NameTheFault) {
  std::string fault;
  // The returned quote is dropped, since the fault text alone is under test. An empty fault fails
  // the search below because no case looks for an empty piece.
  CommonCG::ParseQuoteText(GetParam().text, fault);
  EXPECT_NE(fault.find(GetParam().fault), std::string::npos) << fault;
}

// Each text breaks one rule and should reach the check it names. "Hi." needs three pairs of
// character and bit, so "H_1_i_0_." with its five pieces is odd. In not_ascii the code string
// spells both bytes of the accented letter with a bit of their own, so the spelling agrees and
// only the character range is at fault.
INSTANTIATE_TEST_SUITE_P(
    Levels, ReaderCGFaults,
    ::testing::Values(BadCase{"four_lines", "t\na\nHi.\n", "fewer than 5"},
                      BadCase{"fewer_code_strings", "t\na\nHi you.\n\nH_1_i_0_._1", "1 code strings for 2 words"},
                      BadCase{"odd_pieces", "t\na\nHi.\n\nH_1_i_0_.", "odd number of pieces"},
                      BadCase{"bit_two", "t\na\nHi.\n\nH_1_i_2_._1", "the bit \"2\""},
                      BadCase{"other_character", "t\na\nHi.\n\nH_1_o_0_._1", "does not spell word 1"},
                      BadCase{"fewer_characters", "t\na\nHi.\n\nH_1_i_0", "does not spell word 1"},
                      BadCase{"two_character_piece", "t\na\nHi.\n\nHi_1_._1", "does not spell word 1"},
                      BadCase{"word_of_32", "t\na\n" + std::string(32, 'x') + "\n\nx_0", "more than 31"},
                      BadCase{"not_ascii", "t\na\nH\xC3\xA9.\n\nH_1_\xC3_1_\xA9_1_._1", "outside printable ASCII"}),
    [](const ::testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });

// The largest word that reads, one below the 32 refused above. More code strings than words are
// accepted, while fewer are a fault; "extra_1" could not spell a word, yet it is kept as the
// second string.
TEST(ReaderCG, AWordOf31AndExtraCodeStringsRead) {
  std::string word(31, 'x'), code;
  for (int k = 0; k < 31; ++k) code += std::string(k ? "_" : "") + "x_0";
  QuoteInfoCG q = Parse("t\na\n" + word + "\n\n" + code + "/extra_1");
  EXPECT_EQ(q.codeStrLst.size(), 2u);
}

// --- Shuffle and cipher ---

TEST(CipherCG, MessLstMakesTheCeilingOfCountTimesRatioSwaps) {
  // 26 x 0.7 = 18.2 gives 19 swaps and 16 x 0.7 = 11.2 gives 12, while 10 x 0.5 is exactly 5 and
  // is not raised.
  EXPECT_EQ(CommonCG::MessSwapCount(26, 0.7f), 19);
  EXPECT_EQ(CommonCG::MessSwapCount(16, 0.7f), 12);
  EXPECT_EQ(CommonCG::MessSwapCount(10, 0.5f), 5);
  EXPECT_EQ(CommonCG::MessSwapCount(0, 0.7f), 0);
  // Replayed draw by draw: the same list, and the next draw is the one after exactly 2 x 19 (or 2 x 12) draws.
  for (int count : {26, 16}) {
    std::vector<std::string> list(kAlphabet.begin(), kAlphabet.begin() + count), replay = list;
    eng::Random::Seed(77);
    CommonCG::MessLst(list, 0.7f);
    // One more draw, taken as a marker: it agrees with the replay's next draw below only if the
    // shuffle used the same number of draws.
    int after = eng::Random::Range(0, 1000000);
    eng::Random::Seed(77);
    int swaps = count == 26 ? 19 : 12;
    for (int m = 0; m < swaps; ++m) {
      // The order matters: p is drawn before q, and a pair with p equal to q still uses up two
      // draws though it moves nothing. Drawing again on equal positions would shift the values
      // that follow.
      int p = eng::Random::Range(0, count), q = eng::Random::Range(0, count);
      std::swap(replay[static_cast<size_t>(p)], replay[static_cast<size_t>(q)]);
    }
    EXPECT_EQ(list, replay) << count;
    EXPECT_EQ(eng::Random::Range(0, 1000000), after) << count;
  }
  std::vector<std::string> empty;
  // With a count of 0 there are no swaps, so no position is drawn from an empty range.
  CommonCG::MessLst(empty, 0.7f);
  EXPECT_TRUE(empty.empty());
}

TEST(CipherCG, EveryStartIsADerangementOfTheAlphabet) {
  std::set<std::vector<std::string>> seen;
  for (uint32_t seed = 1; seed <= 3000; ++seed) {
    eng::Random::Seed(seed);
    std::vector<std::string> cipher = CommonCG::MakeCipherAlphabet(kAlphabet);
    // The sorted copy proves that no letter is lost or doubled; the loop after it proves that no
    // letter stands for itself. Both are needed for a cipher that can be solved and hides every
    // letter.
    std::vector<std::string> sorted = cipher;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, kAlphabet) << "seed " << seed;
    for (size_t k = 0; k < 26; ++k) ASSERT_NE(cipher[k], kAlphabet[k]) << "seed " << seed << " letter " << k;
    seen.insert(cipher);
  }
  // Of 3000 seeds at most 9 may repeat an alphabet seen before, which would catch a generator that
  // ignores most of its seed.
  EXPECT_GT(seen.size(), 2990u);
}

TEST(CipherCG, LettersOfEitherCaseAndOtherCharacters) {
  eng::Random::Seed(5);
  std::vector<std::string> cipher = CommonCG::MakeCipherAlphabet(kAlphabet);
  EXPECT_EQ(CommonCG::CipherOf(kAlphabet, cipher, "T"), cipher[19]);
  EXPECT_EQ(CommonCG::CipherOf(kAlphabet, cipher, "t"), cipher[19]);
  // The empty string and "ab" show that the argument must be exactly one letter; a string of two
  // letters is not looked up by its first.
  for (const char* other : {",", "'", "7", "", "ab"}) {
    EXPECT_EQ(CommonCG::CipherOf(kAlphabet, cipher, other), "") << other;
    EXPECT_FALSE(CommonCG::IsAlphabetLetter(kAlphabet, other)) << other;
  }
  EXPECT_TRUE(CommonCG::IsAlphabetLetter(kAlphabet, "Q"));
}

// --- Wrap ---

struct WrapCase {
  // In the expected rows a space between two words is an entry of its own, and the space where a
  // row breaks is dropped.
  const char* name;
  std::string text;
  std::vector<std::vector<std::string>> rows;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class WrapCG : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapCG, RowsAtSixteen) {
  // Starts as true, so the test also shows that a normal wrap clears the flag and does not merely
  // leave it alone.
  bool abnormal = true;
  EXPECT_EQ(CommonCG::WrapQuoteRows(GetParam().text, 16, &abnormal), GetParam().rows);
  EXPECT_FALSE(abnormal);
}

// The width counts the spaces: 8 + 1 + 7 = 16 still fits, 8 + 1 + 8 = 17 does not. In the greedy
// case five pairs and four spaces make 14, and a sixth pair would make 17.
INSTANTIATE_TEST_SUITE_P(
    Quotes, WrapCG,
    ::testing::Values(
        WrapCase{"one_row", "Be kind.", {{"Be", " ", "kind."}}},
        WrapCase{"ends_exactly_at_the_width", "abcdefgh abcdefg next", {{"abcdefgh", " ", "abcdefg"}, {"next"}}},
        WrapCase{"next_word_would_pass_it", "abcdefgh abcdefgh", {{"abcdefgh"}, {"abcdefgh"}}},
        WrapCase{"a_word_of_sixteen", "abcdefghijklmnop x", {{"abcdefghijklmnop"}, {"x"}}},
        WrapCase{"greedy",
                 "aa bb cc dd ee ff gg hh",
                 {{"aa", " ", "bb", " ", "cc", " ", "dd", " ", "ee"}, {"ff", " ", "gg", " ", "hh"}}}),
    [](const ::testing::TestParamInfo<WrapCase>& i) { return std::string(i.param.name); });

TEST(WrapCG, AWordPastTheWidthRunsTheStepsOut) {
  // The log is shared between tests, so it is emptied first; otherwise a message left by an
  // earlier test could satisfy the search below.
  eng::Log::Clear();
  bool abnormal = false;
  std::vector<QuoteRowCG> rows = CommonCG::WrapQuoteRows("ok abcdefghijklmnopq", 16, &abnormal);
  EXPECT_TRUE(abnormal);
  EXPECT_TRUE(eng::Log::Contains("Abnormal !!! - 2"));
  // Fatal, because the next lines index the rows. The word has 17 letters and never fits in 16, so
  // after "ok" the wrap goes on adding empty rows until its step limit.
  ASSERT_GT(rows.size(), 100u);
  EXPECT_EQ(rows[0], (QuoteRowCG{"ok"}));
  EXPECT_TRUE(rows[1].empty());
  // One column more and the same text takes two ordinary rows, with the flag set back to false by
  // this call.
  EXPECT_EQ(CommonCG::WrapQuoteRows("ok abcdefghijklmnopq", 17, &abnormal).size(), 2u);
  EXPECT_FALSE(abnormal);
}

// --- Cells and options ---

TEST(CellsCG, GivenHiddenSpacesAndOptionLists) {
  // "Tot, at": T hidden upper, o given, t hidden, ',' hidden, a given, t hidden.
  QuoteInfoCG q = Parse("t\na\nTot, at\n\nT_0_o_1_t_0_,_0/a_1_t_0");
  // One seed covers both the cipher alphabet and the option lists drawn while the cells are built.
  eng::Random::Seed(9);
  std::vector<std::string> cipher = CommonCG::MakeCipherAlphabet(kAlphabet);
  LetterRowsCG rows;
  int rowCount = 0;
  CommonCG::BuildLetterCells(rows, q, rowCount, 16, kAlphabet, cipher);
  ASSERT_EQ(rowCount, 1);
  ASSERT_EQ(rows[0].size(), 7u);
  const auto& r = rows[0];
  EXPECT_EQ(r[0].state, CommonCG::Hide);
  // T and t share a cipher letter whatever their case, so the player sees them as one unknown.
  EXPECT_EQ(r[0].cipherLetter, cipher[19]);
  EXPECT_EQ(r[2].cipherLetter, cipher[19]);
  EXPECT_EQ(r[1].state, CommonCG::Show);
  EXPECT_EQ(r[3].letter, ",");
  EXPECT_EQ(r[3].cipherLetter, "");
  // A hidden character that is no letter has no cipher letter to solve, so its box starts out
  // filled.
  EXPECT_EQ(r[3].fillingLetter, ",");
  EXPECT_EQ(r[4].state, CommonCG::Space);
  EXPECT_EQ(r[4].fillingLetter, "-");
  for (size_t k = 0; k < r.size(); ++k) EXPECT_EQ(r[k].j, static_cast<int>(k));
  // One list for the T, the t and the t; made for the first, so it holds the answer as that one stores it.
  EXPECT_EQ(r[0].optLst, r[2].optLst);
  EXPECT_EQ(r[0].optLst, r[6].optLst);
  // The list must not hold "t" beside "T", or it would offer the same answer twice, nor the cipher
  // letter shown for the cell.
  const auto& opts = r[0].optLst;
  EXPECT_EQ(opts.size(), 16u);
  EXPECT_EQ(std::set<std::string>(opts.begin(), opts.end()).size(), 16u);
  EXPECT_EQ(std::count(opts.begin(), opts.end(), "T"), 1);
  EXPECT_EQ(std::count(opts.begin(), opts.end(), "t"), 0);
  EXPECT_EQ(std::count(opts.begin(), opts.end(), cipher[19]), 0);
  // A hidden non-letter: the character and 15 letters of all 26.
  const auto& comma = r[3].optLst;
  EXPECT_EQ(comma.size(), 16u);
  EXPECT_EQ(std::count(comma.begin(), comma.end(), ","), 1);
  EXPECT_TRUE(r[1].optLst.empty());
  // The search ignores case and stops before the given position: up to cell 6 it finds the list of
  // the T, but from cell 0 there is nothing earlier to look at. The result points into the rows,
  // so it lasts only as long as that cell stays in place.
  EXPECT_EQ(CommonCG::FindOptionList(rows, "t", 0, 6), &rows[0][0].optLst);
  EXPECT_EQ(CommonCG::FindOptionList(rows, "t", 0, 0), nullptr);
  // The comma already holds its character: three boxes of t to fill.
  EXPECT_EQ(CommonCG::CountBlanks(rows), 3);
}

TEST(CellsCG, OptionListsHoldTheAnswerOnceAndFifteenOthers) {
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    eng::Random::Seed(seed);
    // The offset of 3 wraps round the alphabet and keeps the two letters different: seed 25 pairs
    // index 25 with index 2. The 300 seeds take each of the 26 letters as the answer.
    std::string letter = kAlphabet[seed % 26], cipher = kAlphabet[(seed + 3) % 26];
    std::vector<std::string> opts = CommonCG::MakeOptionList(kAlphabet, letter, cipher, 16);
    ASSERT_EQ(opts.size(), 16u);
    ASSERT_EQ(std::set<std::string>(opts.begin(), opts.end()).size(), 16u);
    ASSERT_EQ(std::count(opts.begin(), opts.end(), letter), 1);
    ASSERT_EQ(std::count(opts.begin(), opts.end(), cipher), 0);
  }
}

// --- Layout ---

LayoutFrameCG Frame(float W, float H, float bottom) {
  LayoutFrameCG f;
  f.W = W;
  f.H = H;
  f.ratio = 1.2f;
  // Heights grow upwards here, so the room for the rows is topY minus bottomY, and a larger bottom
  // argument leaves less of it.
  f.topY = CommonCG::TopLimitY(H);
  f.bottomY = bottom;
  return f;
}

TEST(LayoutCG, AShortQuoteStaysAtSixteenColumnsCentredBothWays) {
  QuoteInfoCG q =
      Parse("t\na\nBe kind, or be quiet.\n\nB_1_e_0/k_0_i_0_n_0_d_0_,_1/o_0_r_0/b_0_e_0/q_0_u_0_i_0_e_0_t_0_._1");
  LetterRowsCG cells;
  eng::Random::Seed(1);
  LayoutFrameCG f = Frame(750, 1334, 200);
  BoardLayoutCG lay = CommonCG::LayoutPasses(q, f, kAlphabet, CommonCG::MakeCipherAlphabet(kAlphabet), cells);
  ASSERT_TRUE(lay.fits);
  EXPECT_EQ(lay.passes, 1);
  EXPECT_EQ(lay.cols, 16);
  EXPECT_EQ(lay.rows, 2);  // "Be kind, or be" (14) and "quiet."
  // 0.06 x 750 = 45, so sixteen columns take 720 and leave 15 at either side; the row pitch is 45
  // x 1.2 = 54.
  EXPECT_FLOAT_EQ(lay.cellSize, 0.06f * 750);
  EXPECT_FLOAT_EQ(lay.rowPitch, lay.cellSize * 1.2f);
  float gridLeft = (750 - lay.cellSize * 16) / 2;
  for (int r = 0; r < 2; ++r) {
    float n = static_cast<float>(cells[static_cast<size_t>(r)].size());
    // A short row is pushed in by half of its unused columns. Row 0 with 14 cells starts at 15 +
    // 45 + 22.5 = 82.5, row 1 with 6 cells at 15 + 225 + 22.5 = 262.5, and both have their middle
    // at 375.
    float firstCentre = gridLeft + (16 - n) / 2 * lay.cellSize + lay.cellSize / 2;
    EXPECT_NEAR(lay.boxPos[static_cast<size_t>(r)][0].x, firstCentre, 1e-3) << r;
    float span =
        lay.boxPos[static_cast<size_t>(r)][static_cast<size_t>(n - 1)].x - lay.boxPos[static_cast<size_t>(r)][0].x;
    EXPECT_NEAR(lay.boxPos[static_cast<size_t>(r)][0].x + span / 2, 375, 1e-3) << r;
  }
  // The free height is split in half above and below the rows.
  float free = (f.topY - f.bottomY) - 2 * lay.rowPitch * 2;
  EXPECT_NEAR(f.topY - lay.boxPos[0][0].y, free / 2, 1e-2);
  // One row of the quote takes two pitches, 2 x 54 = 108, which is why the two rows use 216 of the
  // height above.
  EXPECT_NEAR(lay.boxPos[0][0].y - lay.boxPos[1][0].y, 2 * lay.rowPitch, 1e-3);
}

TEST(LayoutCG, ALongQuoteWidensUntilItFitsAndGivesUpAfterSixteenPasses) {
  std::string content, code;
  for (int w = 0; w < 30; ++w) {
    content += std::string(w ? " " : "") + "abcde";
    code += std::string(w ? "/" : "") + "a_0_b_0_c_0_d_0_e_0";
  }
  QuoteInfoCG q = Parse("t\na\n" + content + "\n\n" + code);
  LetterRowsCG cells;
  eng::Random::Seed(1);
  std::vector<std::string> cipher = CommonCG::MakeCipherAlphabet(kAlphabet);
  BoardLayoutCG wide = CommonCG::LayoutPasses(q, Frame(750, 1334, 600), kAlphabet, cipher, cells);
  EXPECT_TRUE(wide.fits);
  EXPECT_GT(wide.cols, 16);
  // The first pass tries 16 columns and each further pass adds one, so 17 columns would mean pass
  // 2.
  EXPECT_EQ(wide.passes, wide.cols - 15);
  EXPECT_FALSE(wide.passAbnormal);
  eng::Log::Clear();
  // The band is now too low for any width tried: sixteen passes run from 16 up to 31 columns and
  // then stop, with the flag and the log message as the signs of it.
  BoardLayoutCG none = CommonCG::LayoutPasses(q, Frame(750, 1334, 1200), kAlphabet, cipher, cells);
  EXPECT_FALSE(none.fits);
  EXPECT_TRUE(none.passAbnormal);
  EXPECT_EQ(none.passes, 16);
  EXPECT_EQ(none.cols, 31);
  EXPECT_TRUE(eng::Log::Contains("Break. Abnormal at counting row !"));
}

// --- Answers ---

TEST(AnswersCG, WrongCountsAndMessages) {
  QuoteInfoCG q = Parse("t\na\nbob ate\n\nb_0_o_0_b_0/a_1_t_0_e_0");
  LetterRowsCG rows;
  int n = 0;
  eng::Random::Seed(3);
  CommonCG::BuildLetterCells(rows, q, n, 16, kAlphabet, CommonCG::MakeCipherAlphabet(kAlphabet));
  // Filling acts on a letter, not on a box: both boxes of b change, and the changed cells are
  // returned.
  EXPECT_EQ(CommonCG::FillLetter(rows, 16, "b", "x").size(), 2u);
  CommonCG::FillLetter(rows, 16, "o", "o");
  CommonCG::FillLetter(rows, 16, "t", "t");
  EXPECT_EQ(CommonCG::CountBlanks(rows), 1);
  CommonCG::FillLetter(rows, 16, "e", "x");  // the same option for two letters
  EXPECT_EQ(CommonCG::CountBlanks(rows), 0);
  // Boxes are counted, not letters: the two of b and the one of e make 3.
  EXPECT_EQ(CommonCG::CountWrong(rows), 3);
  EXPECT_FALSE(CommonCG::IsAllCorrect(rows));
  // The upper case B clears both boxes of b, so clearing ignores case as well.
  EXPECT_EQ(CommonCG::ClearCells(rows, 16, "B").size(), 2u);
  EXPECT_EQ(CommonCG::CountBlanks(rows), 2);
  EXPECT_EQ(CommonCG::RevealCells(rows, 16, "b", false).size(), 2u);
  // The box of e holds a wrong x. With false a filled box is left alone and nothing is returned;
  // with true it is overwritten, which makes the whole quote correct.
  EXPECT_EQ(CommonCG::RevealCells(rows, 16, "e", false).size(), 0u);
  EXPECT_EQ(CommonCG::RevealCells(rows, 16, "e", true).size(), 1u);
  EXPECT_TRUE(CommonCG::IsAllCorrect(rows));
  EXPECT_EQ(CommonCG::WrongMessage(1), "There is 1 letter filled wrong !");
  EXPECT_EQ(CommonCG::WrongMessage(3), "There are 3 letters filled wrong !");
}

}  // namespace
