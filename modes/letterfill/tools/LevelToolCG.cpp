// The CG level steps (levelgen cg, levelcheck cg): none yet.
#include "tools/leveltool/LevelTool.h"

leveltool::LevelTool LevelToolCG() {
  leveltool::LevelTool t;
  t.name = "cg";
  return t;
}
