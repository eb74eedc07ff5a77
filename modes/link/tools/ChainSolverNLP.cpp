// The number-link chain solver (see ChainSolverNLP.h).
#include "modes/link/tools/ChainSolverNLP.h"

#include <cadical.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>

// --- Board ---

ChainBoardNLP ChainBoardNLP::FromCells(int rows, int cols, const std::vector<CellPos>& cells) {
  // The board is built in two passes: the first marks the listed cells, the second numbers them
  // row by row, so a cell's index doesn't depend on the order of the list. A cell listed twice
  // gets one index, and one outside the board is dropped.
  ChainBoardNLP b;
  b.rows = rows;
  b.cols = cols;
  b.indexAt.assign(static_cast<size_t>(rows * cols), -1);
  for (const CellPos& p : cells)
    if (p.i >= 0 && p.i < rows && p.j >= 0 && p.j < cols) b.indexAt[static_cast<size_t>(p.i * cols + p.j)] = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      if (int& at = b.indexAt[static_cast<size_t>(r * cols + c)]; at >= 0) {
        // The index is read before the cell is appended, so it equals the cell's position in
        // cells.
        at = static_cast<int>(b.cells.size());
        b.cells.emplace_back(r, c);
      }
  b.nbrs.resize(b.cells.size());
  for (size_t k = 0; k < b.cells.size(); ++k)
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc) {
        if (!dr && !dc) continue;
        // IndexOf gives -1 both off the board and at a hole, so one test keeps either out of the
        // neighbour lists.
        int n = b.IndexOf({b.cells[k].i + dr, b.cells[k].j + dc});
        if (n >= 0) b.nbrs[k].push_back(n);
      }
  return b;
}

int ChainBoardNLP::IndexOf(CellPos p) const {
  if (p.i < 0 || p.i >= rows || p.j < 0 || p.j >= cols) return -1;
  return indexAt[static_cast<size_t>(p.i * cols + p.j)];
}

// Breadth-first search from one cell, so the first time a cell is reached gives its smallest
// number of moves; holes lengthen the way round. The start must be a valid cell index.
std::vector<int> ChainBoardNLP::Distances(int from) const {
  std::vector<int> d(cells.size(), -1);
  std::deque<int> queue{from};
  d[static_cast<size_t>(from)] = 0;
  while (!queue.empty()) {
    int c = queue.front();
    queue.pop_front();
    for (int n : nbrs[static_cast<size_t>(c)])
      if (d[static_cast<size_t>(n)] < 0) {
        d[static_cast<size_t>(n)] = d[static_cast<size_t>(c)] + 1;
        queue.push_back(n);
      }
  }
  return d;
}

// --- Encoding ---

namespace {

// Counts learned clauses, one per conflict, without taking any of them.
class ConflictCounter : public CaDiCaL::Learner {
public:
  long long count = 0;
  // Returning false declines the clause, so CaDiCaL has no literals to hand to learn().
  bool learning(int) override {
    ++count;
    return false;
  }
  void learn(int) override {}
};

}  // namespace

struct ChainSolverNLP::Impl {
  CaDiCaL::Solver solver;
  ConflictCounter counter;
  // Held by reference: the board must outlive the solver.
  const ChainBoardNLP& board;
  int n = 0;
  // var[cell][number]: the variable "cell holds number", 0 where the pruning rules it out.
  std::vector<std::vector<int>> var;
  std::vector<bool> fixedCell;
  int vars = 0;
  long long clauses = 0;

  explicit Impl(const ChainBoardNLP& b) : board(b) {}

  // Variables count from 1, because 0 ends a clause in CaDiCaL and marks a pruned number in var.
  int NewVar() { return ++vars; }

  // An empty list becomes the empty clause, which makes the whole encoding unsatisfiable. Build
  // relies on this when a cell has no number left or a number has no cell left.
  void Clause(const std::vector<int>& lits) {
    for (int l : lits) solver.add(l);
    solver.add(0);
    ++clauses;
  }

  // At most one of lits: pairwise for a few, a sequential counter beyond, which unit propagation keeps as strong.
  void AtMostOne(const std::vector<int>& lits) {
    size_t m = lits.size();
    if (m <= 1) return;
    if (m <= 5) {
      for (size_t a = 0; a < m; ++a)
        for (size_t b = a + 1; b < m; ++b) Clause({-lits[a], -lits[b]});
      return;
    }
    // s[k] must be true once one of lits[0..k] is true, and a true s[k - 1] forbids lits[k]. For
    // six literals this takes 5 extra variables and 14 clauses, against 15 pairwise clauses; the
    // gap widens quickly because the counter grows linearly.
    std::vector<int> s(m - 1);
    for (int& v : s) v = NewVar();
    Clause({-lits[0], s[0]});
    for (size_t k = 1; k + 1 < m; ++k) {
      Clause({-lits[k], s[k]});
      Clause({-s[k - 1], s[k]});
      Clause({-lits[k], -s[k - 1]});
    }
    Clause({-lits[m - 1], -s[m - 2]});
  }

  // Cells and numbers are equally many, so one number per cell and one cell per number make a full
  // placement. Variables come first, because the clauses below are built only from those that
  // survived the pruning.
  void Build(const std::vector<GivenNLP>& fixed) {
    int m = board.Size();
    n = m;
    // Numbers index the row directly, so slot 0 stays unused.
    var.assign(static_cast<size_t>(m), std::vector<int>(static_cast<size_t>(n) + 2, 0));
    fixedCell.assign(static_cast<size_t>(m), false);
    // A cell can hold k only when every fixed number a at g lies no more than |k - a| moves away.
    std::vector<std::vector<int>> dist;
    for (const GivenNLP& g : fixed) dist.push_back(board.Distances(g.cell));
    std::vector<int> fixedNumber(static_cast<size_t>(m), 0);
    for (const GivenNLP& g : fixed) {
      fixedCell[static_cast<size_t>(g.cell)] = true;
      fixedNumber[static_cast<size_t>(g.cell)] = g.number;
    }
    for (int c = 0; c < m; ++c) {
      for (int k = 1; k <= n; ++k) {
        bool ok = true;
        if (fixedCell[static_cast<size_t>(c)]) {
          // A fixed cell isn't checked against the other fixed numbers; if two of them can't be
          // joined, the clauses below have no solution.
          ok = k == fixedNumber[static_cast<size_t>(c)];
        } else {
          for (size_t f = 0; f < fixed.size() && ok; ++f) {
            int d = dist[f][static_cast<size_t>(c)];
            // With 5 fixed three moves away, a cell may hold 1, 2 or 8 and up, but not 3 to 7. The
            // number 5 itself needs distance 0, so no other cell can take it. A distance of -1
            // means no chain can join the two cells.
            ok = d >= 0 && d <= std::abs(k - fixed[f].number);
          }
        }
        if (ok) var[static_cast<size_t>(c)][static_cast<size_t>(k)] = NewVar();
      }
    }
    for (int c = 0; c < m; ++c) {
      std::vector<int> lits;
      for (int k = 1; k <= n; ++k)
        if (int v = var[static_cast<size_t>(c)][static_cast<size_t>(k)]) lits.push_back(v);
      Clause(lits);
      AtMostOne(lits);
    }
    for (int k = 1; k <= n; ++k) {
      std::vector<int> lits;
      for (int c = 0; c < m; ++c)
        if (int v = var[static_cast<size_t>(c)][static_cast<size_t>(k)]) lits.push_back(v);
      Clause(lits);
      AtMostOne(lits);
    }
    // A number's cell has its successor and its predecessor among its neighbours.
    for (int c = 0; c < m; ++c)
      for (int k = 1; k <= n; ++k) {
        int v = var[static_cast<size_t>(c)][static_cast<size_t>(k)];
        if (!v) continue;
        for (int step : {1, -1}) {
          int next = k + step;
          // The number 1 has no predecessor and n has no successor, so the ends of the chain get
          // one clause instead of two.
          if (next < 1 || next > n) continue;
          std::vector<int> lits{-v};
          for (int d : board.nbrs[static_cast<size_t>(c)])
            if (int w = var[static_cast<size_t>(d)][static_cast<size_t>(next)]) lits.push_back(w);
          // When no neighbour can hold the next number, only -v is left, which rules this number
          // out at this cell.
          Clause(lits);
        }
      }
  }

  // Returns 0 for a cell or number out of range as well as for a pruned pair, so callers need a
  // single test.
  int VarOf(int cell, int number) const {
    if (cell < 0 || cell >= board.Size() || number < 1 || number > n) return 0;
    return var[static_cast<size_t>(cell)][static_cast<size_t>(number)];
  }
};

ChainSolverNLP::ChainSolverNLP(const ChainBoardNLP& board, const std::vector<GivenNLP>& fixed)
    : impl_(std::make_unique<Impl>(board)) {
  impl_->solver.set("quiet", 1);
  impl_->solver.connect_learner(&impl_->counter);
  impl_->Build(fixed);
}

ChainSolverNLP::~ChainSolverNLP() {
  // The counter is declared after the solver and so destroyed before it; disconnecting first keeps
  // the solver from holding a pointer to a dead learner.
  if (impl_) impl_->solver.disconnect_learner();
}

ChainSolverNLP::Result ChainSolverNLP::Solve(const std::vector<GivenNLP>& assumed, std::vector<int>* numberOf) {
  for (const GivenNLP& g : assumed) {
    int v = impl_->VarOf(g.cell, g.number);
    // A number the pruning already rules out at its cell: no placement gives it there.
    if (!v) return Result::Unsat;
    // An assumption binds the next solve only, unlike a clause, so the same encoding can be tested
    // with different given sets.
    impl_->solver.assume(v);
  }
  // CaDiCaL applies a limit to the next solve only, so it is set again each time.
  if (conflictLimit_ > 0) impl_->solver.limit("conflicts", conflictLimit_);
  int r = impl_->solver.solve();
  // CaDiCaL returns 10 for satisfiable, 20 for unsatisfiable and 0 when it stopped without an
  // answer.
  if (r == 20) return Result::Unsat;
  if (r != 10) return Result::Unknown;
  if (numberOf) {
    // The model must be read before another clause or assumption is added. The clauses of Build
    // give every cell exactly one true number, so no 0 remains.
    numberOf->assign(static_cast<size_t>(impl_->board.Size()), 0);
    for (int c = 0; c < impl_->board.Size(); ++c)
      for (int k = 1; k <= impl_->n; ++k)
        if (int v = impl_->VarOf(c, k); v && impl_->solver.val(v) > 0) (*numberOf)[static_cast<size_t>(c)] = k;
  }
  return Result::Sat;
}

// Adds one lasting clause saying that at least one cell not fixed holds another number. Fixed
// cells are left out because they can't differ; if all are fixed, the clause is empty and later
// solves find nothing.
void ChainSolverNLP::Forbid(const std::vector<int>& numberOf) {
  std::vector<int> lits;
  for (int c = 0; c < impl_->board.Size() && c < static_cast<int>(numberOf.size()); ++c) {
    if (impl_->fixedCell[static_cast<size_t>(c)]) continue;
    if (int v = impl_->VarOf(c, numberOf[static_cast<size_t>(c)])) lits.push_back(-v);
    else return;  // a placement the encoding cannot hold is ruled out already
  }
  impl_->Clause(lits);
}

long long ChainSolverNLP::Conflicts() const { return impl_->counter.count; }

int ChainSolverNLP::FixedByPropagation(const std::vector<int>& numberOf) const {
  int fixed = 0;
  for (int c = 0; c < impl_->board.Size() && c < static_cast<int>(numberOf.size()); ++c) {
    if (impl_->fixedCell[static_cast<size_t>(c)]) continue;
    int v = impl_->VarOf(c, numberOf[static_cast<size_t>(c)]);
    // fixed() is positive only for a variable that is true in every solution of the current
    // clauses, so clauses added by Forbid count too.
    if (v && impl_->solver.fixed(v) > 0) ++fixed;
  }
  return fixed;
}

// In a row of three cells with 1 and 3 fixed at the ends, the middle one can hold only 2, so the
// sum is 1.
int ChainSolverNLP::DomainSum() const {
  int sum = 0;
  for (int c = 0; c < impl_->board.Size(); ++c)
    if (!impl_->fixedCell[static_cast<size_t>(c)])
      for (int k = 1; k <= impl_->n; ++k) sum += impl_->VarOf(c, k) ? 1 : 0;
  return sum;
}

int ChainSolverNLP::Variables() const { return impl_->vars; }
long long ChainSolverNLP::Clauses() const { return impl_->clauses; }

// --- Whole levels ---

namespace chainnlp {

ChainPuzzleNLP PuzzleOf(const LevelNLP& level) {
  ChainPuzzleNLP p;
  p.rows = level.rows;
  p.cols = level.cols;
  p.chain = level.chain;
  for (const CellPos& c : level.chain)
    p.shown.push_back(level.numberCells[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)].eVal == 1);
  return p;
}

// The chain covers the whole board, so a cell missing from it is a hole.
ChainBoardNLP BoardOf(const ChainPuzzleNLP& p) { return ChainBoardNLP::FromCells(p.rows, p.cols, p.chain); }

// A mark missing at the end of shown counts as hidden.
std::vector<GivenNLP> GivensOf(const ChainPuzzleNLP& p, const ChainBoardNLP& board) {
  std::vector<GivenNLP> out;
  for (size_t k = 0; k < p.chain.size(); ++k)
    if (k < p.shown.size() && p.shown[k]) out.push_back({board.IndexOf(p.chain[k]), static_cast<int>(k) + 1});
  return out;
}

// For the chain (0,1), (0,0) the result is {2, 1}, since cell indexes run row by row.
std::vector<int> NumbersOf(const ChainPuzzleNLP& p, const ChainBoardNLP& board) {
  std::vector<int> out(static_cast<size_t>(board.Size()), 0);
  for (size_t k = 0; k < p.chain.size(); ++k)
    if (int c = board.IndexOf(p.chain[k]); c >= 0) out[static_cast<size_t>(c)] = static_cast<int>(k) + 1;
  return out;
}

ProofNLP Prove(const ChainPuzzleNLP& p, int conflictLimit) {
  auto start = std::chrono::steady_clock::now();
  ProofNLP proof;
  ChainBoardNLP board = BoardOf(p);
  std::vector<GivenNLP> givens = GivensOf(p, board);
  std::vector<int> stored = NumbersOf(p, board);
  ChainSolverNLP solver(board, givens);
  solver.SetConflictLimit(conflictLimit);
  proof.emptyCells = board.Size() - static_cast<int>(givens.size());
  proof.domainSum = solver.DomainSum();
  std::vector<int> found;
  ChainSolverNLP::Result first = solver.Solve({}, &found);
  if (first == ChainSolverNLP::Result::Unknown) {
    proof.decided = false;
  } else if (first == ChainSolverNLP::Result::Sat) {
    proof.solvable = true;
    // Read before Forbid, while the clauses still describe the level alone.
    proof.fixedByPropagation = solver.FixedByPropagation(stored);
    // If the solver found another placement, the level is already shown not to be unique, so no
    // second solve is needed and decided stays true.
    if (found == stored) {
      solver.Forbid(stored);
      ChainSolverNLP::Result second = solver.Solve({});
      proof.decided = second != ChainSolverNLP::Result::Unknown;
      proof.unique = second == ChainSolverNLP::Result::Unsat;
    }
  }
  proof.conflicts = solver.Conflicts();
  proof.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return proof;
}

// No conflict limit is set, so each solve runs to an answer. A limit of 2 is enough to tell one
// placement from several.
int CountChains(const ChainPuzzleNLP& p, int limit) {
  ChainBoardNLP board = BoardOf(p);
  ChainSolverNLP solver(board, GivensOf(p, board));
  int count = 0;
  std::vector<int> found;
  while (count < limit && solver.Solve({}, &found) == ChainSolverNLP::Result::Sat) {
    ++count;
    solver.Forbid(found);
  }
  return count;
}

namespace {

// The encoding with the first and last number fixed (always shown) and the stored chain forbidden: every test of
// a given set is then a solve under assumptions that must come out unsatisfiable.
struct RemovalTester {
  // The order of these members matters: stored is computed from board, and solver refers to board,
  // so board must be built first and destroyed last.
  ChainBoardNLP board;
  std::vector<int> stored;
  std::unique_ptr<ChainSolverNLP> solver;
  int cellOf(const ChainPuzzleNLP& p, int number) const { return board.IndexOf(p.chain[static_cast<size_t>(number - 1)]); }

  // Needs a chain of at least one cell. Only the two ends are fixed, since a fixed number can't be
  // taken back later; the numbers between are assumed per test.
  RemovalTester(const ChainPuzzleNLP& p, int conflictLimit) : board(BoardOf(p)), stored(NumbersOf(p, board)) {
    int n = static_cast<int>(p.chain.size());
    std::vector<GivenNLP> ends{{cellOf(p, 1), 1}};
    if (n > 1) ends.push_back({cellOf(p, n), n});
    solver = std::make_unique<ChainSolverNLP>(board, ends);
    solver->SetConflictLimit(conflictLimit);
    solver->Forbid(stored);
  }

  // Whether the stored chain is the only placement when exactly the numbers marked in shown are given.
  bool Unique(const ChainPuzzleNLP& p, const std::vector<bool>& shown) {
    std::vector<GivenNLP> assumed;
    int n = static_cast<int>(p.chain.size());
    for (int k = 2; k < n; ++k)
      if (shown[static_cast<size_t>(k - 1)]) assumed.push_back({cellOf(p, k), k});
    // An Unknown result counts as not unique, so a number is hidden only on a finished proof.
    return solver->Solve(assumed) == ChainSolverNLP::Result::Unsat;
  }
};

}  // namespace

// One pass is enough: hiding more numbers can only allow more placements, so a number that was
// needed once stays needed. If the starting set already allows a second placement, nothing gets
// hidden.
std::vector<bool> ReduceGivens(const ChainPuzzleNLP& p, const std::vector<int>& order, int keep, int conflictLimit) {
  std::vector<bool> shown = p.shown;
  int n = static_cast<int>(p.chain.size());
  if (n == 0) return shown;
  shown.resize(static_cast<size_t>(n), false);
  // The ends are switched on whatever p.shown says, to match the tester, which always fixes them.
  shown.front() = shown.back() = true;
  RemovalTester tester(p, conflictLimit);
  int count = static_cast<int>(std::count(shown.begin(), shown.end(), true));
  for (int number : order) {
    if (count <= keep) break;
    // Also skips numbers outside the chain and those already hidden, so order may hold repeats.
    if (number <= 1 || number >= n || !shown[static_cast<size_t>(number - 1)]) continue;
    shown[static_cast<size_t>(number - 1)] = false;
    if (tester.Unique(p, shown)) {
      --count;
    } else {
      shown[static_cast<size_t>(number - 1)] = true;
    }
  }
  return shown;
}

// Each number is tested with all the others still shown, so two numbers in the result can't
// necessarily be hidden together.
std::vector<int> RemovableGivens(const ChainPuzzleNLP& p, int conflictLimit) {
  std::vector<int> out;
  int n = static_cast<int>(p.chain.size());
  if (n < 3) return out;
  RemovalTester tester(p, conflictLimit);
  std::vector<bool> shown = p.shown;
  shown.resize(static_cast<size_t>(n), false);
  for (int k = 2; k < n; ++k) {
    if (!shown[static_cast<size_t>(k - 1)]) continue;
    shown[static_cast<size_t>(k - 1)] = false;
    if (tester.Unique(p, shown)) out.push_back(k);
    shown[static_cast<size_t>(k - 1)] = true;
  }
  return out;
}

}  // namespace chainnlp
