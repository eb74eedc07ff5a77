// The cryptogram's quote panel on GameFace.canvasCG: the solved quote, its credit line and the OK button that hands
// the level to the frame's level-finished routine.
#pragma once
#include "engine/Object.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class CGInfo : public eng::Component {
public:
  eng::Button* btnOK = nullptr;
  eng::Text* txtContent = nullptr;
  eng::Text* txtAuthor = nullptr;

  void Start() override;
  void BtnOkClick();
};
