// The colour-knot link puzzle's row: what the frame and the menus know of the mode, its templates, its size and
// pack lists, and the scene data of its controller (the segment groups and the grid lines).
#include <cstdint>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "modes/link/CommonZB.h"
#include "modes/link/GameSceneZB.h"
#include "modes/link/LevelPackZB.h"
#include "modes/link/LevelSceneZB.h"
#include "shell/GameScene.h"
#include "shell/ModeRow.h"
#include "shell/Tile.h"

using eng::Engine;

namespace {

// Enough segment lines for a path through every cell of the largest board, for the most pairs a level holds.
constexpr int kSegmentGroups = CommonZB::MAX_PATHS;
constexpr int kSegmentsPerGroup = CommonZB::MAX_SIDE * CommonZB::MAX_SIDE;
// rows + cols + 2 grid lines on the largest board.
constexpr int kGridLines = 2 * CommonZB::MAX_SIDE + 2;

eng::GameObject* MakeSprite(Engine& e, const std::string& name, const std::string& sprite) {
  eng::GameObject* root = e.CreateObject(name);
  auto* sr = root->AddComponent<eng::SpriteRenderer>();
  sr->sprite = e.GetSprite(sprite);
  sr->sortingOrder = Common::Z_ORDER;
  return root;
}

void AddLines(Engine& e, eng::GameObject* parent, const std::string& prefix, int count) {
  for (int k = 0; k < count; ++k) {
    eng::GameObject* o = e.CreateObject(prefix + std::to_string(k), parent);
    auto* lr = o->AddComponent<eng::LineRenderer>();
    lr->SetPositionCount(0);
    o->SetActive(false);
  }
}

}  // namespace

ModeRow ModeRowZB() {
  ModeRow row;
  row.title = "ZUMBREL";
  row.longTitle = "ZUMBREL";
  row.packNames = {{"TRIVIA", "EASY", "MEDIUM", "HARD", "EXPERT"}};
  row.levelCounts = {200, 200, 200, 200, 200};
  row.dataDir = "Data/ZB/";
  row.icon = "icon_mode3";
  row.enrol = [] {
    Engine::RegisterTemplate("zb_knot", [](Engine& e) {
      // The touch area covers the whole cell, though the knot is a little smaller than its cell. A touch down
      // starts or takes up a stroke, a touch entering the cell while held draws it on, the end of the touch ends
      // it.
      eng::Sprite* knot = e.GetSprite("knot");
      float side = knot ? static_cast<float>(knot->width) / 100.0f : 1.0f;
      TileLook look;
      look.name = "knotZB";
      look.sprite = "knot";
      look.order = Common::Z_ORDER;
      look.text = false;
      look.touchSize = {side / CommonZB::KNOT_SCALE, side / CommonZB::KNOT_SCALE};
      eng::GameObject* root = MakeTile(e, look);
      CellTouch* touch = CellTouch::Add(root, CellTouch::Sound::Touch, [](CellTouch& t) {
        if (GameSceneZB::Inst) GameSceneZB::Inst->KnotTouches(t.cell);
      });
      touch->onEnter = [](CellTouch& t) {
        if (GameSceneZB::Inst && GameSceneZB::Inst->drawing) GameSceneZB::Inst->KnotTouches(t.cell);
      };
      touch->onUp = [](CellTouch&) {
        if (GameSceneZB::Inst && GameSceneZB::Inst->drawing) GameSceneZB::Inst->KnotRelease();
      };
      return root;
    });
    Engine::RegisterTemplate("zb_small_knot", [](Engine& e) { return MakeSprite(e, "smallKnotZB", "knot"); });
    Engine::RegisterTemplate("zb_circle_blur", [](Engine& e) { return MakeSprite(e, "circleBlurZB", "zb_circle_blur"); });
    Engine::RegisterTemplate("zb_hint_sq", [](Engine& e) { return MakeSprite(e, "hintSqZB", "zb_hint_sq"); });
    Engine::RegisterScene("ZBLevelScene", LevelSceneZB::BuildScene);
    Engine::RegisterScene("ZBPackScene", LevelPackZB::BuildScene);
  };
  row.controllerName = "GameSceneZB";
  row.build = [](Engine& e, eng::GameObject* controllerObject) {
    auto* ctl = controllerObject->AddComponent<GameSceneZB>();
    ctl->knotPrefab = Engine::GetTemplate("zb_knot");
    ctl->smallKnotPrefab = Engine::GetTemplate("zb_small_knot");
    ctl->circleBlurPrefab = Engine::GetTemplate("zb_circle_blur");
    ctl->hintSqPrefab = Engine::GetTemplate("zb_hint_sq");
    // The grid first, so that at one sorting order the paths draw over it.
    ctl->borderLRGroup = e.CreateObject("borderLRGroup", controllerObject);
    AddLines(e, ctl->borderLRGroup, "border", kGridLines);
    ctl->lrGroup = e.CreateObject("lrGroup", controllerObject);
    for (int g = 0; g < kSegmentGroups; ++g)
      AddLines(e, e.CreateObject("group" + std::to_string(g), ctl->lrGroup), "seg", kSegmentsPerGroup);
  };
  row.hint = [] {
    if (GameSceneZB::Inst) GameSceneZB::Inst->ShowHint();
  };
  row.listScene = "ZBLevelScene";
  // The level is kept under the size set and the pack: the set's name + "_PACK_" + the pack.
  row.topTexts = [] {
    int p = Common::GetInt(CommonZB::KEY_CURR_PACK);
    std::string des = Common::GetKeyStr(CommonZB::KEY_DES_STR).value_or("");
    return std::pair{GameScene::LevelText(CommonZB::GetPlayLevel(p)), des + " P" + std::to_string(static_cast<int64_t>(p) + 1)};
  };
  row.newGameCount = Common::NEW_GAME_COUNT;
  row.successAdEveryOther = true;
  row.hintEnding = " COINS TO REVEAL ONE LINE.";
  row.guideText = "MAKE LINES BY CONNECTING THE SAME COLOR KNOTS TOGETHER AS LONG AS THEY COVER ALL OVER THE BOARD!";
  return row;
}
