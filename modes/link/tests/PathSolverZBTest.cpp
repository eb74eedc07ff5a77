// The colour-knot solver of the level tools against a brute force that counts solutions on small boards: the
// shipped 5 x 5 and 6 x 6 levels, boards found to have two solutions, random boards of knots with any count, few
// long paths in both of the solver's modes, the benchmark's fixture, and the board text of `levelgen zb solve`.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>

#include "engine/Resources.h"
#include "engine/testing/Harness.h"
#include "modes/link/CommonZB.h"
#include "modes/link/tools/LevelGenZB.h"
#include "modes/link/tools/PathSolverZB.h"
#include "modes/link/tools/Sat.h"
#include "tools/leveltool/LevelTool.h"

namespace {

// --- The SAT wrapper ---

// Every assignment of n literals, tried as assumptions: the satisfiable ones are exactly those with k true.
TEST(SatWrapper, CardinalityClausesAllowExactlyTheirCount) {
  for (int n = 1; n <= 4; ++n)
    for (int k = 0; k <= n; ++k) {
      for (int form = 0; form < (k == 1 ? 2 : 1); ++form) {
        sat::Solver s;
        std::vector<sat::Lit> lits;
        for (int x = 0; x < n; ++x) lits.push_back(s.NewVar());
        if (form == 1) s.ExactlyOne(lits);
        else s.ExactlyOfFew(lits, k);
        int models = 0;
        for (int mask = 0; mask < (1 << n); ++mask) {
          std::vector<sat::Lit> assume;
          for (int x = 0; x < n; ++x) assume.push_back(mask & (1 << x) ? lits[static_cast<size_t>(x)] : -lits[static_cast<size_t>(x)]);
          bool sat = s.Solve(assume);
          EXPECT_EQ(sat, __builtin_popcount(static_cast<unsigned>(mask)) == k) << n << " " << k << " " << mask;
          models += sat ? 1 : 0;
        }
        EXPECT_GT(models, 0);
      }
    }
  sat::Solver none;
  sat::Lit a = none.NewVar();
  none.ExactlyOfFew({a}, 2);
  EXPECT_FALSE(none.Solve());
}

// --- Brute force ---

// Counts solutions (up to a cap) by drawing pair after pair from its first knot, cell by cell, through free
// cells. The only pruning is exact: a free cell needs two neighbours that can still give it a path, a knot not
// yet reached one.
class BruteCount {
public:
  BruteCount(const KnotBoardZB& b, int cap) : b_(b), cap_(cap) {
    owner_.assign(static_cast<size_t>(b.rows * b.cols), -1);
    knotPair_.assign(owner_.size(), -1);
    for (size_t k = 0; k < b.knots.size(); ++k)
      for (const CellPos& c : b.knots[k]) {
        knotPair_[Idx(c)] = static_cast<int>(k);
        owner_[Idx(c)] = static_cast<int>(k);
      }
  }

  int Run() {
    Pair(0);
    return count_;
  }

private:
  size_t Idx(CellPos c) const { return static_cast<size_t>(c.i * b_.cols + c.j); }
  int Neighbours(CellPos c, CellPos* out) const {
    int n = 0;
    const int di[4] = {-1, 1, 0, 0}, dj[4] = {0, 0, -1, 1};
    for (int d = 0; d < 4; ++d)
      if (Common::IsValidCoord(c.i + di[d], c.j + dj[d], b_.rows, b_.cols)) out[n++] = {c.i + di[d], c.j + dj[d]};
    return n;
  }

  // Whether a cell can still take one more path joint while pair k is drawn with its head at head: a free
  // cell, the head, pair k's end knot, or a knot of a later pair.
  bool Open(CellPos c, size_t k, CellPos head) const {
    if (c == head || owner_[Idx(c)] == -1) return true;
    int kp = knotPair_[Idx(c)];
    return (kp == static_cast<int>(k) && c == b_.knots[k][1]) || kp > static_cast<int>(k);
  }

  // Every free cell still has two open neighbours, and the head, pair k's end knot and the later knots one.
  bool Alive(size_t k, CellPos head) const {
    CellPos nb[4];
    for (int v = 0; v < b_.rows * b_.cols; ++v) {
      CellPos c{v / b_.cols, v % b_.cols};
      int kp = knotPair_[Idx(c)];
      int need = 0;
      if (owner_[Idx(c)] == -1) need = 2;
      else if (c == head || kp > static_cast<int>(k) || (kp == static_cast<int>(k) && c == b_.knots[k][1])) need = 1;
      if (need == 0) continue;
      int open = 0, n = Neighbours(c, nb);
      for (int d = 0; d < n; ++d) open += (nb[d] != c && Open(nb[d], k, head)) ? 1 : 0;
      if (open < need) return false;
    }
    return true;
  }

  void Pair(size_t k) {
    if (count_ >= cap_) return;
    if (k == b_.knots.size()) {
      if (std::find(owner_.begin(), owner_.end(), -1) == owner_.end()) ++count_;
      return;
    }
    if (!Alive(k, b_.knots[k][0])) return;
    Step(k, b_.knots[k][0]);
  }

  void Step(size_t k, CellPos head) {
    if (count_ >= cap_) return;
    CellPos nb[4];
    int n = Neighbours(head, nb);
    for (int d = 0; d < n; ++d) {
      CellPos c = nb[d];
      if (c == b_.knots[k][1]) {
        Pair(k + 1);
        continue;
      }
      if (owner_[Idx(c)] != -1) continue;
      owner_[Idx(c)] = static_cast<int>(k);
      if (Alive(k, c)) Step(k, c);
      owner_[Idx(c)] = -1;
    }
  }

  KnotBoardZB b_;
  int cap_;
  int count_ = 0;
  std::vector<int> owner_;
  std::vector<int> knotPair_;
};

int Brute(const KnotBoardZB& b, int cap = 3) { return BruteCount(b, cap).Run(); }

// A solver's set of paths must be a solution of the board: every pair joined, neighbours along, all covered.
void ExpectSolves(const KnotBoardZB& b, const PathsZB& paths) {
  ASSERT_EQ(paths.size(), b.knots.size());
  std::vector<int> seen(static_cast<size_t>(b.rows * b.cols), 0);
  for (size_t k = 0; k < paths.size(); ++k) {
    const auto& p = paths[k];
    ASSERT_FALSE(p.empty());
    EXPECT_TRUE((p.front() == b.knots[k][0] && p.back() == b.knots[k][1]) ||
                (p.front() == b.knots[k][1] && p.back() == b.knots[k][0]));
    for (size_t s = 0; s < p.size(); ++s) {
      ++seen[static_cast<size_t>(p[s].i * b.cols + p[s].j)];
      if (s > 0) {
        EXPECT_EQ(std::abs(p[s].i - p[s - 1].i) + std::abs(p[s].j - p[s - 1].j), 1);
      }
    }
  }
  for (int s : seen) EXPECT_EQ(s, 1);
}

// --- Hand-made boards ---

struct BoardCase {
  const char* name;
  const char* text;
  int solutions;  // 0, 1, or 2 for two or more
};

void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }

class PathSolverBoards : public ::testing::TestWithParam<BoardCase> {};

TEST_P(PathSolverBoards, CountsAsTheBruteForce) {
  const BoardCase& c = GetParam();
  std::string fault;
  KnotBoardZB b = ParseKnotBoardZB(c.text, fault);
  ASSERT_EQ(fault, "");
  EXPECT_EQ(std::min(Brute(b), 2), c.solutions);
  CountResultZB r = CountSolutionsZB(b);
  EXPECT_EQ(r.count, c.solutions);
  if (r.count >= 1) ExpectSolves(b, r.first);
  if (r.count >= 2) {
    ExpectSolves(b, r.second);
    EXPECT_NE(levelzb::LevelLine(r.first), levelzb::LevelLine(r.second));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, PathSolverBoards,
    ::testing::Values(
        // Corner to corner on 3 x 3: the snake along the rows or along the columns.
        BoardCase{"corner_to_corner_3x3", "A..\n...\n..A\n", 2},
        BoardCase{"two_rows", "AA\nBB\n", 1},
        // The second pair's 3 x 2 block would need a path between two cells of one checkerboard colour.
        BoardCase{"checkerboard_parity", "AB.\n...\nAB.\n", 0},
        BoardCase{"crossing_pairs", "A.B\n...\nB.A\n", 0},
        // Either pair can take the middle column.
        BoardCase{"middle_column_either_side", "A.B\nA.B\n", 2},
        BoardCase{"corners_of_one_colour_4x4", "A...\n....\n....\n...A\n", 0},
        BoardCase{"one_pair_filling_a_row", "A...A\n", 1}),
    [](const ::testing::TestParamInfo<BoardCase>& i) { return std::string(i.param.name); });

// --- Random boards ---

// Knots dropped anywhere: most such boards have no solution, some one, some more.
TEST(PathSolverRandom, RandomKnotsCountAsTheBruteForce) {
  leveltool::SplitMix rng{7};
  int seenCount[3] = {0, 0, 0};
  for (int trial = 0; trial < 300; ++trial) {
    int rows = 3 + rng.Below(3), cols = 3 + rng.Below(3), pairs = 1 + rng.Below(4);
    std::vector<CellPos> cells;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) cells.push_back({r, c});
    for (size_t k = cells.size(); k > 1; --k) std::swap(cells[k - 1], cells[static_cast<size_t>(rng.Below(static_cast<int>(k)))]);
    KnotBoardZB b;
    b.rows = rows;
    b.cols = cols;
    for (int k = 0; k < pairs; ++k) b.knots.push_back({cells[2 * k], cells[2 * k + 1]});
    SCOPED_TRACE(KnotBoardTextZB(b));
    int want = std::min(Brute(b), 2);
    CountResultZB r = CountSolutionsZB(b);
    ASSERT_EQ(r.count, want);
    if (r.count >= 1) ExpectSolves(b, r.first);
    ++seenCount[want];
  }
  // The sample holds every answer, so each branch of the solver was checked.
  EXPECT_GT(seenCount[0], 10);
  EXPECT_GT(seenCount[1], 10);
  EXPECT_GT(seenCount[2], 10);
}

// Covers of 5 x 5 and 6 x 6 boards of the generator, some with one solution and some with two or more: the
// solver's proof of the stored solution agrees with the brute force, and its other solution is one.
TEST(PathSolverRandom, GeneratorCoversProveAsTheBruteForce) {
  leveltool::SplitMix rng{11};
  int unique = 0, exactlyTwo = 0;
  // Boards with exactly two solutions are the rarest: the sample runs until it holds a handful of them.
  for (int trial = 0; trial < 3000 && (exactlyTwo < 6 || trial < 120); ++trial) {
    int n = 5 + trial % 2;
    PathsZB paths;
    if (!levelzb::RandomCover(n, n, n - 1 + rng.Below(3), rng, paths)) continue;
    KnotBoardZB b = KnotBoardZB::FromPaths(n, n, paths);
    SCOPED_TRACE(KnotBoardTextZB(b));
    int brute = Brute(b);
    PathsZB alt;
    bool proved = ProveUniqueZB(n, n, paths, nullptr, &alt);
    ASSERT_EQ(proved, brute == 1);
    if (!proved) {
      ExpectSolves(b, alt);
      EXPECT_NE(levelzb::LevelLine(alt), levelzb::LevelLine(paths));
    }
    unique += brute == 1;
    exactlyTwo += brute == 2;
  }
  EXPECT_GT(unique, 20);
  EXPECT_GE(exactlyTwo, 6);
}

// Covers of 5 x 5 and 6 x 6 by two to four paths: long paths beside wide free regions, where a model holds rings
// without knots and the Search mode's cuts by region do their work. Its count agrees with the brute force and with
// the Measure mode.
TEST(PathSolverRandom, FewLongPathsCountAsTheBruteForceInBothModes) {
  leveltool::SplitMix rng{23};
  int seenCount[3] = {0, 0, 0};
  int rings = 0;
  for (int trial = 0; trial < 160; ++trial) {
    int n = 5 + trial % 2;
    PathsZB paths;
    if (!levelzb::RandomCover(n, n, 2 + rng.Below(3), rng, paths)) continue;
    KnotBoardZB b = KnotBoardZB::FromPaths(n, n, paths);
    // A knot moved to a free neighbour now and then, for boards with no solution too.
    if (trial % 3 == 0) {
      CellPos& c = b.knots[0][1];
      CellPos moved{c.i, c.j + 1 < n ? c.j + 1 : c.j - 1};
      bool free = true;
      for (const auto& pair : b.knots) free = free && pair[0] != moved && pair[1] != moved;
      if (free) c = moved;
    }
    SCOPED_TRACE(KnotBoardTextZB(b));
    int want = std::min(Brute(b), 2);
    CountResultZB search = CountSolutionsZB(b);
    ASSERT_EQ(search.count, want);
    if (search.count >= 1) ExpectSolves(b, search.first);
    if (search.count >= 2) ExpectSolves(b, search.second);
    EXPECT_EQ(CountSolutionsZB(b, PathSolverModeZB::Measure).count, want);
    ++seenCount[want];
    rings += search.stats.ringCuts > 0 ? 1 : 0;
  }
  EXPECT_GT(seenCount[0], 5);
  EXPECT_GT(seenCount[1], 5);
  EXPECT_GT(seenCount[2], 5);
  EXPECT_GT(rings, 5);  // the cuts by region were met, not only boards that never hold a ring
}

// --- The benchmark's fixture ---

// The 50 boards of knots alone of the solver's benchmark: the Search mode repeats the count that the Measure mode
// wrote into the fixture.
TEST(PathSolverFixture, KnotsAloneBoardsCountAsTheFixtureRecords) {
  std::optional<std::string> text =
      leveltool::ReadFile(eng::testing::Harness::SourceDir() / "modes/link/bench/knots-12x12.txt");
  ASSERT_TRUE(text);
  std::string fault;
  std::vector<KnotFixtureBoardZB> boards = ReadKnotFixtureZB(*text, fault);
  ASSERT_EQ(fault, "");
  ASSERT_EQ(boards.size(), 50u);
  for (const KnotFixtureBoardZB& b : boards) {
    SCOPED_TRACE(KnotBoardTextZB(b.board));
    EXPECT_EQ(b.board.rows, 12);
    EXPECT_GE(b.board.knots.size(), 6u);
    EXPECT_LE(b.board.knots.size(), 9u);
    CountResultZB r = CountSolutionsZB(b.board);
    EXPECT_EQ(r.count, b.solutions);
    if (r.count >= 1) ExpectSolves(b.board, r.first);
  }
}

TEST(PathSolverFixture, FixtureTextReadsBackAndNamesItsFaults) {
  std::string fault;
  KnotBoardZB board = ParseKnotBoardZB("A.B\nA.B\n", fault);
  std::string text = KnotFixtureTextZB({board, 2}) + KnotFixtureTextZB({board, 0});
  EXPECT_EQ(text, "# 2 pairs, 2 or more solutions\nA.B\nA.B\n\n# 2 pairs, 0 solutions\nA.B\nA.B\n\n");
  std::vector<KnotFixtureBoardZB> back = ReadKnotFixtureZB(text, fault);
  EXPECT_EQ(fault, "");
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].solutions, 2);
  EXPECT_EQ(back[1].solutions, 0);
  EXPECT_EQ(KnotBoardTextZB(back[1].board), "A.B\nA.B\n");

  const std::pair<const char*, const char*> bad[] = {{"A.B\nA.B\n", "line 1 opens no board"},
                                                     {"# 2 pairs, some solutions\nA.B\nA.B\n", "no count"},
                                                     {"# 2 pairs, 1 solutions\nA.B\nA..\n", "letter B marks 1 cells"}};
  for (auto [in, want] : bad) {
    ReadKnotFixtureZB(in, fault);
    EXPECT_NE(fault.find(want), std::string::npos) << in << " -> " << fault;
  }
}

// --- Shipped levels ---

// A sample of the shipped 5 x 5 and 6 x 6 levels: the brute force finds exactly one solution, as the solver.
TEST(PathSolverShipped, SmallLevelsHaveOneSolution) {
  eng::Resources::SetRoot(eng::testing::Harness::SourceDir());
  const std::pair<const char*, int> files[] = {{"Data/ZB/5x5_9x9/f_5x5_9x9_0", 5}, {"Data/ZB/6x6/f_6x6_4", 6},
                                               {"Data/ZB/6x6_10x10/f_6x6_10x10_0", 6}};
  for (auto [file, n] : files) {
    std::string fault;
    std::vector<std::string> lines = CommonZB::LoadLevelLines(file, &fault);
    ASSERT_EQ(fault, "") << file;
    for (size_t l = 0; l < lines.size(); l += 10) {
      SCOPED_TRACE(std::string(file) + " line " + std::to_string(l + 1));
      LevelZB level;
      ASSERT_TRUE(CommonZB::ParseLevelLine(lines[l], level, fault)) << fault;
      ASSERT_EQ(level.rows, n);
      KnotBoardZB b = KnotBoardZB::FromPaths(level.rows, level.cols, level.paths);
      EXPECT_EQ(Brute(b), 1);
      EXPECT_TRUE(ProveUniqueZB(level.rows, level.cols, level.paths));
      EXPECT_EQ(CountSolutionsZB(b).count, 1);
    }
  }
}

// --- Board text ---

TEST(PathSolverText, BoardTextReadsBackAndNamesItsFaults) {
  std::string fault;
  KnotBoardZB b = ParseKnotBoardZB("A.B\n...\nB.A\n", fault);
  EXPECT_EQ(fault, "");
  EXPECT_EQ(b.rows, 3);
  EXPECT_EQ(b.cols, 3);
  ASSERT_EQ(b.knots.size(), 2u);
  EXPECT_EQ(b.knots[1][0], CellPos(0, 2));
  EXPECT_EQ(KnotBoardTextZB(b), "A.B\n...\nB.A\n");

  const std::pair<const char*, const char*> bad[] = {{"", "empty"},
                                                     {"A.\nA..\n", "row 2 has 3 cells"},
                                                     {"A#\n.A\n", "neither a letter"},
                                                     {"A.\n..\n", "letter A marks 1 cells"},
                                                     {"AC\nAC\n", "letter B marks 0 cells"},
                                                     {"..\n..\n", "no knots"}};
  for (auto [text, want] : bad) {
    ParseKnotBoardZB(text, fault);
    EXPECT_NE(fault.find(want), std::string::npos) << text << " -> " << fault;
  }
}

}  // namespace
