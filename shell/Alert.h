// The game screen's one dialog (GameFace.canvasAlert): the face fills its texts, picture and action kind;
// the dialog handles its close button and its OK button, whose effect follows the kind set when it was filled.
#pragma once
#include "engine/Object.h"
#include "engine/Routine.h"

namespace eng {
class Text;
class Button;
class Image;
class RectTransform;
}  // namespace eng

class Alert : public eng::Component {
public:
  // The kinds of the dialog (its byAct): what it offers and what OK does.
  static constexpr int KIND_MORE_COIN = 0;  // a rewarded video; OK asks for one
  static constexpr int KIND_HINT = 1;       // a hint for coins, or its refusal; OK buys it
  static constexpr int KIND_GUIDE = 2;      // how to play the current mode
  static constexpr int KIND_CW_FAULT = 3;   // the codeword's fault message
  static constexpr int KIND_CG_MESSAGE = 4; // a cryptogram message

  eng::Button* btnClose = nullptr;
  eng::Text* txtTitle = nullptr;
  eng::Text* txtContent = nullptr;
  eng::Text* txtContentFull = nullptr;
  eng::Image* imgGuide = nullptr;
  eng::Text* txtBot = nullptr;
  eng::Button* btnOk = nullptr;
  eng::RectTransform* panel = nullptr;  // the card behind the texts, sized to what is shown
  int byAct = 0;

  void Start() override;

  void ResetAlert();
  void FillAlert(int kind);
  void SetGuideImage(int mode);
  // Sizes the card and places the title, texts and buttons for the elements now shown.
  void FitPanel();

  void BtnCloseClick();
  eng::Routine CloseAfter(float delay);
  void BtnOkClick();
  eng::Routine ActAfter(float delay, int kind);

  bool ActionPending() const { return actPending_; }

private:
  // An OK press waits 0.1 s before it acts; a second press in that time would buy a second hint or ask for a
  // second video, so it is ignored.
  bool actPending_ = false;
};
