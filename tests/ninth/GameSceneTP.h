// The tap-order board: the tiles of the level in a row, tapped from the smallest number to the largest. A wrong
// tile does nothing; the last right one finishes the level.
#pragma once
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"

class GameSceneTP : public eng::Component {
public:
  static inline GameSceneTP* Inst = nullptr;
  const eng::Template* tilePrefab = nullptr;

  std::vector<int> numbers;              // the tiles' numbers, left to right
  std::vector<eng::GameObject*> tiles;   // the tile objects, left to right
  int next = 1;                          // the number to tap next
  bool boardBuilt = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // A tap on the tile of a column.
  void TapTile(int column);
  // The hint: the next tile turns gold.
  void ShowHint();

  static constexpr eng::Color kTodo{246, 243, 236, 255};
  static constexpr eng::Color kDone{190, 236, 208, 255};
  static constexpr eng::Color kHint{255, 211, 110, 255};

private:
  void ShowLeft();
};
