// Command-line options of the puzzles executable.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::filesystem::path script;
  int width = 750;
  int height = 1334;
  float dpi = 326;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> resources;
  std::filesystem::path frameStats;  // one CSV line a frame; empty: none
  // for tests of the window driver
  int frames = 0;
  bool fixedStep = false;
  std::filesystem::path shot;
};

// Parses argv; on a bad option returns no value and sets error to one line saying what was wrong.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

// The resource root: the given folder, else beside the executable, else the source tree. No value when none
// holds assets/; looked lists every place tried.
std::optional<std::filesystem::path> FindResources(const Options& o, const std::filesystem::path& exeDir,
                                                   std::vector<std::filesystem::path>& looked);

const char* Usage();

}  // namespace app
