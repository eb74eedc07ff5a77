// The cryptogram's gesture guide on GameFace.canvasCG_GuideHandGuesture: pictures of the two touches, a close button
// and an I-know button that also stores the guide's mark.
#pragma once
#include "engine/Object.h"
#include "engine/Routine.h"

namespace eng {
class Button;
}

class GuideCG : public eng::Component {
public:
  eng::Button* btnClose = nullptr;
  eng::Button* btnIknow = nullptr;

  void Start() override;
  void BtnCloseClick();
  void BtnIknowClick();
  eng::Routine HideAfter(float seconds);
};
