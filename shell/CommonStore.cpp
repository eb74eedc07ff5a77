// The settings store's wrappers, the key builders and progress, and the settings file.
#include "shell/CommonStore.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "engine/Engine.h"
#include "engine/JsonConfig.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"

using eng::Engine;

// --- Settings file ---

const eng::JsonConfig& Common::Settings() {
  static std::unique_ptr<eng::JsonConfig> config;
  static uint64_t loadedFor = 0;
  // Read once per run of the engine (tests start many, on other resource roots).
  uint64_t run = Engine::Exists() ? Engine::Get().instanceId() : 0;
  if (!config || loadedFor != run) {
    config = std::make_unique<eng::JsonConfig>();
    loadedFor = run;
    config->Load(eng::Resources::Root() / "assets" / "settings.json");
  }
  return *config;
}

const std::string& Common::androidURL() {
  static std::string url;
  url = Settings().GetString("androidURL", "");
  return url;
}

// --- Store wrappers ---

int Common::GetInt(const std::string& key) { return Engine::Get().store().GetInt(key, 0); }

void Common::SetInt(const std::string& key, int value) {
  auto& s = Engine::Get().store();
  s.SetInt(key, value);
  s.Save();
}

int Common::GetStoredLevel(const std::string& key, int levelCount) {
  // Keys are built from stored names too (a size set's), so they are quoted as outside input.
  const std::string shownKey = "\"" + eng::Excerpt(key, 120) + "\"";
  if (std::optional<std::string> text = GetKeyStr(key)) {
    eng::Log::Warning("stored level under " + shownKey + " is the text \"" + eng::Excerpt(*text) +
                      "\", not a number; playing level 0 and storing it");
    SetInt(key, 0);
    return 0;
  }
  int stored = GetInt(key);
  int last = std::max(levelCount, 1) - 1;
  if (stored >= 0 && stored <= last) return stored;
  int played = stored < 0 ? 0 : last;
  eng::Log::Warning("stored level " + std::to_string(stored) + " under " + shownKey + " is outside 0 to " +
                    std::to_string(last) + "; playing level " + std::to_string(played) + " and storing it");
  SetInt(key, played);
  return played;
}

int Common::AddSaturated(int value, int delta) {
  int64_t sum = static_cast<int64_t>(value) + delta;
  return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

std::optional<std::string> Common::GetKeyStr(const std::string& key) {
  return Engine::Get().store().GetString(key);
}

void Common::SetKeyStr(const std::string& key, const std::string& value) {
  auto& s = Engine::Get().store();
  s.SetString(key, value);
  s.Save();
}

// --- Key builders ---

std::string Common::GetKeyCurrLevel(int mode, int pack) {
  return std::to_string(mode) + "_" + packNames[mode][pack];
}

int Common::GetCurrLevel(int mode, int pack) {
  return GetStoredLevel(GetKeyCurrLevel(mode, pack), maxLevels[mode][pack]);
}

std::string Common::GetKeyPackDoneAll(int mode, int pack) { return GetKeyCurrLevel(mode, pack) + "_done_all"; }

bool Common::IsCurrPackDoneAll(int mode, int pack) {
  std::string key = GetKeyPackDoneAll(mode, pack);
  return Engine::Get().store().HasKey(key) && GetInt(key) == 1;
}

std::string Common::GetKeyFirstPlayStr(int mode) { return "FIRST_PLAY_" + std::to_string(mode); }

std::string Common::GetCurrDir(int mode, int pack) { return DirArr[mode] + packNames[mode][pack]; }
