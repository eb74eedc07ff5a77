// Number link's level maker (see ChainMakerNLP.h).
#include "modes/link/tools/ChainMakerNLP.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace chainnlp {

namespace lt = leveltool;

// A pack outside 0 to 4 gets the nearest plan, so pack 7 uses the last one. The table is static,
// so the returned reference stays valid.
const PackPlanNLP& PlanOf(int pack) {
  static const std::array<PackPlanNLP, 5> plans{{
      {5, 6, 0.50, 0.40, 0.30, 1},
      {6, 7, 0.42, 0.36, 0.30, 1},
      {7, 8, 0.38, 0.33, 0.35, 1},
      {8, 9, 0.0, 0.0, 0.35, 1},
      {10, 10, 0.0, 0.0, 0.35, 3},
  }};
  return plans[static_cast<size_t>(std::clamp(pack, 0, 4))];
}

namespace {

// Uses up one draw even when p is 0 or 1, which keeps the random sequence in step. A p of 0 is
// never true and a p of 1 is always true.
bool Chance(lt::SplitMix& rng, double p) { return rng.Below(1000000) < static_cast<int>(p * 1000000.0); }

// Every cell reachable from the first, and no edge row or column empty (the board keeps its rows x cols).
bool ShapeHolds(int rows, int cols, const std::vector<std::vector<bool>>& open) {
  bool top = false, bottom = false, left = false, right = false;
  std::vector<CellPos> cells;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      if (open[static_cast<size_t>(r)][static_cast<size_t>(c)]) {
        cells.emplace_back(r, c);
        top = top || r == 0;
        bottom = bottom || r == rows - 1;
        left = left || c == 0;
        right = right || c == cols - 1;
      }
  if (!(top && bottom && left && right) || cells.empty()) return false;
  ChainBoardNLP b = ChainBoardNLP::FromCells(rows, cols, cells);
  // A cell that cannot be reached from cell 0 has a negative distance, which is how a split shape
  // shows up.
  std::vector<int> d = b.Distances(0);
  return std::all_of(d.begin(), d.end(), [](int x) { return x >= 0; });
}

// Warnsdorff's rule: always step to the free neighbour with the fewest free neighbours of its own, ties drawn.
std::vector<int> WarnsdorffPath(const ChainBoardNLP& b, lt::SplitMix& rng) {
  int m = b.Size();
  std::vector<bool> used(static_cast<size_t>(m), false);
  std::vector<int> path;
  int at = rng.Below(m);
  while (true) {
    used[static_cast<size_t>(at)] = true;
    path.push_back(at);
    int best = -1, bestDegree = 99, ties = 0;
    for (int n : b.nbrs[static_cast<size_t>(at)]) {
      if (used[static_cast<size_t>(n)]) continue;
      int degree = 0;
      for (int x : b.nbrs[static_cast<size_t>(n)]) degree += used[static_cast<size_t>(x)] ? 0 : 1;
      // The n-th neighbour to tie replaces the choice with chance 1/n, so three tied neighbours
      // end up with a third each without being collected first.
      if (degree < bestDegree) {
        best = n;
        bestDegree = degree;
        ties = 1;
      } else if (degree == bestDegree && rng.Below(++ties) == 0) {
        best = n;
      }
    }
    if (best < 0) break;
    at = best;
  }
  return path;
}

// One end move: the chain's end joins another neighbour on the chain and the piece between turns round.
void Backbite(const ChainBoardNLP& b, std::vector<int>& path, std::vector<int>& pos, lt::SplitMix& rng) {
  int n = static_cast<int>(path.size());
  if (n < 3) return;
  bool front = rng.Below(2) == 0;
  int end = front ? path.front() : path.back();
  const std::vector<int>& nb = b.nbrs[static_cast<size_t>(end)];
  int u = nb[static_cast<size_t>(rng.Below(static_cast<int>(nb.size())))];
  int i = pos[static_cast<size_t>(u)];
  if (front) {
    // At position 1 the neighbour already follows the end. Otherwise the cells before it turn
    // round: in A B C D with A next to D, i is 3 and the result is C B A D.
    if (i <= 1) return;
    std::reverse(path.begin(), path.begin() + i);
    for (int k = 0; k < i; ++k) pos[static_cast<size_t>(path[static_cast<size_t>(k)])] = k;
  } else {
    // The mirror case: with n = 5 and i = 1, 0 1 2 3 4 becomes 0 1 4 3 2. Only the positions after
    // i change, so only those are rewritten.
    if (i >= n - 2) return;
    std::reverse(path.begin() + i + 1, path.end());
    for (int k = i + 1; k < n; ++k) pos[static_cast<size_t>(path[static_cast<size_t>(k)])] = k;
  }
}

}  // namespace

std::vector<CellPos> MakeShape(int rows, int cols, int holes, lt::SplitMix& rng) {
  std::vector<std::vector<bool>> open(static_cast<size_t>(rows), std::vector<bool>(static_cast<size_t>(cols), true));
  bool mirrored = rng.Below(2) == 0;
  int made = 0;
  // Picks that hit an existing hole or break the shape use up attempts too, so a crowded board
  // gives up and returns an empty list.
  for (int attempt = 0; made < holes && attempt < holes * 20; ++attempt) {
    int r = rng.Below(rows), c = rng.Below(cols);
    if (!open[static_cast<size_t>(r)][static_cast<size_t>(c)]) continue;
    int mr = rows - 1 - r, mc = cols - 1 - c;
    // The partner is the cell half a turn away: on 5 x 6, (0,1) pairs with (4,4). The centre cell,
    // or a last odd hole, is made alone.
    bool pair = mirrored && !(mr == r && mc == c) && made + 2 <= holes;
    open[static_cast<size_t>(r)][static_cast<size_t>(c)] = false;
    if (pair) open[static_cast<size_t>(mr)][static_cast<size_t>(mc)] = false;
    if (!ShapeHolds(rows, cols, open)) {
      open[static_cast<size_t>(r)][static_cast<size_t>(c)] = true;
      if (pair) open[static_cast<size_t>(mr)][static_cast<size_t>(mc)] = true;
      continue;
    }
    made += pair ? 2 : 1;
  }
  if (made < holes) return {};
  std::vector<CellPos> cells;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      if (open[static_cast<size_t>(r)][static_cast<size_t>(c)]) cells.emplace_back(r, c);
  return cells;
}

std::vector<CellPos> RandomChain(int rows, int cols, const std::vector<CellPos>& cells, lt::SplitMix& rng) {
  ChainBoardNLP b = ChainBoardNLP::FromCells(rows, cols, cells);
  int m = b.Size();
  if (m == 0) return {};
  std::vector<int> path;
  for (int attempt = 0; attempt < 200 && static_cast<int>(path.size()) < m; ++attempt) path = WarnsdorffPath(b, rng);
  // Some shapes have no chain through all cells, and the greedy walk may miss one that exists.
  // Both end here as an empty result.
  if (static_cast<int>(path.size()) < m) return {};
  std::vector<int> pos(static_cast<size_t>(m));
  // The inverse of path, from cell index to place in the chain, which Backbite reads and keeps up
  // to date.
  for (int k = 0; k < m; ++k) pos[static_cast<size_t>(path[static_cast<size_t>(k)])] = k;
  // Enough end moves that the chain forgets the greedy walk it started from.
  for (int k = 0; k < 40 * m; ++k) Backbite(b, path, pos, rng);
  std::vector<CellPos> chain;
  for (int c : path) chain.push_back(b.cells[static_cast<size_t>(c)]);
  return chain;
}

double DifficultyOf(const ChainPuzzleNLP& p, const ProofNLP& proof) {
  (void)p;
  double empty = std::max(1, proof.emptyCells);
  double undecided = 1.0 - static_cast<double>(proof.fixedByPropagation) / empty;
  double choices = static_cast<double>(proof.domainSum) / empty;
  // Conflicts dominate, and the domain average mostly splits near ties. With 2 conflicts, 10 empty
  // cells, 7 fixed and a domain sum of 30, the score is 2 + 0.3 + 0.003 = 2.303.
  return static_cast<double>(proof.conflicts) + undecided + choices / 1000.0;
}

MadeLevelNLP MakeLevel(const PackPlanNLP& plan, double t, lt::SplitMix& rng, int conflictLimit) {
  MadeLevelNLP out;
  // Has no attempt limit: it returns only with a puzzle proved unique, and each retry draws a new
  // size, shape and chain.
  while (true) {
    int rows = Chance(rng, t) ? plan.sideHi : plan.sideLo;
    int cols = Chance(rng, t) ? plan.sideHi : plan.sideLo;
    // On a 5 x 6 board 30 / 12 gives 2, so a board with holes asks for one or two.
    int holes = Chance(rng, plan.holeShare) ? 1 + rng.Below(std::max(1, rows * cols / 12)) : 0;
    std::vector<CellPos> shape = MakeShape(rows, cols, holes, rng);
    if (shape.empty()) continue;
    std::vector<CellPos> chain = RandomChain(rows, cols, shape, rng);
    if (chain.empty()) continue;
    int n = static_cast<int>(chain.size());
    out.puzzle.rows = rows;
    out.puzzle.cols = cols;
    out.puzzle.chain = chain;
    out.puzzle.shown.assign(static_cast<size_t>(n), true);
    double share = plan.shareFirst + (plan.shareLast - plan.shareFirst) * t;
    // With a share of 0.5 and 25 cells, 12.5 rounds to 13. A share of 0 still keeps 2.
    int keep = std::max(2, static_cast<int>(std::lround(share * n)));
    std::vector<bool> all(static_cast<size_t>(n), true), best;
    for (int o = 0; o < std::max(1, plan.orders); ++o) {
      std::vector<int> order;
      // The values 1 and n are left out of the removal order.
      for (int k = 2; k < n; ++k) order.push_back(k);
      for (size_t k = order.size(); k > 1; --k)
        std::swap(order[k - 1], order[static_cast<size_t>(rng.Below(static_cast<int>(k)))]);
      out.puzzle.shown = all;
      std::vector<bool> shown = ReduceGivens(out.puzzle, order, keep, conflictLimit);
      // The order that leaves the fewest numbers shown wins, and a tie keeps the earlier one.
      if (best.empty() || std::count(shown.begin(), shown.end(), true) < std::count(best.begin(), best.end(), true))
        best = std::move(shown);
    }
    out.puzzle.shown = best;
    // The reduction returns only the shown flags, so the chosen puzzle is proved here to get the
    // figures its difficulty is computed from.
    out.proof = Prove(out.puzzle, conflictLimit);
    if (!out.proof.unique) continue;
    out.difficulty = DifficultyOf(out.puzzle, out.proof);
    return out;
  }
}

}  // namespace chainnlp
