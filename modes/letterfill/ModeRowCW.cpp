// The codeword's row: what the frame and the menus know of mode 2.
#include "shell/ModeRow.h"

ModeRow ModeRowCW() {
  ModeRow row;
  row.index = 2;
  row.controllerName = "GameSceneCW";
  row.clearRestoresHelp = true;
  row.listScene = "LevelPackScene";
  row.usesPacks = true;
  row.hintEnding = " COINS TO REVEAL ONE CODE.";
  row.guideText =
      "FILL ALL THE CELLS THAT HAS A NUMBER CODE BY A LETTER. HIGHLIGHT THE CELL YOU WANT TO FILL TO SHOW ALL THE "
      "POSSIBILITIES. DO THE SAME THING IF YOU WANT TO CLEAR THE FILLED LETTER.";
  return row;
}
