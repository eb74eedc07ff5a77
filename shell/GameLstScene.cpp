// Mode list: listeners, the routing table and the analytics switch.
#include "shell/GameLstScene.h"

#include "clients/Analytics.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "shell/Common.h"
#include "shell/ModeRow.h"

void GameLstScene::Awake() {
  auto& e = eng::Engine::Get();
  e.mainCamera().orthographicSize = static_cast<float>(e.screen().height) / 100.0f * 0.5f;
  if (!eng::ClaimInstance(Inst, this)) return;
}

void GameLstScene::OnDestroy() { eng::ReleaseInstance(Inst, this); }

void GameLstScene::StartAnalytics() {
  // Collection goes on once the check completes, whatever it found; nothing waits for it.
  analytics::Analytics::CheckAndFixDependencies(
      [](analytics::DependencyStatus) { analytics::Analytics::SetAnalyticsCollectionEnabled(true); });
}

void GameLstScene::Start() {
  StartAnalytics();
  for (size_t i = 0; i < btnLst.size(); ++i) {
    int currI = static_cast<int>(i);
    press.Listen(btnLst[i], [this, currI] { BtnGameClick(currI); });
  }
}

void GameLstScene::BtnGameClick(int currI) {
  press.Take();
  Common::PlayClick();
  eng::Button* btn = btnLst[static_cast<size_t>(currI)];
  auto* gid = btn->GetComponent<GameId>();
  int id = gid ? gid->id : -1;
  if (auto* label = btn->gameObject()->GetComponentInChildren<eng::Text>()) label->color = Common::blackColor;
  StartCoroutine(OpenGameAfter(Common::TIME_SCENE_TRANSITION, id));
}

eng::Routine GameLstScene::OpenGameAfter(float seconds, int id) {
  co_await eng::WaitForSeconds{seconds};
  Common::SetInt(Common::KEY_CURRENT_GAME_ID, id);
  // The mode's row says where it goes: its pack list, a list of its own, or straight to the game.
  const ModeRow* row = ModeRows::Of(id);
  if (!row || row->listScene.empty()) {
    eng::Log::Debug("Out Of List.");
    press.Release();
    co_return;
  }
  if (row->listScene == "GameScene") {
    Common::SetKeyStr(Common::KEY_LAST_SCENE, "GameLstScene");
    if (!row->levelPathPrefix.empty()) Common::SetKeyStr(Common::KEY_CURR_DATA_DIR, row->levelPathPrefix);
  }
  eng::Engine::Get().LoadScene(row->listScene);
}
