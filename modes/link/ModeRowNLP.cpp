// Number link's row: what the frame and the menus know of mode 6.
#include "shell/ModeRow.h"

ModeRow ModeRowNLP() {
  ModeRow row;
  row.index = 6;
  row.controllerName = "GameSceneNLP";
  row.listScene = "LevelPackScene";
  row.usesPacks = true;
  row.hintEnding = " COINS TO REVEAL ONE LETTER.";
  row.guideText = "FILL NUMBERS INTO CELLS; THEN LINK THEM TOGETHER IN ASCENDING ORGER.";
  row.guideImageName = "nlpGuideImg";
  row.guideSprite = "guide_mode6";
  return row;
}
