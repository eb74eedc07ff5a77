// Registers every scene of the game and names the first one.
#pragma once
#include <string>

namespace app {

void RegisterScenes();
std::string FirstScene();

}  // namespace app
