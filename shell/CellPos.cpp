// The grid helpers.
#include "shell/CellPos.h"

// --- Grid coordinates ---

bool Common::IsValidCoord(int row, int col, int rows, int cols) {
  // The upper bounds are exclusive: on a 5 by 5 board (4, 4) passes, while (5, 0) and the no-cell
  // (-1, -1) fail.
  return row >= 0 && row < rows && col >= 0 && col < cols;
}

bool Common::IsSameCoord(const Coord& a, const Coord& b) { return a.i == b.i && a.j == b.j; }

bool Common::Do2LstsCross(const std::vector<Coord>& first, const std::vector<Coord>& second) {
  for (const Coord& a : first)
    for (const Coord& b : second)
      if (IsSameCoord(a, b)) return true;
  return false;
}
