// The tap-order fixture's row: what the frame and the menus know of the mode, and its one template.
#include "engine/Engine.h"
#include "shell/Common.h"
#include "shell/ModeRow.h"
#include "shell/Tile.h"
#include "tests/ninth/GameSceneTP.h"

using eng::Engine;

// Describes the tap-order mode to the shell as one row of names, level counts and callbacks. Enrol
// registers the tile template, build gives the controller that template, and taps and hints reach
// the board through GameSceneTP::Inst.
ModeRow ModeRowTP() {
  ModeRow row;
  row.name = "TP";
  row.title = "TAP ORDER";
  row.longTitle = "TAP ORDER";
  row.packNames = {{"EASY", "MEDIUM", "HARD", "EXPERT", "MASTER"}};
  row.levelCounts = {2, 1, 1, 1, 1};
  row.dataDir = "Data/TP/";
  row.icon = "icon_mode6";
  row.enrol = [] {
    Engine::RegisterTemplate("tp_tile", [](Engine& e) {
      TileLook look;
      look.name = "tileTP";
      look.sprite = "tile";
      look.order = Common::Z_ORDER;
      look.tint = GameSceneTP::kTodo;
      look.textSize = 0.9f;
      look.textColor = {30, 35, 66, 255};
      eng::GameObject* root = MakeTile(e, look);
      CellTouch::Add(root, CellTouch::Sound::Cell, [](CellTouch& t) {
        // The board is looked up at the time of the tap, and a tap without one does nothing. Start
        // has put the tile's column in the cell.
        if (GameSceneTP::Inst) GameSceneTP::Inst->TapTile(t.cell.j);
      });
      return root;
    });
  };
  row.controllerName = "GameSceneTP";
  row.build = [](Engine&, eng::GameObject* controllerObject) {
    // The name must match the one registered in enrol, and the prefab must be set before Start
    // lays out the tiles.
    controllerObject->AddComponent<GameSceneTP>()->tilePrefab = Engine::GetTemplate("tp_tile");
  };
  row.hint = [] {
    if (GameSceneTP::Inst) GameSceneTP::Inst->ShowHint();
  };
  row.listScene = "LevelPackScene";
  row.usesPacks = true;
  row.hintEnding = " COINS TO SHOW THE NEXT TILE.";
  row.guideText = "TAP THE NUMBERS FROM THE SMALLEST TO THE LARGEST.";
  return row;
}
