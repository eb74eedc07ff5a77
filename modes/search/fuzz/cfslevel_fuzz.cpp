// Fuzz target: any bytes as a digit-search series level file: 24 numbers, or a fault named in a short printable
// sentence.
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "modes/search/CommonCFS.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Log::SetEcho(false);
  std::string fault;
  auto nums = CommonCFS::ParseLevelText(std::string_view(reinterpret_cast<const char*>(data), size), fault);
  if (fault.empty() && nums.size() != static_cast<size_t>(CommonCFS::NUM_COUNT)) __builtin_trap();
  if (!fault.empty()) {
    if (!nums.empty() || fault.size() > 200) __builtin_trap();
    for (char ch : fault)
      if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7f) __builtin_trap();
  }
  eng::Log::Clear();
  return 0;
}
