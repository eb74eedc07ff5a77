// The codeword's touch component (see CellTouchCW.h).
#include "modes/letterfill/CellTouchCW.h"

#include "engine/UI.h"
#include "modes/letterfill/GameSceneCW.h"
#include "shell/Common.h"
#include "shell/GameScene.h"

// Filters a touch before handing the cell's object to the codeword controller; the sound plays
// even when no controller exists.
void CellTouchCW::OnTouchDown() {
  if (eng::IsPointerOverUI()) return;
  if (!GameScene::Inst || !GameScene::Inst->touchAllowedState) return;
  Common::TouchSound();
  if (GameSceneCW::Inst) GameSceneCW::Inst->TouchOnCell(gameObject());
}
