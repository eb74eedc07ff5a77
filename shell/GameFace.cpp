// The in-game face of the shell: alert openings and their count, the option button, back, clear, home and reset.
#include "shell/GameFace.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "shell/Alert.h"
#include "shell/Common.h"
#include "shell/Control.h"
#include "shell/GameScene.h"
#include "shell/ModeRow.h"

// Opens the alerts, guides and option panel and carries out the top bar's actions, mostly in two
// steps: a method prepares things at once, then starts a coroutine that finishes after a short
// wait. GameScene owns the touch flag that gates the back and option buttons, and coroutines that
// need the frame look up its Inst again after waiting. Each alert opening raises a stored count
// that can lead to an ad.
void SetShown(eng::Component* element, bool shown) {
  if (element && element->gameObject()) element->gameObject()->SetActive(shown);
}

void SetShown(eng::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

namespace {
bool TouchAllowed() { return GameScene::Inst && GameScene::Inst->touchAllowedState; }
}  // namespace

void GameFace::Awake() {
  if (!eng::ClaimInstance(Inst, this)) return;
}

void GameFace::OnDestroy() { eng::ReleaseInstance(Inst, this); }

void GameFace::Start() {
  // Only the component that holds Inst adds listeners, so a second face in the scene leaves its
  // buttons unwired.
  if (Inst != this) return;
  if (btnBack) btnBack->AddListener([this] { GoBack(); });
  if (btnNLPDone) btnNLPDone->AddListener([this] { BtnNLPDoneClick(); });
}

Alert* GameFace::AlertOf() const { return canvasAlert ? canvasAlert->GetComponent<Alert>() : nullptr; }

eng::GameObject* GameFace::GuideImageOf(int mode) const {
  // The test for a negative mode must come before the cast, because -1 as size_t would be a huge
  // index. A mode past the end of the list gives nullptr too.
  return mode >= 0 && static_cast<size_t>(mode) < guideImgLst.size() ? guideImgLst[static_cast<size_t>(mode)] : nullptr;
}

void GameFace::OpenGuideOf(int mode) {
  const ModeRow* row = ModeRows::Of(mode);
  // A mode without a row gets the how-to-play alert, the same as a mode whose row has no gesture
  // guide.
  if (row && row->gestureGuide) ShowCGGuide();
  else ShowGuide();
}

// --- Alerts ---

void GameFace::OpenAlert(int kind, const std::string& title, const std::string& text) {
  Alert* alert = AlertOf();
  if (!alert) return;
  alert->ResetAlert();
  alert->FillAlert(kind);
  // Only these two kinds take wording from the caller. The other kinds pass empty strings, which
  // are not written into the alert here.
  if (kind == Alert::KIND_CW_FAULT || kind == Alert::KIND_CG_MESSAGE) {
    if (alert->txtTitle) alert->txtTitle->text = kind == Alert::KIND_CW_FAULT ? "FAULT !" : title;
    if (alert->txtContentFull) alert->txtContentFull->text = text;
    SetShown(alert->txtTitle, true);
    SetShown(alert->txtContentFull, true);
  }
  // The fit comes after the kind's content and the texts are set, and the alert is made visible
  // only once TIME_SWITCH has passed.
  alert->FitPanel();
  StartCoroutine(ShowAlertAfter(Common::TIME_SWITCH, canvasAlert, kind));
}

void GameFace::MoreCoin() { OpenAlert(Alert::KIND_MORE_COIN, "", ""); }
void GameFace::Hint() { OpenAlert(Alert::KIND_HINT, "", ""); }
void GameFace::ShowGuide() { OpenAlert(Alert::KIND_GUIDE, "", ""); }
void GameFace::ShowCWAlert(const std::string& text) { OpenAlert(Alert::KIND_CW_FAULT, "", text); }
void GameFace::ShowCGAlert(const std::string& title, const std::string& text) {
  OpenAlert(Alert::KIND_CG_MESSAGE, title, text);
}

void GameFace::ShowCGGuide() { SetShown(canvasCG_GuideHandGuesture, true); }

eng::Routine GameFace::ShowAlertAfter(float delay, eng::GameObject* alert, int kind) {
  co_await eng::WaitForSeconds{delay};
  SetShown(alert, true);
  // Every kind raises the count, but only hints, faults and messages may use it up. If a guide
  // brings it to the limit, the count is kept and the next alert of those three kinds resets it
  // and starts the ad.
  int a = Common::AddSaturated(Common::GetInt(Common::KEY_COUNT_SHOW_ALERT), 1);
  Common::SetInt(Common::KEY_COUNT_SHOW_ALERT, a);
  bool counts = kind == Alert::KIND_HINT || kind == Alert::KIND_CW_FAULT || kind == Alert::KIND_CG_MESSAGE;
  if (counts && a >= Common::ALERT_SHOW_COUNT) {
    Common::SetInt(Common::KEY_COUNT_SHOW_ALERT, 0);
    if (GameScene::Inst) StartCoroutine(GameScene::Inst->ShowAds(0.25f));
  }
}

// --- Actions ---

void GameFace::SetTxt(eng::Text* element, const std::string& s) {
  if (element) element->text = s;
}

void GameFace::ClearThisLevel() { StartCoroutine(ClearAfter(Common::TIME_SWITCH)); }

eng::Routine GameFace::ClearAfter(float delay) {
  co_await eng::WaitForSeconds{delay};
  if (GameScene::Inst) GameScene::Inst->Clear();
}

void GameFace::HomeScene() { eng::Engine::Get().LoadScene("GameLstScene"); }

void GameFace::ResetGame() { eng::Engine::Get().LoadScene("GameScene"); }

void GameFace::BtnControl() {
  // A true result also proves that GameScene::Inst is set, which is why it is used below without a
  // null check.
  if (!TouchAllowed()) return;
  Common::PlayClick();
  GameScene::Inst->HideBanner();
  // The coin total is refreshed now, before OpenControlPanel shows the panel 0.1 s later.
  if (canvasControl)
    if (auto* c = canvasControl->GetComponent<Control>()) c->UpdateTotalCoin();
  StartCoroutine(OpenControlPanel(0.1f));
}

eng::Routine GameFace::OpenControlPanel(float delay) {
  co_await eng::WaitForSeconds{delay};
  if (GameScene::Inst) GameScene::Inst->SetTouchAllowedState(false);
  SetShown(canvasControl, true);
}

// Unlike OpenControlPanel, this shows the panel without changing the touch flag.
eng::Routine GameFace::ShowOnControl(float delay) {
  co_await eng::WaitForSeconds{delay};
  SetShown(canvasControl, true);
}

void GameFace::BtnBack() {
  if (TouchAllowed()) Common::PlayClick();
}

void GameFace::GoBack() {
  if (!TouchAllowed()) return;
  Common::PlayClick();
  GameScene::Inst->HideBanner();
  // A missing key becomes an empty name, which LoadSceneAfter replaces with the mode list. The
  // name is passed by value and so survives the wait.
  std::string scene = Common::GetKeyStr(Common::KEY_LAST_SCENE).value_or("");
  StartCoroutine(LoadSceneAfter(Common::TIME_SCENE_TRANSITION, scene));
}

eng::Routine GameFace::LoadSceneAfter(float delay, std::string scene) {
  co_await eng::WaitForSeconds{delay};
  // A missing or unknown list scene would leave the player on a dead screen: the mode list is always there.
  if (scene.empty() || !eng::Engine::HasScene(scene)) {
    eng::Log::Error("GameFace: no scene \"" + scene + "\" to go back to; opening the mode list");
    scene = "GameLstScene";
  }
  eng::Engine::Get().LoadScene(scene);
}

void GameFace::BtnNLPDoneClick() {
  Common::PlayClick();
  const ModeRow* row = ModeRows::Of(Common::GetInt(Common::KEY_CURRENT_GAME_ID));
  // A mode whose row has no done handler gets the click sound and nothing more.
  if (row && row->done) row->done();
}
