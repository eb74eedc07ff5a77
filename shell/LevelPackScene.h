// The pack list of the pack modes: the long mode title, a back button and five pack buttons with progress.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "shell/ListPress.h"

class PackDetail : public eng::Component {
public:
  eng::Text* txtName = nullptr;
  eng::Text* txtDone = nullptr;
};

class LevelPackScene : public eng::Component {
public:
  eng::Text* txtTitle = nullptr;
  eng::Button* btnBack = nullptr;
  std::vector<eng::Button*> btnLst;

  void Awake() override;
  void Start() override;
  void BtnBackClick();
  void BtnPackClick(int i, PackDetail* scr);
  eng::Routine OpenPackAfter(float seconds, int pack, std::string scene);
  eng::Routine LoadSceneAfter(float seconds, std::string scene);

private:
  int currGameId = 0;
  ListPress press;
};
