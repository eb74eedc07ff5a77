// The CW level steps (levelgen cw, levelcheck cw): none yet.
#include "tools/leveltool/LevelTool.h"

leveltool::LevelTool LevelToolCW() {
  leveltool::LevelTool t;
  t.name = "cw";
  return t;
}
