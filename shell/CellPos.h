// The one grid cell coordinate of every board, and the grid helpers of Common (shell/Common.h).
#pragma once
#include <vector>

// A grid cell: row i (0 = top row), column j (0 = left column); (-1, -1) is no cell. The search modes call it
// Coord, the letter-fill and link modes CellPos, codeword CellPosCW.
struct CellPos {
  int i = -1;
  int j = -1;
  CellPos() = default;
  CellPos(int i_, int j_) : i(i_), j(j_) {}
  bool operator==(const CellPos&) const = default;
};
using Coord = CellPos;

namespace Common {

bool IsValidCoord(int row, int col, int rows, int cols);
bool IsSameCoord(const Coord& a, const Coord& b);
bool Do2LstsCross(const std::vector<Coord>& first, const std::vector<Coord>& second);

}  // namespace Common
