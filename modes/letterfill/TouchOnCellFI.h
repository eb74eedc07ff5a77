// Fill-in's touch component on every grid cell: a touch selects a slot through the cell's name.
#pragma once
#include "engine/Object.h"

class TouchOnCellFI : public eng::Component {
public:
  void OnTouchDown() override;
};
