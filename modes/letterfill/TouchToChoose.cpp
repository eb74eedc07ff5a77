// Option touches on board objects (see TouchToChoose.h).
#include "modes/letterfill/TouchToChoose.h"

#include "engine/UI.h"
#include "modes/letterfill/GameSceneCG.h"
#include "shell/Common.h"
#include "shell/Frame.h"
#include "shell/GameScene.h"

// Permission comes from Frame, not GameScene. An accepted touch sounds even without a controller,
// which otherwise receives the touched object itself.
void TouchToChoose::OnTouchDown() {
  if (eng::IsPointerOverUI() || !Frame::TouchAllowed()) return;
  Common::TouchSound();
  if (GameSceneCG::Inst) GameSceneCG::Inst->YourChoice(gameObject());
}
