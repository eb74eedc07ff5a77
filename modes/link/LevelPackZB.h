// The colour-knot pack list "ZBPackScene": five pack buttons of the size set stored under "ZB_DES_STR", each with
// its progress and the set's description, and a back button to the size list. A pack button stores the pack,
// its level file and the way back, and opens "GameScene".
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "modes/link/CommonZB.h"
#include "shell/ListPress.h"

class LevelPackZB : public eng::Component {
public:
  eng::Button* btnBack = nullptr;
  std::vector<eng::GameObject*> btnLst;

  void Awake() override;
  void Start() override;
  void BtnBackClick();
  // The first row whose name the stored name ends with, in table order; -1 when none.
  static int FindSizeIndex(const std::string& stored, const std::array<std::string, CommonZB::SIZE_COUNT>& names);
  void BtnPackClick(int myPack, eng::Button* myButton);
  void BtnClick(const std::string& path, int pack);
  eng::Routine LoadSceneAfter(float seconds, std::string scene);
  // Back to a scene named "LevelScene" at once; the scene binds no control to it.
  void BtnBack();

  // The scene's content: registered as "ZBPackScene".
  static void BuildScene(eng::Engine& e);

private:
  ListPress press;
};
