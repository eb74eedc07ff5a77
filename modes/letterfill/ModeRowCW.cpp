// The codeword's row: what the frame and the menus know of the mode, and the scene data of its controller (the grid
// cell, the two looks of an option and the board background).
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "modes/letterfill/CellInfoCW.h"
#include "modes/letterfill/GameSceneCW.h"
#include "shell/GameScene.h"
#include "shell/ModeRow.h"
#include "shell/Tile.h"

using eng::Engine;

namespace {

// Letters the level gives, before any fill or hint.
constexpr eng::Color kGivenLetterColor{34, 38, 58, 255};
constexpr eng::Color kNumberColor{88, 92, 112, 255};
// The blocks of the grid are the background showing between the cells: dark, as a crossword's blocks are.
constexpr eng::Color kBoardTint{46, 52, 84, 255};

// A tile without the shared text child, with a box collider of its own size, the cell and touch components and
// the two texts: the letter in the middle and the code number small in the upper left corner. Sprites are 200
// pixels, 2 world units at scale 1. A touch on a grid cell or an option goes to the board by the object's name.
eng::GameObject* MakeCellObject(Engine& e, const std::string& name, const std::string& sprite, float letterSize,
                                eng::Color letterColor) {
  eng::Sprite* picture = e.GetSprite(sprite);
  float side = picture ? static_cast<float>(picture->width) / picture->pixelsPerUnit : 2.0f;
  TileLook look;
  look.name = name;
  look.sprite = sprite;
  look.order = Common::Z_ORDER;
  look.text = false;
  look.touchSize = {side, side};
  eng::GameObject* root = MakeTile(e, look);
  auto* info = root->AddComponent<CellInfoCW>();
  CellTouch::Add(root, CellTouch::Sound::Touch, [](CellTouch& t) {
    if (GameSceneCW::Inst) GameSceneCW::Inst->TouchOnCell(t.gameObject());
  });

  eng::GameObject* letter = e.CreateObject("_letterGO", root);
  letter->transform.localPosition = {0, -0.04f * side, 0};
  info->_letterGO = letter->AddComponent<eng::TextMesh>();
  info->_letterGO->size = letterSize * side;
  info->_letterGO->bold = true;
  info->_letterGO->color = letterColor;

  eng::GameObject* num = e.CreateObject("_numGO", root);
  num->transform.localPosition = {-0.4f * side, 0.43f * side, 0};
  info->_numGO = num->AddComponent<eng::TextMesh>();
  info->_numGO->size = 0.3f * side;
  info->_numGO->bold = true;
  info->_numGO->color = kNumberColor;
  info->_numGO->anchor = eng::TextAnchor::UpperLeft;
  return root;
}

}  // namespace

ModeRow ModeRowCW() {
  ModeRow row;
  row.title = "CODEWORD";
  row.longTitle = "CODEWORD PUZZLE";
  row.packNames = {{"EASIEST", "EASY", "MEDIUM", "HARD", "HARDEST"}};
  row.levelCounts = {252, 252, 252, 252, 252};
  row.dataDir = "Data/CW/";
  row.icon = "icon_mode2";
  row.enrol = [] {
    Engine::RegisterTemplate("cw_cell", [](Engine& e) {
      return MakeCellObject(e, "cellCW", "cell", 0.62f, kGivenLetterColor);
    });
    // The option keeps its template's name until its first candidates or reset: one without '_'.
    Engine::RegisterTemplate("cw_option", [](Engine& e) {
      return MakeCellObject(e, "optionCW", "cw_key", 0.55f, CommonCW::cellDefaultColor);
    });
    Engine::RegisterTemplate("cw_option_pressed", [](Engine& e) {
      return MakeCellObject(e, "optionPressedCW", "cw_key_down", 0.55f, CommonCW::blackColor);
    });
    Engine::RegisterTemplate("cw_big_bg", [](Engine& e) {
      eng::GameObject* root = e.CreateObject("bigBgCW");
      auto* sr = root->AddComponent<eng::SpriteRenderer>();
      sr->sprite = e.GetSprite("big_bg");
      sr->color = kBoardTint;
      sr->sortingOrder = Common::Z_ORDER - 2;
      return root;
    });
  };
  row.controllerName = "GameSceneCW";
  row.build = [](Engine&, eng::GameObject* controllerObject) {
    auto* ctl = controllerObject->AddComponent<GameSceneCW>();
    ctl->cellPrefab = Engine::GetTemplate("cw_cell");
    ctl->bgBigPrefab = Engine::GetTemplate("cw_big_bg");
    ctl->cellLetterPrefab = Engine::GetTemplate("cw_option");
    ctl->cellLetterPressedPrefab = Engine::GetTemplate("cw_option_pressed");
  };
  row.hint = [] {
    // The frame owns the hint routine, as it owns the hint's price.
    if (GameSceneCW::Inst && GameScene::Inst) GameScene::Inst->StartCoroutine(GameSceneCW::Inst->ShowHint(1.0f));
  };
  row.clear = [] {
    if (GameSceneCW::Inst) GameSceneCW::Inst->ClearLetters();
  };
  row.clearRestoresHelp = true;
  row.listScene = "LevelPackScene";
  row.usesPacks = true;
  row.hintEnding = " COINS TO REVEAL ONE CODE.";
  row.guideText =
      "FILL ALL THE CELLS THAT HAS A NUMBER CODE BY A LETTER. HIGHLIGHT THE CELL YOU WANT TO FILL TO SHOW ALL THE "
      "POSSIBILITIES. DO THE SAME THING IF YOU WANT TO CLEAR THE FILLED LETTER.";
  return row;
}
