// The shell's level-finished panel: Home, Next and Rate, each after its wait.
#include "shell/Success.h"

#include "engine/Engine.h"
#include "engine/UI.h"
#include "shell/Common.h"

// Wires whichever of the three buttons are set. A click plays its sound at once and starts a
// coroutine that waits before it acts: Home and Next share the scene loader, Rate has its own.
void Success::Start() {
  if (btnHome) btnHome->AddListener([this] { BtnHomeClick(); });
  if (btnNext) btnNext->AddListener([this] { BtnNextClick(); });
  if (btnRate) btnRate->AddListener([this] { BtnRateClick(); });
}

void Success::BtnHomeClick() {
  Common::PlayClick();
  StartCoroutine(LoadSceneAfter(Common::TIME_SCENE_TRANSITION, "GameLstScene"));
}

void Success::BtnNextClick() {
  Common::PlayClick();
  StartCoroutine(LoadSceneAfter(Common::TIME_SCENE_TRANSITION, "GameScene"));
}

void Success::BtnRateClick() {
  Common::PlayClick();
  StartCoroutine(RateAfter(Common::TIME_SWITCH));
}

// The scene name is taken by value because the coroutine still needs it after the wait, when the
// caller's string is gone.
eng::Routine Success::LoadSceneAfter(float delay, std::string scene) {
  co_await eng::WaitForSeconds{delay};
  eng::Engine::Get().LoadScene(scene);
}

eng::Routine Success::RateAfter(float delay) {
  co_await eng::WaitForSeconds{delay};
  Common::Rate();
}
