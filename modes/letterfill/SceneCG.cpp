// The cryptogram's scene data (see SceneCG.h). Objects are named after their fields, so scripts and tests reach
// them by name ("canvasCG/panel/btnOK", "canvasCG_GuideHandGuesture/panel/btnIknow", "optFrame/opt0").
#include "modes/letterfill/SceneCG.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "modes/letterfill/CGInfo.h"
#include "modes/letterfill/CommonCG.h"
#include "modes/letterfill/GameSceneCG.h"
#include "modes/letterfill/GuideCG.h"
#include "shell/GameFace.h"
#include "shell/Tile.h"
#include "shell/scenes/SceneKit.h"

using eng::Engine;
using eng::GameObject;
using kit::Palette;

namespace {

// Builds the cryptogram's board templates and its screen parts. EnrolTemplatesCG registers makers
// under fixed names, and BuildSceneCG later fetches them by those names for the controller, so
// enrolment has to come first. BuildSceneCG then finds the face and fills those of its three
// cryptogram objects that exist. A touch on a box to fill goes through CellTouch to the live
// GameSceneCG, while the panels hand their buttons and texts to CGInfo and GuideCG.
constexpr eng::Color kGivenInk{30, 35, 66, 255};
constexpr eng::Color kPlayerInk{52, 67, 168, 255};
constexpr eng::Color kCipherInk{245, 246, 255, 255};
constexpr eng::Color kCreditInk{92, 98, 140, 255};
constexpr eng::Vec2 kCentre{0.5f, 0.5f};

// A tile at the board's sorting order with one text child named "txt" one order above it; only the boxes to fill
// take touches.
GameObject* SpriteWithText(Engine& e, const std::string& name, const std::string& sprite, float textSize,
                           eng::Color ink, bool touched = false) {
  TileLook look;
  look.name = name;
  look.sprite = sprite;
  look.order = CommonCG::ZORDER;
  look.textSize = textSize;
  look.textColor = ink;
  look.collider = touched;
  // Sprite pixels become world units at 100 to the unit, so a box of 100 x 120 pixels takes
  // touches over 1 x 1.2 units.
  look.touchSize = {CommonCG::BOX_SPRITE_W / 100.0f, CommonCG::BOX_SPRITE_H / 100.0f};
  return MakeTile(e, look);
}

// Sets no sorting order, text or collider: the renderer keeps its default order until something
// else changes it.
GameObject* SpriteOnly(Engine& e, const std::string& name, const std::string& sprite) {
  GameObject* root = e.CreateObject(name);
  root->AddComponent<eng::SpriteRenderer>()->sprite = e.GetSprite(sprite);
  return root;
}

eng::Text* Label(Engine& e, const std::string& name, GameObject* parent, eng::Vec2 pos, eng::Vec2 size,
                 const std::string& text, float fontSize, eng::Color color, bool bold = false) {
  return kit::AddText(kit::AddRect(e, name, parent, kCentre, pos, size), text, fontSize, color,
                      eng::TextAnchor::MiddleCenter, bold);
}

// The dim layer that catches every touch, and the card on it.
GameObject* Card(Engine& e, GameObject* canvas, const std::string& sprite, eng::Vec2 size) {
  // The dim image sits on the canvas object itself and the card is its child, so the card draws
  // over it.
  kit::AddImage(canvas, "dim", Palette::dim);
  GameObject* card = kit::AddRect(e, "panel", canvas, kCentre, {0, 0}, size);
  kit::AddImage(card, sprite);
  return card;
}

// 2 rows of 8 buttons, each with one image and one text, in child order row by row.
void BuildOptionFrame(Engine& e, GameObject* frame) {
  if (auto* rt = frame->GetComponent<eng::RectTransform>()) {
    // Anchored to the middle of the parent's bottom edge with a central pivot, so OPT_FRAME_Y is
    // the height of the frame's centre above that edge.
    rt->SetAnchor({0.5f, 0});
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0, CommonCG::OPT_FRAME_Y};
    rt->sizeDelta = {CommonCG::OPT_FRAME_W, CommonCG::OPT_FRAME_H};
  }
  for (int k = 0; k < CommonCG::OPTION_COUNT; ++k) {
    // With 8 columns, k = 11 gives column 3 of row 1, the lower row.
    int col = k % CommonCG::OPT_COLUMNS, row = k / CommonCG::OPT_COLUMNS;
    // Centres the row on the frame: of 8 columns, column 0 lies 3.5 pitches left of the middle and
    // column 7 lies 3.5 right.
    float x = (static_cast<float>(col) - (CommonCG::OPT_COLUMNS - 1) / 2.0f) * CommonCG::OPT_PITCH_X;
    // Holds for two rows only. A third row would land on the second, so OPTION_COUNT must not
    // exceed twice OPT_COLUMNS.
    float y = row == 0 ? CommonCG::OPT_PITCH_Y / 2 : -CommonCG::OPT_PITCH_Y / 2;
    eng::Button* b = kit::AddButton(e, "opt" + std::to_string(k), frame, kCentre, {x, y},
                                    {CommonCG::OPT_BUTTON, CommonCG::OPT_BUTTON}, "cg_opt");
    kit::AddText(kit::AddFill(e, "txt", b->gameObject()), "", 46, Palette::textLight, eng::TextAnchor::MiddleCenter,
                 true);
  }
  // Only the option frame is switched off here; the two canvases keep the state the face gave
  // them.
  frame->SetActive(false);
}

void BuildQuotePanel(Engine& e, GameObject* canvas) {
  const eng::Vec2 size{640, 620};
  GameObject* card = Card(e, canvas, "panel", size);
  // CGInfo goes on the canvas, not on the card, and gets pointers to the two texts, which start
  // empty, and to the button.
  auto* info = canvas->AddComponent<CGInfo>();
  Label(e, "txtTitle", card, {0, size.y * 0.4f}, {480, 70}, "WELL DONE !", 38, Palette::textLight, true);
  info->txtContent = Label(e, "txtContent", card, {0, 50}, {560, 300}, "", 34, Palette::textDark);
  info->txtAuthor = Label(e, "txtAuthor", card, {0, -140}, {560, 70}, "", 24, kCreditInk);
  // The offset counts from the card's centre: -620 / 2 + 80 = -230, which puts the button's middle
  // 80 above the lower edge.
  info->btnOK = kit::AddButton(e, "btnOK", card, kCentre, {0, -size.y / 2 + 80}, {260, 92}, "btn_small", "OK", 40,
                               Palette::textLight);
}

void BuildGestureGuide(Engine& e, GameObject* canvas) {
  const eng::Vec2 size{660, 900};
  GameObject* card = Card(e, canvas, "panel_wide", size);
  auto* guide = canvas->AddComponent<GuideCG>();
  // Shared by the title and the close button to keep them level, 67 below the upper edge of the
  // 900 high card.
  const float header = 383;
  // The shift of 20 to the left makes room for the close button: the title ends at x = 220 and the
  // button begins at 272 - 34 = 238. A centred title would end at 240 and overlap it.
  Label(e, "txtTitle", card, {-20, header}, {480, 70}, "HOW TO PLAY ?", 38, Palette::textLight, true);
  eng::Button* close = kit::AddButton(e, "btnClose", card, kCentre, {size.x / 2 - 58, header}, {68, 68}, "btn_close");
  if (auto* img = close->GetComponent<eng::Image>()) img->preserveAspect = true;
  guide->btnClose = close;
  auto picture = [&](const std::string& name, const std::string& sprite, eng::Vec2 pos, eng::Vec2 box) {
    eng::Image* img = kit::AddImage(kit::AddRect(e, name, card, kCentre, pos, box), sprite);
    img->preserveAspect = true;
    // The pictures are only looked at, so they must not take touches meant for what lies around or
    // under them.
    img->raycastTarget = false;
  };
  picture("imgSelect", "guide_cg_select", {0, 210}, {560, 170});
  Label(e, "txtSelect", card, {0, 85}, {580, 70}, "TOUCH AN EMPTY BOX: EVERY BOX OF ITS CIPHER LIGHTS UP.", 26,
        Palette::textDark);
  picture("imgFill", "guide_cg_fill", {0, -75}, {560, 230});
  Label(e, "txtFill", card, {0, -232}, {580, 100},
        "CHOOSE A LETTER BELOW TO FILL THEM ALL. TO CLEAR A LETTER, TOUCH ONE OF ITS BOXES, THEN PRESS CLEAR.", 26,
        Palette::textDark);
  guide->btnIknow =
      kit::AddButton(e, "btnIknow", card, kCentre, {0, -360}, {260, 92}, "btn_small", "I KNOW", 36, Palette::textLight);
}

}  // namespace

// The makers capture nothing and work on the engine passed to them, so no engine pointer is kept
// between runs.
void EnrolTemplatesCG() {
  Engine::RegisterTemplate("cg_letter",
                           [](Engine& e) { return SpriteWithText(e, "letterCG", "cg_box", 0.74f, kGivenInk); });
  Engine::RegisterTemplate("cg_letter_fill", [](Engine& e) {
    // The last argument asks for the collider; without it the touch handler added below would have
    // nothing to be hit through.
    GameObject* o = SpriteWithText(e, "letterFillCG", "cg_box_empty", 0.74f, kPlayerInk, true);
    CellTouch::Add(o, CellTouch::Sound::Touch, [](CellTouch& t) {
      // The box is taken from the touch component, so the one handler serves every box made from
      // this template. The controller is looked up at touch time and may be absent.
      if (GameSceneCG::Inst) GameSceneCG::Inst->StartToFill(t.gameObject());
    });
    return o;
  });
  Engine::RegisterTemplate("cg_letter_focus", [](Engine& e) { return SpriteOnly(e, "letterFocusCG", "cg_box_focus"); });
  Engine::RegisterTemplate("cg_cipher",
                           [](Engine& e) { return SpriteWithText(e, "cipherCG", "cg_cipher", 0.44f, kCipherInk); });
  Engine::RegisterTemplate("cg_opt", [](Engine& e) { return SpriteOnly(e, "optCG", "cg_opt"); });
  Engine::RegisterTemplate("cg_opt_focus", [](Engine& e) { return SpriteOnly(e, "optFocusCG", "cg_opt_focus"); });
}

void BuildSceneCG(Engine& e, GameObject* controllerObject) {
  auto* ctl = controllerObject->AddComponent<GameSceneCG>();
  // These names must match the ones in EnrolTemplatesCG letter for letter, as nothing else ties a
  // field to its template.
  ctl->letterPrefab = Engine::GetTemplate("cg_letter");
  ctl->letterFillPrefab = Engine::GetTemplate("cg_letter_fill");
  ctl->letterFillFocusFrefab = Engine::GetTemplate("cg_letter_focus");
  ctl->letterCipherPrefab = Engine::GetTemplate("cg_cipher");
  ctl->optLetterPrefab = Engine::GetTemplate("cg_opt");
  ctl->optLetterFocusPrefab = Engine::GetTemplate("cg_opt_focus");

  // The face is built before the controllers; its wake comes later, so it is found by name.
  GameObject* faceObj = e.Find("GameFace");
  GameFace* face = faceObj ? faceObj->GetComponent<GameFace>() : nullptr;
  // Without a face the controller still has its templates, but no option buttons, quote panel or
  // guide are built. Below, each part is tested by itself, so one missing object does not stop the
  // others.
  if (!face) return;
  if (face->optFrame) BuildOptionFrame(e, face->optFrame);
  if (face->canvasCG) BuildQuotePanel(e, face->canvasCG);
  if (face->canvasCG_GuideHandGuesture) BuildGestureGuide(e, face->canvasCG_GuideHandGuesture);
}
