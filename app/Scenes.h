// Registers every scene of the game and names the first one; the outermost boundary of a run.
#pragma once
#include <functional>
#include <string>

namespace app {

void RegisterScenes();
std::string FirstScene();

// Runs the program; what no component's boundary caught (a driver, a scene builder, the store) ends it with one
// error line and exit status 1.
int RunGuarded(const std::function<int()>& run);

}  // namespace app
