// The digit-search series' row: what the frame and the menus know of the mode, and the scene data of its
// controller.
#include "engine/Engine.h"
#include "modes/search/GameSceneCFS.h"
#include "modes/search/SearchKit.h"
#include "shell/GameScene.h"
#include "shell/ModeRow.h"

using eng::Engine;
using namespace searchkit;

namespace {
// One slot per number; a repeated find past them gets a new slot (SlideSelection::SlotAt).
constexpr int kLineSlots = 25;
// Digits stand light on dark cells, so that the white of a found number and the red of a hint both stand out.
constexpr eng::Color kCellTint{44, 58, 104, 255};
constexpr eng::Color kCellDigitColor{160, 178, 214, 255};
constexpr eng::Color kLabelTint{72, 99, 196, 255};
constexpr eng::Color kLabelTextColor{255, 255, 255, 255};
}  // namespace

ModeRow ModeRowCFS() {
  ModeRow row;
  row.title = "CF SERRIES";
  row.longTitle = "CIFREL SERRIES";
  row.packNames = {{"TRIVIA", "EASY", "MEDIUM", "HARD", "EXPERT"}};
  row.levelCounts = {200, 200, 200, 200, 200};
  row.dataDir = "Data/CFS/";
  row.icon = "icon_mode7";
  row.enrol = [] {
    Engine::RegisterTemplate("cfs_cell", [](Engine& e) {
      return MakeBoardCell(e, "cellCFS", "cell", CommonCFS::ZORDER, 1.2f, kCellDigitColor, CommonCFS::CELL_R,
                           kCellTint);
    });
    for (int k = 0; k < GameSceneCFS::LABEL_COLS; ++k)
      Engine::RegisterTemplate("cfs_label" + std::to_string(k), [k](Engine& e) {
        return Common::MakeSpriteWithText(e, "labelCFS" + std::to_string(k), "label", CommonCFS::ZORDER, 0.5f,
                                  kLabelTextColor, kLabelTint);
      });
  };
  row.controllerName = "GameSceneCFS";
  row.build = [](Engine& e, eng::GameObject* controllerObject) {
    auto* ctl = controllerObject->AddComponent<GameSceneCFS>();
    ctl->cellPrefab = Engine::GetTemplate("cfs_cell");
    for (int k = 0; k < GameSceneCFS::LABEL_COLS; ++k)
      ctl->pArrPrefab[static_cast<size_t>(k)] = Engine::GetTemplate("cfs_label" + std::to_string(k));
    ctl->lineRens = AddLineSlots(e, controllerObject, kLineSlots);
  };
  row.hint = [] {
    if (GameSceneCFS::Inst) GameSceneCFS::Inst->ShowAHint();
  };
  row.listScene = "GameScene";
  row.topTexts = [title = row.title] {
    int level = Common::GetStoredLevel(CommonCFS::KEY_CURR_LEVEL, CommonCFS::MAX_LEVEL);
    return std::pair{GameScene::LevelText(level), title};
  };
  row.logDetailText = true;
  row.guideText = "SLIDE OVER NUMBERS TO MAKE THE STRING OF NUMBERS YOU ARE SEARCHING FOR.";
  row.guideImageName = "cfsGuideImg";
  row.guideSprite = "guide_mode7";
  return row;
}
