// The board proportions the three search boards share (the grid's and label block's width, a cell's and a
// label's share of its slot). Each mode's Common keeps the names (CommonCF::WIDTH_R, ...), set from here.
#pragma once

struct SearchBoard {
  static constexpr float WIDTH_R = 0.96f;       // the share of the screen's width the grid and labels take
  static constexpr float CELL_R = 0.98f;        // a cell's share of its pitch
  static constexpr float GUDING_STR_R = 0.94f;  // a label's share of its slot
};
