// The random digit search's target chooser and grid layout on small hand-made boards: which windows become
// candidates, which are refused, how the draws are spent, and where the cells go on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>

#include "engine/Random.h"
#include "engine/testing/Harness.h"
#include "modes/search/CommonCF.h"

namespace {

using Cells = std::vector<Coord>;

// Each character becomes the text of one cell. The rows should be equally long and as many as the
// side given to the finders, since nothing here evens them out.
DigitGridCF GridOf(const std::vector<std::string>& rows) {
  DigitGridCF g;
  for (const std::string& r : rows) {
    std::vector<LetterInfoCF> row;
    for (char ch : r) row.emplace_back(std::string(1, ch));
    g.push_back(std::move(row));
  }
  return g;
}

// This restarts the shared random generator, so a test that wants draws of its own from a known
// point has to seed again after calling it. The upper bound of RndInt is exclusive, which keeps
// each cell to one digit from 0 to 9.
DigitGridCF RandomGrid(int side, uint32_t seed) {
  eng::Random::Seed(seed);
  DigitGridCF g(static_cast<size_t>(side), std::vector<LetterInfoCF>(static_cast<size_t>(side)));
  for (auto& row : g)
    for (auto& cell : row) cell.letter = std::to_string(Common::RndInt(0, 10));
  return g;
}

// The digits come in the order of the cell list, so a number placed in reverse has to be compared
// with the reversed result as well.
std::string Along(const DigitGridCF& g, const Cells& cells) {
  std::string s;
  for (const Coord& c : cells) s += g[c.i][c.j].letter;
  return s;
}

// The order of the four calls matters as soon as draws are replayed: each window spends a draw,
// and the pick is an index into the joined list. Rows before diagonals would give the same set of
// windows but other directions and another pick.
NumListCF AllCandidates(const DigitGridCF& g, const NumListCF& placed, int side, int n) {
  NumListCF out;
  CommonCF::AddDiagonalsUp(g, placed, out, side, side, n);
  CommonCF::AddDiagonalsDown(g, placed, out, side, side, n);
  CommonCF::AddRows(g, placed, out, side, side, n);
  CommonCF::AddColumns(g, placed, out, side, side, n);
  return out;
}

// Every straight run of n cells on a side x side board, found by walking each start cell in the four line
// directions as a line is read (right, down, down-right, up-right), with its family.
std::set<std::pair<std::vector<std::pair<int, int>>, int>> EveryWindow(int side, int n) {
  std::set<std::pair<std::vector<std::pair<int, int>>, int>> out;
  // Each line holds the row step, the column step and the type expected for the family. Both
  // diagonals share type 2, and up-right has a row step of -1 because row 0 is at the top.
  const int dirs[4][3] = {{0, 1, 0}, {1, 0, 1}, {1, 1, 2}, {-1, 1, 2}};
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c)
      for (const auto& d : dirs) {
        std::vector<std::pair<int, int>> cells;
        for (int k = 0; k < n; ++k) {
          int i = r + d[0] * k, j = c + d[1] * k;
          // Leaving the board ends the walk with fewer than n cells, and the length check below
          // then drops the run. When n exceeds the side no run survives and the set is empty.
          if (i < 0 || j < 0 || i >= side || j >= side) break;
          cells.emplace_back(i, j);
        }
        if (static_cast<int>(cells.size()) == n) out.insert({cells, d[2]});
      }
  return out;
}

// The pairs give the cell lists the ordering that a std::set needs for its elements.
std::vector<std::pair<int, int>> Pairs(const Cells& cells) {
  std::vector<std::pair<int, int>> out;
  for (const Coord& c : cells) out.emplace_back(c.i, c.j);
  return out;
}

// The cells must match in order too, so a window listed from its other end doesn't count as
// present.
bool HasCells(const NumListCF& list, const Cells& cells) {
  return std::any_of(list.begin(), list.end(), [&](const NumInfoCF& n) { return n.lst == cells; });
}

// --- Candidates on an empty placed list ---

TEST(CommonCFCandidates, WithNothingPlacedEveryWindowIsACandidateReadingItsOwnDigits) {
  // The pairs range from short windows to ones nearly as long as the side. For side 7 and n = 3
  // there are 35 rows, 35 columns and 25 windows on each diagonal, 120 in all; for side 12 and n =
  // 9 it is 48 + 48 + 16 + 16 = 128.
  const std::pair<int, int> cases[] = {{7, 3}, {7, 4}, {8, 5}, {10, 6}, {12, 9}, {12, 3}};
  for (auto [side, n] : cases) {
    SCOPED_TRACE(testing::Message() << side << " x " << side << ", n = " << n);
    DigitGridCF g = RandomGrid(side, 77);
    NumListCF cands = AllCandidates(g, {}, side, n);
    auto expected = EveryWindow(side, n);
    std::set<std::pair<std::vector<std::pair<int, int>>, int>> got;
    for (const NumInfoCF& c : cands) {
      got.insert({Pairs(c.lst), c.type});
      std::string t = Along(g, c.lst);
      // The direction is drawn at random, so either reading is right here; the cells themselves
      // are listed the same way in both cases.
      EXPECT_TRUE(c.originalStr == t || c.originalStr == Common::GetReverseStr(t)) << c.originalStr;
    }
    // The list is counted apart from the set comparison, as the set would swallow a window listed
    // twice.
    EXPECT_EQ(cands.size(), expected.size()) << "a window was listed twice or missed";
    EXPECT_EQ(got, expected);
  }
}

TEST(CommonCFCandidates, EachWindowTakesOneDirectionDrawInScanOrderThenOnePick) {
  DigitGridCF g = RandomGrid(8, 5);
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    // The generator is set back to the same seed three times: for the candidates, for the replay
    // by hand and for the real call. A draw added, dropped or moved in the code under test puts
    // the three out of step.
    eng::Random::Seed(seed);
    NumListCF cands = AllCandidates(g, {}, 8, 4);
    // The same seed replayed by hand: one 0/1 draw per window, 1 meaning the reverse, then the pick.
    eng::Random::Seed(seed);
    for (const NumInfoCF& c : cands) {
      std::string t = Along(g, c.lst);
      // The draw is made for every candidate in list order, even where both readings are the same,
      // or the later ones would be compared with the wrong draw.
      bool reversed = Common::RndInt(0, 2) == 1;
      EXPECT_EQ(c.originalStr, reversed ? Common::GetReverseStr(t) : t);
    }
    // The pick comes after all the directions. Side 8 with n = 4 has 130 windows, so it is draw
    // 131, and its exclusive upper bound keeps the index from 0 to 129.
    int pick = Common::RndInt(0, static_cast<int>(cands.size()));

    eng::Random::Seed(seed);
    NumListCF placed;
    CommonCF::GetCellsForStrs(g, placed, 8, 8, 4);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].lst, cands[static_cast<size_t>(pick)].lst);
    EXPECT_EQ(placed[0].originalStr, cands[static_cast<size_t>(pick)].originalStr);
    EXPECT_EQ(placed[0].type, cands[static_cast<size_t>(pick)].type);
  }
}

TEST(CommonCFCandidates, SevenBySevenWithSevenDigitsGivesTheLinesAndTheTwoMainDiagonalsInScanOrder) {
  DigitGridCF g = RandomGrid(7, 3);
  NumListCF cands = AllCandidates(g, {}, 7, 7);
  std::vector<std::pair<Cells, int>> expected;
  Cells up, down;
  // With n equal to the side each diagonal family has one window left: up from (6,0) to (0,6) and
  // down from (0,0) to (6,6). With the 7 rows and 7 columns that makes 16 candidates.
  for (int k = 0; k < 7; ++k) up.emplace_back(6 - k, k), down.emplace_back(k, k);
  expected.push_back({up, 2});
  expected.push_back({down, 2});
  for (int r = 0; r < 7; ++r) {
    Cells row;
    for (int c = 0; c < 7; ++c) row.emplace_back(r, c);
    expected.push_back({row, 0});
  }
  for (int c = 0; c < 7; ++c) {
    Cells col;
    for (int r = 0; r < 7; ++r) col.emplace_back(r, c);
    expected.push_back({col, 1});
  }
  ASSERT_EQ(cands.size(), expected.size());
  for (size_t k = 0; k < cands.size(); ++k) {
    SCOPED_TRACE(k);
    // The comparison goes by position, so both the order of the families and the order inside each
    // are fixed, along with the reading order of the cells.
    EXPECT_EQ(cands[k].lst, expected[k].first);
    EXPECT_EQ(cands[k].type, expected[k].second);
  }
}

TEST(CommonCFCandidates, TheShortCornerDiagonalsOfExactlyNCellsAreCandidates) {
  const std::pair<int, int> cases[] = {{7, 3}, {10, 4}, {12, 9}, {8, 8}};
  for (auto [side, n] : cases) {
    SCOPED_TRACE(testing::Message() << side << " x " << side << ", n = " << n);
    DigitGridCF g = RandomGrid(side, 11);
    NumListCF cands = AllCandidates(g, {}, side, n);
    Cells upperLeft, lowerRight, lowerLeft, upperRight;
    // For side 7 and n = 3 the four runs are (2,0) to (0,2), (6,4) to (4,6), (4,0) to (6,2) and
    // (0,4) to (2,6), each on a diagonal with no cell to spare. For side 8 and n = 8 they fall
    // together in pairs on the two main diagonals.
    for (int k = 0; k < n; ++k) {
      upperLeft.emplace_back(n - 1 - k, k);                // up-right, read from its lower-left end
      lowerRight.emplace_back(side - 1 - k, side - n + k);  // its mirror image in the lower-right corner
      lowerLeft.emplace_back(side - n + k, k);              // down-right, read from its upper-left end
      upperRight.emplace_back(k, side - n + k);
    }
    EXPECT_TRUE(HasCells(cands, upperLeft));
    EXPECT_TRUE(HasCells(cands, lowerRight));
    EXPECT_TRUE(HasCells(cands, lowerLeft));
    EXPECT_TRUE(HasCells(cands, upperRight));
  }
}

// --- Refusals ---

TEST(CommonCFRefusals, IsDupNumComparesSameLengthNumbersBothWaysIgnoringCase) {
  // The cell lists are empty because this rule compares the numbers alone, wherever they lie.
  const NumListCF placed = {{{}, "1234", 0}, {{}, "ab7", 1}};
  struct Case {
    const char* text;
    bool dup;
  };
  // "1243" has the digits of "1234" in an order that is neither forwards nor backwards, and
  // passes. "123" and "12345" pass because a different length rules out a match, even where one
  // number contains the other.
  const Case cases[] = {{"1234", true}, {"4321", true}, {"1243", false}, {"123", false},
                        {"12345", false}, {"AB7", true}, {"7BA", true}, {"ab8", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string t = c.text;
    // The caller works out the reverse and passes it in, so both readings of the new number are
    // checked against each placed one.
    EXPECT_EQ(CommonCF::IsDupNum(placed, t, Common::GetReverseStr(t)), c.dup);
  }
  EXPECT_FALSE(CommonCF::IsDupNum({}, "1234", "4321"));
}

TEST(CommonCFRefusals, IsSamePlaceComparesTheLeadingCellsOfTheSameFamily) {
  // A placed five-digit number along row 2 from column 1, and a placed three-digit up-right diagonal.
  const NumListCF placed = {{{{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}, "12345", 0},
                            {{{6, 0}, {5, 1}, {4, 2}}, "987", 2}};
  struct Case {
    const char* name;
    Cells cells;
    int type;
    bool same;
  };
  // The comparison runs over the shorter of the two lists, so a window that begins with all of a
  // placed number's cells is refused just like one that forms its beginning. A start one cell
  // later already differs at the first cell. The last case shows that the type is checked by
  // itself, since its cells would match.
  const Case cases[] = {
      {"its first part", {{2, 1}, {2, 2}, {2, 3}}, 0, true},
      {"the same cells", {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}, 0, true},
      {"inside, later start", {{2, 2}, {2, 3}, {2, 4}}, 0, false},
      {"same start, other family", {{2, 1}, {3, 1}, {4, 1}}, 1, false},
      {"longer than a placed shorter one", {{6, 0}, {5, 1}, {4, 2}, {3, 3}, {2, 4}}, 2, true},
      {"other diagonal from the same cell", {{6, 0}, {7, 1}, {8, 2}}, 2, false},
      {"row cells under a diagonal type", {{2, 1}, {2, 2}, {2, 3}}, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CommonCF::IsSamePlace(placed, c.cells, c.type), c.same);
  }
}

TEST(CommonCFRefusals, AWindowStartingWhereAPlacedNumberStartsIsRefusedOneInsideItIsNot) {
  // The placed number has five digits and the windows three, so the comparison of numbers can't
  // refuse any of them and the place alone decides.
  DigitGridCF g = GridOf({"1234567", "8901357", "2468024", "1357913", "5791357", "9135791", "3579135"});
  const NumListCF placed = {{{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, "12345", 0}};
  NumListCF cands = AllCandidates(g, placed, 7, 3);
  EXPECT_FALSE(HasCells(cands, {{0, 0}, {0, 1}, {0, 2}}));
  EXPECT_TRUE(HasCells(cands, {{0, 1}, {0, 2}, {0, 3}}));
  EXPECT_TRUE(HasCells(cands, {{0, 2}, {0, 3}, {0, 4}}));
  EXPECT_TRUE(HasCells(cands, {{0, 0}, {1, 0}, {2, 0}}));  // the column from the same cell is another family
}

TEST(CommonCFRefusals, AWindowSpellingAPlacedNumberEitherWayIsNeverACandidate) {
  // "123" shows forwards in row 0 and backwards in row 3; with "123" placed neither may be chosen again.
  DigitGridCF g = GridOf({"1230000", "4445555", "6667777", "3218888", "9990000", "5556666", "7778888"});
  const NumListCF placed = {{{{0, 0}, {0, 1}, {0, 2}}, "123", 0}};
  NumListCF cands = AllCandidates(g, placed, 7, 3);
  // Neither reading may appear, so the result doesn't hang on the directions drawn. The window in
  // row 3 starts far from the placed cells and is refused for its digits alone.
  for (const NumInfoCF& c : cands) {
    EXPECT_NE(c.originalStr, "123");
    EXPECT_NE(c.originalStr, "321");
  }
  EXPECT_FALSE(HasCells(cands, {{3, 0}, {3, 1}, {3, 2}}));
}

// --- Whole draws ---

TEST(CommonCFDraws, NothingIsAddedWhenNoWindowIsAdmissible) {
  DigitGridCF zeros = GridOf({"0000000", "0000000", "0000000", "0000000", "0000000", "0000000", "0000000"});
  DigitGridCF before = zeros;
  NumListCF placed;
  // No run of 8 fits on a side of 7, so the call finds no candidates and leaves the list as it was
  // instead of picking from an empty one.
  CommonCF::GetCellsForStrs(zeros, placed, 7, 7, 8);  // longer than the side
  EXPECT_TRUE(placed.empty());
  CommonCF::GetCellsForStrs(zeros, placed, 7, 7, 3);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].originalStr, "000");
  CommonCF::GetCellsForStrs(zeros, placed, 7, 7, 3);  // every other window reads "000" too
  EXPECT_EQ(placed.size(), 1u);
  // "0000" is no repeat of "000". Windows that start on the cells of the placed number in its own
  // family stay refused, but the others are enough for a pick.
  CommonCF::GetCellsForStrs(zeros, placed, 7, 7, 4);  // other lengths are not compared
  EXPECT_EQ(placed.size(), 2u);
  for (size_t r = 0; r < 7; ++r)
    for (size_t c = 0; c < 7; ++c) EXPECT_EQ(zeros[r][c].letter, before[r][c].letter);
}

TEST(CommonCFDraws, BoardsOfTheLargestLevelKeepEveryPlacementRule) {
  for (uint32_t seed = 1; seed <= 25; ++seed) {
    SCOPED_TRACE(seed);
    DigitGridCF g = RandomGrid(12, seed);
    NumListCF placed;
    // The lengths are drawn from 3 to 9, and they carry on the sequence that RandomGrid has just
    // seeded, so each seed gives one fixed board and one fixed list.
    for (int k = 0; k < 24; ++k) CommonCF::GetCellsForStrs(g, placed, 12, 12, Common::RndInt(3, 10));
    // A call that finds no window adds nothing, so 24 numbers after 24 calls mean that each call
    // found one.
    ASSERT_EQ(placed.size(), 24u);
    for (size_t a = 0; a < placed.size(); ++a) {
      const NumInfoCF& p = placed[a];
      ASSERT_EQ(p.lst.size(), p.originalStr.size());
      std::string t = Along(g, p.lst);
      EXPECT_TRUE(p.originalStr == t || p.originalStr == Common::GetReverseStr(t));
      // Comparing with the earlier numbers alone covers each pair once and never sets a number
      // against itself.
      for (size_t b = 0; b < a; ++b) {
        const NumInfoCF& q = placed[b];
        if (q.originalStr.size() == p.originalStr.size()) {
          EXPECT_NE(q.originalStr, p.originalStr);
          EXPECT_NE(q.originalStr, Common::GetReverseStr(p.originalStr));
        }
        // Two equal leading cells fix the line and its direction, so they share every leading cell.
        if (q.type == p.type) {
          EXPECT_FALSE(p.lst[0] == q.lst[0] && p.lst[1] == q.lst[1]);
        }
      }
    }
  }
}

// --- Grid layout ---

struct LayoutCase {
  const char* name;
  int side;
  float top, bottom;
  // The expected pitch in screen pixels, worked out by hand for each case and not taken from the
  // code under test.
  float pitch;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class CommonCFLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CommonCFLayout, PitchCentringAndBottom) {
  const LayoutCase& c = GetParam();
  // The harness has to stand before the layout is asked for, as it provides the screen and the
  // camera that the positions are checked through.
  eng::testing::Harness h;  // 750 x 1334
  float cellSize = 0, bottomY = 0;
  auto pts = CommonCF::GetGridInfo2DPos(c.side, c.side, c.top, c.bottom, CommonCF::WIDTH_R, cellSize, bottomY);
  EXPECT_NEAR(cellSize, c.pitch, 0.01f);
  ASSERT_EQ(pts.size(), static_cast<size_t>(c.side));
  // The height left over by the grid is shared out, with 15 percent of it above the first row's
  // centre. In the band from 100 to 1200 a side of 7 is 720 high and leaves 380, so the first
  // centre is at 1200 - 57 = 1143. In the band from 100 to 500 nothing is left and it lies at 500.
  float firstRowY = c.top - 0.15f * (c.top - c.bottom - c.pitch * static_cast<float>(c.side));
  float left = (750.0f - c.pitch * static_cast<float>(c.side)) / 2.0f;
  for (int r = 0; r < c.side; ++r) {
    ASSERT_EQ(pts[r].size(), static_cast<size_t>(c.side));
    for (int col = 0; col < c.side; ++col) {
      // The positions are in world units, so they go back through the camera to be compared in
      // pixels, with a small tolerance for the float conversions both ways.
      eng::Vec3 s = h.engine().mainCamera().WorldToScreenPoint(pts[r][col]);
      EXPECT_NEAR(s.x, left + c.pitch * (static_cast<float>(col) + 0.5f), 0.05f);
      EXPECT_NEAR(s.y, firstRowY - c.pitch * static_cast<float>(r), 0.05f);
    }
  }
  // The bottom is a full grid height below the first row's centre, which is half a pitch below the
  // lower edge of the last row. For the seven in the wide band that is 1143 - 720 = 423.
  EXPECT_NEAR(bottomY, firstRowY - c.pitch * static_cast<float>(c.side), 0.05f);
  // Centred: as much room on the left of the first column as on the right of the last.
  eng::Vec3 a = h.engine().mainCamera().WorldToScreenPoint(pts[0][0]);
  eng::Vec3 b = h.engine().mainCamera().WorldToScreenPoint(pts[0][c.side - 1]);
  EXPECT_NEAR(a.x - c.pitch / 2, 750.0f - (b.x + c.pitch / 2), 0.05f);
}

// The pitch is the smaller of 720 and the band's height, divided by the side but by no less than
// 7. The band from 100 to 1200 is limited by the width, the one from 117 to 810 by its height of
// 693, and a side of 5 gets the pitch of a side of 7, so its grid is narrower and not its cells
// larger.
INSTANTIATE_TEST_SUITE_P(
    Bands, CommonCFLayout,
    ::testing::Values(LayoutCase{"seven_wide_band", 7, 1200, 100, 720.0f / 7},
                      LayoutCase{"twelve_wide_band", 12, 1200, 100, 720.0f / 12},
                      LayoutCase{"five_keeps_the_seven_pitch", 5, 1200, 100, 720.0f / 7},
                      LayoutCase{"seven_low_band", 7, 500, 100, 400.0f / 7},
                      LayoutCase{"twelve_low_band", 12, 500, 100, 400.0f / 12},
                      LayoutCase{"five_low_band_divides_by_seven", 5, 400, 100, 300.0f / 7},
                      LayoutCase{"level_zero_phone_band", 7, 810, 117, 693.0f / 7}),
    [](const ::testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); });

}  // namespace
