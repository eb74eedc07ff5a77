// Number link's chain solver and level maker against a brute force that walks every chain of a small board:
// counts, uniqueness proofs and the cut-down given sets agree with it; shapes and chains keep their promises.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "modes/link/tools/ChainMakerNLP.h"
#include "modes/link/tools/ChainSolverNLP.h"

namespace {

namespace lt = leveltool;
using namespace chainnlp;

// --- Brute force ---

// Every walk through all the level's cells by king moves that puts each shown number on its own cell, counted up
// to limit. Knows nothing of the solver: the cells are the chain's, compared by coordinates.
class BruteForce {
public:
  BruteForce(const ChainPuzzleNLP& p, int limit) : p_(p), limit_(limit), used_(p.chain.size(), false) {}

  int Count() {
    for (size_t start = 0; start < p_.chain.size() && count_ < limit_; ++start) Walk(start, 1);
    return count_;
  }

private:
  bool Fits(size_t cell, int number) const {
    size_t k = static_cast<size_t>(number - 1);
    if (p_.shown[k]) return k == cell;
    // A cell that shows its own number can hold no other.
    return !p_.shown[cell];
  }

  void Walk(size_t cell, int number) {
    if (count_ >= limit_ || used_[cell] || !Fits(cell, number)) return;
    if (number == static_cast<int>(p_.chain.size())) {
      ++count_;
      return;
    }
    used_[cell] = true;
    for (size_t next = 0; next < p_.chain.size(); ++next) {
      const CellPos& a = p_.chain[cell];
      const CellPos& b = p_.chain[next];
      if (std::abs(a.i - b.i) <= 1 && std::abs(a.j - b.j) <= 1 && next != cell) Walk(next, number + 1);
    }
    used_[cell] = false;
  }

  const ChainPuzzleNLP& p_;
  int limit_;
  std::vector<bool> used_;
  int count_ = 0;
};

// A level on a rows x cols board with holes, a random chain and each number shown with the given chance.
ChainPuzzleNLP RandomPuzzle(int rows, int cols, int holes, int shownPercent, lt::SplitMix& rng) {
  while (true) {
    std::vector<CellPos> shape = MakeShape(rows, cols, holes, rng);
    if (shape.empty()) continue;
    std::vector<CellPos> chain = RandomChain(rows, cols, shape, rng);
    if (chain.empty()) continue;
    ChainPuzzleNLP p{rows, cols, chain, {}};
    for (size_t k = 0; k < chain.size(); ++k) p.shown.push_back(rng.Below(100) < shownPercent);
    return p;
  }
}

struct BoardCase {
  const char* name;
  int rows, cols, holes;
};

void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }

class SolverAgainstBruteForce : public ::testing::TestWithParam<BoardCase> {};

TEST_P(SolverAgainstBruteForce, CountsAndProofsAgree) {
  const BoardCase& c = GetParam();
  lt::SplitMix rng{static_cast<uint64_t>(c.rows * 100 + c.cols * 10 + c.holes)};
  constexpr int kLimit = 40;
  int uniqueSeen = 0, manySeen = 0;
  for (int trial = 0; trial < 60; ++trial) {
    int percent = 15 + trial % 5 * 10;
    ChainPuzzleNLP p = RandomPuzzle(c.rows, c.cols, c.holes, percent, rng);
    SCOPED_TRACE("trial " + std::to_string(trial));
    int brute = BruteForce(p, kLimit).Count();
    ASSERT_GE(brute, 1);  // the stored chain itself
    EXPECT_EQ(CountChains(p, kLimit), brute);
    ProofNLP proof = Prove(p);
    EXPECT_TRUE(proof.decided);
    EXPECT_TRUE(proof.solvable);
    EXPECT_EQ(proof.unique, brute == 1);
    (brute == 1 ? uniqueSeen : manySeen) += 1;
  }
  // The table exercises both answers.
  EXPECT_GT(uniqueSeen, 0);
  EXPECT_GT(manySeen, 0);
}

INSTANTIATE_TEST_SUITE_P(SmallBoards, SolverAgainstBruteForce,
                         ::testing::Values(BoardCase{"three_by_three", 3, 3, 0}, BoardCase{"two_by_five", 2, 5, 0},
                                           BoardCase{"three_by_four_holes", 3, 4, 2},
                                           BoardCase{"four_by_four", 4, 4, 0},
                                           BoardCase{"four_by_four_holes", 4, 4, 3}),
                         [](const ::testing::TestParamInfo<BoardCase>& i) { return std::string(i.param.name); });

TEST(SolverNLP, AShownNumberOnAnotherCellOfTheChainIsNoPlacement) {
  // 1 2 3 in a row: showing 2 at the end cell makes the level unsolvable.
  ChainPuzzleNLP p{1, 3, {{0, 0}, {0, 1}, {0, 2}}, {true, false, true}};
  EXPECT_EQ(CountChains(p, 5), 1);
  ChainBoardNLP board = BoardOf(p);
  ChainSolverNLP solver(board, {});
  EXPECT_EQ(solver.Solve({{board.IndexOf({0, 2}), 2}}), ChainSolverNLP::Result::Unsat);
  std::vector<int> found;
  EXPECT_EQ(solver.Solve({{board.IndexOf({0, 1}), 2}}, &found), ChainSolverNLP::Result::Sat);
  EXPECT_EQ(found[static_cast<size_t>(board.IndexOf({0, 1}))], 2);
}

// --- Cutting the givens down ---

TEST(ReduceGivensNLP, AMinimalSetIsUniqueAndEveryShownNumberIsNeeded) {
  lt::SplitMix rng{99};
  for (int trial = 0; trial < 12; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    ChainPuzzleNLP p = RandomPuzzle(3 + trial % 2, 5, trial % 3, 100, rng);
    int n = static_cast<int>(p.chain.size());
    std::vector<int> order;
    for (int k = n - 1; k >= 2; --k) order.push_back(k);
    p.shown = ReduceGivens(p, order, 2, 0);
    EXPECT_TRUE(p.shown.front());
    EXPECT_TRUE(p.shown.back());
    EXPECT_TRUE(Prove(p).unique);
    EXPECT_EQ(BruteForce(p, 2).Count(), 1);
    EXPECT_TRUE(RemovableGivens(p, 0).empty());
    // Hiding any one shown number (first and last aside) lets a second chain in.
    for (int k = 2; k < n; ++k) {
      if (!p.shown[static_cast<size_t>(k - 1)]) continue;
      ChainPuzzleNLP less = p;
      less.shown[static_cast<size_t>(k - 1)] = false;
      EXPECT_GE(CountChains(less, 2), 2) << "number " << k;
    }
  }
}

TEST(ReduceGivensNLP, StopsOnceNoMoreThanKeepNumbersAreShown) {
  lt::SplitMix rng{5};
  ChainPuzzleNLP p = RandomPuzzle(6, 6, 0, 100, rng);
  std::vector<int> order;
  for (int k = 2; k < 36; ++k) order.push_back(k);
  std::vector<bool> shown = ReduceGivens(p, order, 20, 0);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), true), 20);
  p.shown = shown;
  EXPECT_TRUE(Prove(p).unique);
  EXPECT_FALSE(RemovableGivens(p, 0).empty());
}

TEST(ReduceGivensNLP, ARemovableNumberIsReportedAsSuch) {
  // 3 x 3 snake with everything shown: the middle numbers are implied by their shown neighbours.
  ChainPuzzleNLP p{3, 3, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, std::vector<bool>(9, true)};
  std::vector<int> spare = RemovableGivens(p, 0);
  EXPECT_FALSE(spare.empty());
  for (int k : spare) {
    ChainPuzzleNLP less = p;
    less.shown[static_cast<size_t>(k - 1)] = false;
    EXPECT_EQ(BruteForce(less, 3).Count(), 1) << k;
  }
}

// --- Shapes, chains and levels ---

TEST(MakerNLP, ShapesKeepTheirEdgesAndHangTogether) {
  lt::SplitMix rng{3};
  for (int trial = 0; trial < 40; ++trial) {
    int rows = 5 + trial % 6, cols = 10 - trial % 5, holes = trial % 7;
    std::vector<CellPos> cells = MakeShape(rows, cols, holes, rng);
    if (cells.empty()) continue;
    SCOPED_TRACE(std::to_string(rows) + "x" + std::to_string(cols) + " holes " + std::to_string(holes));
    EXPECT_EQ(static_cast<int>(cells.size()), rows * cols - holes);
    auto any = [&](auto pred) { return std::any_of(cells.begin(), cells.end(), pred); };
    EXPECT_TRUE(any([](const CellPos& p) { return p.i == 0; }));
    EXPECT_TRUE(any([&](const CellPos& p) { return p.i == rows - 1; }));
    EXPECT_TRUE(any([](const CellPos& p) { return p.j == 0; }));
    EXPECT_TRUE(any([&](const CellPos& p) { return p.j == cols - 1; }));
    std::vector<int> d = ChainBoardNLP::FromCells(rows, cols, cells).Distances(0);
    EXPECT_TRUE(std::all_of(d.begin(), d.end(), [](int x) { return x >= 0; }));
  }
}

TEST(MakerNLP, AChainVisitsEveryCellOnceByKingMoves) {
  lt::SplitMix rng{11};
  std::set<std::vector<std::pair<int, int>>> distinct;
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<CellPos> cells = MakeShape(7, 7, trial % 4, rng);
    ASSERT_FALSE(cells.empty());
    std::vector<CellPos> chain = RandomChain(7, 7, cells, rng);
    ASSERT_EQ(chain.size(), cells.size());
    std::vector<CellPos> sorted = chain;
    std::sort(sorted.begin(), sorted.end(), [](const CellPos& a, const CellPos& b) { return a.i != b.i ? a.i < b.i : a.j < b.j; });
    EXPECT_EQ(sorted, cells);
    for (size_t k = 0; k + 1 < chain.size(); ++k) EXPECT_TRUE(CommonNLP::IsNeighbour(chain[k], chain[k + 1]));
    std::vector<std::pair<int, int>> key;
    for (const CellPos& c : chain) key.emplace_back(c.i, c.j);
    distinct.insert(key);
  }
  EXPECT_EQ(distinct.size(), 20u);
}

TEST(MakerNLP, ALevelOfEachPackIsProvedAndShowsItsEnds) {
  for (int pack = 0; pack < 4; ++pack) {
    SCOPED_TRACE("pack " + std::to_string(pack));
    lt::SplitMix rng{static_cast<uint64_t>(pack + 1)};
    MadeLevelNLP m = MakeLevel(PlanOf(pack), 0.5, rng, 0);
    const PackPlanNLP& plan = PlanOf(pack);
    EXPECT_GE(std::min(m.puzzle.rows, m.puzzle.cols), plan.sideLo);
    EXPECT_LE(std::max(m.puzzle.rows, m.puzzle.cols), plan.sideHi);
    EXPECT_TRUE(m.proof.unique);
    EXPECT_TRUE(m.puzzle.shown.front() && m.puzzle.shown.back());
    // What the tool writes reads back through the game's reader as the same level.
    std::string fault;
    std::optional<LevelNLP> read = CommonNLP::ParseLevelLine(CommonNLP::FormatLevelLine(m.puzzle.chain, m.puzzle.shown), fault);
    ASSERT_TRUE(read) << fault;
    ChainPuzzleNLP back = PuzzleOf(*read);
    EXPECT_EQ(back.chain, m.puzzle.chain);
    EXPECT_EQ(back.shown, m.puzzle.shown);
    EXPECT_EQ(back.rows, m.puzzle.rows);
    EXPECT_EQ(back.cols, m.puzzle.cols);
  }
}

}  // namespace
