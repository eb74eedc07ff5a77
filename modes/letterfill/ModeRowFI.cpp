// Fill-in's row: what the frame and the menus know of mode 0.
#include "shell/ModeRow.h"

ModeRow ModeRowFI() {
  ModeRow row;
  row.index = 0;
  row.controllerName = "GameSceneFI";
  row.listScene = "LevelPackScene";
  row.usesPacks = true;
  row.hintEnding = " COINS TO REVEAL ONE LETTER.";
  row.guideText =
      "FILL ALL THE GIVEN WORDS INTO THE BOARD. LET BEGIN BY TOUCHING ON A SPECIFIC CELL TO HIGHLIGHT ALL THE "
      "POSSIBLE WORDS. IF YOU WANT TO CLEAR THE WORD THAT FILLED, HIGHTLIGHT IT THEN PRESS THE CLEAR BUTTON.";
  return row;
}
