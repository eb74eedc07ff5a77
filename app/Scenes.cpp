// The game's scenes; the demo scene stays registered for the engine's own tests and benchmarks.
#include "app/Scenes.h"

#include "engine/DemoScene.h"
#include "engine/Engine.h"
#include "modes/search/GameSceneCF.h"
#include "modes/search/GameSceneCFS.h"
#include "modes/search/GameSceneWS.h"
#include "shell/scenes/GameSceneBuilder.h"
#include "shell/scenes/ShellScenes.h"

namespace app {

void RegisterScenes() {
  eng::RegisterDemoScene();
  RegisterShellScenes();
  RegisterGameScene();
  RegisterGameSceneWS();
  RegisterGameSceneCF();
  RegisterGameSceneCFS();
}

std::string FirstScene() { return eng::Engine::HasScene("StartScene") ? "StartScene" : "DemoScene"; }

}  // namespace app
