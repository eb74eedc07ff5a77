// The random digit search builds its boards from random digits as it plays: no level files, so no level steps.
#include "tools/leveltool/LevelTool.h"

leveltool::LevelTool LevelToolCF() {
  leveltool::LevelTool t;
  t.name = "cf";
  return t;
}
