// The FI level steps (levelgen fi, levelcheck fi): none yet.
#include "tools/leveltool/LevelTool.h"

leveltool::LevelTool LevelToolFI() {
  leveltool::LevelTool t;
  t.name = "fi";
  return t;
}
