// Fuzz target: any bytes as a headless script; the parser either gives steps or names a line and a reason.
#include <cstdint>
#include <string_view>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto parsed = app::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
  if (parsed.errorLine != 0 && (!parsed.steps.empty() || parsed.error.empty())) __builtin_trap();
  return 0;
}
