// Fuzz target: any bytes as a digit-search series level file.
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "modes/search/CommonCFS.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Log::SetEcho(false);
  std::string fault;
  auto nums = CommonCFS::ParseLevelText(std::string_view(reinterpret_cast<const char*>(data), size), fault);
  if (fault.empty() && nums.empty()) __builtin_trap();
  eng::Log::Clear();
  return 0;
}
