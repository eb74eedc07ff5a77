// Number link's pure rules: the level reader with its faults and bounds, and the layout of the grid and the pad.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/testing/Harness.h"
#include "modes/link/CommonNLP.h"
#include "modes/link/tests/PlayKitNLP.h"

namespace {

// --- Reading ---

TEST(ReaderNLP, ASixByFourBoardFromItsEntriesWithHoles) {
  // Down the left column, back up the second and across diagonally: rows 0..5, columns 0..3, the rest holes.
  std::vector<CellPos> chain{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1}, {4, 1}, {3, 2}, {2, 3}};
  std::string fault;
  // LineOf gets the chain and the numbers to show. Numbers are 1-based places in the chain, so 1,
  // 4 and 10 are the first, fourth and last cell. The last two steps, (4,1) to (3,2) to (2,3), are
  // diagonal, and the reader has to accept them as neighbours.
  std::optional<LevelNLP> l = CommonNLP::ParseLevelLine(playnlp::LineOf(chain, {1, 4, 10}), fault);
  ASSERT_TRUE(l) << fault;
  EXPECT_EQ(l->rows, 6);
  EXPECT_EQ(l->cols, 4);
  EXPECT_EQ(l->maxVal, 10);
  EXPECT_EQ(l->chain, chain);
  // Holes are counted as they are met, so the closing check fails if the chain and the grid
  // disagree on how many cells are filled: 24 cells less 10 numbers leaves 14.
  int holes = 0;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 4; ++c) {
      const NumberCellNLP& cell = l->numberCells[r][c];
      auto at = std::find(chain.begin(), chain.end(), CellPos(r, c));
      // A cell the chain never visits must hold -1 in both fields, which keeps a hole apart from a
      // hidden number, whose second field is 0.
      if (at == chain.end()) {
        EXPECT_EQ(cell, NumberCellNLP(-1, -1)) << r << "," << c;
        ++holes;
        continue;
      }
      // The index in the chain is 0-based and the number 1-based: (5,1) sits at index 6 and so
      // holds 7, with 0 as its second field because 7 is not among the shown numbers.
      int n = static_cast<int>(at - chain.begin()) + 1;
      EXPECT_EQ(cell, NumberCellNLP(n, n == 1 || n == 4 || n == 10 ? 1 : 0)) << r << "," << c;
    }
  EXPECT_EQ(holes, 24 - 10);
}

// The fault text may be just a piece of the full message, since the test searches for it. The name
// must be unique and made of letters, digits and underscores, because it becomes the suffix of the
// gtest name.
struct BadLineCase {
  const char* name;
  std::string line;
  const char* fault;
};

// gtest finds this overload by argument lookup and prints the case name in its output; without it
// the struct would be shown as raw bytes.
void PrintTo(const BadLineCase& c, std::ostream* os) { *os << c.name; }

class ReaderNLPFaults : public ::testing::TestWithParam<BadLineCase> {};

TEST_P(ReaderNLPFaults, RefusedWithItsFault) {
  const BadLineCase& c = GetParam();
  std::string fault;
  EXPECT_FALSE(CommonNLP::ParseLevelLine(c.line, fault));
  EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
}

// Each line breaks one rule, so the message shows which check caught it. In past_ten_rows the step
// from row 9 to row 10 is a legal neighbour step, which leaves the bound as the one thing wrong.
// The huge column does not fit a 32-bit int and must be reported as a bad field, not wrapped into
// a small number.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReaderNLPFaults,
    ::testing::Values(BadLineCase{"empty_line", "", "the line is empty"},
                      BadLineCase{"bar_at_the_end", "0,0,1|0,1,1|", "entry 3 is empty"},
                      BadLineCase{"bar_at_the_start", "|0,0,1", "entry 1 is empty"},
                      BadLineCase{"doubled_bar", "0,0,1||0,1,1", "entry 2 is empty"},
                      BadLineCase{"two_fields", "0,0,1|0,1", "entry 2 \"0,1\" has not three integer fields"},
                      BadLineCase{"four_fields", "0,0,1,1", "entry 1 \"0,0,1,1\" has not three integer fields"},
                      BadLineCase{"a_letter", "0,0,1|0,x,0", "entry 2 \"0,x,0\" has not three integer fields"},
                      BadLineCase{"a_blank", "0,0,1|0, 1,0", "has not three integer fields"},
                      BadLineCase{"same_cell_twice", "0,0,1|0,1,0|0,0,1", "entry 3 \"0,0,1\" names the cell of entry 1 again"},
                      BadLineCase{"not_neighbours", "0,0,1|0,2,1", "entry 2 \"0,2,1\" is not next to entry 1"},
                      BadLineCase{"past_ten_rows", "9,0,1|10,0,1", "entry 2 \"10,0,1\" lies outside the 10 x 10 board"},
                      BadLineCase{"past_ten_columns", "0,10,1", "lies outside the 10 x 10 board"},
                      BadLineCase{"negative_row", "-1,0,1", "has a negative row or column"},
                      BadLineCase{"shown_two", "0,0,2", "has the shown field 2, not 0 or 1"},
                      BadLineCase{"huge_number", "0,99999999999,1", "has not three integer fields"},
                      BadLineCase{"every_number_shown", "0,0,1|0,1,1|1,1,1", "every number is shown: no cell to fill"}),
    [](const ::testing::TestParamInfo<BadLineCase>& i) { return std::string(i.param.name); });

// The level index is 0-based, so 1 picks the second line. A carriage return left on a line would
// spoil the last field of its last entry, and the parse would fail.
TEST(ReaderNLP, PicksTheLineOfTheLevelAndDropsLineEnds) {
  std::string text = "0,0,1|0,1,1\r\n0,0,1|1,1,0|2,2,1\r\n1,0,0";
  std::string fault;
  std::optional<LevelNLP> l = CommonNLP::ParseLevelText(text, 1, fault);
  ASSERT_TRUE(l) << fault;
  // The chosen line runs 0,0 to 1,1 to 2,2: three numbers, and a largest index of 2 gives three
  // rows.
  EXPECT_EQ(l->maxVal, 3);
  EXPECT_EQ(l->rows, 3);
  EXPECT_EQ(l->numberCells[2][2], NumberCellNLP(3, 1));
  // The last line has no line end and a single hidden entry at row 1, column 0. The size still
  // counts from row 0, giving a 2 x 1 board whose top cell is a hole.
  l = CommonNLP::ParseLevelText(text, 2, fault);
  ASSERT_TRUE(l) << fault;
  EXPECT_EQ(l->rows, 2);
  EXPECT_EQ(l->cols, 1);
  EXPECT_EQ(l->numberCells[0][0], NumberCellNLP(-1, -1));
}

TEST(ReaderNLP, ALevelPastTheEndOrAMalformedLineNamesTheLine) {
  std::string text = "0,0,1\n0,0,1|0,2,1";
  std::string fault;
  EXPECT_FALSE(CommonNLP::ParseLevelText(text, 2, fault));
  EXPECT_EQ(fault, "level 2 is past the end: the file holds 2 lines");
  EXPECT_FALSE(CommonNLP::ParseLevelText(text, -1, fault));
  EXPECT_EQ(fault, "level -1 is no level");
  EXPECT_FALSE(CommonNLP::ParseLevelText(text, 1, fault));
  EXPECT_EQ(fault, "line 2: entry 2 \"0,2,1\" is not next to entry 1");
}

TEST(ReaderNLP, QuotesOnlyAShortPrintablePieceOfABadEntry) {
  // The long run of letters tests the cut and the two control bytes at the end test the filter; a
  // message quoting the entry whole would fail both checks below.
  std::string entry = "0,0," + std::string(5000, 'z') + "\x01\x7f";
  std::string fault;
  EXPECT_FALSE(CommonNLP::ParseLevelLine("1,1,1|" + entry, fault));
  EXPECT_LT(fault.size(), 120u) << fault;
  EXPECT_NE(fault.find("entry 2 \"0,0,zzz"), std::string::npos) << fault;
  EXPECT_NE(fault.find("...\""), std::string::npos) << fault;
  // Where char is signed, bytes from 0x80 up are negative and fail the lower bound; where it is
  // unsigned, they fail the upper one. The test therefore holds on either kind of platform.
  EXPECT_TRUE(std::all_of(fault.begin(), fault.end(), [](char ch) { return ch >= 0x20 && ch < 0x7f; })) << fault;
}

TEST(ReaderNLP, RefusesAFileOverItsBoundBeforeReadingIt) {
  // The file is one byte over the bound, the smallest size that must be refused. The fixture has
  // to come before the harness, whose options take its root.
  playnlp::FixtureRoot fixture(std::string(CommonNLP::MAX_FILE_BYTES + 1, '0'), "nlp_big");
  eng::testing::Harness h(playnlp::OptionsFor(fixture.root));
  std::string fault;
  EXPECT_FALSE(CommonNLP::ReadLevelNLP(CommonNLP::LevelPath(0), 0, &fault));
  EXPECT_TRUE(h.LogContains("resource refused"));
  EXPECT_TRUE(h.LogContains("lst_pack0.txt"));
  // A run of zeros without commas is no valid entry, so parsing it would have reported a malformed
  // line. The absence of that word shows that the refusal came first.
  EXPECT_FALSE(h.LogContains("malformed"));
}

// Packs 0 to 4 have a path, with the pack number in both the folder and the file name; 5 and -1
// test the first value beyond each end.
TEST(ReaderNLP, EachPackReadsItsOwnFolder) {
  EXPECT_EQ(CommonNLP::LevelPath(0), "Data/NLP/Pack0/lst_pack0");
  EXPECT_EQ(CommonNLP::LevelPath(4), "Data/NLP/Pack4/lst_pack4");
  EXPECT_EQ(CommonNLP::LevelPath(5), "");
  EXPECT_EQ(CommonNLP::LevelPath(-1), "");
}

// --- Layout ---

struct GridCase {
  const char* name;
  int rows, cols;
  float W, H;
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class GridLayoutTestNLP : public ::testing::TestWithParam<GridCase> {};

// On the 750 x 1334 phone topY is 1234 and the band 793.78 high, so the width decides: the side is
// 735 and a 5 x 5 board has a pitch of 147. On the 2048 x 1536 landscape screen the band, about
// 914, is the smaller and decides instead.
TEST_P(GridLayoutTestNLP, ASquareOfTheLongerSideCentredInTheBand) {
  const GridCase& c = GetParam();
  // The strip kept free at the top is 100 units on a screen 1334 high and scales with the height.
  // The y axis points up, so topY is the upper edge of the band and 0.33 H the lower one.
  float topY = c.H - c.H / 1334.0f * (68 + 32);
  float band = topY - 0.33f * c.H;
  float side = std::min(0.98f * c.W, band);
  GridLayoutNLP lay = CommonNLP::GridLayout(c.rows, c.cols, c.W, c.H, topY);
  EXPECT_FLOAT_EQ(lay.pitch, side / static_cast<float>(std::max(c.rows, c.cols)));
  ASSERT_EQ(lay.centres.size(), static_cast<size_t>(c.rows));
  float p = lay.pitch;
  // The square's top edge is the first row's top edge, whatever the shape of the board.
  float squareTop = topY - (band - side) / 2;
  EXPECT_NEAR(lay.centres[0][0].y + p / 2, squareTop, 0.01f);
  // The last row ends rows x pitch under the square's top, not at the square's bottom, so a board
  // with fewer rows than columns fills just the upper part.
  EXPECT_NEAR(lay.centres[c.rows - 1][0].y - p / 2, squareTop - p * static_cast<float>(c.rows), 0.01f);
  // Columns are centred on the screen; cells touch.
  float left = lay.centres[0][0].x - p / 2, right = lay.centres[0][c.cols - 1].x + p / 2;
  EXPECT_NEAR(left, c.W - right, 0.01f);
  EXPECT_NEAR(right - left, p * static_cast<float>(c.cols), 0.01f);
  // The whole grid lies in the band.
  EXPECT_LE(lay.centres[0][0].y + p / 2, topY + 0.01f);
  EXPECT_GE(lay.centres[c.rows - 1][0].y - p / 2, 0.33f * c.H - 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Boards, GridLayoutTestNLP,
                         ::testing::Values(GridCase{"square_phone", 5, 5, 750, 1334},
                                           GridCase{"wide_phone", 4, 8, 750, 1334},
                                           GridCase{"tall_phone", 10, 6, 750, 1334},
                                           GridCase{"wide_tablet", 3, 10, 1536, 2048},
                                           GridCase{"square_landscape", 7, 7, 2048, 1536}),
                         [](const ::testing::TestParamInfo<GridCase>& i) { return std::string(i.param.name); });

// Both boards have a longer side of 8, hence the same square and pitch. Rows fill from the top, so
// every cell the two share, here checked at two opposite corners, has the same centre.
TEST(GridLayoutWideNLP, AWideBoardLeavesTheBottomRowsOfItsSquareEmpty) {
  GridLayoutNLP wide = CommonNLP::GridLayout(4, 8, 750, 1334, 1234);
  GridLayoutNLP square = CommonNLP::GridLayout(8, 8, 750, 1334, 1234);
  EXPECT_FLOAT_EQ(wide.pitch, square.pitch);
  EXPECT_EQ(wide.centres[0][0], square.centres[0][0]);
  EXPECT_EQ(wide.centres[3][7], square.centres[3][7]);
}

struct PadCase {
  const char* name;
  float W, H;
  bool shrunk;  // W / 7 is more than half the height between the bottom bar and the board band
};

void PrintTo(const PadCase& c, std::ostream* os) { *os << c.name; }

class PadLayoutTestNLP : public ::testing::TestWithParam<PadCase> {};

// On the phone W / 7 is 107.14, under half the room of 366.22, so the keys keep that size and the
// gaps are 35.71. On the landscape screen W / 7 is 292.57, over half of about 421.7, so the key
// drops to 0.4 of the room, about 168.7.
TEST_P(PadLayoutTestNLP, FiveKeysAndSixEqualGapsInTwoRows) {
  const PadCase& c = GetParam();
  float botY = c.H / 1334.0f * 74;
  float room = 0.33f * c.H - botY;
  PadLayoutNLP pad = CommonNLP::PadLayout(c.W, c.H, botY);
  EXPECT_FLOAT_EQ(pad.keySize, c.shrunk ? room * 0.4f : c.W / 7);
  // This checks the case table itself: a screen whose flag does not match its measures fails here.
  EXPECT_EQ(c.W / 7 > room * 0.5f, c.shrunk);
  float k = pad.keySize;
  // The left margin is taken as the gap, and the next checks require the same value between keys
  // and at the right edge, which together prove six equal gaps.
  float gap = pad.centres[0][0].x - k / 2;
  EXPECT_GT(gap, 0);
  for (int m = 0; m + 1 < 5; ++m) EXPECT_NEAR(pad.centres[0][m + 1].x - pad.centres[0][m].x, k + gap, 0.01f);
  EXPECT_NEAR(c.W - (pad.centres[0][4].x + k / 2), gap, 0.01f);
  // The centre lies 0.7 k under the band, which leaves 0.2 k free above the top keys. With rows
  // 1.1 k apart the pad reaches down 2.3 k in all; for a shrunk key of 0.4 of the room that is
  // 0.92 of it.
  EXPECT_NEAR(pad.centres[0][0].y, 0.33f * c.H - 0.7f * k, 0.01f);
  for (int m = 0; m < 5; ++m) {
    EXPECT_NEAR(pad.centres[0][m].y - pad.centres[1][m].y, 1.1f * k, 0.01f);
    EXPECT_FLOAT_EQ(pad.centres[0][m].x, pad.centres[1][m].x);
  }
  // Both rows stay between the bottom bar and the board band.
  EXPECT_LE(pad.centres[0][0].y + k / 2, 0.33f * c.H + 0.01f);
  EXPECT_GE(pad.centres[1][0].y - k / 2, botY - 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, PadLayoutTestNLP,
                         ::testing::Values(PadCase{"phone", 750, 1334, false}, PadCase{"tablet", 1536, 2048, false},
                                           PadCase{"landscape", 2048, 1536, true}, PadCase{"short_wide", 1334, 750, true}),
                         [](const ::testing::TestParamInfo<PadCase>& i) { return std::string(i.param.name); });

}  // namespace
