// The mode index of every mode of the list, for the modes' own code: its position in modes/ModeList.def.
#pragma once

enum ModeIndex : int {
#define PUZZLES_MODE(S) kMode##S,
#include "modes/ModeList.def"
#undef PUZZLES_MODE
  kModeListCount  // the number of modes in the list
};
