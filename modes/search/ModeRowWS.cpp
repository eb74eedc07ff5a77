// Word search's row: what the frame and the menus know of the mode, and the scene data of its controller.
#include "engine/Engine.h"
#include "modes/search/GameSceneWS.h"
#include "modes/search/SearchKit.h"
#include "shell/GameScene.h"
#include "shell/ModeRow.h"

using eng::Engine;
using namespace searchkit;

namespace {
// The scene provides a slot for the largest level; more are added on demand (SlideSelection::SlotAt).
constexpr int kLineSlots = 25;
// Letters before any find or hint.
constexpr eng::Color kCellLetterColor{34, 38, 58, 255};
constexpr eng::Color kLabelTextColor{245, 246, 250, 255};
// Labels are dark so that their light text, and the faded text of a found word, both read on them.
constexpr eng::Color kLabelTint{72, 99, 196, 255};
}  // namespace

ModeRow ModeRowWS() {
  ModeRow row;
  row.title = "WORD SEARCH";
  row.longTitle = "WORD SEARCH";
  row.packNames = {{"TRIVIA", "EASY", "MEDIUM", "HARD", "EXPERT"}};
  row.levelCounts = {200, 200, 200, 200, 200};
  row.dataDir = "Data/WS/";
  row.icon = "icon_mode5";
  row.enrol = [] {
    Engine::RegisterTemplate("ws_cell", [](Engine& e) {
      return MakeBoardCell(e, "cellWS", "cell", Common::Z_ORDER, 1.25f, kCellLetterColor, CommonWS::CELL_R);
    });
    Engine::RegisterTemplate("ws_word", [](Engine& e) {
      return Common::MakeSpriteWithText(e, "wordWS", "label", Common::Z_ORDER, 0.42f, kLabelTextColor, kLabelTint);
    });
    Engine::RegisterTemplate("ws_big_bg",
                             [](Engine& e) { return MakeBoardBackground(e, "bigBgWS", Common::Z_ORDER - 5); });
  };
  row.controllerName = "GameSceneWS";
  row.build = [](Engine& e, eng::GameObject* controllerObject) {
    auto* ctl = controllerObject->AddComponent<GameSceneWS>();
    ctl->cellPrefab = Engine::GetTemplate("ws_cell");
    ctl->wPrefab = Engine::GetTemplate("ws_word");
    ctl->bigBgPrefab = Engine::GetTemplate("ws_big_bg");
    ctl->lineRens = AddLineSlots(e, controllerObject, kLineSlots);
  };
  row.hint = [] {
    if (GameSceneWS::Inst) GameSceneWS::Inst->ShowAHint();
  };
  row.listScene = "GameScene";
  row.levelPathPrefix = row.dataDir + "lst_";
  row.topTexts = [title = row.title] {
    int level = Common::GetStoredLevel(CommonWS::KEY_CURR_LEVEL, CommonWS::MAX_LEVEL);
    return std::pair{GameScene::LevelText(level), title};
  };
  row.hintEnding = " COINS TO REVEAL ONE WORD.";
  row.guideText = "SLIDE OVER LETTERS TO MAKE THE WORD YOU ARE SEARCHING FOR.";
  row.guideImageName = "wsGuideImg";
  row.guideSprite = "guide_mode5";
  return row;
}
