// The colour-knot size list "ZBLevelScene": eleven size buttons in size-table order and a back button to the
// mode list. A size button stores its set's name under "ZB_DES_STR" and opens the pack list "ZBPackScene".
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "shell/ListPress.h"

class LevelSceneZB : public eng::Component {
public:
  eng::Button* btnBack = nullptr;
  std::vector<eng::Button*> btnLst;

  void Awake() override;
  void Start() override;
  void BtnBackClick();
  eng::Routine LoadListAfter(float seconds);
  void BtnSizeClick(int currI);
  eng::Routine OpenSizeAfter(float seconds, std::string sizeName);

  // The scene's content: registered as "ZBLevelScene".
  static void BuildScene(eng::Engine& e);

private:
  ListPress press;
};
