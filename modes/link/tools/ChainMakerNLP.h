// Number link's level maker for the level tools: board shapes (some with holes), a random chain through every
// cell by king moves, and the given numbers cut down with the chain solver until the pack's share is reached or
// no given can go without a second placement. Deterministic from its draws.
#pragma once
#include <vector>

#include "modes/link/tools/ChainSolverNLP.h"
#include "shell/Common.h"
#include "tools/leveltool/LevelTool.h"

namespace chainnlp {

// How a pack's levels are made; t runs from 0 at the pack's first level to 1 at its last.
struct PackPlanNLP {
  int sideLo = 5;            // rows and columns each lo or hi, hi more often as t grows
  int sideHi = 6;
  double shareFirst = 0.5;   // the share of shown numbers the removal stops at, at t = 0 ...
  double shareLast = 0.4;    // ... and at t = 1 (0: a minimal set)
  double holeShare = 0.3;    // levels whose board has holes
  int orders = 1;            // removal orders tried; the one that leaves the fewest shown numbers is kept
};

// The plans of the five packs: larger boards and fewer shown numbers pack by pack, minimal sets in the last.
const PackPlanNLP& PlanOf(int pack);

// A rows x cols board with holes cells left out: no edge row or column left empty, every cell reachable; holes
// come in pairs mirrored through the centre half of the time. Empty when no such shape was drawn.
std::vector<CellPos> MakeShape(int rows, int cols, int holes, leveltool::SplitMix& rng);
// A chain through every cell of the shape by king moves (rows and cols bound it), mixed by end moves; empty when
// none was found.
std::vector<CellPos> RandomChain(int rows, int cols, const std::vector<CellPos>& cells, leveltool::SplitMix& rng);

// One level of a pack at t, with its proof.
struct MadeLevelNLP {
  ChainPuzzleNLP puzzle;
  ProofNLP proof;
  double difficulty = 0;
};
MadeLevelNLP MakeLevel(const PackPlanNLP& plan, double t, leveltool::SplitMix& rng, int conflictLimit);

// The measured difficulty of a proved level: the solver's conflicts weigh most; among levels with as many, the share
// of empty cells the solver leaves unsettled at its root level, then the choices the pruning leaves per empty cell.
double DifficultyOf(const ChainPuzzleNLP& p, const ProofNLP& proof);

}  // namespace chainnlp
