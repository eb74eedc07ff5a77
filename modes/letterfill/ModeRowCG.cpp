// The cryptogram's row: what the frame and the menus know of the mode, and the scene data of its controller.
#include "modes/letterfill/GameSceneCG.h"
#include "modes/letterfill/SceneCG.h"
#include "shell/GameFace.h"
#include "shell/GameScene.h"
#include "shell/ModeRow.h"

ModeRow ModeRowCG() {
  ModeRow row;
  row.title = "CRYPTOGRAM";
  row.longTitle = "CRYPTOGRAM";
  row.packNames = {{"TRIVIA", "EASY", "MEDIUM", "HARD", "EXPERT"}};
  row.levelCounts = {324, 324, 324, 324, 324};
  row.dataDir = "Data/CG/";
  row.icon = "icon_mode1";
  row.enrol = EnrolTemplatesCG;
  row.controllerName = "GameSceneCG";
  row.build = BuildSceneCG;
  // The hint is a routine on the frame: it waits a second before it reveals.
  row.hint = [] {
    if (GameSceneCG::Inst && GameScene::Inst) GameScene::Inst->StartCoroutine(GameSceneCG::Inst->ShowHint(1.0f));
  };
  row.clear = [] {
    if (GameSceneCG::Inst) GameSceneCG::Inst->ClearLetters();
  };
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
