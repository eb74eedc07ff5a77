// Number link's row: what the frame and the menus know of the mode, and the scene data of its controller (the five
// tile templates and the link lines).
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "modes/link/GameSceneNLP.h"
#include "shell/ModeRow.h"
#include "shell/Tile.h"

using eng::Engine;

namespace {

// The looks share one tile picture, tinted: an empty cell cream, a given indigo, the selection gold, a typed
// number mint, a key a deeper indigo than the givens so that the pad never reads as part of the board.
struct LookNLP {
  const char* name;
  eng::Color tint;
  eng::Color text;
  float textSize;  // world units at scale 1, on a tile two units wide
  bool plate;      // a board tile: its number lies on a plate over the link lines
};
constexpr LookNLP kPlain{"nlp_tile", {246, 243, 236, 255}, {30, 35, 66, 255}, 0.9f, true};
constexpr LookNLP kChosen{"nlp_tile_chosen", {92, 112, 228, 255}, {250, 250, 255, 255}, 0.9f, true};
constexpr LookNLP kFocus{"nlp_tile_focus", {255, 211, 110, 255}, {30, 35, 66, 255}, 0.9f, true};
constexpr LookNLP kFinished{"nlp_tile_finished", {190, 236, 208, 255}, {22, 92, 54, 255}, 0.9f, true};
constexpr LookNLP kKey{"nlp_key", {58, 70, 150, 255}, {245, 246, 255, 255}, 1.0f, false};

eng::GameObject* MakeTileTemplate(Engine& e, const LookNLP& look) {
  // At one sorting order drawables draw in the order they are made: the plate is made before the text, and both
  // long after the scene's link lines, so a line runs under the plate and the plate under the digits.
  eng::GameObject* plate = nullptr;
  if (look.plate) {
    plate = e.CreateObject(GameSceneNLP::PLATE_NAME);
    auto* psr = plate->AddComponent<eng::SpriteRenderer>();
    psr->sprite = e.GetSprite("nlp_plate");
    psr->color = look.tint;
    psr->sortingOrder = CommonNLP::L_ZOrder + 1;
    plate->SetActive(false);
  }
  TileLook tile;
  tile.name = look.name;
  tile.sprite = "tile";
  tile.order = CommonNLP::L_ZOrder;
  tile.tint = look.tint;
  tile.textSize = look.textSize;
  tile.textColor = look.text;
  // Taps find tiles and keys through their collider, the size of the picture, also under the frame's buttons.
  eng::GameObject* root = MakeTile(e, tile);
  if (plate) plate->SetParent(root);
  CellTouch* touch = CellTouch::Add(root, CellTouch::Sound::None, [](CellTouch& t) {
    if (GameSceneNLP::Inst) GameSceneNLP::Inst->TileTouched(t);
  });
  touch->underInterface = true;
  return root;
}

eng::GameObject* AddLinkLines(Engine& e, eng::GameObject* controllerObject, int count) {
  eng::GameObject* lineRens = e.CreateObject("lineRens", controllerObject);
  for (int k = 0; k < count; ++k) {
    eng::GameObject* slot = e.CreateObject("line" + std::to_string(k), lineRens);
    auto* lr = slot->AddComponent<eng::LineRenderer>();
    lr->numCapVertices = 25;
    lr->SetPositionCount(0);
    lr->sortingOrder = CommonNLP::L_ZOrder + 1;
    slot->SetActive(false);
  }
  return lineRens;
}

}  // namespace

ModeRow ModeRowNLP() {
  ModeRow row;
  row.title = "NUMBER LINK";
  row.longTitle = "NUMBER LINK PUZZLE";
  row.packNames = {{"PACK 1", "PACK 2", "PACK 3", "PACK 4", "PACK 5"}};
  row.levelCounts = {300, 300, 300, 300, 300};
  row.dataDir = "Data/NLP/";
  row.icon = "icon_mode6";
  row.enrol = [] {
    for (const LookNLP* look : {&kPlain, &kChosen, &kFocus, &kFinished, &kKey})
      Engine::RegisterTemplate(look->name, [look](Engine& e) { return MakeTileTemplate(e, *look); });
  };
  row.controllerName = "GameSceneNLP";
  row.build = [](Engine& e, eng::GameObject* controllerObject) {
    auto* ctl = controllerObject->AddComponent<GameSceneNLP>();
    ctl->bgLetterPrefab = Engine::GetTemplate(kPlain.name);
    ctl->bgLetterChosenPrefab = Engine::GetTemplate(kChosen.name);
    ctl->bgLetterFocusPrefab = Engine::GetTemplate(kFocus.name);
    ctl->bgLetterFinishedPrefab = Engine::GetTemplate(kFinished.name);
    ctl->bgOptLetterPrefab = Engine::GetTemplate(kKey.name);
    // Enough for the largest board a level may name.
    ctl->lineRens = AddLinkLines(e, controllerObject, CommonNLP::LINE_SLOTS);
  };
  row.hint = [] {
    if (GameSceneNLP::Inst) GameSceneNLP::Inst->ShowHint();
  };
  row.done = [] {
    if (GameSceneNLP::Inst) GameSceneNLP::Inst->Success();
  };
  row.listScene = "LevelPackScene";
  row.usesPacks = true;
  row.hintEnding = " COINS TO REVEAL ONE LETTER.";
  row.guideText = "FILL NUMBERS INTO CELLS; THEN LINK THEM TOGETHER IN ASCENDING ORGER.";
  row.guideImageName = "nlpGuideImg";
  row.guideSprite = "guide_mode6";
  return row;
}
