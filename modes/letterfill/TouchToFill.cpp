// Box touches of the cryptogram (see TouchToFill.h).
#include "modes/letterfill/TouchToFill.h"

#include "engine/UI.h"
#include "modes/letterfill/GameSceneCG.h"
#include "shell/Common.h"
#include "shell/GameScene.h"

// Needs a live GameScene that allows touches; otherwise the touch ends before the sound. The
// controller receives the box object itself.
void TouchToFill::OnTouchDown() {
  if (eng::IsPointerOverUI() || !GameScene::Inst || !GameScene::Inst->touchAllowedState) return;
  Common::TouchSound();
  if (GameSceneCG::Inst) GameSceneCG::Inst->StartToFill(gameObject());
}
