// Enrols the modes of the one mode list, each at its position.
#include "modes/Modes.h"

#include "modes/ModeIndex.h"
#include "shell/ModeRow.h"

// Reads the mode list several times, with PUZZLES_MODE first declaring the row functions and then
// enrolling their rows. EnrolAt overwrites index and name, so the list alone decides both.
#define PUZZLES_MODE(S) ModeRow ModeRow##S();
#include "modes/ModeList.def"
#undef PUZZLES_MODE

namespace {
void EnrolAt(int index, const char* name, ModeRow row) {
  row.index = index;
  row.name = name;
  ModeRows::Enrol(std::move(row));
}
}  // namespace

void EnrolModes() {
#define PUZZLES_MODE(S) EnrolAt(kMode##S, #S, ModeRow##S());
#include "modes/ModeList.def"
#undef PUZZLES_MODE
}

void ListModes() {
  // Keeps full rows from being replaced by ones without their enrol step.
  if (ModeRows::Count() >= kModeListCount) return;
#define PUZZLES_MODE(S)                    \
  {                                        \
    ModeRow row = ModeRow##S();            \
    row.enrol = nullptr;                   \
    EnrolAt(kMode##S, #S, std::move(row)); \
  }
#include "modes/ModeList.def"
#undef PUZZLES_MODE
}
