// Fuzz target: any bytes as a settings file of the program (assets/settings.json) or of the ad-network
// stand-ins (assets/ads.json). Reading either must give values or defaults with one error line, never a crash.
#include <cstdint>
#include <string_view>

#include "clients/NetRuntime.h"
#include "engine/JsonConfig.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Log::SetEcho(false);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::JsonConfig c;
  bool read = c.LoadFromString(text, "fuzz.json");
  (void)c.GetString("androidURL", "");
  (void)c.GetNumber("fillRate", 1.0);
  (void)c.GetBool("testMode", false);
  if (!read && c.Has("androidURL")) __builtin_trap();  // a rejected file leaves nothing behind
  clients::NetSettings s = clients::NetSettings::LoadFromString(text, "fuzz.json");
  if (!(s.fillRate >= 0 && s.fillRate <= 1)) __builtin_trap();
  eng::Log::Clear();
  return 0;
}
