// The game on a headless harness: its scenes registered, and resource roots holding the game's assets and
// fixture levels. Shared by the play tests (PlayKit.h) and the benchmarks (bench/BenchKit.h).
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/Harness.h"
#include "modes/Modes.h"
#include "shell/scenes/GameSceneBuilder.h"
#include "shell/scenes/ShellScenes.h"

namespace playkit {

// The game's scenes and every mode's row, as the executable registers them.
inline void RegisterGame() {
  RegisterShellScenes();
  EnrolModes();
  RegisterGameScene();
}

// A resource root (a fresh temp folder) holding the game's assets and the given level files (resource path
// without ".txt" -> text).
inline std::filesystem::path MakeRoot(const std::string& tag,
                                      const std::vector<std::pair<std::string, std::string>>& files) {
  namespace fs = std::filesystem;
  fs::path root = eng::testing::Harness::MakeTempDir(tag);
  fs::copy(eng::testing::Harness::SourceDir() / "assets", root / "assets", fs::copy_options::recursive);
  for (const auto& [path, text] : files) {
    fs::path file = root / (path + ".txt");
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  return root;
}

// A resource root with the folder of one level file, holding it when text is given (none at all otherwise).
inline std::filesystem::path MakeRoot(const std::string& tag, const std::string& path, const std::string* text) {
  std::filesystem::path root = MakeRoot(tag, {});
  std::filesystem::create_directories((root / path).parent_path());
  if (text) std::ofstream(root / (path + ".txt"), std::ios::binary) << *text;
  return root;
}

}  // namespace playkit
