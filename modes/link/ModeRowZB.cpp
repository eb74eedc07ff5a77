// The colour-knot link puzzle's row: what the frame and the menus know of mode 3.
#include <cstdint>

#include "shell/GameScene.h"
#include "shell/ModeRow.h"

ModeRow ModeRowZB() {
  ModeRow row;
  row.index = 3;
  row.controllerName = "GameSceneZB";
  row.listScene = "ZBLevelScene";
  // The level is kept under the size set and the pack: the set's name + "_PACK_" + the pack.
  row.topTexts = [] {
    int p = Common::GetInt("ZB_CURR_PACK");
    std::string des = Common::GetKeyStr("ZB_DES_STR").value_or("");
    int l = Common::GetInt(des + "_PACK_" + std::to_string(p));
    return std::pair{GameScene::LevelText(l), des + " P" + std::to_string(static_cast<int64_t>(p) + 1)};
  };
  row.newGameCount = Common::NEW_GAME_COUNT;
  row.successAdEveryOther = true;
  row.hintEnding = " COINS TO REVEAL ONE LINE.";
  row.guideText = "MAKE LINES BY CONNECTING THE SAME COLOR KNOTS TOGETHER AS LONG AS THEY COVER ALL OVER THE BOARD!";
  return row;
}
