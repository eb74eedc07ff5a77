// The colour-knot solver of the level tools: which sets of paths join every pair of knots through orthogonal
// neighbours and fill the board. A SAT encoding on CaDiCaL (Sat.h): one colour per cell (its pair's index), an edge
// between two cells gives both the same colour, knots have one edge and every other cell two, no 2 x 2 ring; a ring
// without a knot that a model still holds is forbidden and the solver asked again, until the model is made of paths
// alone (PathSolverModeZB says how the colours are written and the rings forbidden).
// The generator, levelcheck and `levelgen zb solve` share it.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/Common.h"

namespace sat {
class Solver;
}

using PathsZB = std::vector<std::vector<CellPos>>;

// The knots alone: pair k joins knots[k][0] and knots[k][1].
struct KnotBoardZB {
  int rows = 0;
  int cols = 0;
  std::vector<std::array<CellPos, 2>> knots;

  // The knots of a set of paths (each path's first and last cell).
  static KnotBoardZB FromPaths(int rows, int cols, const PathsZB& paths);
};

struct PathSolveStatsZB {
  int64_t conflicts = 0;  // conflicts the SAT solver analysed over every solve
  int solves = 0;         // SAT calls, one more for every ring cut away
  int ringCuts = 0;       // rings without a knot forbidden on the way
};

// How the solver is set up.
enum class PathSolverModeZB {
  // The colours in bits, and a model's ring without a knot forbidden by one clause against its own edges. The
  // proofs that the levels' difficulty is measured by use it, so that a level's measure stays what it was when the
  // level was made.
  Measure,
  // For boards of knots alone: one variable per colour and cell on boards of few pairs, and cuts by region; the
  // solver steered towards its best assignment so far. The cells of every set without
  // a knot need an edge out of the set, since their paths end on knots: a ring's cells, and the ring with the cells
  // it encloses, each get the clause "one of the edges leaving them", which rules out every model that closes those
  // cells off, not just the one ring. On 12 x 12 boards of 6 to 9 pairs the search takes about a third of the
  // conflicts of Measure, and on boards of knots with no solution about two thirds of its time.
  Search,
};

class PathSolverZB {
public:
  explicit PathSolverZB(const KnotBoardZB& board, PathSolverModeZB mode = PathSolverModeZB::Measure);
  ~PathSolverZB();
  PathSolverZB(const PathSolverZB&) = delete;
  PathSolverZB& operator=(const PathSolverZB&) = delete;

  // The next set of paths, pair by pair from its first knot, that joins every pair and fills the board and is
  // none of the sets forbidden so far; false when there is none.
  bool Next(PathsZB& out);
  // Forbids this set of paths (as a set of edges: a path read backwards is the same path).
  void Forbid(const PathsZB& paths);
  const PathSolveStatsZB& Stats() const { return stats_; }

private:
  int EdgeVar(CellPos a, CellPos b) const;
  // The clauses that rule out a ring of the current model: its cells, each with the edge to the next one.
  void CutRing(const std::vector<int>& cells, const std::vector<int>& edges, std::vector<std::vector<int>>& out) const;
  int Index(CellPos c) const { return c.i * board_.cols + c.j; }
  CellPos At(int v) const { return {v / board_.cols, v % board_.cols}; }

  KnotBoardZB board_;
  std::unique_ptr<sat::Solver> sat_;
  std::vector<std::vector<int>> colourBits_;                 // [cell][bit of the pair index]
  std::vector<std::vector<std::pair<int, int>>> adjacency_;  // [cell] -> (neighbour cell, edge variable)
  std::vector<int> knotOf_;                                  // [cell] -> its pair, -1 for a cell without a knot
  PathSolverModeZB mode_;
  bool unsatisfiable_ = false;
  PathSolveStatsZB stats_;
};

// 0, 1 or 2 (two or more) sets of paths for the knots; the first (and a second) found, in the Search mode unless
// told otherwise.
struct CountResultZB {
  int count = 0;
  PathsZB first;
  PathsZB second;
  PathSolveStatsZB stats;
};
CountResultZB CountSolutionsZB(const KnotBoardZB& board, PathSolverModeZB mode = PathSolverModeZB::Search);

// True when no set of paths other than the stored one joins the stored paths' knots and fills the board; when
// there is one, alt (if given) receives it.
bool ProveUniqueZB(int rows, int cols, const PathsZB& stored, PathSolveStatsZB* stats = nullptr,
                   PathsZB* alt = nullptr);

// A board of knots as text, one row a line, one letter per pair ('A' is pair 0, ... 'Z', then 'a' ...), '.' an
// empty cell. The fault is empty when it reads well.
KnotBoardZB ParseKnotBoardZB(const std::string& text, std::string& fault);
std::string KnotBoardTextZB(const KnotBoardZB& board);

// Boards of knots in a file of many (the solver's benchmark fixture, written by levelgen zb boards): each opens with
// a line "# <pairs> pairs, <count> solutions" (count 0, 1 or "2 or more"), then its rows, then a blank line.
struct KnotFixtureBoardZB {
  KnotBoardZB board;
  int solutions = 0;  // 0, 1 or 2 (two or more)
};
std::vector<KnotFixtureBoardZB> ReadKnotFixtureZB(const std::string& text, std::string& fault);
std::string KnotFixtureTextZB(const KnotFixtureBoardZB& entry);
