// The window driver: an SDL2 window that shows the virtual screen scaled to fit, letterboxed, with mouse and
// finger input turned into the engine's pointer events. It pairs with the headless driver.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/Engine.h"

namespace eng {

struct WindowOptions {
  std::string title = "Puzzles";
  int exitAfterFrames = 0;          // 0: run until the window closes
  bool fixedStep = false;           // 1/60 s steps whatever the clock says
  std::filesystem::path shotAtExit; // the virtual screen as a PNG when the run ends
  std::filesystem::path frameStats; // one CSV line a frame (engine/FrameStats.h)
};

// The folder for the player's settings store (SDL's per-user data folder); empty when there is none.
std::filesystem::path UserDataFolder();

// Runs until the window closes. Returns 0, or 2 when no display could be opened or the frame stats cannot be
// written (after one line on stderr).
int RunWindow(EngineConfig config, const WindowOptions& options, const std::function<void(Engine&)>& start);

}  // namespace eng
