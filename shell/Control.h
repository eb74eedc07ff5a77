// The in-game option panel (GameFace.canvasControl): the coin total and eight buttons, each of which plays the
// click at once and acts 0.1 s later, mostly by hiding the panel and handing over to the face or the frame.
#pragma once
#include "engine/Object.h"
#include "engine/Routine.h"

namespace eng {
class Text;
class Button;
}  // namespace eng

class Control : public eng::Component {
public:
  enum class Act { Close, Hint, MoreCoin, Clear, Reset, HowToPlay, Home, Rate };

  eng::Text* txtTotalCoin = nullptr;
  eng::Button* btnClose = nullptr;
  eng::Button* btnHint = nullptr;
  eng::Button* btnMoreCoin = nullptr;
  eng::Button* btnClear = nullptr;
  eng::Button* btnReset = nullptr;
  eng::Button* btnHowToPlay = nullptr;
  eng::Button* btnHome = nullptr;
  eng::Button* btnRate = nullptr;
  const float delay = 0.1f;

  void Start() override;
  void UpdateTotalCoin();
  void Press(Act act);
  eng::Routine ActAfter(float wait, Act act);

private:
  void Hide();
};
