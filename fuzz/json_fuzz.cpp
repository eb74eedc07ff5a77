// Fuzz target: any bytes as a settings file of the program.
#include <cstdint>
#include <string_view>

#include "engine/JsonConfig.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Log::SetEcho(false);
  eng::JsonConfig c;
  c.LoadFromString(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
  (void)c.GetString("androidURL", "");
  (void)c.GetNumber("fillRate", 1.0);
  (void)c.GetBool("testMode", false);
  eng::Log::Clear();
  return 0;
}
