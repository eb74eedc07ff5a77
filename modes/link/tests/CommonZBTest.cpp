// The colour-knot mode's pure rules: the size-set lookup, the keys and level paths, the level reader and its
// faults, the cell layout, the solved test, the hint's pair and the level-finished text.
#include <gtest/gtest.h>

#include <climits>

#include <fstream>
#include <ostream>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/testing/Harness.h"
#include "modes/link/CommonZB.h"
#include "modes/link/LevelPackZB.h"

namespace {

namespace fs = std::filesystem;

// --- Sizes and keys ---

TEST(CommonZBSizes, FindSizeIndexTakesTheFirstRowTheNameEndsWith) {
  // The order of the rows matters: a name such as "5x5_9x9" also ends with a single size further
  // down, so the ranges must stand before the single sizes. No match gives -1, and a trailing
  // blank is enough to miss.
  const std::pair<const char*, int> cases[] = {
      {"5x5_9x9", 0},    // also ends with "9x9" (row 7)
      {"6x6_10x10", 1},  // also ends with "10x10" (row 8)
      {"10x10", 8},      {"12x12", 10}, {"8x8_12x12", 3}, {"7x7", 5},
      {"x7x7", 5},       // an ends-with test, not equality
      {"13x13", -1},     {"", -1},      {"9x9 ", -1}};
  for (auto [name, want] : cases) EXPECT_EQ(LevelPackZB::FindSizeIndex(name, CommonZB::gameSizeNames), want) << name;
}

// These tables share their row numbers with the size names: the lookup gives 8 for "10x10" and 10
// for "12x12", and the texts at 8 and 10 speak of the same boards. Inserting a row in one table
// alone would shift the texts against the names.
TEST(CommonZBSizes, TablesHoldTheTextsOfEachRow) {
  EXPECT_EQ(CommonZB::gameSizeStrs[0], "SIZE : 5X5 TO 9X9");
  EXPECT_EQ(CommonZB::gameSizeStrs[10], "SIZE : 12X12");
  EXPECT_EQ(CommonZB::gameSizeDes[1], "6x6 To 10x10 Boards");
  EXPECT_EQ(CommonZB::gameSizeDes[4], "All 6x6, all the time!");
  EXPECT_EQ(CommonZB::gameSizeDes[8], "All 10x10");
  EXPECT_EQ(CommonZB::gameSizeDes[9], "All 11x11");
  EXPECT_EQ(CommonZB::gameSizeDes[10], "All 12x12, all the time!");
}

TEST(CommonZBKeys, KeysAndPathsFollowTheStoredSetAndPack) {
  eng::testing::Harness h;
  // With an empty store the pack number falls back to 0 and nothing stands before the underscore.
  EXPECT_EQ(CommonZB::GetCurrLevelKeyStr(), "_PACK_0");  // nothing stored yet
  h.store().SetString("ZB_DES_STR", "6x6");
  h.store().SetInt("ZB_CURR_PACK", 2);
  // This key uses the pack stored under ZB_CURR_PACK, whereas the calls below take the pack as an
  // argument; the set name comes from the store in both.
  EXPECT_EQ(CommonZB::GetCurrLevelKeyStr(), "6x6_PACK_2");
  EXPECT_EQ(CommonZB::GetCurrDataDir(2), "Data/ZB/6x6/f_6x6_2");
  EXPECT_EQ(CommonZB::GetPackFinishKeyStr(3), "6x6_PACK_3_FINISHED");
  EXPECT_EQ(CommonZB::GetCurrLevel(0), 0);
  h.store().SetInt("6x6_PACK_0", 37);
  h.store().SetInt("7x7_PACK_0", 5);
  EXPECT_EQ(CommonZB::GetCurrLevel(0), 37);  // 7x7's pack 0 is a key of its own
  h.store().SetString("ZB_DES_STR", "12x12");
  EXPECT_EQ(CommonZB::GetPackFinishKeyStr(3), "12x12_PACK_3_FINISHED");
  EXPECT_EQ(CommonZB::GetPackFinishVal(3), 0);

  // A finished pack's key holds one past its last line; the board plays the last one again. Any other value
  // outside the file (damage from outside) plays a line the file has too, with a warning, so no value locks it.
  h.store().SetInt("12x12_PACK_1", 200);
  // The pack has 200 levels with indices 0 to 199, so a stored 200 is brought down to 199.
  EXPECT_EQ(CommonZB::GetPlayLevel(1), 199);
  EXPECT_TRUE(h.LogContains("stored level 200 under \"12x12_PACK_1\" is outside 0 to 199; playing level 199"));
  h.store().SetInt("12x12_PACK_1_FINISHED", 1);
  EXPECT_EQ(CommonZB::GetPlayLevel(1), 199);
  // Values over the range play the last level and negative ones the first, with both int limits
  // included so that no arithmetic on the stored value may overflow. The first element names
  // std::pair so that the bare braces after it can take its type.
  for (auto [stored, played] : {std::pair{INT_MAX, 199}, {-5, 0}, {INT_MIN, 0}}) {
    h.store().SetInt("12x12_PACK_1", stored);
    EXPECT_EQ(CommonZB::GetPlayLevel(1), played) << stored;
  }
  // The finished flag alone does not move the level: an index inside the file is played as stored,
  // here 57.
  h.store().SetInt("12x12_PACK_2", 57);
  h.store().SetInt("12x12_PACK_2_FINISHED", 1);
  EXPECT_EQ(CommonZB::GetPlayLevel(2), 57);
}

// Level and pack are 0-based inside and 1-based in the text: level 4 of pack 0 reads "LEVEL 5" and
// "P1".
TEST(CommonZBKeys, TheFinishedTextNamesLevelBoardAndPack) {
  EXPECT_EQ(CommonZB::FinishedText(4, 7, 7, 0), "LEVEL 5-7x7 P1");
  EXPECT_EQ(CommonZB::FinishedText(199, 9, 9, 1), "LEVEL 200-9x9 P2");
}

// --- Reading ---

TEST(CommonZBReader, TheTwoByTwoExample) {
  LevelZB level;
  std::string fault;
  // Bars separate the paths, commas the cells of a path, and a dash the row from the column.
  ASSERT_TRUE(CommonZB::ParseLevelLine("0-0,0-1|1-0,1-1", level, fault)) << fault;
  EXPECT_EQ(level.rows, 2);
  EXPECT_EQ(level.cols, 2);
  ASSERT_EQ(level.paths.size(), 2u);
  EXPECT_EQ(level.paths[0], (std::vector<CellPos>{{0, 0}, {0, 1}}));
  EXPECT_EQ(level.paths[1], (std::vector<CellPos>{{1, 0}, {1, 1}}));
}

TEST(CommonZBReader, TheSizeComesFromTheLargestIndices) {
  LevelZB level;
  std::string fault;
  // Columns 0 to 4 on 3 rows: a 3 x 5 board, whatever set the file belongs to.
  ASSERT_TRUE(CommonZB::ParseLevelLine("0-0,0-1,0-2,0-3,0-4|1-4,1-3,1-2,1-1,1-0|2-0,2-1,2-2,2-3,2-4", level, fault))
      << fault;
  EXPECT_EQ(level.rows, 3);
  EXPECT_EQ(level.cols, 5);
  std::vector<CellPos> path;
  // The path parser checks the form alone: 3-4 and 10-11 are far apart and still accepted.
  // Neighbours, overlaps and coverage are judged when a whole level line is read.
  EXPECT_TRUE(CommonZB::ParsePathZB("3-4,10-11", path));
  EXPECT_EQ(path, (std::vector<CellPos>{{3, 4}, {10, 11}}));
  EXPECT_FALSE(CommonZB::ParsePathZB("3-4,,1-1", path));
}

// As the fault is searched for inside the message, it can be the part that tells this check from
// the others.
struct BadLine {
  const char* name;
  std::string line;
  const char* fault;
};

void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name; }

class CommonZBBadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommonZBBadLines, AreRefusedWithTheirFault) {
  const BadLine& c = GetParam();
  LevelZB level;
  std::string fault;
  EXPECT_FALSE(CommonZB::ParseLevelLine(c.line, level, fault));
  EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  // A refused line must leave no paths behind, so a caller cannot go on with half a level.
  EXPECT_TRUE(level.paths.empty());
  // The quoted piece of the line stays short and printable.
  EXPECT_LT(fault.size(), 160u) << fault;
  for (char ch : fault) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << fault;
}

// Builds n two-cell paths that never overlap: path k lies in row k % 12, and each full dozen moves
// two columns to the right. Path 0 is "0-0,0-1", path 12 "0-2,0-3". Up to 72 paths stay on a 12 x
// 12 board.
std::string ManyPaths(int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += (k ? "|" : "") + std::to_string(k % 12) + "-" + std::to_string(k / 12 * 2) + "," +
                                   std::to_string(k % 12) + "-" + std::to_string(k / 12 * 2 + 1);
  return s;
}

// Some lines break more than one rule, and the expected text then fixes which check speaks first.
// The 18 paths fill 36 cells of a 12 x 4 board and leave 12 uncovered, yet the count of paths must
// be the fault reported. "0--1" reads as column -1 and fails on the board's bounds, not on its
// form.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommonZBBadLines,
    ::testing::Values(BadLine{"empty_line", "", "the line is empty"},
                      BadLine{"empty_path", "0-0,0-1||1-0,1-1", "path 2 is empty"},
                      BadLine{"separator_at_the_end", "0-0,0-1|1-0,1-1|", "path 3 is empty"},
                      BadLine{"empty_cell", "0-0,,0-1|1-0,1-1", "path 1, cell 2 is empty"},
                      BadLine{"cell_not_two_numbers", "0-0,0-x|1-0,1-1", "cell 2 \"0-x\" is not a row-column pair"},
                      BadLine{"cell_without_dash", "0-0,01|1-0,1-1", "is not a row-column pair"},
                      BadLine{"unprintable_bytes", "0-0,\x01\xff" + std::string(80, 'z') + "|1-0", "\\x01\\xff"},
                      BadLine{"path_of_one_cell", "0-0,0-1,1-1|1-0", "path 2 has one cell"},
                      BadLine{"cells_not_neighbours", "0-0,1-1|0-1,1-0", "is no neighbour of the cell before it"},
                      BadLine{"paths_overlap", "0-0,0-1|0-1,1-1,1-0", "is already on path 1"},
                      BadLine{"cell_left_uncovered", "0-0,0-1,0-2|1-0,1-1", "1 cells of the 2 x 3 board lie on no path"},
                      BadLine{"board_over_12x12", "0-11,0-12|1-0,1-1", "lies off a 12 x 12 board"},
                      BadLine{"negative_index", "0-0,0--1|1-0,1-1", "lies off a 12 x 12 board"},
                      BadLine{"huge_number", "0-0,0-99999999999|1-0,1-1", "is not a row-column pair"},
                      BadLine{"more_than_17_paths", ManyPaths(18), "more than 17 paths"}),
    [](const ::testing::TestParamInfo<BadLine>& i) { return std::string(i.param.name); });

// A side x side board of one pair per row (or per column), each from one edge to the other.
std::string Stripes(int side, bool columns) {
  // Here a numbers the path and b the step along it; the flag swaps which of them is the row.
  // Stripes(2, true) gives "0-0,1-0|0-1,1-1".
  std::string s;
  for (int a = 0; a < side; ++a) {
    if (a) s += "|";
    for (int b = 0; b < side; ++b)
      s += (b ? "," : "") + std::to_string(columns ? b : a) + "-" + std::to_string(columns ? a : b);
  }
  return s;
}

// Reading and playability are separate steps: each board here must parse, and just the second
// check turns away rectangles and sides under 5.
TEST(CommonZBReader, OnlySquareBoardsOfTheSetsSidesArePlayable) {
  struct Case {
    int rows, cols;
    bool playable;
  };
  // One pair per row, or one down the single column.
  auto cover = [](int rows, int cols) {
    // A new row starts a new path when there is more than one column. With a single column a bar
    // at each row would make paths of one cell, which the reader refuses, so the whole column
    // becomes one path joined by commas.
    std::string s;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        s += (r == 0 && c == 0 ? "" : (c == 0 && cols > 1 ? "|" : ",")) + std::to_string(r) + "-" + std::to_string(c);
    return s;
  };
  // The false cases include both 12 x 1 and 1 x 12, and both 5 x 6 and 6 x 5, so a check that
  // looked at one side alone would fail.
  const Case cases[] = {{5, 5, true},   {8, 8, true},   {12, 12, true}, {2, 2, false}, {4, 4, false},
                        {5, 6, false},  {6, 5, false},  {12, 1, false}, {1, 12, false}, {11, 12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.cols));
    LevelZB level;
    std::string fault;
    ASSERT_TRUE(CommonZB::ParseLevelLine(cover(c.rows, c.cols), level, fault)) << fault;
    ASSERT_EQ(level.rows, c.rows);
    ASSERT_EQ(level.cols, c.cols);
    EXPECT_EQ(CommonZB::IsPlayableBoard(level, fault), c.playable);
    if (!c.playable) {
      EXPECT_EQ(fault, "a " + std::to_string(c.rows) + " x " + std::to_string(c.cols) +
                           " board, not a square of 5 to 12 cells a side");
    }
  }
}

TEST(CommonZBReader, TheFileIsRefusedUnreadPastItsSizeBound) {
  fs::path root = eng::testing::Harness::MakeTempDir("zb_reader");
  fs::create_directories(root / "Data" / "ZB");
  {
    // The block around the streams closes this one at its end, so the whole file is on disk before
    // it is read.
    std::ofstream big(root / "Data" / "ZB" / "big.txt", std::ios::binary);
    std::string line = "0-0,0-1|1-0,1-1\n";
    // The loop stops once the bytes written exceed the bound. A line has 16 bytes, so the file
    // ends at most 16 over it, and its content is valid: size is the one reason to refuse it.
    for (uintmax_t n = 0; n * line.size() <= CommonZB::MAX_FILE_BYTES; ++n) big << line;
    std::ofstream(root / "Data" / "ZB" / "two.txt", std::ios::binary) << Stripes(5, false) << "\n" << Stripes(5, true) << "\n";
  }
  eng::Resources::SetRoot(root);
  // The mark limits the log search to what is written from here on, so an older message cannot
  // satisfy the check. It is taken afresh before the next search.
  size_t mark = eng::Log::Count();
  std::string fault;
  EXPECT_TRUE(CommonZB::LoadLevelLines("Data/ZB/big", &fault).empty());
  EXPECT_FALSE(fault.empty());
  EXPECT_TRUE(eng::Log::Contains("big.txt", mark));

  // The last line break ends the last level; an index past it is a fault naming the file.
  LevelZB level;
  ASSERT_TRUE(CommonZB::ReadLevelZB("Data/ZB/two", 1, level, &fault)) << fault;
  // Index 1 is the second line, the board striped by columns, so its first path runs down column
  // 0.
  EXPECT_EQ(level.paths[0], (std::vector<CellPos>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
  mark = eng::Log::Count();
  // Two lines with a final line break count as two levels, not three, which makes index 2 the
  // first one out of range.
  EXPECT_FALSE(CommonZB::ReadLevelZB("Data/ZB/two", 2, level, &fault));
  EXPECT_EQ(fault, "it holds 2 levels, none at index 2");
  EXPECT_TRUE(eng::Log::Contains("colour-knot level file \"Data/ZB/two\": it holds 2 levels", mark));
  EXPECT_FALSE(CommonZB::ReadLevelZB("Data/ZB/missing", 0, level, &fault));
  // The resource root is shared by the whole process, so it goes back to the source folder before
  // the temporary one is deleted; later tests would otherwise look for files in a folder that is
  // gone.
  eng::Resources::SetRoot(eng::testing::Harness::SourceDir());
  fs::remove_all(root);
}

// --- Layout ---

TEST(CommonZBLayout, ThePitchFollowsTheColumnsAndTheBoardIsCentred) {
  struct Case {
    int rows, cols;
    float W, H, pitch;
  };
  // On the phone the board takes 98 % of the width: 735 / 5 = 147 and 735 / 12 = 61.25. Nine rows
  // leave the pitch at 147, since the rows play no part in it. Both tablet boards are 1310.72
  // wide, less than 98 % of that screen's width.
  const Case cases[] = {{5, 5, 750, 1334, 147}, {9, 5, 750, 1334, 147}, {12, 12, 750, 1334, 61.25f},
                        {5, 5, 1536, 2048, 262.144f}, {12, 12, 1536, 2048, 109.2267f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.cols) + " on " + std::to_string(int(c.W)));
    float pitch = 0;
    auto pos = CommonZB::LayoutCellsScreen(c.rows, c.cols, c.W, c.H, pitch);
    EXPECT_NEAR(pitch, c.pitch, 0.01f);
    ASSERT_EQ(pos.size(), static_cast<size_t>(c.rows));
    float left = pos[0][0].x - pitch / 2, right = pos[0][static_cast<size_t>(c.cols - 1)].x + pitch / 2;
    EXPECT_NEAR(left, c.W - right, 0.01f);
    // Row 0's centre one pitch under 80 % of the height: the top edge half a pitch under it.
    EXPECT_NEAR(pos[0][0].y + pitch / 2, c.H * 0.8f - pitch / 2, 0.01f);
    // Rows go down the screen as y falls. On the phone with five columns row 0 is centred at
    // 1067.2 - 147 = 920.2 and row 1 at 773.2.
    EXPECT_NEAR(pos[1][0].y, pos[0][0].y - pitch, 0.01f);
  }
}

// --- The solved test and the hint ---

std::vector<std::vector<CellStateZB>> Grid(const std::vector<std::string>& rows) {
  std::vector<std::vector<CellStateZB>> g;
  for (const std::string& r : rows) {
    g.emplace_back();
    for (char ch : r) {
      CellStateZB c;
      c.pathIndex = ch == '.' ? -1 : ch - '0';
      g.back().push_back(c);
    }
  }
  return g;
}

TEST(CommonZBSolved, FinishedPairsSolveWhenRightOrConsistentAndCovering) {
  // The first flag of a pair says it is finished, the second that its path is the stored one. The
  // drawn paths are the same in every case, so the outcome depends on the flags and the grid
  // alone.
  struct Case {
    const char* name;
    std::vector<PairState> states;
    PathsZB drawn;
    std::vector<std::string> grid;
    bool solved;
  };
  const PathsZB rows{{{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}};
  const Case cases[] = {
      {"every_path_right", {{true, true}, {true, true}}, rows, {"00", "11"}, true},
      // The stored solutions with a cell on no path (cannot happen on a level that reads, still solved).
      {"right_with_a_cell_empty", {{true, true}, {true, true}}, rows, {"00", "1."}, true},
      {"other_routes_filling_the_board", {{true, false}, {true, true}}, rows, {"00", "11"}, true},
      {"other_routes_leaving_a_cell_empty", {{true, false}, {true, true}}, rows, {"00", "1."}, false},
      {"a_knot_taken_by_another_path", {{true, false}, {true, true}}, rows, {"01", "11"}, false},
      {"a_pair_not_finished", {{true, true}, {false, false}}, rows, {"00", "11"}, false},
  };
  // The same grid with an empty cell is solved when both pairs are right and unsolved when one
  // took another route. In the taken-knot case the board is full, but cell (0,1) carries path 1
  // while path 0 was drawn through it, so a full board is not enough.
  for (const Case& c : cases) EXPECT_EQ(CommonZB::IsSolved(c.states, c.drawn, Grid(c.grid)), c.solved) << c.name;
}

// The choice takes two passes: a pair not yet finished wins wherever it stands, and a finished
// pair with a wrong path is picked only if there is none. The result is -1 when every pair is
// right.
TEST(CommonZBSolved, TheHintPicksTheFirstUnfinishedThenTheFirstWrongPair) {
  struct Case {
    std::vector<PairState> states;
    int pick;
  };
  const Case cases[] = {
      {{{true, true}, {false, false}, {false, false}}, 1},
      {{{true, false}, {true, true}, {false, false}}, 2},  // unfinished first, even past a wrong pair
      {{{true, true}, {true, false}, {true, false}}, 1},
      {{{true, true}, {true, true}}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(CommonZB::PickHintPair(c.states), c.pick);
}

TEST(CommonZBSolved, PathsMatchInEitherDirection) {
  // Path b is a reversed; c has the same ends and length but another middle cell, so comparing the
  // ends alone would wrongly match it.
  std::vector<CellPos> a{{0, 0}, {0, 1}, {1, 1}}, b{{1, 1}, {0, 1}, {0, 0}}, c{{0, 0}, {1, 0}, {1, 1}};
  EXPECT_TRUE(CommonZB::IsSamePathEitherWay(a, a));
  EXPECT_TRUE(CommonZB::IsSamePathEitherWay(a, b));
  EXPECT_FALSE(CommonZB::IsSamePathEitherWay(a, c));
  // A path that is just the beginning of the other does not match: the lengths must agree too.
  EXPECT_FALSE(CommonZB::IsSamePathEitherWay(a, {{0, 0}, {0, 1}}));
  EXPECT_TRUE(CommonZB::IsNeighbourCell({2, 3}, {2, 4}));
  // A diagonal step is no neighbour step in this mode; cells must share a side.
  EXPECT_FALSE(CommonZB::IsNeighbourCell({2, 3}, {3, 4}));
  EXPECT_EQ(CommonZB::IndexOfCell({1, 1}, a), 2);
  EXPECT_EQ(CommonZB::IndexOfCell({2, 2}, a), -1);
}

}  // namespace
