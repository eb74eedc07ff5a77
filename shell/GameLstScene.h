// The mode list: one button per puzzle mode; a press plays the click, blackens the label and, after the scene
// transition wait, stores the mode and opens its first scene.
#pragma once
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "shell/ListPress.h"

// The mode index a mode button opens.
class GameId : public eng::Component {
public:
  explicit GameId(int id_ = 0) : id(id_) {}
  int id;
};

class GameLstScene : public eng::Component {
public:
  static inline GameLstScene* Inst = nullptr;
  std::vector<eng::Button*> btnLst;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void BtnGameClick(int currI);
  eng::Routine OpenGameAfter(float seconds, int id);

private:
  void StartAnalytics();
  ListPress press;
};
