// The codeword's touch component, on the grid cell and on the option templates: a touch that goes down on its
// object, away from the interface and while the frame allows touches, plays the touch sound and goes to the
// controller.
#pragma once
#include "engine/Object.h"

class CellTouchCW : public eng::Component {
public:
  void OnTouchDown() override;
};
