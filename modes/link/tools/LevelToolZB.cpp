// The ZB level steps (levelgen zb, levelcheck zb): none yet.
#include "tools/leveltool/LevelTool.h"

leveltool::LevelTool LevelToolZB() {
  leveltool::LevelTool t;
  t.name = "zb";
  return t;
}
