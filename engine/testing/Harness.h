// Test harness for headless scene tests: a fresh engine per test with its own temp store folder and a fixed
// random seed, plus readers for objects, texts, colours, log lines and the store.
#pragma once
#include <filesystem>
#include <string>

#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace eng::testing {

struct HarnessOptions {
  int width = 750;
  int height = 1334;
  float dpi = 326;
  uint32_t seed = 12345;
  std::filesystem::path resourceRoot;  // empty: the source tree
};

// A fresh temp folder (MakeTempDir) removed with its holder: the harness's store folder, and a test's own folder for
// files it writes. A base of the harness so that it exists before the engine opens the store and goes after it.
struct TempFolder {
  TempFolder();
  ~TempFolder();
  std::filesystem::path path;
};

class Harness : private TempFolder, public HeadlessDriver {
public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();

  void LoadScene(const std::string& name) { engine().LoadSceneNow(name); }
  GameObject* Find(const std::string& path) { return engine().Find(path); }
  SettingsStore& store() { return engine().store(); }
  const std::filesystem::path& dataDir() const { return TempFolder::path; }
  // Log lines written since the harness started.
  bool LogContains(std::string_view part) const { return Log::Contains(part, logStart_); }
  std::vector<LogLine> LogLines() const;

  // A fresh folder under the system's temp folder, removed when the test program ends (a test may remove it
  // sooner). Tests make every file of their own in one of these, or in a TempFolder, never in the temp folder itself.
  static std::filesystem::path MakeTempDir(const std::string& tag);
  static std::filesystem::path SourceDir();

private:
  static EngineConfig MakeConfig(const HarnessOptions& o, const std::filesystem::path& dataDir);
  size_t logStart_;
};

}  // namespace eng::testing
