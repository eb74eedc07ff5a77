// The in-game face: the one holder of the game screen's top bar, panels and guide pictures. It opens the shared
// alert in its five kinds, counts alert openings toward an interstitial, opens the option panel, and performs
// the back, clear, home and reset actions.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "shell/Common.h"

namespace eng {
class Text;
class Button;
class SpriteRenderer;
}  // namespace eng

class Alert;

// Shows or hides the object of a text, button or other element; nothing for none.
void SetShown(eng::Component* element, bool shown);
void SetShown(eng::GameObject* object, bool shown);

class GameFace : public eng::Component {
public:
  static inline GameFace* Inst = nullptr;

  eng::Text* txtLevel = nullptr;
  eng::Text* txtDetail = nullptr;
  eng::Text* txtCount = nullptr;
  eng::Text* txtSlide = nullptr;
  eng::Text* txtSlideCfs = nullptr;
  eng::Text* txtNLPMaxVal = nullptr;
  eng::Text* txtTotalCoin = nullptr;
  eng::Button* btnBack = nullptr;
  eng::Button* btnHelp = nullptr;
  eng::Button* btnClear = nullptr;
  eng::Button* btnNLPDone = nullptr;
  eng::Button* btnControl = nullptr;
  eng::GameObject* optFrame = nullptr;
  eng::GameObject* canvasAlert = nullptr;
  eng::GameObject* canvasSS = nullptr;
  eng::GameObject* canvasCG = nullptr;
  eng::GameObject* canvasCG_GuideHandGuesture = nullptr;
  eng::GameObject* canvasControl = nullptr;
  // The guide picture objects by mode index (nullptr for a mode without one), named as the mode's row says
  // ("wsGuideImg", ...); only their sprites are read.
  std::vector<eng::GameObject*> guideImgLst;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // --- Alerts ---
  void MoreCoin();
  void Hint();
  void ShowGuide();
  void ShowCGGuide();
  // The how-to-play of a mode: its gesture panel when its row has one, else the how-to-play alert.
  void OpenGuideOf(int mode);
  void ShowCWAlert(const std::string& text);
  void ShowCGAlert(const std::string& title, const std::string& text);
  eng::Routine ShowAlertAfter(float delay, eng::GameObject* alert, int kind);

  // --- Actions ---
  void SetTxt(eng::Text* element, const std::string& s);
  void ClearThisLevel();
  eng::Routine ClearAfter(float delay);
  void HomeScene();
  void ResetGame();
  void BtnControl();
  eng::Routine OpenControlPanel(float delay);
  eng::Routine ShowOnControl(float delay);
  void BtnBack();
  void GoBack();
  eng::Routine LoadSceneAfter(float delay, std::string scene);
  void BtnNLPDoneClick();

  // The guide picture object of a mode, or none.
  eng::GameObject* GuideImageOf(int mode) const;

private:
  void OpenAlert(int kind, const std::string& title, const std::string& text);
  Alert* AlertOf() const;
};
