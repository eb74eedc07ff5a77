// Word search's controller in "GameScene": builds the 14 x 14 board of a level (placement, word list, cells,
// line slots, background), reads slides through the shared sliding selection, checks them against the level's
// words, gives hints and ends the level through the frame. Its row (ModeRowWS.cpp) adds it to the frame.
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "modes/search/CommonWS.h"
#include "modes/search/SlideSelection.h"

// One board cell: the generator's letter (empty for a cell filled at random) and the cell object.
struct CellWS {
  LetterInfoWS cellInfo;
  eng::GameObject* inst = nullptr;
  CellWS() = default;
  CellWS(eng::GameObject* inst_, LetterInfoWS cellInfo_) : cellInfo(std::move(cellInfo_)), inst(inst_) {}
};

// One word-list label; its object is named after the word as the level file spells it.
struct WordLabelWS {
  eng::GameObject* inst = nullptr;
  bool bDone = false;
  WordLabelWS(eng::GameObject* inst_, bool bDone_) : inst(inst_), bDone(bDone_) {}
};

// Where the word list goes, in screen pixels (y upwards): the label centres row by row and the grid's top.
struct WordListLayoutWS {
  int perRow = 0;
  float labelW = 0;
  float rowH = 0;
  std::vector<std::vector<eng::Vec2>> rows;
  float gridTop = 0;
};

class GameSceneWS : public eng::Component {
public:
  static inline GameSceneWS* Inst = nullptr;

  // --- Scene data ---
  const eng::Template* cellPrefab = nullptr;
  const eng::Template* wPrefab = nullptr;
  eng::GameObject* lineRens = nullptr;
  const eng::Template* bigBgPrefab = nullptr;

  // --- Board ---
  int rows = CommonWS::ROWS;
  int cols = CommonWS::COLS;
  int difficulty = 0;
  std::vector<std::string> words;
  LetterGridWS letterGrid;
  std::vector<std::vector<CellWS>> cellGrid;
  WordListWS placedWords;
  std::vector<WordLabelWS> wordLabels;
  // Selection state, cell positions and pitch, line slots and the next slot index.
  SlideSelection slide;
  bool boardBuilt = false;
  eng::GameObject* bigBg = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // --- Board ---
  // Reads the current level and builds the board (run when the scene starts); false, with the player sent back
  // to the mode list, when the level file is missing or malformed.
  bool BuildBoard();
  // Removes the board's objects and empties its state, so that BuildBoard can run again.
  void DestroyBoard();

  // --- Play ---
  void CheckWord(std::string t);
  void ShowAHint();
  int GetCurrLevel() const;
  bool IsAllFound() const;

  // --- Pure rules (tests call them directly) ---
  // Sets strShown of every placed word, hiding letters in a share of them that depends on the difficulty.
  static void MakeShownTexts(WordListWS& placed, int difficulty);
  static std::string HideLetters(const std::string& word, int count);
  // spriteAspect: height / width of the label sprite; topY: the screen y under the top bar.
  static WordListLayoutWS ComputeWordListLayout(int n, float W, float H, float spriteAspect, float topY);
  // The line colour of a slot: the table's colours in turn, starting again after the last.
  static eng::Color LineColorOf(int index);

private:
  void AbandonLevel(const std::string& path);
  float LayoutWordList();
  void PlaceBoardBg();
  void MarkWordLabel(const std::string& t);
  void SetCellColor(int r, int c, eng::Color color);
};
