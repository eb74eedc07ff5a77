// The splash: camera, then "GameLstScene" after two seconds.
#include "shell/StartScene.h"

#include "engine/Engine.h"

// Sizes the camera so that 100 screen pixels make one world unit (a 1280-pixel height gives 6.4),
// then leaves through a timed coroutine.
void StartScene::Awake() {
  auto& e = eng::Engine::Get();
  e.mainCamera().orthographicSize = static_cast<float>(e.screen().height) / 100.0f * 0.5f;
}

void StartScene::Start() { StartCoroutine(LoadListAfter(2.0f)); }

eng::Routine StartScene::LoadListAfter(float seconds) {
  co_await eng::WaitForSeconds{seconds};
  eng::Engine::Get().LoadScene("GameLstScene");
}
