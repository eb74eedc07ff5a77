// The touch handler of a cryptogram fill box: a touch selects the box's letter, moves or ends the selection.
#pragma once
#include "engine/Object.h"

class TouchToFill : public eng::Component {
public:
  void OnTouchDown() override;
};
