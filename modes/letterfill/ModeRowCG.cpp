// The cryptogram's row: what the frame and the menus know of mode 1.
#include "shell/GameFace.h"
#include "shell/ModeRow.h"

ModeRow ModeRowCG() {
  ModeRow row;
  row.index = 1;
  row.controllerName = "GameSceneCG";
  row.clearRestoresHelp = true;
  row.listScene = "LevelPackScene";
  row.usesPacks = true;
  // The quote panel goes before the level-finished panel shows.
  row.onSuccess = [] {
    if (GameFace::Inst) SetShown(GameFace::Inst->canvasCG, false);
  };
  row.hintEnding = " COINS TO REVEAL ONE CIPHER.";
  row.guideText =
      "FILL LETTERS INTO BLANK RECTANGLES TO COMPLETE THE QUOTE. TOUCH ON A RECTANGLE TO HIGHLIGHT ALL THE "
      "POSSIBILITIES. TO CLEAR THE FILLED LETTER, TOUCHING ON IT THEN PRESS THE CLEAR BUTTON.";
  row.gestureGuide = true;
  return row;
}
