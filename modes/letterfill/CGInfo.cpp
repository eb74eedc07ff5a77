// The quote panel (see CGInfo.h).
#include "modes/letterfill/CGInfo.h"

#include "engine/UI.h"
#include "shell/Common.h"
#include "shell/Frame.h"
#include "shell/GameScene.h"

void CGInfo::Start() {
  if (btnOK) btnOK->AddListener([this] { BtnOkClick(); });
}

void CGInfo::BtnOkClick() {
  Common::PlayClick();
  // The routine runs on the panel; its step after the wait hides the panel and finishes in that same step.
  Frame::FinishLevel(0.0f, "", "");
}
