// The component on every cell object of the colour-knot board: its row and column, and the forwarding of the
// cell's touches to the board (GameSceneZB).
#pragma once
#include "engine/Object.h"

class KnotDetailZB : public eng::Component {
public:
  int i = 0;  // row, 0 = top
  int j = 0;  // column, 0 = left

  void OnTouchDown() override;
  void OnTouchEnter() override;
  void OnTouchUp() override;
};
