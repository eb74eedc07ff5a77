// The text holder on each pack button of the colour-knot pack list: the pack's name (scene content), its
// progress and the size set's description, which the pack list writes.
#pragma once
#include <string>

#include "engine/Object.h"

class PackDetailZB : public eng::Component {
public:
  eng::GameObject* packDes = nullptr;
  eng::GameObject* levelDoneDes = nullptr;
  eng::GameObject* sizeDes = nullptr;
  int packNum = 0;

  // Sets the text of the text element on the object.
  static void SetStrDes(eng::GameObject* obj, const std::string& text);
};
