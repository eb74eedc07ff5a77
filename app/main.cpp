// The puzzles executable: the window driver by default, the headless script driver with --headless.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <optional>

#include "app/Options.h"
#include "app/Scenes.h"
#include "app/Script.h"
#include "engine/FrameStats.h"
#include "engine/HeadlessDriver.h"
#include "engine/JsonConfig.h"
#include "engine/Log.h"
#include "engine/WindowDriver.h"

namespace {

// Takes the folder from the link Linux keeps to the running binary, so the current directory does
// not matter. If the link cannot be read, argv0 is resolved against the current directory:
// "bin/puzzles" started in /opt gives /opt/bin.
std::filesystem::path ExeDir(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path();
}

// The script is read and parsed and the frame statistics opened before the driver exists, so bad
// input returns 2 with no temp folder chosen and the log settings untouched. After that the exit
// code is RunScript's.
int RunHeadless(const app::Options& o, eng::EngineConfig config) {
  std::string error;
  std::optional<std::string> text = app::LoadScriptFile(o.script, error);
  if (!text) {
    std::cerr << "puzzles: " << error << "\n";
    return 2;
  }
  app::ParsedScript parsed = app::ParseScript(*text);
  if (parsed.errorLine) {
    std::cerr << o.script.string() << ":" << parsed.errorLine << ": " << parsed.error << "\n";
    return 2;
  }
  std::unique_ptr<eng::FrameStats> stats;
  if (!o.frameStats.empty()) {
    stats = eng::FrameStats::Open(o.frameStats, error);
    if (!stats) {
      std::cerr << "puzzles: " << error << "\n";
      return 2;
    }
  }
  // A headless run without --data-dir keeps its store in a temp folder, never in the player's own.
  std::filesystem::path temp;
  if (!o.dataDir) {
    // The process id keeps headless runs going at the same time out of each other's store.
    temp = std::filesystem::temp_directory_path() / ("puzzles-headless-" + std::to_string(getpid()));
    config.dataDir = temp;
  }
  eng::Log::SetEcho(false);
  eng::Log::SetSink([](const eng::LogLine& l) {
    // Indexed by the level's numeric value, so the names must keep the order of the levels and
    // cover each one.
    static const char* names[] = {"debug", "warning", "error"};
    std::cout << "[" << names[static_cast<int>(l.level)] << "] " << l.text << "\n";
  });
  // Declared outside the block so that the driver is destroyed first, while the sink still prints
  // and before its data folder is removed.
  int rc;
  {
    eng::HeadlessDriver driver(config);
    if (stats) driver.RecordFrames(std::move(stats));
    rc = app::RunScript(parsed.steps, driver, app::FirstScene(), std::cout);
  }
  eng::Log::SetSink(nullptr);
  // Empty when --data-dir was given, so a folder the user named is not deleted. The error code
  // overload keeps a failed removal from throwing and losing rc.
  if (!temp.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(temp, ec);
  }
  return rc;
}

int Run(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto opts = app::ParseOptions(args, error);
  if (!opts) {
    std::cerr << "puzzles: " << error << "\n" << app::Usage();
    return 2;
  }
  std::vector<std::filesystem::path> looked;
  auto root = app::FindResources(*opts, ExeDir(argv[0]), looked);
  if (!root) {
    std::cerr << "puzzles: no resource folder (one holding assets/) found; looked in:";
    for (auto& p : looked) std::cerr << " " << p.string();
    std::cerr << "\n";
    return 2;
  }
  app::RegisterScenes();
  eng::EngineConfig config;
  config.width = opts->width;
  config.height = opts->height;
  config.dpi = opts->dpi;
  config.resourceRoot = *root;
  // The font is a setting of the program's settings file; the engine's default serves when it names none.
  {
    eng::JsonConfig settings;
    eng::Log::SetEcho(false);  // a missing file is reported again, once, by the game itself
    settings.Load(*root / "assets" / "settings.json");
    // Drops what this early load logged, so the game starts with an empty log.
    eng::Log::Clear();
    eng::Log::SetEcho(true);
    config.fontPath = settings.GetString("fontPath", config.fontPath);
  }
  if (opts->dataDir) config.dataDir = *opts->dataDir;
  // Must come before the lines below: a headless run gets neither the player's data folder nor the
  // audio and URL settings of a window run.
  if (opts->headless) return RunHeadless(*opts, config);

  if (!opts->dataDir) config.dataDir = eng::UserDataFolder();
  config.audio = true;
  config.recordUrls = false;
  eng::WindowOptions w;
  w.exitAfterFrames = opts->frames;
  w.fixedStep = opts->fixedStep;
  w.shotAtExit = opts->shot;
  w.frameStats = opts->frameStats;
  std::string first = app::FirstScene();
  return eng::RunWindow(config, w, [&](eng::Engine& e) { e.LoadSceneNow(first); });
}

}  // namespace

int main(int argc, char** argv) {
  return app::RunGuarded([&] { return Run(argc, argv); });
}
