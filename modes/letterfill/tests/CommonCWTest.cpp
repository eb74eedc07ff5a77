// The codeword's level reader, grid and option layout, board rectangle, banner rule and candidate letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>

#include "engine/Random.h"
#include "modes/letterfill/CommonCW.h"

namespace {

// A 3 x 3 level: "cat" across the top, "ace" down the middle, blocks elsewhere; a is given.
const char* kSmall =
    "3,3\n"
    "0_0_1_c_5_0,0_1_1_a_2_1,0_2_1_t_9_0\n"
    "1_0_-1,1_1_1_c_5_0,1_2_-1\n"
    "2_0_-1,2_1_1_e_3_0,2_2_-1\n";

// For texts that must read. A failure here is not fatal and the level comes back as the reader
// left it, so a test that indexes cells first asserts the size or relies on a text known to be
// good.
LevelCW Read(const std::string& text) {
  LevelCW level;
  std::string fault;
  EXPECT_TRUE(CommonCW::ParseLevelText(text, level, fault)) << fault;
  return level;
}

// The counterpart of Read: a text that reads without a fault fails the test, so a case cannot pass
// by having its bad input accepted.
std::string FaultOf(const std::string& text) {
  LevelCW level;
  std::string fault;
  EXPECT_FALSE(CommonCW::ParseLevelText(text, level, fault)) << "read as a level: " << text;
  return fault;
}

// --- Reading ---

TEST(CodewordReader, ReadsSixPartCellsAndThreePartBlocks) {
  LevelCW level = Read(kSmall);
  ASSERT_EQ(level.rows, 3);
  ASSERT_EQ(level.cols, 3);
  // The fields are row, column, exist, letter, code and reveal state: 0_1_1_a_2_1 is row 0, column
  // 1, a cell with the letter a, code 2, shown from the start.
  const CellDataCW& a = level.At(0, 1);
  EXPECT_EQ(a.existVal, 1);
  EXPECT_EQ(a.letter, "a");
  EXPECT_EQ(a.num, 2);
  EXPECT_EQ(a.revealVal, RevealStateCW::REVEAL_INITIALLY);
  EXPECT_EQ(level.At(2, 1).revealVal, RevealStateCW::HIDDEN);
  const CellDataCW& block = level.At(1, 0);
  EXPECT_FALSE(block.IsLetterCell());
  // A three-part token fills in only the exist value, from its third field; the letter, code and
  // reveal state keep values that no letter cell can have.
  EXPECT_EQ(block.existVal, -1);
  EXPECT_EQ(block.letter, "");
  EXPECT_EQ(block.num, -1);
  EXPECT_EQ(block.revealVal, -1);
}

TEST(CodewordReader, TokensComeInAnyOrderAndListEachPositionOnce) {
  // The same grid with its tokens on other lines in another order, a 6-part token that is no cell, and a 3-part
  // token whose third field is another integer.
  const char* text =
      "3,3\n"
      "2_2_-1,2_1_1_e_3_0\n"
      "1_2_0_q_4_0,0_2_1_t_9_0,1_0_7,1_1_1_c_5_0\n"
      "2_0_-1\n"
      "0_1_1_a_2_1,0_0_1_c_5_0\n";
  LevelCW level = Read(text);
  LevelCW same = Read(kSmall);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Adds the position to a failure inside the loop, which would otherwise not tell which of
      // the nine cells differs.
      SCOPED_TRACE(std::to_string(i) + "_" + std::to_string(j));
      EXPECT_EQ(level.At(i, j).IsLetterCell(), same.At(i, j).IsLetterCell());
      // Blocks are compared only as being blocks: their other fields differ on purpose between the
      // two texts.
      if (!same.At(i, j).IsLetterCell()) continue;
      EXPECT_EQ(level.At(i, j).letter, same.At(i, j).letter);
      EXPECT_EQ(level.At(i, j).num, same.At(i, j).num);
      EXPECT_EQ(level.At(i, j).revealVal, same.At(i, j).revealVal);
    }
  // A 6-part token with an exist value of 0 is no cell, whatever else it carries.
  EXPECT_FALSE(level.At(1, 2).IsLetterCell());
  EXPECT_EQ(level.At(1, 2).existVal, 0);
  EXPECT_FALSE(level.At(1, 0).IsLetterCell());
  // A second token for a position, a cell or a block, is refused rather than left to replace the first.
  for (const char* twice : {"0_0_1_x_8_0,", "0_0_-1,"}) {
    // The first line "3,3" and its line feed are four characters, so the extra token lands in
    // front of the first real one. The grid's own 0_0 token, on the last line, is then the second
    // for that position. Each round inserts into a fresh copy of the text.
    std::string fault = FaultOf(std::string(text).insert(4, twice));
    EXPECT_NE(fault.find("lists the position 0_0 a second time"), std::string::npos) << fault;
  }
}

TEST(CodewordReader, ReadsCarriageReturnsAndUpperCaseLetters) {
  std::string text = kSmall;
  // After the insertion the line feed has moved to at + 1, so the search resumes at at + 2;
  // resuming any earlier would find the same line feed again and never end.
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");
  // The longer search text picks out the cell at 0_0, since c with code 5 also stands at 1_1. Only
  // its letter is changed.
  text.replace(text.find("_c_5_0,0_1"), 3, "_C_");
  LevelCW level = Read(text);
  // The case is kept as written, yet C and c with the same code 5 count as one letter and raise no
  // fault.
  EXPECT_EQ(level.At(0, 0).letter, "C");
  EXPECT_EQ(level.At(1, 1).letter, "c");
  EXPECT_EQ(level.At(2, 1).letter, "e");
}

struct BadLevel {
  const char* name;
  std::string text;
  const char* fault;  // a piece of the fault text
};
// Makes GoogleTest print the case's name, not the bytes of a struct that holds a whole level text.
void PrintTo(const BadLevel& c, std::ostream* os) { *os << c.name; }

class CodewordReaderFaults : public ::testing::TestWithParam<BadLevel> {};

TEST_P(CodewordReaderFaults, NamesTheFault) {
  const BadLevel& c = GetParam();
  std::string fault = FaultOf(c.text);
  EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
}

// Works on its own copy and changes the first match only. The searched piece must occur in the
// text: otherwise find gives npos and replace throws.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// Nearly every case changes one piece of the small level, so the rest stays valid and the named
// fault is the one reached. 2147483648 is one past the largest int and fails as a number, while
// 2147483647 is read and then fails the range of 1 to 26. The grid of 2000000 x 2000000 has a
// product far beyond 32 bits, so the size check must not overflow.
INSTANTIATE_TEST_SUITE_P(
    Files, CodewordReaderFaults,
    ::testing::Values(
        BadLevel{"empty", "", "is not two integers"},
        BadLevel{"no_final_line_feed", std::string(kSmall).substr(0, std::string(kSmall).size() - 1),
                 "does not end with a line feed"},
        BadLevel{"first_line_one_field", Replaced(kSmall, "3,3", "3"), "is not two integers"},
        BadLevel{"first_line_three_fields", Replaced(kSmall, "3,3", "3,3,3"), "is not two integers"},
        BadLevel{"first_line_words", Replaced(kSmall, "3,3", "three,3"), "is not two integers"},
        BadLevel{"no_cells", Replaced(kSmall, "3,3", "0,3"), "has no cells"},
        BadLevel{"grid_larger_than_tokens", Replaced(kSmall, "3,3", "2000000,2000000"), "more positions than"},
        BadLevel{"four_parts", Replaced(kSmall, "1_0_-1", "1_0_-1_x"), "has 4 parts, not 3 or 6"},
        BadLevel{"empty_token", Replaced(kSmall, "1_0_-1,", "1_0_-1,,"), "has 1 parts"},
        BadLevel{"field_not_an_integer", Replaced(kSmall, "2_1_1_e_3_0", "2_1_1_e_three_0"), "not an integer"},
        BadLevel{"row_not_an_integer", Replaced(kSmall, "2_2_-1", "2x_2_-1"), "not an integer"},
        BadLevel{"code_past_the_int_range", Replaced(kSmall, "2_1_1_e_3_0", "2_1_1_e_2147483648_0"),
                 "has a field out of range"},
        BadLevel{"row_past_the_int_range", Replaced(kSmall, "2_2_-1", "99999999999_2_-1"), "has a field out of range"},
        BadLevel{"outside_the_grid", Replaced(kSmall, "2_2_-1", "3_2_-1"), "lies outside the 3 x 3 grid"},
        BadLevel{"negative_position", Replaced(kSmall, "2_2_-1", "-1_2_-1"), "lies outside"},
        BadLevel{"listed_twice", Replaced(kSmall, "2_2_-1", "2_1_-1"), "lists the position 2_1 a second time"},
        BadLevel{"exist_two", Replaced(kSmall, "1_2_-1", "1_2_2_q_4_0"), "exist field 2, not 0 or 1"},
        BadLevel{"exist_minus_one", Replaced(kSmall, "1_2_-1", "1_2_-1_q_4_0"), "exist field -1, not 0 or 1"},
        BadLevel{"code_minus_one", Replaced(kSmall, "2_1_1_e_3_0", "2_1_1_e_-1_0"), "code -1, not 1 to 26"},
        BadLevel{"code_zero", Replaced(kSmall, "2_1_1_e_3_0", "2_1_1_e_0_0"), "code 0, not 1 to 26"},
        BadLevel{"code_27", Replaced(kSmall, "2_1_1_e_3_0", "2_1_1_e_27_0"), "code 27, not 1 to 26"},
        BadLevel{"code_largest_int", Replaced(kSmall, "2_1_1_e_3_0", "2_1_1_e_2147483647_0"),
                 "code 2147483647, not 1 to 26"},
        BadLevel{"one_letter_two_codes", Replaced(kSmall, "1_1_1_c_5_0", "1_1_1_c_6_0"),
                 "the letter c has two codes, 5 and 6 (at 1_1)"},
        BadLevel{"one_letter_two_codes_in_either_case", Replaced(kSmall, "1_1_1_c_5_0", "1_1_1_C_6_0"),
                 "the letter c has two codes, 5 and 6"},
        BadLevel{"two_letters_for_one_code", Replaced(kSmall, "1_1_1_c_5_0", "1_1_1_d_5_0"), "code 5 has two letters"},
        BadLevel{"letter_not_a_letter", Replaced(kSmall, "2_1_1_e_3_0", "2_1_1_7_3_0"), "not one letter a-z"},
        BadLevel{"two_characters", Replaced(kSmall, "2_1_1_e_3_0", "2_1_1_ee_3_0"), "not one letter a-z"},
        BadLevel{"reveal_state_of_play", Replaced(kSmall, "2_1_1_e_3_0", "2_1_1_e_3_2"), "reveal state 2, not 0 or 1"}),
    [](const ::testing::TestParamInfo<BadLevel>& i) { return std::string(i.param.name); });

// A level that reads is played only when some letter cell hides its code.
TEST(CodewordReader, APlayableLevelHasACodeToFind) {
  struct Case {
    const char* name;
    const char* text;
    const char* fault;  // "": played
  };
  // These texts all read without a fault; only the second check, on whether there is something to
  // play, tells them apart. In "all black" the six-part token has an exist field of 0, so its
  // letter does not count as a cell.
  const Case cases[] = {
      {"the small level", kSmall, ""},
      {"one hidden cell", "1,1\n0_0_1_q_7_0\n", ""},
      {"all black", "2,2\n0_0_-1,0_1_-1,1_0_0_a_1_0,1_1_-1\n", "no letter cell"},
      {"one black cell", "1,1\n0_0_-1\n", "no letter cell"},
      {"all revealed", "1,3\n0_0_1_c_3_1,0_1_1_a_1_1,0_2_1_t_2_1\n", "no code to find"},
      {"one revealed cell", "1,1\n0_0_1_a_1_1\n", "no code to find"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string fault = CommonCW::PlayFault(Read(c.text));
    // An empty piece would be found in any fault text, so the playable cases need a comparison
    // with the empty string instead of a search.
    if (!*c.fault) {
      EXPECT_EQ(fault, "");
    } else {
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
  }
}

TEST(CodewordReader, QuotesOnlyAShortPrintablePieceOfBadInput) {
  std::string junk(5000, 'x');
  // Placed near the front, so that it falls inside the short piece that is quoted and the escaping
  // is put to the test.
  junk[10] = '\x01';
  // The junk and eight short tokens make nine, enough for a 3 x 3 grid, so the fault comes from
  // the bad token and not from a lack of tokens.
  std::string fault = FaultOf("3,3\n" + junk + ",a,b,c,d,e,f,g,h\n");
  EXPECT_LT(fault.size(), 160u) << fault;
  EXPECT_EQ(fault.find('\x01'), std::string::npos);
  // The control character must appear as the four visible characters of its escape, not be
  // dropped.
  EXPECT_NE(fault.find("\\x01"), std::string::npos) << fault;
}

// --- Layout ---

constexpr float kW = 750, kTop = 1196, kBottom = 427;

TEST(CodewordLayout, ASmallGridTakesTheSevenWidePitchAndIsCentred) {
  GridLayoutCW g = CommonCW::GetGridPos(5, 5, kW, kTop, kBottom);
  // 0.96 x 750 / 7 = 102.86, the pitch of seven columns though the grid has five: a small grid
  // does not get larger cells. Its five columns take 514.3 and leave 117.9 at either side.
  EXPECT_FLOAT_EQ(g.pitch, 0.96f * kW / 7.0f);
  float left = g.centres[0][0].x - g.pitch / 2, right = g.centres[0][4].x + g.pitch / 2;
  EXPECT_NEAR(left, kW - right, 0.01f);
  EXPECT_NEAR(g.centres[1][0].y, g.centres[0][0].y - g.pitch, 0.01f);
  // A tenth of the free height above the grid, the rest below it.
  float free = (kTop - kBottom) - 5 * g.pitch;
  // The band is 1196 - 427 = 769 high and the rows take 514.3, so 254.7 is free and 25.5 of it
  // goes above the grid.
  EXPECT_NEAR(kTop - (g.centres[0][0].y + g.pitch / 2), free * 0.1f, 0.01f);
  // The height under the grid is taken a whole row below the last row's centre.
  EXPECT_NEAR(g.yBelow, g.centres[0][0].y - 5 * g.pitch, 0.01f);
}

TEST(CodewordLayout, ATallGridTakesThePitchOfTheBandHeight) {
  // On a tablet the band is lower than the screen is wide: 16 rows at the width's pitch would not fit.
  const float W = 1536, top = 1836, bottom = 655;
  GridLayoutCW g = CommonCW::GetGridPos(16, 8, W, top, bottom);
  // The band is 1181 high, which gives 73.8 a row. Eight columns across 0.96 of the width would
  // give 184.3, and sixteen such rows would need 2949.
  EXPECT_FLOAT_EQ(g.pitch, (top - bottom) / 16.0f);
  // At this pitch the rows fill the whole band, so both edges lie on its limits and the small
  // allowance covers rounding only.
  EXPECT_LE(g.centres[0][0].y + g.pitch / 2, top + 0.01f);
  EXPECT_GE(g.centres[15][0].y - g.pitch / 2, bottom - 0.01f);
  EXPECT_NEAR(g.centres[0][0].x - g.pitch / 2, W - (g.centres[0][7].x + g.pitch / 2), 0.01f);
}

TEST(CodewordLayout, OptionsFillOneRowUnderTheGrid) {
  OptionLayoutCW o = CommonCW::GetOptPos(8, kW, 443);
  ASSERT_EQ(o.centres.size(), 8u);
  // 0.96 x 750 / 8.5 = 84.7, so the eight boxes take 677.6 of the 720 and the rest is left for
  // gaps.
  EXPECT_FLOAT_EQ(o.size, 0.96f * kW / 8.5f);
  EXPECT_NEAR(o.centres[0].x - o.size / 2, kW - (o.centres[7].x + o.size / 2), 0.01f);
  // The centres lie a whole box below the given height, at 358.3, which leaves half a box free
  // above the row; the height after it, 273.6, leaves the same below.
  EXPECT_FLOAT_EQ(o.centres[3].y, 443 - o.size);
  EXPECT_FLOAT_EQ(o.yAfter, 443 - 2 * o.size);
}

TEST(CodewordLayout, TheBoardRectangleIsTheGridWithoutMargin) {
  GridLayoutCW g = CommonCW::GetGridPos(9, 11, kW, kTop, kBottom);
  float centreY = 0;
  eng::Rect r = CommonCW::BoardRectOf(g, kW, &centreY);
  EXPECT_NEAR(r.w, 11 * g.pitch, 0.01f);
  EXPECT_NEAR(r.h, 9 * g.pitch, 0.01f);
  EXPECT_NEAR(r.x, g.centres[0][0].x - g.pitch / 2, 0.01f);
  // The rectangle starts at its lower left corner and heights grow upwards, so y + h is the top
  // edge of the first row.
  EXPECT_NEAR(r.y + r.h, g.centres[0][0].y + g.pitch / 2, 0.01f);
  EXPECT_NEAR(centreY, r.y + r.h / 2, 0.01f);
}

TEST(CodewordLayout, TheBannerNeedsNinetySixDensityIndependentPixels) {
  // Pixels turn into density-independent ones by 160 / density: 196 x 160 / 326 is just over the
  // limit and 195 just under it. A negative height, with no room left at all, must also come out
  // as not fitting.
  EXPECT_TRUE(Common::BannerFits(196, 326));   // 96.2
  EXPECT_FALSE(Common::BannerFits(195, 326));  // 95.7
  EXPECT_FALSE(Common::BannerFits(-20, 326));
}

// --- Candidates ---

class CodewordCandidates : public ::testing::TestWithParam<std::string> {};

TEST_P(CodewordCandidates, HoldTheCodesLetterOnceAndSevenOthers) {
  const std::string& letter = GetParam();
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    eng::Random::Seed(seed);
    std::vector<std::string> list = CommonCW::MakeCandidates(letter, 8);
    ASSERT_EQ(list.size(), 8u);
    // Counts the letter in its own case, so a list made for "E" must offer "E" and not only "e".
    EXPECT_EQ(std::count(list.begin(), list.end(), letter), 1) << "seed " << seed;
    std::set<std::string> distinct;
    for (const std::string& l : list) {
      ASSERT_EQ(l.size(), 1u);
      // Setting the bit 0x20 turns an ASCII capital into its small letter, 'E' 0x45 into 'e' 0x65.
      // With "E" as the answer, an "e" among the others would leave seven distinct letters and
      // fail the count below.
      distinct.insert(std::string(1, static_cast<char>(l[0] | 0x20)));
      if (l != letter) {
        // The other candidates are small letters even when the answer is a capital.
        EXPECT_TRUE(l[0] >= 'a' && l[0] <= 'z') << l;
      }
    }
    EXPECT_EQ(distinct.size(), 8u) << "seed " << seed;
  }
}

// Both ends of the alphabet are covered, along with capitals, which the candidates have to be
// compared with regardless of case.
INSTANTIATE_TEST_SUITE_P(Letters, CodewordCandidates, ::testing::Values("a", "e", "z", "E", "Q"),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           return (i.param[0] >= 'A' && i.param[0] <= 'Z' ? "upper_" : "lower_") + i.param;
                         });

TEST(CodewordCandidates, TheLettersPositionVaries) {
  std::set<size_t> positions;
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    eng::Random::Seed(seed);
    std::vector<std::string> list = CommonCW::MakeCandidates("m", 8);
    // A missing letter would be recorded as position 8, the end of the list; the test above rules
    // that out for other letters.
    positions.insert(static_cast<size_t>(std::find(list.begin(), list.end(), "m") - list.begin()));
  }
  // Six of the eight places within 100 seeds is enough to show that the position gives nothing
  // away, without asking for every place to turn up.
  EXPECT_GE(positions.size(), 6u);
}

}  // namespace
