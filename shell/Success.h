// The level-finished panel (GameFace.canvasSS): the frame writes its texts and shows it; Home, Next and Rate.
#pragma once
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace eng {
class Text;
class Button;
}  // namespace eng

class Success : public eng::Component {
public:
  eng::Text* txtTitle = nullptr;
  eng::Text* txtContent = nullptr;
  eng::Button* btnHome = nullptr;
  eng::Button* btnNext = nullptr;
  eng::Button* btnRate = nullptr;

  void Start() override;
  void BtnHomeClick();
  void BtnNextClick();
  void BtnRateClick();
  eng::Routine LoadSceneAfter(float delay, std::string scene);
  eng::Routine RateAfter(float delay);
};
