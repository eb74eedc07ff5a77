// The random digit-search controller in "GameScene": builds a new random digit board for the stored level (digits,
// targets chosen among its runs, the label block above the grid, line slots, background), reads slides through
// the shared sliding selection, checks them against the targets, gives hints and ends the level through the frame.
// Its row (ModeRowCF.cpp) adds it to the frame.
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "modes/search/CommonCF.h"
#include "modes/search/SlideSelection.h"

// One target label; its object is named after its number, which is how a find and a hint reach it.
struct NumLabelCF {
  eng::GameObject* inst = nullptr;
  bool bDone = false;
  NumLabelCF() = default;
  NumLabelCF(eng::GameObject* inst_, bool bDone_) : inst(inst_), bDone(bDone_) {}
};

// What a level index selects: the board side, the number of labels and target draws, and the length bound.
struct LevelTableCF {
  int rows = 7;
  int cols = 7;
  int count = 12;
  int maxLen = 5;  // lengths are drawn from minLen up to maxLen - 1
  bool operator==(const LevelTableCF&) const = default;
  static LevelTableCF For(int level);
};

// Where the label block goes, in screen pixels (y upwards): label centres row by row, and the grid band's top.
struct NumLabelLayoutCF {
  int perRow = 0;
  float labelW = 0;
  float rowH = 0;
  std::vector<std::vector<eng::Vec2>> rows;
  float bottomY = 0;
};

class GameSceneCF : public eng::Component {
public:
  static inline GameSceneCF* Inst = nullptr;

  // --- Scene data ---
  const eng::Template* cellPrefab = nullptr;
  const eng::Template* wPrefab = nullptr;
  eng::GameObject* lineRens = nullptr;
  const eng::Template* bigBgPrefab = nullptr;

  // --- Board ---
  DigitGridCF digitGrid;
  std::vector<std::vector<CellCF>> cellGrid;
  NumListCF placedNums;
  std::vector<NumLabelCF> numLabels;
  // Selection state, cell centres (world points) and pitch (screen pixels), line slots and the next slot index.
  SlideSelection slide;
  int digitRange = 10;
  int maxLen = 5;
  int minLen = 3;
  int rows = 7;
  int cols = 7;
  bool boardBuilt = false;
  float gridBottomY = 0;  // screen y one pitch under the last row's centres
  eng::GameObject* bigBg = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // --- Board ---
  void BuildBoard();

  // --- Play ---
  void CheckNum(std::string t);
  void ShowAHint();
  int GetCurrLevel() const;
  bool IsAllFound() const;
  void SetCellColor(int r, int c, eng::Color color);

  // --- Pure rules (tests call them directly) ---
  // n labels on a W x H screen; spriteAspect: height / width of the label sprite; topY: the screen y the block
  // hangs from.
  static NumLabelLayoutCF ComputeNumLabelLayout(int n, float W, float H, float spriteAspect, float topY);
  // The colour of a line slot: the table's colours in turn, starting again after the last, so a number found
  // again and again never reads past the table.
  static eng::Color LineColorOf(int index);
  // The level-finished text for a level index.
  static std::string FinishedMessage(int level);

private:
  void LayoutNumLabels(std::vector<NumLabelCF>& labels, float& bottomY, const std::vector<std::string>& texts);
  void PlaceBoardBg();
  void MarkNumLabel(std::vector<NumLabelCF>& labels, const std::string& t);
};
