// The digit-search series' pure rules: the level reader, the longest-first order, the window lists, one
// placement attempt and the loop around it, and the label layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/Random.h"
#include "engine/testing/Harness.h"
#include "modes/search/CommonCFS.h"
#include "modes/search/GameSceneCFS.h"

namespace {

// 24 distinct entries with the lengths spread over 4 to 7.
std::vector<std::string> TwentyFour() {
  // The first four digits run from 1000 to 1023, so no two entries can be equal whatever tail
  // follows, and k % 4 sevens stretch the length. Entry 0 is "1000", entry 3 is "1003777" and
  // entry 4 is "1004" again four digits long, which gives six entries of each length from 4 to 7.
  std::vector<std::string> out;
  for (int k = 0; k < 24; ++k) out.push_back(std::to_string(1000 + k) + std::string(static_cast<size_t>(k % 4), '7'));
  return out;
}

// A comma goes before each entry but the first, so the result ends without a comma or a line end;
// the reader cases add those themselves where they want them.
std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (size_t k = 0; k < v.size(); ++k) s += (k ? "," : "") + v[k];
  return s;
}

// An empty string means that no number has written to the cell yet. The coordinates go unchecked
// into the grid, so they must lie on it.
std::string CellText(const DigitGridCF& g, Coord c) { return g[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)].letter; }

// The start cell counts as the first of the n, and the order of the cells is the writing order:
// Straight({0, 3}, 0, -1, 4) gives (0,3), (0,2), (0,1), (0,0), which differs from the same cells
// listed from the left. No bound is checked here.
std::vector<Coord> Straight(Coord from, int dr, int dc, int n) {
  std::vector<Coord> w;
  for (int k = 0; k < n; ++k) w.emplace_back(from.i + k * dr, from.j + k * dc);
  return w;
}

// --- Reading ---

struct ReadCase {
  const char* name;
  std::string text;
  const char* fault;  // "" when the level reads well
  // GoogleTest finds this by argument-dependent lookup and prints the case name in a failure,
  // where it would otherwise dump the bytes of the struct.
  friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class SeriesReader : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SeriesReader, ReadsOrNamesTheFault) {
  const ReadCase& c = GetParam();
  std::string fault;
  std::vector<std::string> nums = CommonCFS::ParseLevelText(c.text, fault);
  // A good level needs its own branch, because a search for an empty expected fault succeeds in
  // every string and would let a wrong fault pass. A faulty level is matched on a part of the
  // sentence, and must also hand back no numbers at all rather than those read before the fault.
  if (std::string(c.fault).empty()) {
    EXPECT_EQ(fault, "");
    EXPECT_EQ(nums, TwentyFour());
  } else {
    EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    EXPECT_TRUE(nums.empty());
  }
}

// Swapping one entry keeps the count at 24, so the reader gets past its count check and has to
// judge the entry itself. The index counts from 0 while the fault counts from 1: With(5, "12a4")
// is reported as entry 6.
std::vector<std::string> With(size_t at, std::string v) {
  std::vector<std::string> n = TwentyFour();
  n[at] = std::move(v);
  return n;
}

// Leaves 23 valid entries, so the count is the one thing wrong with the line. The index must be
// below 24, since erasing at the end is undefined.
std::vector<std::string> Dropped(size_t at) {
  std::vector<std::string> n = TwentyFour();
  n.erase(n.begin() + static_cast<long>(at));
  return n;
}

// The cases also pin the order of the checks and the way entries are counted. A trailing comma
// opens an empty 25th entry, and the count is reported, not the empty entry. An empty first line
// still counts as one entry, and later lines are ignored, so a level that starts with a line feed
// holds 1 entry. In "repeated", "1004" stands at entries 5 and 21, and the later one is named. The
// case names become part of the test names, so they keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, SeriesReader,
    ::testing::Values(
        ReadCase{"plain", Join(TwentyFour()), ""},
        ReadCase{"trailing_lf", Join(TwentyFour()) + "\n", ""},
        ReadCase{"crlf_and_second_line", Join(TwentyFour()) + "\r\n1,2,3\r\n", ""},
        ReadCase{"cr_inside_first_line", "\r" + Join(TwentyFour()), ""},
        ReadCase{"twenty_three", Join(Dropped(23)), "holds 23 entries, not 24"},
        ReadCase{"trailing_comma", Join(TwentyFour()) + ",", "holds 25 entries, not 24"},
        ReadCase{"empty_file", "", "holds 1 entries, not 24"},
        ReadCase{"numbers_on_the_second_line", "\n" + Join(TwentyFour()), "holds 1 entries"},
        ReadCase{"a_letter", Join(With(5, "12a4")), "entry 6 \"12a4\" holds a character other than a digit"},
        ReadCase{"a_space", Join(With(0, " 1234")), "entry 1 \" 1234\" holds a character other than a digit"},
        ReadCase{"a_sign", Join(With(0, "-1234")), "holds a character other than a digit"},
        ReadCase{"an_empty_entry", Join(With(3, "")), "entry 4 \"\" holds a character other than a digit"},
        ReadCase{"three_digits", Join(With(2, "123")), "entry 3 \"123\" is not 4 to 7 digits long"},
        ReadCase{"eight_digits", Join(With(23, "12345678")), "entry 24 \"12345678\" is not 4 to 7 digits long"},
        ReadCase{"repeated", Join(With(20, TwentyFour()[4])), "entry 21 \"1004\" repeats an earlier entry"}),
    [](const ::testing::TestParamInfo<ReadCase>& i) { return std::string(i.param.name); });

TEST(SeriesReaderFile, AMissingResourceGivesNothingAndNamesNoFaultOfTheText) {
  eng::testing::Harness h;
  std::string fault;
  EXPECT_TRUE(CommonCFS::LoadLevelNums("Data/CFS/lst_250", &fault).empty());
  // A level that can't be loaded is told apart from one with bad text by this sentence, and the
  // log must name the resource as well.
  EXPECT_EQ(fault, "the file is missing, unreadable or too large");
  EXPECT_TRUE(h.LogContains("lst_250"));
}

TEST(SeriesReaderFile, ShippedLevelZeroReadsItsFirstLine) {
  eng::testing::Harness h;
  std::string fault;
  std::vector<std::string> nums = CommonCFS::LoadLevelNums("Data/CFS/lst_0", &fault);
  EXPECT_EQ(fault, "");
  ASSERT_EQ(nums.size(), 24u);
  // A set drops repeats, so 24 elements here mean 24 different numbers.
  std::set<std::string> distinct(nums.begin(), nums.end());
  EXPECT_EQ(distinct.size(), 24u);
}

// --- Longest first ---

// A selection sort that keeps, from each position on, the first number strictly longer than the one kept, and swaps
// it forward. Equal lengths need not keep file order, which tells it from a stable sort; the first of the longest
// goes first, which tells it from a sort that keeps the last.
TEST(SeriesSort, KeepFirstSelectionOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> numbers, sorted;
  };
  // In the first case 33333 changes places with 1111, which lands behind 2222; a stable sort would
  // give 33333, 1111, 2222. In the third case 4444444 and 7777777 move to the front by swapping
  // with 11111 and 22222, then 888888 swaps with 11111. That leaves 5555, 6666, 22222, 11111 at
  // the end, and two more swaps bring the fives forward as 22222, 11111.
  const Case cases[] = {
      {"a swap moves a shorter number behind its equal",
       {"1111", "2222", "33333"},
       {"33333", "2222", "1111"}},
      {"the first of the longest comes first",
       {"4444", "55555", "66666"},
       {"55555", "66666", "4444"}},
      {"a longer line: the two fives change places",
       {"11111", "22222", "333333", "4444444", "5555", "6666", "7777777", "888888"},
       {"4444444", "7777777", "333333", "888888", "22222", "11111", "5555", "6666"}},
      {"already longest first stays", {"7777777", "666666", "55555"}, {"7777777", "666666", "55555"}},
      {"one number", {"1234"}, {"1234"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> got = c.numbers;
    CommonCFS::SortLongestFirst(got);
    EXPECT_EQ(got, c.sorted);
  }
}

// --- Window lists ---

TEST(SeriesWindows, EveryStraightRunStandsOnceInEachDirection) {
  // The lengths are those the level reader admits. The four families are gathered in one list so
  // that a run listed by two of them would show up as a double.
  for (int n = 4; n <= 7; ++n) {
    SCOPED_TRACE(n);
    WindowListCFS all;
    CommonCFS::AppendAll(all, CommonCFS::RowWindows(n, 12, 12));
    CommonCFS::AppendAll(all, CommonCFS::ColumnWindows(n, 12, 12));
    CommonCFS::AppendAll(all, CommonCFS::DownDiagonalWindows(n, 12, 12));
    CommonCFS::AppendAll(all, CommonCFS::UpDiagonalWindows(n, 12, 12));
    // Runs per family: rows and columns 12 (13 - n) each, each diagonal family (13 - n)^2; twice each.
    int k = 13 - n;
    // For n = 4, k is 9 and the total is 2 * (2 * 12 * 9 + 2 * 81) = 756; for n = 7, k is 6 and it
    // is 432.
    EXPECT_EQ(all.size(), static_cast<size_t>(2 * (2 * 12 * k + 2 * k * k)));
    // Keys are vectors of pairs because a map needs an ordering, and pairs compare element by
    // element. A window and its reverse have different keys, as the order of the cells is part of
    // the key.
    std::map<std::vector<std::pair<int, int>>, int> seen;
    for (const WindowCFS& w : all) {
      ASSERT_EQ(w.size(), static_cast<size_t>(n));
      std::vector<std::pair<int, int>> key;
      for (const Coord& c : w) {
        ASSERT_TRUE(Common::IsValidCoord(c.i, c.j, 12, 12));
        key.emplace_back(c.i, c.j);
      }
      // Each step is compared with the first one, so a run that bends or skips a cell fails even
      // when all its cells lie on the board.
      for (size_t m = 1; m < w.size(); ++m) {
        EXPECT_LE(std::abs(w[m].i - w[m - 1].i), 1);
        EXPECT_LE(std::abs(w[m].j - w[m - 1].j), 1);
        EXPECT_EQ(w[m].i - w[m - 1].i, w[1].i - w[0].i);
        EXPECT_EQ(w[m].j - w[m - 1].j, w[1].j - w[0].j);
      }
      ++seen[key];
    }
    // A count of one together with the total above means that no run is missing: a lost run could
    // be hidden in the total by a double, and the double would show here.
    for (const auto& [key, count] : seen) {
      EXPECT_EQ(count, 1);
      std::vector<std::pair<int, int>> back(key.rbegin(), key.rend());
      EXPECT_EQ(seen.count(back), 1u);
    }
  }
}

TEST(SeriesWindows, TheCornerDiagonalsOfExactlyNCellsAreThere) {
  auto has = [](const WindowListCFS& l, const WindowCFS& w) { return std::find(l.begin(), l.end(), w) != l.end(); };
  WindowListCFS up = CommonCFS::UpDiagonalWindows(7, 12, 12);
  // On a side of 12 the diagonal from (6,0) ends at (0,6) and the one from (11,5) ends at (5,11),
  // each exactly 7 cells long. A loop bound one too tight would drop these first. The third window
  // is the second one read from its other end.
  EXPECT_TRUE(has(up, Straight({6, 0}, -1, 1, 7)));
  EXPECT_TRUE(has(up, Straight({11, 5}, -1, 1, 7)));
  EXPECT_TRUE(has(up, Straight({5, 11}, 1, -1, 7)));
  WindowListCFS down = CommonCFS::DownDiagonalWindows(7, 12, 12);
  EXPECT_TRUE(has(down, Straight({0, 5}, 1, 1, 7)));
  EXPECT_TRUE(has(down, Straight({5, 0}, 1, 1, 7)));
  EXPECT_TRUE(has(down, Straight({11, 6}, -1, -1, 7)));
  // Rows come as a window and at once its reverse.
  WindowListCFS rows = CommonCFS::RowWindows(4, 12, 12);
  EXPECT_EQ(rows[0], Straight({0, 0}, 0, 1, 4));
  EXPECT_EQ(rows[1], Straight({0, 3}, 0, -1, 4));
}

TEST(SeriesWindows, LineTypeFromTheFirstTwoCells) {
  struct Case {
    WindowCFS w;
    int type;
  };
  // The type is the same for both directions of a line: 0 along a row, 1 along a column, 2 on
  // either diagonal. The placed records carry this number too.
  for (const Case& c : std::vector<Case>{{Straight({3, 3}, 0, 1, 4), 0},
                                         {Straight({3, 3}, 0, -1, 4), 0},
                                         {Straight({3, 3}, 1, 0, 4), 1},
                                         {Straight({3, 3}, -1, 0, 4), 1},
                                         {Straight({3, 3}, 1, 1, 4), 2},
                                         {Straight({3, 3}, -1, 1, 4), 2},
                                         {Straight({3, 3}, 1, -1, 4), 2}})
    EXPECT_EQ(CommonCFS::LineType(c.w), c.type);
}

// --- One attempt ---

struct Attempt {
  // The board, the entries and the placed list persist between calls of Place on one Attempt, so a
  // test can put one number down, change the candidates and then try another against it.
  // Candidates are stored by length, index 0 for 4 digits up to index 3 for 7.
  DigitGridCF grid = CommonCFS::MakeEmptyGrid(12, 12);
  std::vector<NumStrCFS> entries;
  NumListCF placed;
  CandidatesCFS candidates;
  explicit Attempt(const std::vector<std::string>& nums) {
    for (const auto& s : nums) entries.emplace_back(s);
  }
  // The numbers to try are given apart from the entries, which keep the order they were made in.
  // Every number passed should also be among the entries, where its cells are recorded.
  void Place(const std::vector<std::string>& sorted) {
    CommonCFS::PlaceNums(sorted, grid, entries, placed, candidates);
  }
};

TEST(SeriesPlacement, AnEmptyWindowTakesANumberInEitherDirection) {
  for (const WindowCFS& w : {Straight({2, 1}, 0, 1, 4), Straight({2, 4}, 0, -1, 4)}) {
    Attempt a({"9071"});
    a.candidates[0] = {w};
    a.Place({"9071"});
    ASSERT_EQ(a.placed.size(), 1u);
    EXPECT_EQ(a.placed[0].lst, w);
    EXPECT_EQ(a.placed[0].originalStr, "9071");
    EXPECT_EQ(a.placed[0].type, 0);
    ASSERT_TRUE(a.entries[0].lst);
    EXPECT_EQ(*a.entries[0].lst, w);
    // Digits follow the window, not the screen: with the second window the 9 goes to (2,4) and the
    // 1 to (2,1), so the number reads from right to left.
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(CellText(a.grid, w[k]), std::string(1, "9071"[k]));
  }
}

TEST(SeriesPlacement, AFilledCellMustHoldTheDigitTheNumberNeeds) {
  struct Case {
    const char* name;
    const char* number;
    bool placed;
  };
  // The second number crosses the first, a horizontal 1234 on row 5, at its third digit "3" on cell (5, 2).
  for (const Case& c : {Case{"agrees", "8372", true}, Case{"disagrees", "8472", false}}) {
    SCOPED_TRACE(c.name);
    Attempt a({"1234", c.number});
    a.candidates[0] = {Straight({5, 0}, 0, 1, 4)};
    a.Place({"1234"});
    // Replacing the list leaves the second number a single window, down column 2 from (4,2), so
    // its second digit falls on the 3 at (5,2). 8372 agrees there, while 8472 brings a 4 and has
    // nowhere else to go.
    a.candidates[0] = {Straight({4, 2}, 1, 0, 4)};
    a.Place({c.number});
    EXPECT_EQ(a.placed.size(), c.placed ? 2u : 1u);
    EXPECT_EQ(a.entries[1].lst.has_value(), c.placed);
    EXPECT_EQ(CellText(a.grid, {5, 2}), "3");
    // The first cell was free in both cases, yet a refused number leaves it empty: the whole
    // window is judged before a digit is written.
    EXPECT_EQ(CellText(a.grid, {4, 2}), c.placed ? "8" : "");
  }
}

TEST(SeriesPlacement, UpToThreeSharedCellsWithAnyOneEarlierNumber) {
  struct Case {
    const char* name;
    const char* second;
    WindowCFS w;
    bool placed;
  };
  // 1111111 lies on row 0 from column 0; the second number runs along the same row.
  for (const Case& c : {Case{"three_shared", "111222", Straight({0, 4}, 0, 1, 6), true},
                        Case{"four_shared", "111122", Straight({0, 3}, 0, 1, 6), false},
                        Case{"wholly_on_it", "1111", Straight({0, 1}, 0, 1, 4), false}}) {
    SCOPED_TRACE(c.name);
    Attempt a({"1111111", c.second});
    a.candidates[3] = {Straight({0, 0}, 0, 1, 7)};
    a.Place({"1111111"});
    // The slot is the length less 4, so six digits go to index 2 and four digits to index 0.
    a.candidates[c.w.size() - 4] = {c.w};
    a.Place({c.second});
    EXPECT_EQ(a.entries[1].lst.has_value(), c.placed);
    EXPECT_EQ(a.placed.size(), c.placed ? 2u : 1u);
  }
}

TEST(SeriesPlacement, WhenTheWindowsRunOutTheNumberStaysWithoutCellsAndTheNextIsTried) {
  Attempt a({"1234", "5678", "9999"});
  // Both four-digit numbers compete for one window; the first takes it.
  a.candidates[0] = {Straight({0, 0}, 0, 1, 4), Straight({3, 0}, 0, 1, 4)};
  // Rows 0 and 3 offer one window each. The three numbers have no digit in common, so none can lie
  // over another, and the third is left without cells whichever windows the first two draw.
  a.Place({"1234", "5678", "9999"});
  EXPECT_EQ(a.placed.size(), 2u);
  EXPECT_TRUE(a.entries[0].lst);
  EXPECT_TRUE(a.entries[1].lst);
  EXPECT_FALSE(a.entries[2].lst);
  EXPECT_FALSE(CommonCFS::IsAllPlaced(a.entries));
  // The stored lists are never consumed by an attempt.
  EXPECT_EQ(a.candidates[0].size(), 2u);
}

TEST(SeriesPlacement, ResetLeavesAnEmptyGridNoCellsAndNoPlacedNumbers) {
  eng::Random::Seed(7);
  std::vector<std::string> nums = TwentyFour();
  Attempt a(nums);
  a.entries[3].bFound = true;
  a.candidates = CommonCFS::BuildCandidates(12, 12);
  a.Place(nums);
  // Without this check the test could pass on an attempt that had placed nothing to clear.
  ASSERT_FALSE(a.placed.empty());
  CommonCFS::Reset(a.grid, a.entries, a.placed);
  EXPECT_TRUE(a.placed.empty());
  for (const auto& row : a.grid)
    for (const LetterInfoCF& cell : row) EXPECT_EQ(cell.letter, "");
  for (size_t k = 0; k < a.entries.size(); ++k) {
    EXPECT_FALSE(a.entries[k].lst);
    EXPECT_EQ(a.entries[k].str, nums[k]);
  }
  // Reset clears what an attempt wrote, the cells and the placed list, but keeps each entry's
  // number and its found mark. The candidates aren't handed to it, so they can serve the next
  // attempt.
  EXPECT_TRUE(a.entries[3].bFound);
  EXPECT_FALSE(a.candidates[0].empty());
}

TEST(SeriesPlacement, AFailedAttemptIsLoggedAndTheLoopGivesUpAtItsBound) {
  eng::testing::Harness h;
  // 24 seven-digit numbers need 168 cells on 144 with at most 3 shared per pair: no attempt places them all.
  std::vector<std::string> nums;
  // A step of 37 keeps the numbers distinct and at seven digits, from 1000000 to 1000851.
  for (int k = 0; k < 24; ++k) nums.push_back(std::to_string(1000000 + 37 * k));
  DigitGridCF grid;
  std::vector<NumStrCFS> entries;
  NumListCF placed;
  // Zero is the result for a level that could not be placed, here after the bound of 3 attempts
  // given as the last argument.
  EXPECT_EQ(CommonCFS::PlaceLevel(nums, grid, entries, placed, 3), 0);
  EXPECT_LT(placed.size(), 24u);
  int counts = 0;
  // An attempt that fails leaves one Debug line made of digits alone, so three such lines mean
  // three attempts. The test for an empty text is needed because all_of is true for an empty
  // range.
  for (const eng::LogLine& l : h.LogLines())
    if (l.level == eng::LogLevel::Debug && !l.text.empty() &&
        std::all_of(l.text.begin(), l.text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
      ++counts;
  EXPECT_EQ(counts, 3);
}

// Whole placements of the shipped levels, under seeds: every number on its own window, in writing order, the
// crossings agreeing, the records matching, and the longest numbers placed first.
TEST(SeriesPlacement, ShippedLevelsPlaceWithAgreeingCrossings) {
  eng::testing::Harness h;
  for (int level : {0, 124, 249}) {
    std::vector<std::string> nums = CommonCFS::LoadLevelNums("Data/CFS/lst_" + std::to_string(level));
    ASSERT_EQ(nums.size(), 24u) << level;
    for (uint32_t seed : {1u, 99u}) {
      SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
      // Seeding just before the placement makes each board repeatable, so a failure can be rerun
      // from the level and seed in the trace.
      eng::Random::Seed(seed);
      DigitGridCF grid;
      std::vector<NumStrCFS> entries;
      NumListCF placed;
      int used = CommonCFS::PlaceLevel(nums, grid, entries, placed);
      ASSERT_GT(used, 0);
      ASSERT_EQ(placed.size(), 24u);
      for (size_t k = 1; k < placed.size(); ++k) EXPECT_GE(placed[k - 1].originalStr.size(), placed[k].originalStr.size());
      for (size_t k = 0; k < entries.size(); ++k) {
        const NumStrCFS& e = entries[k];
        EXPECT_EQ(e.str, nums[k]);
        ASSERT_TRUE(e.lst);
        // Entries stay in file order while the placed list is in placing order, so the record is
        // looked up by its number. That is unambiguous, since the reader refuses a level with a
        // repeated number.
        auto rec = std::find_if(placed.begin(), placed.end(), [&](const NumInfoCF& p) { return p.originalStr == e.str; });
        ASSERT_NE(rec, placed.end());
        EXPECT_EQ(rec->lst, *e.lst);
        EXPECT_EQ(rec->type, CommonCFS::LineType(*e.lst));
        // Reading every number back from the finished grid proves the crossings: had a later
        // number overwritten a shared cell with another digit, the earlier one would no longer
        // read right.
        for (size_t m = 0; m < e.str.size(); ++m) EXPECT_EQ(CellText(grid, (*e.lst)[m]), e.str.substr(m, 1));
        for (size_t o = 0; o < k; ++o) EXPECT_LE(CommonCFS::CountShared(*e.lst, *entries[o].lst), 3);
      }
    }
  }
}

// --- Label layout ---

TEST(SeriesLabels, SixEdgeToEdgeInTheProportionsOfTheirTemplates) {
  // The widths add up to 1440, and 720 / 1440 gives the scale of 0.5. The bottom lies at 1200 -
  // 205 = 995, one row height below the lower edge of the fourth row at 1036.
  std::array<float, 6> widths{240, 240, 120, 240, 360, 240};
  LabelLayoutCFS lay = GameSceneCFS::ComputeLabelLayout(widths, 80, 720, 750, 1200);
  EXPECT_FLOAT_EQ(lay.scale, 0.5f);
  EXPECT_FLOAT_EQ(lay.rowH, 41.0f);
  EXPECT_FLOAT_EQ(lay.bottomY, 1200 - 5 * 41.0f);
  // The left edge is 15.3. The first label is 120 wide after scaling, so its centre is at 75.3,
  // and the second starts at 135.3 with its centre at 195.3.
  float left = 1.02f * (750 - 720) / 2;
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(lay.centres[i][0].y, 1200 - 20.5f - 41.0f * static_cast<float>(i));
    float x = left;
    for (int k = 0; k < 6; ++k) {
      EXPECT_FLOAT_EQ(lay.centres[i][k].x, x + widths[k] * 0.25f) << i << "," << k;
      EXPECT_FLOAT_EQ(lay.centres[i][k].y, lay.centres[i][0].y);
      x += widths[k] * 0.5f;
    }
  }
}

TEST(SeriesLabels, TheBannerRuleAtTheBoundary) {
  struct Case {
    float bottomY, dpi;
    bool fits;
  };
  // The limit is 0.6 of the dpi and is itself allowed: 195.6 at 326 and 96 at 160 both sit on it.
  // A dpi of 0 is refused however much room there is, although 500 would pass a plain comparison
  // with 0.6 * 0.
  for (const Case& c : std::vector<Case>{{195.6f, 326, true}, {195.0f, 326, false}, {96, 160, true}, {95.9f, 160, false},
                                         {500, 0, false}})
    EXPECT_EQ(Common::BannerFits(c.bottomY, c.dpi), c.fits) << c.bottomY << " at " << c.dpi;
}

}  // namespace
