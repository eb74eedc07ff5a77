// The game's scenes: the demo scene stands in as the first scene until the game's own start scene exists.
#include "app/Scenes.h"

#include "engine/DemoScene.h"
#include "engine/Engine.h"

namespace app {

void RegisterScenes() { eng::RegisterDemoScene(); }

std::string FirstScene() { return eng::Engine::HasScene("StartScene") ? "StartScene" : "DemoScene"; }

}  // namespace app
