// A touch on a fill-in word entry (see TouchOnWordFI.h).
#include "modes/letterfill/TouchOnWordFI.h"

#include "engine/UI.h"
#include "modes/letterfill/GameSceneFI.h"
#include "shell/Common.h"
#include "shell/GameScene.h"

void TouchOnWordFI::OnTouchDown() {
  if (eng::IsPointerOverUI() || !GameScene::Inst || !GameScene::Inst->touchAllowedState) return;
  Common::TouchSound();
  GameSceneFI* fi = GameSceneFI::Inst;
  const std::string& name = gameObject()->name;
  // An entry of another length than the selected slot's (every entry while none is selected), or one already
  // placed, does nothing more.
  if (fi && fi->currLength == static_cast<int>(name.size()) && !fi->GetFillState(name)) fi->FillIn(name);
}
