// The gesture guide (see GuideCG.h).
#include "modes/letterfill/GuideCG.h"

#include "engine/UI.h"
#include "shell/Common.h"
#include "shell/Frame.h"
#include "shell/GameScene.h"

void GuideCG::Start() {
  // A button left null is simply not wired.
  if (btnClose) btnClose->AddListener([this] { BtnCloseClick(); });
  if (btnIknow) btnIknow->AddListener([this] { BtnIknowClick(); });
}

// Leaves KEY_CG_HAND_GUESTURE as it was. Touch is allowed at once, while the panel stays up until
// the wait ends.
void GuideCG::BtnCloseClick() {
  Common::PlayClick();
  Frame::AllowTouch(true);
  StartCoroutine(HideAfter(Common::TIME_SWITCH));
}

void GuideCG::BtnIknowClick() {
  Common::PlayClick();
  Frame::AllowTouch(true);
  Common::SetInt(Common::KEY_CG_HAND_GUESTURE, 1);
  StartCoroutine(HideAfter(Common::TIME_SWITCH));
}

eng::Routine GuideCG::HideAfter(float seconds) {
  co_await eng::WaitForSeconds{seconds};
  // Comes last, as the routine runs on the object it switches off.
  gameObject()->SetActive(false);
}
