// The shell's alert dialog: the texts of its kinds, its card layout, and its close and OK buttons.
#include "shell/Alert.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "shell/Common.h"
#include "shell/GameFace.h"
#include "shell/GameScene.h"

namespace {
const char* kHintEndings[8] = {
    " COINS TO REVEAL ONE LETTER.", " COINS TO REVEAL ONE CIPHER.", " COINS TO REVEAL ONE CODE.",
    " COINS TO REVEAL ONE LINE.",   " COINS TO REVEAL ONE COMBINATION OF NUMBERS.",
    " COINS TO REVEAL ONE WORD.",   " COINS TO REVEAL ONE LETTER.", " COINS TO REVEAL ONE LETTER.",
};

const char* kGuideTexts[8] = {
    "FILL ALL THE GIVEN WORDS INTO THE BOARD. LET BEGIN BY TOUCHING ON A SPECIFIC CELL TO HIGHLIGHT ALL THE "
    "POSSIBLE WORDS. IF YOU WANT TO CLEAR THE WORD THAT FILLED, HIGHTLIGHT IT THEN PRESS THE CLEAR BUTTON.",
    "FILL LETTERS INTO BLANK RECTANGLES TO COMPLETE THE QUOTE. TOUCH ON A RECTANGLE TO HIGHLIGHT ALL THE "
    "POSSIBILITIES. TO CLEAR THE FILLED LETTER, TOUCHING ON IT THEN PRESS THE CLEAR BUTTON.",
    "FILL ALL THE CELLS THAT HAS A NUMBER CODE BY A LETTER. HIGHLIGHT THE CELL YOU WANT TO FILL TO SHOW ALL THE "
    "POSSIBILITIES. DO THE SAME THING IF YOU WANT TO CLEAR THE FILLED LETTER.",
    "MAKE LINES BY CONNECTING THE SAME COLOR KNOTS TOGETHER AS LONG AS THEY COVER ALL OVER THE BOARD!",
    "SLIDE OVER NUMBERS TO MAKE THE STRING OF NUMBERS YOU ARE SEARCHING FOR.",
    "SLIDE OVER LETTERS TO MAKE THE WORD YOU ARE SEARCHING FOR.",
    "FILL NUMBERS INTO CELLS; THEN LINK THEM TOGETHER IN ASCENDING ORGER.",
    "SLIDE OVER NUMBERS TO MAKE THE STRING OF NUMBERS YOU ARE SEARCHING FOR.",
};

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
  int m = CurrMode();
  switch (kind) {
    case 0:
      Set(txtTitle, "NEED MORE COIN ?");
      Set(txtContent, "LET WATCH A QUICK VIDEO TO HAVE +" + std::to_string(Common::COIN_REWARD) + " COINS IN REWARD.");
      SetShown(txtContent, true);
      byAct = 0;
      SetShown(btnOk, true);
      break;
    case 1:
      if (Common::GetInt(Common::KEY_TOTAL_COIN) >= Common::COIN_PER_HINT) {
        Set(txtTitle, "NEED HELP ?");
        Set(txtContent, "COST +" + std::to_string(Common::COIN_PER_HINT) +
                            (Common::IsValidMode(m) ? kHintEndings[m] : kHintEndings[7]));
        SetShown(btnOk, true);
      } else {
        Set(txtTitle, "SORRY !");
        Set(txtContent, "THERE IS NOT ENOUGH COIN.");
      }
      SetShown(txtContent, true);
      byAct = 1;
      break;
    case 2:
      Set(txtTitle, "HOW TO PLAY ?");
      if (m >= 4 && m <= 7) {
        Set(txtBot, kGuideTexts[m]);
        SetGuideImage(m);
      } else {
        Set(txtContentFull, Common::IsValidMode(m) ? kGuideTexts[m] : "");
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
    GameScene::Inst->touchAllowedState = true;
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
  if (kind == 1) {
    // The offer was made when the coins sufficed; they are checked again as the hint is bought.
    if (Common::GetInt(Common::KEY_TOTAL_COIN) < Common::COIN_PER_HINT) {
      eng::Log::Warning("Alert: hint not bought, the coin total is below the price");
    } else if (GameScene::Inst) {
      GameScene::Inst->ShowHint();
    }
  } else if (kind == 0) {
    Common::CallReward();
  }
}
