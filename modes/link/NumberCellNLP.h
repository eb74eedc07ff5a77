// The cell record of number link: one per grid position, built by the level reader (CommonNLP).
#pragma once

struct NumberCellNLP {
  int val = -1;   // the cell's number in the solution chain (its entry's 1-based place in the level line); -1 at a hole
  int eVal = -1;  // 1 = given (its number is shown), 0 = to fill, -1 = hole (no tile)
  NumberCellNLP() = default;
  NumberCellNLP(int val_, int eVal_) : val(val_), eVal(eVal_) {}
  bool operator==(const NumberCellNLP&) const = default;
};
