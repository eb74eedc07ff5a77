// The level tools of the one mode list.
#include "tools/leveltool/LevelTool.h"

#include "modes/Modes.h"

#define PUZZLES_MODE(S) leveltool::LevelTool LevelTool##S();
#include "modes/ModeList.def"
#undef PUZZLES_MODE

namespace leveltool {

const std::vector<LevelTool>& AllLevelTools() {
  // The tools read the mode tables (pack names, level counts) of the rows.
  ListModes();
  static const std::vector<LevelTool> tools{
#define PUZZLES_MODE(S) LevelTool##S(),
#include "modes/ModeList.def"
#undef PUZZLES_MODE
  };
  return tools;
}

}  // namespace leveltool
