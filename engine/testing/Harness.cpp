// The test harness: temp store folder, fixed seed, source-tree resources.
#include "engine/testing/Harness.h"

#include <atomic>
#include <mutex>
#include <vector>
#include <unistd.h>

#include "engine/Random.h"

#ifndef PUZZLES_SOURCE_DIR
#define PUZZLES_SOURCE_DIR "."
#endif

namespace eng::testing {

// Builds a headless engine for a test with its own store folder, a fixed random seed and no audio.
// The TempFolder base makes the folder first, MakeConfig points the engine at it, and the driver
// base starts from that config. Log lines are read from the count noted at construction.
std::filesystem::path Harness::SourceDir() { return PUZZLES_SOURCE_DIR; }

namespace {
// Folders made by MakeTempDir, removed when the test program ends, also after a test that stopped half-way.
struct MadeFolders {
  std::mutex lock;
  std::vector<std::filesystem::path> paths;
  ~MadeFolders() {
    // The error code form does not throw for a file system error, which a destructor must not let
    // out.
    std::error_code ec;
    for (const auto& p : paths) std::filesystem::remove_all(p, ec);
  }
};
MadeFolders& Made() {
  static MadeFolders made;
  return made;
}
}  // namespace

std::filesystem::path Harness::MakeTempDir(const std::string& tag) {
  static std::atomic<int> counter{0};
  // The process id separates test programs running side by side, the counter the folders within
  // one.
  auto dir = std::filesystem::temp_directory_path() /
             ("puzzles-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // An earlier process may have had the same id and left its folder.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  MadeFolders& made = Made();
  std::lock_guard<std::mutex> hold(made.lock);
  made.paths.push_back(dir);
  return dir;
}

EngineConfig Harness::MakeConfig(const HarnessOptions& o, const std::filesystem::path& dataDir) {
  EngineConfig c;
  c.width = o.width;
  c.height = o.height;
  c.dpi = o.dpi;
  c.resourceRoot = o.resourceRoot.empty() ? SourceDir() : o.resourceRoot;
  c.dataDir = dataDir;
  c.audio = false;
  c.recordUrls = true;
  // Runs while the base's argument is evaluated, so the seed is set before the engine exists.
  Random::Seed(o.seed);
  return c;
}

TempFolder::TempFolder() : path(Harness::MakeTempDir("harness")) {}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

Harness::Harness(HarnessOptions options)
    : HeadlessDriver(MakeConfig(options, TempFolder::path)), logStart_(Log::Count()) {}

Harness::~Harness() = default;

std::vector<LogLine> Harness::LogLines() const {
  auto all = Log::Lines();
  // Covers a log cleared since the start, whose count may now be smaller.
  if (logStart_ >= all.size()) return {};
  return {all.begin() + static_cast<long>(logStart_), all.end()};
}

}  // namespace eng::testing
