// The NLP level steps (levelgen nlp, levelcheck nlp): none yet.
#include "tools/leveltool/LevelTool.h"

leveltool::LevelTool LevelToolNLP() {
  leveltool::LevelTool t;
  t.name = "nlp";
  return t;
}
