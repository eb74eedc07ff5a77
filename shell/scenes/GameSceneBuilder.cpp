// Builds "GameScene". Every button, text and panel is an object named after its field, so scripts and tests
// reach them by name ("canvasAlert/btnOk", "canvasControl/btnHint", "txtLevel").
#include "shell/scenes/GameSceneBuilder.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "shell/Alert.h"
#include "shell/Common.h"
#include "shell/Control.h"
#include "shell/GameFace.h"
#include "shell/GameScene.h"
#include "shell/ModeRow.h"
#include "shell/Success.h"
#include "shell/Zoom.h"
#include "shell/scenes/SceneKit.h"

namespace {

using eng::Engine;
using eng::GameObject;
using eng::TextAnchor;
using eng::Vec2;
using kit::Palette;

// Puts together the game scene's object tree: background, face with its canvases, frame with one
// controller slot per mode, and the zoom object. Each helper creates its objects, stores pointers
// to them in the GameFace or in the panel's own component, and leaves the panels switched off. The
// mode rows supply what differs between modes: guide pictures, controller names and the build
// step, which runs for the current mode alone. The scene is built by the function registered at
// the end.
constexpr Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0};

eng::Text* AddLabel(Engine& e, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                    const std::string& text, float fontSize, eng::Color color, TextAnchor align = TextAnchor::MiddleCenter,
                    bool bold = false) {
  return kit::AddText(kit::AddRect(e, name, parent, anchor, pos, size), text, fontSize, color, align, bold);
}

// A full-screen panel canvas: a dim layer that catches every touch, and the card.
GameObject* AddPanelCanvas(Engine& e, const std::string& name, GameObject* parent, int order, const std::string& card,
                           Vec2 cardSize, eng::RectTransform** cardRect) {
  // The orders passed in rank the panels: options 30, level finished 35, alert 40, against 10 for
  // the top bar.
  GameObject* c = kit::AddCanvas(e, name, order);
  c->SetParent(parent);
  c->AddComponent<eng::RectTransform>()->Stretch();
  kit::AddImage(c, "dim", Palette::dim);
  GameObject* p = kit::AddRect(e, "panel", c, kCentre, {0, 0}, cardSize);
  kit::AddImage(p, card);
  // Only the alert asks for the card, which it keeps as its panel; the other callers pass nullptr.
  if (cardRect) *cardRect = p->GetComponent<eng::RectTransform>();
  return c;
}

eng::Button* AddIconButton(Engine& e, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, float size,
                           const std::string& sprite) {
  eng::Button* b = kit::AddButton(e, name, parent, anchor, pos, {size, size}, sprite);
  // The button's box is square, so the icon keeps its own proportions instead of being stretched
  // to fill it.
  if (auto* img = b->GetComponent<eng::Image>()) img->preserveAspect = true;
  return b;
}

void BuildTopBar(Engine& e, GameObject* faceObj, GameFace* face) {
  GameObject* top = kit::AddCanvas(e, "canvasTop", 10);
  top->SetParent(faceObj);
  top->AddComponent<eng::RectTransform>()->Stretch();

  // Offsets from the top edge are negative going down, so mid is the bar's centre line: a height
  // of 80 would give -40.
  const float h = Common::TOP_BAR_HEIGHT, mid = -h / 2;
  GameObject* bar = kit::AddRect(e, "topBar", top, kTop, {0, 0}, {0, h});
  auto* rt = bar->GetComponent<eng::RectTransform>();
  // Anchoring to both top corners replaces the single point set by kTop. The width of 0 given
  // above then means no difference from the parent's width, and the pivot at the top edge makes
  // the bar hang down from it.
  rt->anchorMin = {0, 1};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 1};
  kit::AddImage(bar, "top_bar");

  face->btnBack = AddIconButton(e, "btnBack", top, kTopLeft, {40, mid}, 58, "btn_back");
  kit::AddImage(kit::AddRect(e, "imgCoin", top, kTopLeft, {100, mid}, {36, 36}), "icon_coin");
  face->txtTotalCoin = AddLabel(e, "txtTotalCoin", top, kTopLeft, {178, mid}, {110, 40}, "0", 28, Palette::accent,
                                TextAnchor::MiddleLeft, true);
  face->txtLevel = AddLabel(e, "txtLevel", top, kTop, {0, -22}, {360, 34}, "", 28, Palette::textLight,
                            TextAnchor::MiddleCenter, true);
  face->txtDetail = AddLabel(e, "txtDetail", top, kTop, {0, -50}, {360, 24}, "", 19, Palette::textMuted);
  // Lies over the same middle of the bar as the level and detail texts, so it starts hidden, as
  // set at the end of the bar's setup.
  face->txtSlide = AddLabel(e, "txtSlide", top, kTop, {0, mid}, {380, 48}, "", 32, Palette::textLight,
                            TextAnchor::MiddleCenter, true);
  face->txtSlideCfs = AddLabel(e, "txtSlideCfs", top, kTop, {0, -h - 34}, {600, 44}, "", 32, Palette::textLight,
                               TextAnchor::MiddleCenter, true);
  face->txtCount = AddLabel(e, "txtCount", top, kTop, {0, -h - 30}, {400, 40}, "", 26, Palette::textMuted);
  // In the margin between the bar and the number-link grid, which reaches up to it on tall screens.
  face->txtNLPMaxVal = AddLabel(e, "txtNLPMaxVal", top, kTopRight, {-120, -h - 16}, {220, 30}, "", 22,
                                Palette::textMuted, TextAnchor::MiddleRight);
  face->btnControl = AddIconButton(e, "btnControl", top, kTopRight, {-40, mid}, 58, "btn_option");
  // The listener captures nothing and looks up the face when clicked, so it holds no pointer into
  // the scene being built.
  face->btnControl->AddListener([] {
    if (GameFace::Inst) GameFace::Inst->BtnControl();
  });
  face->btnHelp = AddIconButton(e, "btnHelp", top, kTopRight, {-108, mid}, 58, "btn_help");
  // The help button opens the guide of the current mode; the clear button clears the current entry.
  face->btnHelp->AddListener([] {
    if (GameFace::Inst && GameScene::Inst && GameScene::Inst->touchAllowedState) {
      Common::PlayClick();
      // Touch is blocked before the guide opens; a second tap on help or clear then fails its
      // check until touch is allowed again.
      GameScene::Inst->SetTouchAllowedState(false);
      GameFace::Inst->OpenGuideOf(GameScene::Inst->GetCurrGameId());
    }
  });
  // Takes exactly the place of the help button, at -108 from the right edge. The two are meant to
  // be swapped, never shown together, and help is the one shown first.
  face->btnClear = AddIconButton(e, "btnClear", top, kTopRight, {-108, mid}, 58, "btn_clear");
  face->btnClear->AddListener([] {
    if (GameFace::Inst && GameScene::Inst && GameScene::Inst->touchAllowedState) {
      Common::PlayClick();
      GameFace::Inst->ClearThisLevel();
    }
  });
  SetShown(face->btnClear, false);
  SetShown(face->txtSlide, false);
  SetShown(face->txtSlideCfs, false);

  // Below the number-link keypad, whose lower row comes down to about 103 reference pixels on wide screens.
  face->btnNLPDone = kit::AddButton(e, "btnNLPDone", top, kBottom, {0, 56}, {260, 90}, "btn_small", "DONE", 36);
  SetShown(face->btnNLPDone, false);
  face->optFrame = kit::AddRect(e, "optFrame", top, kBottom, {0, 0}, {750, 200});
}

void BuildAlert(Engine& e, GameObject* faceObj, GameFace* face) {
  eng::RectTransform* card = nullptr;
  GameObject* c = AddPanelCanvas(e, "canvasAlert", faceObj, 40, "panel", {640, 500}, &card);
  auto* a = c->AddComponent<Alert>();
  a->panel = card;
  // The texts and buttons hang under the canvas, not under the card. They are added after the card
  // and so draw over it, and paths such as "canvasAlert/btnOk" rely on this parent.
  a->txtTitle = AddLabel(e, "txtTitle", c, kCentre, {0, 200}, {480, 70}, "", 38, Palette::textLight,
                         TextAnchor::MiddleCenter, true);
  a->txtContent = AddLabel(e, "txtContent", c, kCentre, {0, 0}, {540, 170}, "", 32, Palette::textDark);
  // This tall box runs from y 210 down to -330, across the short text, the picture, the lower text
  // and the OK button. The parts share one space, so which of them are shown has to be chosen for
  // each alert.
  a->txtContentFull = AddLabel(e, "txtContentFull", c, kCentre, {0, -60}, {560, 540}, "", 29, Palette::textDark);
  GameObject* img = kit::AddRect(e, "imgGuide", c, kCentre, {0, 40}, {540, 360});
  a->imgGuide = kit::AddImage(img, "");
  a->imgGuide->preserveAspect = true;
  // The picture's box reaches down to y -140, past the OK button's top edge at -114, so it must
  // not take touches.
  a->imgGuide->raycastTarget = false;
  a->txtBot = AddLabel(e, "txtBot", c, kCentre, {0, -260}, {560, 150}, "", 29, Palette::textDark);
  a->btnOk = kit::AddButton(e, "btnOk", c, kCentre, {0, -160}, {260, 92}, "btn_small", "OK", 40, Palette::textLight);
  a->btnClose = AddIconButton(e, "btnClose", c, kCentre, {262, 200}, 68, "btn_close");
  // Both calls come after every field above is set, and while the canvas is still switched on.
  a->ResetAlert();
  a->FitPanel();
  face->canvasAlert = c;
  c->SetActive(false);
}

void BuildControl(Engine& e, GameObject* faceObj, GameFace* face) {
  GameObject* c = AddPanelCanvas(e, "canvasControl", faceObj, 30, "panel_wide", {640, 820}, nullptr);
  auto* ctl = c->AddComponent<Control>();
  // The title never changes, so no field keeps it.
  AddLabel(e, "txtTitle", c, kCentre, {-20, 328}, {420, 70}, "OPTIONS", 40, Palette::textLight, TextAnchor::MiddleCenter,
           true);
  ctl->btnClose = AddIconButton(e, "btnClose", c, kCentre, {262, 328}, 68, "btn_close");
  kit::AddImage(kit::AddRect(e, "imgCoin", c, kCentre, {-70, 210}, {52, 52}), "icon_coin");
  ctl->txtTotalCoin = AddLabel(e, "txtTotalCoin", c, kCentre, {62, 210}, {180, 60}, "0", 44, Palette::accent,
                               TextAnchor::MiddleLeft, true);
  // Buttons 260 wide at x -140 and 140 leave a gap of 20 between the two columns; the rows lie 115
  // apart, with Home alone below them.
  auto button = [&](const std::string& name, Vec2 pos, const std::string& label, const std::string& sprite) {
    return kit::AddButton(e, name, c, kCentre, pos, {260, 92}, sprite, label, 28, Palette::textLight);
  };
  ctl->btnHint = button("btnHint", {-140, 90}, "HINT", "btn_small");
  ctl->btnMoreCoin = button("btnMoreCoin", {140, 90}, "MORE COINS", "btn_small");
  ctl->btnClear = button("btnClear", {-140, -25}, "CLEAR", "btn_small");
  ctl->btnReset = button("btnReset", {140, -25}, "RESET", "btn_small");
  ctl->btnHowToPlay = button("btnHowToPlay", {-140, -140}, "HOW TO PLAY", "btn_small");
  ctl->btnRate = button("btnRate", {140, -140}, "RATE", "btn_small");
  ctl->btnHome = button("btnHome", {0, -280}, "HOME", "btn_small_alt");
  face->canvasControl = c;
  c->SetActive(false);
}

void BuildSuccess(Engine& e, GameObject* faceObj, GameFace* face) {
  GameObject* c = AddPanelCanvas(e, "canvasSS", faceObj, 35, "panel", {640, 520}, nullptr);
  auto* s = c->AddComponent<Success>();
  s->txtTitle = AddLabel(e, "txtTitle", c, kCentre, {0, 208}, {560, 70}, "", 38, Palette::textLight,
                         TextAnchor::MiddleCenter, true);
  s->txtContent = AddLabel(e, "txtContent", c, kCentre, {0, 40}, {540, 180}, "", 32, Palette::textDark);
  // Three buttons 180 wide, 195 apart, leave gaps of 15 and span -285 to 285, inside the 640-wide
  // card.
  auto button = [&](const std::string& name, float x, const std::string& label, const std::string& sprite) {
    return kit::AddButton(e, name, c, kCentre, {x, -165}, {180, 84}, sprite, label, 32, Palette::textLight);
  };
  s->btnHome = button("btnHome", -195, "HOME", "btn_small_alt");
  s->btnNext = button("btnNext", 0, "NEXT", "btn_small");
  s->btnRate = button("btnRate", 195, "RATE", "btn_small_alt");
  face->canvasSS = c;
  c->SetActive(false);
}

void BuildCryptogramPanels(Engine& e, GameObject* faceObj, GameFace* face) {
  // Filled by the cryptogram mode: its quote panel and its gesture guide.
  GameObject* cg = kit::AddCanvas(e, "canvasCG", 20);
  // Both canvases are made here without content and only handed to the face. Order 20 ranks the
  // quote panel between the top bar and the options panel; 45 ranks the gesture guide over the
  // alert.
  cg->SetParent(faceObj);
  cg->AddComponent<eng::RectTransform>()->Stretch();
  face->canvasCG = cg;
  cg->SetActive(false);
  GameObject* guide = kit::AddCanvas(e, "canvasCG_GuideHandGuesture", 45);
  guide->SetParent(faceObj);
  guide->AddComponent<eng::RectTransform>()->Stretch();
  face->canvasCG_GuideHandGuesture = guide;
  guide->SetActive(false);
}

void BuildGuidePictures(Engine& e, GameObject* faceObj, GameFace* face) {
  // The list has an entry for every mode index, so it can be indexed by mode directly; nullptr
  // marks a mode without a picture.
  face->guideImgLst.assign(static_cast<size_t>(Common::ModeCount()), nullptr);
  for (int m = 0; m < Common::ModeCount(); ++m) {
    const ModeRow* row = ModeRows::Of(m);
    // The count runs to the highest index enrolled, so an index in between may have no row.
    if (!row || row->guideImageName.empty()) continue;
    GameObject* o = e.CreateObject(row->guideImageName, faceObj);
    // The picture is a world sprite under the face, not an interface image, so the camera's size
    // and position affect it.
    o->AddComponent<eng::SpriteRenderer>()->sprite = e.GetSprite(row->guideSprite);
    o->SetActive(false);
    face->guideImgLst[static_cast<size_t>(m)] = o;
  }
}

void BuildBackground(Engine& e) {
  GameObject* bg = e.CreateObject("bgGame");
  auto* sr = bg->AddComponent<eng::SpriteRenderer>();
  sr->sprite = e.GetSprite("bg_game");
  // Far below the tiles' default order of 0, so the background stays behind them.
  sr->sortingOrder = -100;
  // Without a sprite, or with an empty one, the scale is left alone; this also keeps the divisions
  // below from dividing by zero.
  if (sr->sprite && sr->sprite->width > 0 && sr->sprite->height > 0) {
    const eng::Screen& s = e.screen();
    // The larger ratio makes the picture cover the screen in both directions, cropping rather than
    // leaving bars. A 720 x 1280 picture on a 1080 x 1600 screen has ratios 1.5 and 1.25; with 1.5
    // it becomes 1080 x 1920.
    float k = std::max(static_cast<float>(s.width) / sr->sprite->width, static_cast<float>(s.height) / sr->sprite->height);
    bg->transform.localScale = {k, k, 1};
  }
}

void BuildGameScene(Engine& e) {
  BuildBackground(e);

  // The face wakes before the frame, so the mode controller the frame switches on finds GameFace::Inst.
  GameObject* faceObj = e.CreateObject("GameFace");
  auto* face = faceObj->AddComponent<GameFace>();
  BuildTopBar(e, faceObj, face);
  BuildCryptogramPanels(e, faceObj, face);
  BuildControl(e, faceObj, face);
  BuildSuccess(e, faceObj, face);
  BuildAlert(e, faceObj, face);
  BuildGuidePictures(e, faceObj, face);

  GameObject* frameObj = e.CreateObject("GameScene");
  auto* frame = frameObj->AddComponent<GameScene>();
  // One controller object per mode index; a mode without a row has none, and the frame says so when it wakes.
  // Only the mode being opened gets its components, templates and line slots: the frame switches on no other
  // controller during this load, and some boards bring thousands of line slots.
  int current = Common::GetInt(Common::KEY_CURRENT_GAME_ID);
  // With 8 modes and current at 3, the list gets 8 entries, and only the controller at index 3 has
  // its build step run.
  for (int m = 0; m < Common::ModeCount(); ++m) {
    const ModeRow* row = ModeRows::Of(m);
    GameObject* ctl = nullptr;
    if (row) {
      ctl = e.CreateObject(row->controllerName, frameObj);
      // Switched off before the build step, so that components added there do not wake until the
      // frame switches the controller on.
      ctl->SetActive(false);
      if (row->build && m == current) row->build(e, ctl);
    }
    // Pushed even when null, because the position in the list is the mode index; skipping one
    // would shift every later mode.
    frame->controllerLst.push_back(ctl);
  }

  // Zoom looks up GameScene::Inst each frame and does nothing while it is null, so its Update does
  // not depend on the order of creation here.
  e.CreateObject("Zoom")->AddComponent<Zoom>();
}

}  // namespace

// Has to run before anything loads "GameScene" by name, as the Next button does. Each build reads
// the stored mode again, so a changed mode takes effect at the next load.
void RegisterGameScene() { Engine::RegisterScene("GameScene", BuildGameScene); }
