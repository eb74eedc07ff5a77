// The number-link chain solver of the level tools: whether the numbers 1..N can be written on the N cells of a
// board, each next to its successor (king moves), with some numbers given, and whether the stored chain is the
// only such placement. A SAT encoding on CaDiCaL: one number per cell and one cell per number, a number next to
// its successor and its predecessor, the numbers given by every solve pruned from the encoding by their
// distances, the others taken as assumptions so that each test of a smaller given set is one incremental solve,
// and a clause that forbids a placement already seen. The game never links this; it only reads the levels.
#pragma once
#include <memory>
#include <vector>

#include "modes/link/CommonNLP.h"
#include "shell/Common.h"

// The cells of a board (holes left out) and their king-move neighbours.
struct ChainBoardNLP {
  int rows = 0;
  int cols = 0;
  std::vector<CellPos> cells;           // row-major
  std::vector<std::vector<int>> nbrs;   // by cell index
  std::vector<int> indexAt;             // [row * cols + col]: the cell index, -1 at a hole

  static ChainBoardNLP FromCells(int rows, int cols, const std::vector<CellPos>& cells);
  int IndexOf(CellPos p) const;
  int Size() const { return static_cast<int>(cells.size()); }
  // Moves between two cells over the board's cells, -1 when none joins them; from one cell to every cell.
  std::vector<int> Distances(int from) const;
};

// A number at a cell (by cell index); numbers count from 1.
struct GivenNLP {
  int cell = 0;
  int number = 0;
};

class ChainSolverNLP {
public:
  enum class Result { Sat, Unsat, Unknown };

  // fixed: the numbers every solve gives; they shape the encoding (a cell too far from a fixed number in steps
  // cannot hold it). Other numbers are given per solve.
  ChainSolverNLP(const ChainBoardNLP& board, const std::vector<GivenNLP>& fixed);
  ~ChainSolverNLP();
  ChainSolverNLP(const ChainSolverNLP&) = delete;
  ChainSolverNLP& operator=(const ChainSolverNLP&) = delete;

  // A placement with the fixed numbers and the assumed ones; numberOf (by cell index) receives it when found.
  // Unknown when the conflict budget ran out.
  Result Solve(const std::vector<GivenNLP>& assumed, std::vector<int>* numberOf = nullptr);
  // Rules one placement (a number for every cell) out of every later solve.
  void Forbid(const std::vector<int>& numberOf);
  // The conflicts any one solve may spend; 0 is no bound.
  void SetConflictLimit(int conflicts) { conflictLimit_ = conflicts; }
  // Conflicts spent so far, over every solve of this solver.
  long long Conflicts() const;
  // Cells not fixed whose number (in numberOf) the solver holds at its root level: propagation of the encoding
  // and of the units it has learned so far.
  int FixedByPropagation(const std::vector<int>& numberOf) const;
  // Numbers the cells not fixed may still hold after the distance pruning, summed over those cells.
  int DomainSum() const;
  int Variables() const;
  long long Clauses() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int conflictLimit_ = 0;
};

// A level as its line gives it: the chain (chain[k] holds the number k + 1) and which numbers are shown.
struct ChainPuzzleNLP {
  int rows = 0;
  int cols = 0;
  std::vector<CellPos> chain;
  std::vector<bool> shown;
};

// What a proof of one level found and spent.
struct ProofNLP {
  bool solvable = false;   // the solver found a placement (the stored chain, or another one)
  bool unique = false;     // no placement but the stored chain
  bool decided = true;     // false: the conflict budget ran out before an answer
  long long conflicts = 0;
  int emptyCells = 0;           // cells the player fills
  int fixedByPropagation = 0;   // of those, the ones the solver settles at its root level
  int domainSum = 0;            // numbers the empty cells may hold after the distance pruning, summed
  double seconds = 0;
};

namespace chainnlp {

// A level as the game's reader gives it.
ChainPuzzleNLP PuzzleOf(const LevelNLP& level);
ChainBoardNLP BoardOf(const ChainPuzzleNLP& p);
std::vector<GivenNLP> GivensOf(const ChainPuzzleNLP& p, const ChainBoardNLP& board);
// The stored chain as a number per cell index.
std::vector<int> NumbersOf(const ChainPuzzleNLP& p, const ChainBoardNLP& board);
// The proof of a level from scratch: a solve that must find a placement, then one that must find none once the
// stored chain is forbidden. conflictLimit bounds each solve (0: none).
ProofNLP Prove(const ChainPuzzleNLP& p, int conflictLimit = 0);
// Placements of the level's givens, counted up to limit.
int CountChains(const ChainPuzzleNLP& p, int limit);
// The shown marks left after trying to hide the numbers of order one at a time (the first and last number are
// never hidden), keeping a hidden number only while the stored chain stays the only placement, and stopping once
// no more than keep numbers are shown. p.shown is the starting set. Every test is one incremental solve; a test
// whose budget runs out keeps its number.
std::vector<bool> ReduceGivens(const ChainPuzzleNLP& p, const std::vector<int>& order, int keep, int conflictLimit);
// The shown numbers (first and last aside) that can each be hidden with the chain still the only placement; empty
// for a minimal set.
std::vector<int> RemovableGivens(const ChainPuzzleNLP& p, int conflictLimit);

}  // namespace chainnlp
