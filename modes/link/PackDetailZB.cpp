// The pack button's texts (see PackDetailZB.h).
#include "modes/link/PackDetailZB.h"

#include "engine/UI.h"

void PackDetailZB::SetStrDes(eng::GameObject* obj, const std::string& text) {
  if (!obj) return;
  if (auto* t = obj->GetComponent<eng::Text>()) t->text = text;
}
