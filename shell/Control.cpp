// The shell's in-game option panel: its coin text and its eight delayed button actions.
#include "shell/Control.h"

#include <string>

#include "engine/UI.h"
#include "shell/Common.h"
#include "shell/GameFace.h"
#include "shell/GameScene.h"

void Control::Start() {
  UpdateTotalCoin();
  const std::pair<eng::Button*, Act> buttons[] = {
      {btnClose, Act::Close}, {btnHint, Act::Hint},           {btnMoreCoin, Act::MoreCoin}, {btnClear, Act::Clear},
      {btnReset, Act::Reset}, {btnHowToPlay, Act::HowToPlay}, {btnHome, Act::Home},         {btnRate, Act::Rate},
  };
  for (auto [b, act] : buttons)
    if (b) b->AddListener([this, a = act] { Press(a); });
}

void Control::UpdateTotalCoin() {
  if (txtTotalCoin) txtTotalCoin->text = std::to_string(Common::GetInt(Common::KEY_TOTAL_COIN));
}

void Control::Press(Act act) {
  Common::PlayClick();
  // The waits run on the face, which stays shown: a first press that hides the panel must not cut off a
  // second one made within the same 0.1 s.
  if (GameFace::Inst) GameFace::Inst->StartCoroutine(ActAfter(delay, act));
  else StartCoroutine(ActAfter(delay, act));
}

void Control::Hide() { gameObject()->SetActive(false); }

eng::Routine Control::ActAfter(float wait, Act act) {
  co_await eng::WaitForSeconds{wait};
  GameFace* face = GameFace::Inst;
  switch (act) {
    case Act::Close:
      if (GameScene::Inst) GameScene::Inst->SetTouchAllowedState(true);
      Hide();
      break;
    case Act::Hint:
      Hide();
      if (face) face->Hint();
      break;
    case Act::MoreCoin:
      Hide();
      if (face) face->MoreCoin();
      break;
    case Act::Clear:
      Hide();
      if (face) face->ClearThisLevel();
      break;
    case Act::Reset:
      if (face) face->ResetGame();
      break;
    case Act::HowToPlay:
      Hide();
      if (face) face->OpenGuideOf(GameScene::Inst ? GameScene::Inst->GetCurrGameId() : -1);
      break;
    case Act::Home:
      if (face) face->HomeScene();
      break;
    case Act::Rate:
      Common::Rate();
      break;
  }
}
