// Fuzz target: any bytes as a colour-knot level file, every line read as a level. A line that reads must keep
// the reader's promises: a board of at most 12 x 12 covered once by at most 17 paths of neighbouring cells.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "modes/link/CommonZB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Log::SetEcho(false);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::string& line : Common::ReadAllLines(text)) {
    LevelZB level;
    std::string fault;
    bool ok = CommonZB::ParseLevelLine(line, level, fault);
    if (ok != fault.empty()) __builtin_trap();
    if (!ok) continue;
    if (level.rows < 1 || level.cols < 1 || level.rows > CommonZB::MAX_SIDE || level.cols > CommonZB::MAX_SIDE)
      __builtin_trap();
    if (level.paths.empty() || level.paths.size() > static_cast<size_t>(CommonZB::MAX_PATHS)) __builtin_trap();
    std::vector<int> seen(static_cast<size_t>(level.rows * level.cols), 0);
    for (const auto& p : level.paths) {
      if (p.size() < 2) __builtin_trap();
      for (size_t s = 0; s < p.size(); ++s) {
        if (p[s].i < 0 || p[s].j < 0 || p[s].i >= level.rows || p[s].j >= level.cols) __builtin_trap();
        if (s > 0 && !CommonZB::IsNeighbourCell(p[s - 1], p[s])) __builtin_trap();
        ++seen[static_cast<size_t>(p[s].i * level.cols + p[s].j)];
      }
    }
    for (int n : seen)
      if (n != 1) __builtin_trap();
  }
  eng::Log::Clear();
  return 0;
}
