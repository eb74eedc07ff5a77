// Fill-in's controller in "GameScene": reads the level, finds and orders the word slots, lays out the word list
// above the grid and the grid on its black background, lets the player pick a slot by touching a cell and place a
// word by touching it in the list (refused when a letter clashes), and gives the hint, the clear and the level's
// end through the frame. Its row (ModeRowFI.cpp) adds it and its templates to the frame.
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "modes/letterfill/CommonFI.h"

// One entry of the word list: placed or not, its object (named by its word) and its word.
struct WordItemFI {
  bool bFill = false;
  eng::GameObject* go = nullptr;
  std::string word;
  WordItemFI(eng::GameObject* go_, std::string word_, bool bFill_ = false)
      : bFill(bFill_), go(go_), word(std::move(word_)) {}
};

class GameSceneFI : public eng::Component {
public:
  static inline GameSceneFI* Inst = nullptr;

  // --- Scene data ---
  const eng::Template* cellPrefab = nullptr;
  const eng::Template* cellTouchPrefab = nullptr;
  const eng::Template* cellWrongPrefab = nullptr;
  const eng::Template* bgBlackPrefab = nullptr;
  const eng::Template* wPrefab = nullptr;

  // --- Board ---
  bool selectedSlotFilled = false;
  int rows = 5;
  int cols = 5;
  float cellSize = 1;
  std::vector<std::vector<eng::Vec3>> cellPositions;
  std::vector<std::vector<eng::GameObject*>> cellObjects;
  std::vector<std::vector<std::string>> solutionLetters;
  std::vector<std::vector<int>> openMap;
  std::vector<std::vector<int>> givenMap;
  std::vector<WordSlotFI> slots;
  float cellScale = 1;
  std::vector<WordItemFI> wordItems;
  int selectedSlot = -1;
  int currLength = 0;
  eng::GameObject* boardBg = nullptr;
  eng::Rect boardRect{};
  bool boardBuilt = false;
  float gridBottom = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // --- Start ---
  // The level, the slots, the word list, the grid and the banner; false, with the player sent back to the pack
  // list, when the level file is missing or malformed, has no word slot, or does not fit the board.
  bool BuildBoard();

  // --- Play ---
  void TouchIndexes(const std::string& name);
  void SelectSlot(int row, int col);
  void FillIn(const std::string& word);
  bool GetFillState(const std::string& word) const;
  void SetFillState(const std::string& word, bool flag);
  void SetWordColour(const std::string& word, eng::Color colour);
  void ResetAll();
  void ShowHint();
  void ClearCurrWord();
  void ClearSelectedSlot();
  // Empties a filled slot: its letters go but for those a crossing filled slot or the level shows (given or
  // revealed), and its word is unplaced again in the list. The selection is left alone.
  void EmptySlot(int slot);
  void CheckFinished();

  // --- Looks ---
  // The text a cell shows, lower case ("" for none).
  std::string GetCellLetter(CellPos cell) const;
  void WriteCellLetter(CellPos cell, const std::string& letter);
  void SetSlotSprite(int slot, const eng::Template* tpl);
  void ColourCandidates(int slot, eng::Color colour);
  void RestoreWordColours(int slot, eng::Color colour);
  void FlashCell(CellPos cell);
  void PulseCell(CellPos cell);
  // The sprite a cell's state calls for: the selected look while its slot is selected, else the normal look.
  const eng::Template* LookOf(CellPos cell) const;

  eng::GameObject* CellObject(CellPos c) const;

private:
  float BuildWordList(const BoardLayoutFI& layout);
  eng::GameObject* PlaceBoardBg();
  void AbandonLevel(const std::string& path);
  // A hint's letter disagrees with the word placed in a slot through its cell: the word goes back to the list.
  void ReturnWord(int slot);
  void SetCellSprite(CellPos cell, const eng::Template* tpl);
  void ColourEntries(int slot, eng::Color colour, uint8_t otherAlpha);
  eng::Routine RestoreAfterFlash(CellPos cell, int generation);
  std::vector<std::vector<int>> flashGeneration_;
};
