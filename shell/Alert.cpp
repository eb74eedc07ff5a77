// The shell's alert dialog: the texts of its kinds, its card layout, and its close and OK buttons.
#include "shell/Alert.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "shell/Common.h"
#include "shell/GameFace.h"
#include "shell/GameScene.h"
#include "shell/ModeRow.h"

namespace {
int CurrMode() { return Common::GetInt(Common::KEY_CURRENT_GAME_ID); }

bool Shown(eng::Component* c) { return c && c->gameObject() && c->gameObject()->activeSelf(); }

void Place(eng::Component* c, eng::Vec2 pos, eng::Vec2 size) {
  if (!c) return;
  if (auto* rt = c->GetComponent<eng::RectTransform>()) {
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
  }
}

void Set(eng::Text* t, const std::string& s) {
  if (t) t->text = s;
}
}  // namespace

void Alert::Start() {
  if (btnClose) btnClose->AddListener([this] { BtnCloseClick(); });
  if (btnOk) btnOk->AddListener([this] { BtnOkClick(); });
}

// --- Filling ---

void Alert::ResetAlert() {
  // A press whose wait was cut short by closing the dialog does not block the next opening.
  actPending_ = false;
  SetShown(btnOk, false);
  Set(txtContent, "");
  Set(txtContentFull, "");
  Set(txtBot, "");
  SetShown(txtContent, false);
  SetShown(txtContentFull, false);
  SetShown(txtBot, false);
  SetShown(imgGuide, false);
}

void Alert::FillAlert(int kind) {
  const ModeRow* row = ModeRows::Of(CurrMode());
  switch (kind) {
    case KIND_MORE_COIN:
      Set(txtTitle, "NEED MORE COIN ?");
      Set(txtContent, "LET WATCH A QUICK VIDEO TO HAVE +" + std::to_string(Common::COIN_REWARD) + " COINS IN REWARD.");
      SetShown(txtContent, true);
      byAct = 0;
      SetShown(btnOk, true);
      break;
    case KIND_HINT:
      if (Common::GetInt(Common::KEY_TOTAL_COIN) >= Common::COIN_PER_HINT) {
        Set(txtTitle, "NEED HELP ?");
        Set(txtContent, "COST +" + std::to_string(Common::COIN_PER_HINT) + (row ? row->hintEnding : ModeRow{}.hintEnding));
        SetShown(btnOk, true);
      } else {
        Set(txtTitle, "SORRY !");
        Set(txtContent, "THERE IS NOT ENOUGH COIN.");
      }
      SetShown(txtContent, true);
      byAct = 1;
      break;
    case KIND_GUIDE:
      Set(txtTitle, "HOW TO PLAY ?");
      // A mode with a guide picture shows it with its line under it; any other mode its long text.
      if (row && !row->guideImageName.empty()) {
        Set(txtBot, row->guideText);
        SetGuideImage(row->index);
      } else {
        Set(txtContentFull, row ? row->guideText : "");
        SetShown(txtContentFull, true);
        byAct = 2;
      }
      break;
    default:
      break;
  }
}

void Alert::SetGuideImage(int mode) {
  SetShown(txtBot, true);
  eng::GameObject* guide = GameFace::Inst ? GameFace::Inst->GuideImageOf(mode) : nullptr;
  auto* sr = guide ? guide->GetComponent<eng::SpriteRenderer>() : nullptr;
  if (imgGuide) imgGuide->sprite = sr ? sr->sprite : nullptr;
  SetShown(imgGuide, true);
}

void Alert::FitPanel() {
  if (!panel) return;
  // The card's art has a header band over its top fifth: the title and close button sit in it, the rest below.
  float w = 640, h;
  if (Shown(imgGuide)) {
    h = 860;
    Place(imgGuide, {0, 20}, {540, 360});
    Place(txtBot, {0, -270}, {560, 150});
  } else if (Shown(txtContentFull)) {
    h = 780;
    Place(txtContentFull, {0, -70}, {560, 560});
  } else {
    h = Shown(btnOk) ? 520 : 440;
    Place(txtContent, {0, Shown(btnOk) ? 0.0f : -44.0f}, {540, 170});
  }
  panel->sizeDelta = {w, h};
  float header = h * 0.4f;
  Place(txtTitle, {-20, header}, {480, 70});
  Place(btnClose, {w / 2 - 58, header}, {68, 68});
  Place(btnOk, {0, -h / 2 + 90}, {260, 92});
}

// --- Buttons ---

void Alert::BtnCloseClick() {
  Common::PlayClick();
  StartCoroutine(CloseAfter(Common::TIME_SWITCH));
}

eng::Routine Alert::CloseAfter(float delay) {
  co_await eng::WaitForSeconds{delay};
  if (GameScene::Inst) {
    GameScene::Inst->SetTouchAllowedState(true);
    GameScene::Inst->ShowBanner();
  }
  gameObject()->SetActive(false);
}

void Alert::BtnOkClick() {
  Common::PlayClick();
  if (actPending_) return;
  actPending_ = true;
  StartCoroutine(ActAfter(Common::TIME_SWITCH, byAct));
}

eng::Routine Alert::ActAfter(float delay, int kind) {
  co_await eng::WaitForSeconds{delay};
  actPending_ = false;
  if (kind == KIND_HINT) {
    // The offer was made when the coins sufficed; they are checked again as the hint is bought.
    if (Common::GetInt(Common::KEY_TOTAL_COIN) < Common::COIN_PER_HINT) {
      eng::Log::Warning("Alert: hint not bought, the coin total is below the price");
    } else if (GameScene::Inst) {
      GameScene::Inst->ShowHint();
    }
  } else if (kind == KIND_MORE_COIN) {
    Common::CallReward();
  }
}
