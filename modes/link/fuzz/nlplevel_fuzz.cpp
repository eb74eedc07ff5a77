// Fuzz target: any bytes as a number-link pack file, read at a level index the first bytes choose. A level that
// reads must keep the reader's promises: a board of at most 10 x 10, one entry per cell, consecutive entries
// neighbours, a cell record for every entry and holes everywhere else, and at least one cell to fill.
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "modes/link/CommonNLP.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Log::SetEcho(false);
  int level = size > 0 ? data[0] % 4 : 0;
  std::string fault;
  auto l = CommonNLP::ParseLevelText(std::string_view(reinterpret_cast<const char*>(data), size), level, fault);
  if (l.has_value() == !fault.empty()) __builtin_trap();
  if (l) {
    if (l->rows < 1 || l->cols < 1 || l->rows > CommonNLP::MAX_SIDE || l->cols > CommonNLP::MAX_SIDE) __builtin_trap();
    if (l->maxVal != static_cast<int>(l->chain.size()) || l->maxVal > l->rows * l->cols) __builtin_trap();
    int cells = 0, toFill = 0;
    for (int r = 0; r < l->rows; ++r)
      for (int c = 0; c < l->cols; ++c) {
        const NumberCellNLP& cell = l->numberCells[static_cast<size_t>(r)][static_cast<size_t>(c)];
        if (cell.eVal < 0) continue;
        ++cells;
        toFill += cell.eVal == 0 ? 1 : 0;
        if (cell.val < 1 || cell.val > l->maxVal) __builtin_trap();
        const CellPos& at = l->chain[static_cast<size_t>(cell.val - 1)];
        if (at.i != r || at.j != c) __builtin_trap();
      }
    if (cells != l->maxVal || toFill == 0) __builtin_trap();
    for (size_t k = 0; k + 1 < l->chain.size(); ++k)
      if (!CommonNLP::IsNeighbour(l->chain[k], l->chain[k + 1])) __builtin_trap();
  }
  eng::Log::Clear();
  return 0;
}
