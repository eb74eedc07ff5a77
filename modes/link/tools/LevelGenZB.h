// The colour-knot level generator and the rules every shipped level keeps: random covers of the board by paths
// that never touch themselves, made unique with the solver (PathSolverZB.h), a difficulty measured by the
// solver, the form of a level under rotation and reflection, and the level line the game reads.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "modes/link/tools/PathSolverZB.h"
#include "tools/leveltool/LevelTool.h"

namespace levelzb {

constexpr int kMinPathCells = 3;
constexpr int kMaxPaths = 17;

// --- Rules of a shipped level ---

// The faults of a set of paths as a level (paths of 3 or more cells, neighbours along each path, no cell on two
// paths, the rows x cols board covered, at most 17 paths, no path touching itself); empty when it keeps them.
std::vector<std::string> LevelFaults(int rows, int cols, const PathsZB& paths);
// True when two cells of the path that are not next to each other on it are side by side on the board.
bool TouchesItself(const std::vector<CellPos>& path);

// The same level under rotation and reflection, whatever the colours: the smallest of its eight images, as
// text. Only square boards turn into themselves by a quarter turn, so a non-square board takes four images.
std::string ShapeKey(int rows, int cols, const PathsZB& paths);

// The level line: paths by "|", cells by ",", a cell as row "-" column.
std::string LevelLine(const PathsZB& paths);

// --- Difficulty ---

// A level whose proof takes the solver more conflicts is dropped: the few such levels would take most of the
// time of a check of every level.
constexpr int64_t kMaxProofConflicts = 8000;

struct Difficulty {
  int solutions = 0;      // 1 when the stored solution is the only one, 2 when the knots have another
  int64_t conflicts = 0;  // of the solver's proof that no other set of paths joins the knots and fills the board
  int paths = 0;
  int score = 0;          // rises with the conflicts, and with fewer and longer paths
  double ms = 0;          // the processor time the proof took on its thread
};
// The calling thread's processor time in milliseconds: a measure that other work on the machine leaves alone.
double ThreadMs();
// The solver's measure of a level whose paths keep the rules (LevelFaults): its proof that they are the only
// solution of their knots, and the difficulty that proof shows.
Difficulty Measure(int rows, int cols, const PathsZB& paths);

// --- Generation ---

// A random cover of the board by at most targetPaths paths of 3 or more cells, none touching itself, made by
// joining the ends of neighbouring paths (one path per cell at first); false when the joins run out first.
bool RandomCover(int rows, int cols, int targetPaths, leveltool::SplitMix& rng, PathsZB& out);

// The fewest and most paths a level of a side draws its cover with.
std::pair<int, int> PairCounts(int side);

struct Candidate {
  PathsZB paths;
  Difficulty difficulty;
  std::string key;
};
// A level of rows x cols with one solution, drawn from the seed: covers are drawn until the solver proves one
// unique within kMaxProofConflicts; tries counts them.
Candidate MakeLevel(int rows, int cols, uint64_t seed, int* tries = nullptr);

}  // namespace levelzb
