// Fuzz target: any bytes as the settings store file. Opening must move a damaged file aside or read it, and the
// store must then work; nothing may crash.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto dir = std::filesystem::temp_directory_path() / ("puzzles-fuzz-settings-" + std::to_string(getpid()));
  static const bool cleanedAtExit = std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }) == 0;
  (void)cleanedAtExit;
  eng::Log::SetEcho(false);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::ofstream out(dir / "settings.db", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    eng::SettingsStore store;
    store.Open(dir);
    for (auto& [k, v] : store.Entries()) (void)store.GetInt(k);
    store.SetInt("TOTAL_COIN", 150);
    store.SetString("LAST_SCENE", "GameLstScene");
    if (!store.Save() && store.IsOpen()) __builtin_trap();
  }
  eng::SettingsStore again;
  again.Open(dir);
  if (again.IsOpen() && again.GetInt("TOTAL_COIN") != 150) __builtin_trap();
  eng::Log::Clear();
  return 0;
}
