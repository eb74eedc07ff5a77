// The in-game face of the shell: alert openings and their count, the option button, back, clear, home and reset.
#include "shell/GameFace.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "shell/Alert.h"
#include "shell/Common.h"
#include "shell/Control.h"
#include "shell/GameScene.h"
#include "shell/ModeHooks.h"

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
  if (Inst != this) return;
  if (btnBack) btnBack->AddListener([this] { GoBack(); });
  if (btnNLPDone) btnNLPDone->AddListener([this] { BtnNLPDoneClick(); });
}

Alert* GameFace::AlertOf() const { return canvasAlert ? canvasAlert->GetComponent<Alert>() : nullptr; }

eng::GameObject* GameFace::GuideImageOf(int mode) const {
  switch (mode) {
    case 4: return cfGuideImg;
    case 5: return wsGuideImg;
    case 6: return nlpGuideImg;
    case 7: return cfsGuideImg;
    default: return nullptr;
  }
}

// --- Alerts ---

void GameFace::OpenAlert(int kind, const std::string& title, const std::string& text) {
  Alert* alert = AlertOf();
  if (!alert) return;
  alert->ResetAlert();
  alert->FillAlert(kind);
  if (kind == 3 || kind == 4) {
    if (alert->txtTitle) alert->txtTitle->text = kind == 3 ? "FAULT !" : title;
    if (alert->txtContentFull) alert->txtContentFull->text = text;
    SetShown(alert->txtTitle, true);
    SetShown(alert->txtContentFull, true);
  }
  alert->FitPanel();
  StartCoroutine(ShowAlertAfter(Common::TIME_SWITCH, canvasAlert, kind));
}

void GameFace::MoreCoin() { OpenAlert(0, "", ""); }
void GameFace::Hint() { OpenAlert(1, "", ""); }
void GameFace::ShowGuide() { OpenAlert(2, "", ""); }
void GameFace::ShowCWAlert(const std::string& text) { OpenAlert(3, "", text); }
void GameFace::ShowCGAlert(const std::string& title, const std::string& text) { OpenAlert(4, title, text); }

void GameFace::ShowCGGuide() { SetShown(canvasCG_GuideHandGuesture, true); }

eng::Routine GameFace::ShowAlertAfter(float delay, eng::GameObject* alert, int kind) {
  co_await eng::WaitForSeconds{delay};
  SetShown(alert, true);
  int a = Common::GetInt(Common::KEY_COUNT_SHOW_ALERT) + 1;
  Common::SetInt(Common::KEY_COUNT_SHOW_ALERT, a);
  if ((kind == 1 || kind == 3 || kind == 4) && a >= Common::ALERT_SHOW_COUNT) {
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
  if (!TouchAllowed()) return;
  Common::PlayClick();
  GameScene::Inst->HideBanner();
  if (canvasControl)
    if (auto* c = canvasControl->GetComponent<Control>()) c->UpdateTotalCoin();
  StartCoroutine(OpenControlPanel(0.1f));
}

eng::Routine GameFace::OpenControlPanel(float delay) {
  co_await eng::WaitForSeconds{delay};
  if (GameScene::Inst) GameScene::Inst->touchAllowedState = false;
  SetShown(canvasControl, true);
}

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
  if (const auto& done = ModeHooks::Get(6).done) done();
}
