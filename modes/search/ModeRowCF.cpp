// The random digit search's row: what the frame and the menus know of the mode, and the scene data of its
// controller.
#include "engine/Engine.h"
#include "modes/search/GameSceneCF.h"
#include "modes/search/SearchKit.h"
#include "shell/GameScene.h"
#include "shell/ModeRow.h"

using eng::Engine;
using namespace searchkit;

namespace {
// The largest level places 24 targets; a number found again takes a further slot, added on demand.
constexpr int kLineSlots = 25;
// Digits before any find or hint: a deep blue, so that the grey of a found number's cells stands apart.
constexpr eng::Color kCellDigitColor{28, 52, 128, 255};
constexpr eng::Color kLabelTextColor{245, 246, 250, 255};
// Dark labels, so that both their light text and the faded text of a found number read on them.
constexpr eng::Color kLabelTint{46, 122, 120, 255};
}  // namespace

ModeRow ModeRowCF() {
  ModeRow row;
  row.title = "CIFREL";
  row.longTitle = "CIFREL";
  row.packNames = {{"TRIVIA", "EASY", "MEDIUM", "HARD", "EXPERT"}};
  row.levelCounts = {200, 200, 200, 200, 200};
  row.dataDir = "Data/CF/";
  row.icon = "icon_mode4";
  row.enrol = [] {
    Engine::RegisterTemplate("cf_cell", [](Engine& e) {
      return MakeBoardCell(e, "cellCF", "cell_round", CommonCF::ZORDER, 1.2f, kCellDigitColor, CommonCF::CELL_R);
    });
    Engine::RegisterTemplate("cf_num", [](Engine& e) {
      return Common::MakeSpriteWithText(e, "numCF", "label", CommonCF::ZORDER, 0.46f, kLabelTextColor, kLabelTint);
    });
    Engine::RegisterTemplate("cf_big_bg",
                             [](Engine& e) { return MakeBoardBackground(e, "bigBgCF", CommonCF::ZORDER - 5); });
  };
  row.controllerName = "GameSceneCF";
  row.build = [](Engine& e, eng::GameObject* controllerObject) {
    auto* ctl = controllerObject->AddComponent<GameSceneCF>();
    ctl->cellPrefab = Engine::GetTemplate("cf_cell");
    ctl->wPrefab = Engine::GetTemplate("cf_num");
    ctl->bigBgPrefab = Engine::GetTemplate("cf_big_bg");
    ctl->lineRens = AddLineSlots(e, controllerObject, kLineSlots);
  };
  row.hint = [] {
    if (GameSceneCF::Inst) GameSceneCF::Inst->ShowAHint();
  };
  row.listScene = "GameScene";
  row.topTexts = [title = row.title] {
    int level = Common::GetStoredLevel(CommonCF::KEY_CURR_LEVEL, CommonCF::MAX_LEVEL);
    return std::pair{GameScene::LevelText(level), title};
  };
  row.hintEnding = " COINS TO REVEAL ONE COMBINATION OF NUMBERS.";
  row.guideText = "SLIDE OVER NUMBERS TO MAKE THE STRING OF NUMBERS YOU ARE SEARCHING FOR.";
  row.guideImageName = "cfGuideImg";
  row.guideSprite = "guide_mode4";
  return row;
}
