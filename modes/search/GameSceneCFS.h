// The digit-search series' controller in "GameScene": builds the board of a fixed level (24 labels in four rows
// of six above a 12 x 12 grid, the numbers placed by CommonCFS, random filler digits), reads slides through the
// shared sliding selection, marks found numbers, gives hints and ends the level through the frame.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "modes/search/CommonCF.h"
#include "modes/search/CommonCFS.h"
#include "modes/search/SlideSelection.h"

// One label: its object, its number and whether the player has found it.
struct NumLabelCFS {
  eng::GameObject* inst = nullptr;
  std::string str;
  bool bDone = false;
  NumLabelCFS() = default;
  NumLabelCFS(eng::GameObject* inst_, std::string str_, bool bDone_) : inst(inst_), str(std::move(str_)), bDone(bDone_) {}
};

// Where the labels go, in screen pixels (y upwards): centres [row][column], the scale of every label and the
// screen y one row height under the last row.
struct LabelLayoutCFS {
  std::array<std::array<eng::Vec2, 6>, 4> centres{};
  float scale = 0;
  float rowH = 0;
  float bottomY = 0;
};

class GameSceneCFS : public eng::Component {
public:
  static inline GameSceneCFS* Inst = nullptr;
  static constexpr int LABEL_ROWS = 4;
  static constexpr int LABEL_COLS = 6;

  // --- Scene data ---
  const eng::Template* cellPrefab = nullptr;
  std::array<const eng::Template*, LABEL_COLS> pArrPrefab{};
  eng::GameObject* lineRens = nullptr;

  // --- Board ---
  DigitGridCF digitGrid;
  std::vector<std::vector<CellCF>> cellGrid;
  NumListCF placedNums;
  std::vector<NumLabelCFS> numLabels;
  // Selection state, cell positions and pitch, line slots and the next slot index.
  SlideSelection slide;
  int rows = CommonCFS::ROWS;
  int cols = CommonCFS::COLS;
  std::vector<NumStrCFS> levelNums;
  CandidatesCFS candidates;
  bool boardBuilt = false;
  int placementAttempts = 0;
  float gridBottomY = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // --- Board ---
  // Reads the current level and builds the board (run when the scene starts); false, with the player sent back
  // to the mode list, when the level file is missing or malformed or its numbers find no placement.
  bool BuildBoard();

  // --- Play ---
  void CheckNum(std::string t);
  void ShowAHint();
  int GetCurrLevel() const;
  bool IsAllFound() const;

  // --- Pure rules (tests call them directly) ---
  // widths: the sprite widths of the six label templates, h0: the first one's height, B: the band width, W: the
  // screen width, topY: the screen y the labels hang from.
  static LabelLayoutCFS ComputeLabelLayout(const std::array<float, LABEL_COLS>& widths, float h0, float B, float W,
                                           float topY);

private:
  LabelLayoutCFS LayoutNumLabels(float bandWidth) const;
  void AbandonLevel(const std::string& path);
  void SetCellColor(int r, int c, eng::Color color);
};

