// A touch on a fill-in cell (see TouchOnCellFI.h).
#include "modes/letterfill/TouchOnCellFI.h"

#include "engine/UI.h"
#include "modes/letterfill/GameSceneFI.h"
#include "shell/Common.h"
#include "shell/GameScene.h"

// The tests come before the sound, so a refused touch is silent. The controller gets only the
// cell's name, not the object.
void TouchOnCellFI::OnTouchDown() {
  if (eng::IsPointerOverUI() || !GameScene::Inst || !GameScene::Inst->touchAllowedState) return;
  Common::CellTouchSound();
  if (GameSceneFI::Inst) GameSceneFI::Inst->TouchIndexes(gameObject()->name);
}
