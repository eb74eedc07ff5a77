// Fill-in's row: what the frame and the menus know of the mode, and the scene data of its controller: the cell in
// its three looks, the black background and the word entry.
#include <map>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "modes/letterfill/GameSceneFI.h"
#include "shell/ModeRow.h"
#include "shell/Tile.h"

using eng::Engine;

namespace {

// Letters shown from the start are dark on the light cell; the player's are fillColor, a hint's hintColor.
constexpr eng::Color kGivenLetterColor{28, 30, 40, 255};
constexpr eng::Color kCellNormal{246, 243, 232, 255};
constexpr eng::Color kCellSelected{255, 214, 102, 255};
constexpr eng::Color kCellWrong{236, 84, 72, 255};
constexpr eng::Color kEntryColor{52, 70, 140, 255};
constexpr eng::Color kEntryTextColor{255, 255, 255, 255};
// Sprite pixels: cells 100 x 100, the entry 360 x 120 (its shape sets the height of a row of the list, and so the
// gap under the list that keeps the black background clear of it).
constexpr int kCellPixels = 100;
constexpr int kEntryW = CommonFI::ENTRY_W, kEntryH = CommonFI::ENTRY_H;

// Flat sprites made in memory once per engine (a second MakeSolidSprite of a name would free the first).
eng::Sprite* SolidSprite(Engine& e, const std::string& name, int w, int h, eng::Color colour) {
  static std::map<std::pair<uint64_t, std::string>, eng::Sprite*> made;
  auto key = std::pair{e.instanceId(), name};
  auto it = made.find(key);
  if (it == made.end()) it = made.emplace(key, e.MakeSolidSprite(name, w, h, colour)).first;
  return it->second;
}

eng::GameObject* MakeSpriteObject(Engine& e, const std::string& name, const std::string& sprite, eng::Color colour,
                                  int w, int h, int order) {
  eng::GameObject* root = e.CreateObject(name);
  auto* sr = root->AddComponent<eng::SpriteRenderer>();
  sr->sprite = SolidSprite(e, sprite, w, h, colour);
  sr->sortingOrder = order;
  return root;
}

// A tile of a flat sprite at the board's order, its text child one order above and a collider of touchSize.
eng::GameObject* MakeTextSprite(Engine& e, const std::string& name, const std::string& sprite, eng::Color colour,
                                int w, int h, float textSize, eng::Color ink, eng::Vec2 touchSize) {
  TileLook look;
  look.name = name;
  look.order = Common::Z_ORDER;
  look.textSize = textSize;
  look.textColor = ink;
  look.touchSize = touchSize;
  eng::GameObject* root = MakeTile(e, look);
  root->GetComponent<eng::SpriteRenderer>()->sprite = SolidSprite(e, sprite, w, h, colour);
  return root;
}

// A cell look: the sprite is what the controller reads; the text and the touch make the playable cell, whose
// touch selects a slot through the cell.
eng::GameObject* MakeCell(Engine& e, const std::string& name, const std::string& sprite, eng::Color colour) {
  eng::GameObject* root =
      MakeTextSprite(e, name, sprite, colour, kCellPixels, kCellPixels, 0.66f, kGivenLetterColor, {1, 1});
  CellTouch::Add(root, CellTouch::Sound::Cell, [](CellTouch& t) {
    if (GameSceneFI::Inst) GameSceneFI::Inst->SelectSlot(t.cell.i, t.cell.j);
  });
  return root;
}

}  // namespace

ModeRow ModeRowFI() {
  ModeRow row;
  row.title = "FILL-IN";
  row.longTitle = "FILL-IN PUZZLE";
  row.packNames = {{"TRIVIA", "EASY", "MEDIUM", "HARD", "EXPERT"}};
  row.levelCounts = {264, 264, 264, 264, 264};
  row.dataDir = "Data/FI/";
  row.icon = "icon_mode0";
  row.enrol = [] {
    Engine::RegisterTemplate("fi_cell", [](Engine& e) { return MakeCell(e, "cellFI", "fi_cell", kCellNormal); });
    Engine::RegisterTemplate("fi_cell_touch",
                             [](Engine& e) { return MakeCell(e, "cellTouchFI", "fi_cell_touch", kCellSelected); });
    Engine::RegisterTemplate("fi_cell_wrong",
                             [](Engine& e) { return MakeCell(e, "cellWrongFI", "fi_cell_wrong", kCellWrong); });
    // No collider: a touch inside the grid that misses every cell reaches the deselect test.
    Engine::RegisterTemplate("fi_bg_black", [](Engine& e) {
      return MakeSpriteObject(e, "bgBlackFI", "fi_bg_black", {0, 0, 0, 255}, kCellPixels, kCellPixels,
                              Common::Z_ORDER - 2);
    });
    Engine::RegisterTemplate("fi_word", [](Engine& e) {
      eng::GameObject* root = MakeTextSprite(e, "wordFI", "fi_word", kEntryColor, kEntryW, kEntryH,
                                             CommonFI::ENTRY_TEXT_SIZE, kEntryTextColor,
                                             {kEntryW / 100.0f, kEntryH / 100.0f});
      // A touched entry fills the selected slot when it has the slot's length and is not placed yet (every entry
      // does nothing while no slot is selected).
      CellTouch::Add(root, CellTouch::Sound::Touch, [](CellTouch& t) {
        GameSceneFI* fi = GameSceneFI::Inst;
        const std::string& name = t.gameObject()->name;
        if (fi && fi->currLength == static_cast<int>(name.size()) && !fi->GetFillState(name)) fi->FillIn(name);
      });
      return root;
    });
  };
  row.controllerName = "GameSceneFI";
  row.build = [](Engine&, eng::GameObject* controllerObject) {
    auto* ctl = controllerObject->AddComponent<GameSceneFI>();
    ctl->cellPrefab = Engine::GetTemplate("fi_cell");
    ctl->cellTouchPrefab = Engine::GetTemplate("fi_cell_touch");
    ctl->cellWrongPrefab = Engine::GetTemplate("fi_cell_wrong");
    ctl->bgBlackPrefab = Engine::GetTemplate("fi_bg_black");
    ctl->wPrefab = Engine::GetTemplate("fi_word");
  };
  row.hint = [] {
    if (GameSceneFI::Inst) GameSceneFI::Inst->ShowHint();
  };
  row.clear = [] {
    if (GameSceneFI::Inst) GameSceneFI::Inst->ClearCurrWord();
  };
  row.listScene = "LevelPackScene";
  row.usesPacks = true;
  row.hintEnding = " COINS TO REVEAL ONE LETTER.";
  row.guideText =
      "FILL ALL THE GIVEN WORDS INTO THE BOARD. LET BEGIN BY TOUCHING ON A SPECIFIC CELL TO HIGHLIGHT ALL THE "
      "POSSIBLE WORDS. IF YOU WANT TO CLEAR THE WORD THAT FILLED, HIGHTLIGHT IT THEN PRESS THE CLEAR BUTTON.";
  return row;
}
