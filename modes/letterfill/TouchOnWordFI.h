// Fill-in's touch component on every word entry: a touch places its word into the selected slot.
#pragma once
#include "engine/Object.h"

class TouchOnWordFI : public eng::Component {
public:
  void OnTouchDown() override;
};
