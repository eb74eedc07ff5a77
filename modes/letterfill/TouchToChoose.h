// The touch handler of a board object that offers a letter (named "letter_" and the letter): a touch chooses that
// letter for the selected box, as an option button does.
#pragma once
#include "engine/Object.h"

class TouchToChoose : public eng::Component {
public:
  void OnTouchDown() override;
};
