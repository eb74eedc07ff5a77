// Enrols the modes of the one mode list.
#include "modes/Modes.h"

#include "shell/ModeRow.h"

#define PUZZLES_MODE(S) ModeRow ModeRow##S();
#include "modes/ModeList.def"
#undef PUZZLES_MODE

void EnrolModes() {
#define PUZZLES_MODE(S) ModeRows::Enrol(ModeRow##S());
#include "modes/ModeList.def"
#undef PUZZLES_MODE
}
