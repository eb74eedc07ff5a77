// The game's scenes; the demo scene stays registered for the engine's own tests and benchmarks.
#include "app/Scenes.h"

#include "engine/DemoScene.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "modes/Modes.h"
#include "shell/scenes/GameSceneBuilder.h"
#include "shell/scenes/ShellScenes.h"

namespace app {

void RegisterScenes() {
  eng::RegisterDemoScene();
  RegisterShellScenes();
  // The rows first: the game scene's builder and the menus read them.
  EnrolModes();
  RegisterGameScene();
}

std::string FirstScene() { return eng::Engine::HasScene("StartScene") ? "StartScene" : "DemoScene"; }

int RunGuarded(const std::function<int()>& run) {
  try {
    return run();
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("puzzles: stopped by an exception: ") + e.what());
  } catch (...) {
    eng::Log::Error("puzzles: stopped by an unknown exception");
  }
  return 1;
}

}  // namespace app
