// Touch forwarding of a colour-knot cell (see KnotDetailZB.h).
#include "modes/link/KnotDetailZB.h"

#include "engine/UI.h"
#include "modes/link/GameSceneZB.h"
#include "shell/Common.h"
#include "shell/GameScene.h"

namespace {
bool TouchAllowed() { return GameScene::Inst && GameScene::Inst->touchAllowedState; }
}  // namespace

void KnotDetailZB::OnTouchDown() {
  if (eng::IsPointerOverUI() || !TouchAllowed() || !GameSceneZB::Inst) return;
  Common::TouchSound();
  GameSceneZB::Inst->KnotTouches(gameObject());
}

void KnotDetailZB::OnTouchEnter() {
  if (eng::IsPointerOverUI() || !TouchAllowed() || !GameSceneZB::Inst || !GameSceneZB::Inst->drawing) return;
  GameSceneZB::Inst->KnotTouches(gameObject());
}

void KnotDetailZB::OnTouchUp() {
  // The touch-allowed flag is not asked: a stroke that solved the board cleared it, and must still end.
  if (eng::IsPointerOverUI() || !GameSceneZB::Inst || !GameSceneZB::Inst->drawing) return;
  GameSceneZB::Inst->KnotRelease();
}
