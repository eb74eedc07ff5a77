// The codeword's controller in "GameScene": reads the level, lays out the grid, the eight option buttons and the
// board background, keeps the candidates and the list of codes still to fill, and plays: selection and highlight
// of a code group, filling from an option, clearing, the completion check with its fault alert, the hint and the
// level end through the frame. Its row (ModeRowCW.cpp) adds it to the frame.
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "modes/letterfill/CommonCW.h"

namespace eng {
struct Sprite;
}

class GameSceneCW : public eng::Component {
public:
  static inline GameSceneCW* Inst = nullptr;

  // A code of the hidden cells and whether the player or a hint has filled it.
  struct CodeEntryCW {
    int code = 0;
    bool bFill = false;
    CodeEntryCW() = default;
    CodeEntryCW(int code_, bool bFill_) : code(code_), bFill(bFill_) {}
  };

  // --- Scene data ---
  const eng::Template* cellPrefab = nullptr;
  const eng::Template* bgBigPrefab = nullptr;
  const eng::Template* cellLetterPrefab = nullptr;
  const eng::Template* cellLetterPressedPrefab = nullptr;

  // --- Board ---
  int rows = 13;
  int cols = 13;
  CellGridCW cellData;
  std::vector<std::vector<eng::Vec3>> cellPositions;
  float cellSize = 0;
  std::vector<std::vector<eng::GameObject*>> cellObjects;
  std::vector<eng::GameObject*> options;
  std::vector<CodeLettersCW> codeLetters;
  std::vector<CodeEntryCW> codeLst;
  CellPosCW selCell;
  eng::GameObject* boardBg = nullptr;
  eng::Rect boardRect;
  bool boardBuilt = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  int GetCurrLevel() const;

  // --- Board ---
  // Reads the current level and builds the board (run when the scene starts); false, with the player sent back to
  // the pack list, when the level file is missing or malformed or leaves no code to find.
  bool BuildBoard();
  // Removes the board's objects and empties its state, so that BuildBoard can run again.
  void DestroyBoard();

  // --- Play ---
  // A tap on an option ("cell_" and its letter) or a grid cell ("cell_<row>_<column>").
  void TouchOnCell(eng::GameObject* obj);
  // Clears the selected code group (the frame's clear).
  void ClearLetters();
  // The hint routine, started by the frame once the price is paid.
  eng::Routine ShowHint(float seconds);
  // True when every letter cell shows its letter; with every code filled and some wrong, opens the fault alert.
  bool CheckBoard();

  // --- Pure rules (tests and tools call them directly) ---
  static std::vector<CellPosCW> GetCodeCells(const CellGridCW& cellData, int rows, int cols, int code, int revealVal);
  static std::vector<CodeEntryCW> MakeCodeList(const CellGridCW& cellData, int rows, int cols);
  // One candidate list per hidden code, the letter taken from the code's first hidden cell.
  static std::vector<CodeLettersCW> MakeCodeLetters(const CellGridCW& cellData, int rows, int cols);
  static bool HasCodeLetters(const std::vector<CodeLettersCW>& list, int code);
  static bool HasCodeEntry(const std::vector<CodeEntryCW>& list, int code);
  // The fault alert's text for count wrong codes.
  static std::string FaultText(int count);

  // --- Group operations ---
  void SetCellsColor(const std::vector<CellPosCW>& cells, eng::Color color);
  void SetCellColor(eng::GameObject* obj, eng::Color color);
  void FillCells(const std::vector<CellPosCW>& cells, const std::string& letter, eng::Color color, int state);
  void RevealCells(const std::vector<CellPosCW>& cells, eng::Color color, int state);
  void ClearCells(const std::vector<CellPosCW>& cells);

  // --- Selection and options ---
  bool IsSelected() const { return selCell.i >= 0 && selCell.j >= 0; }
  void ClearSelection() { selCell = CellPosCW(-1, -1); }
  void Deselect();
  void ShowOptions(const std::vector<std::string>& letters);
  void ResetOptions();
  const std::vector<std::string>* GetCodeLetters(int code) const;

  // --- Code list ---
  void MarkCodeFilled(int code);
  void SetCodeFilled(int code, bool value);
  int CountUnfilledCodes() const;
  void ShowRemainCount(int n);
  CellPosCW FindPlayerCellOfCode(int code) const;
  std::vector<CellPosCW> GetHintCandidates() const;

  // The letter a cell object shows, or "" for none.
  std::string ShownLetter(int i, int j) const;

private:
  void AbandonLevel(const std::string& path);
  void PlaceCells();
  void PlaceOptions(float& y);
  void PlaceBoardBg();
  void TapOption(eng::GameObject* option, const std::string& letter);
  void TapCell(int i, int j);
  void FinishLevel();
  eng::Routine ReleaseOption(float seconds, eng::GameObject* option, eng::Sprite* sprite, eng::Color color);
  CellDataCW& DataAt(CellPosCW p) { return cellData[static_cast<size_t>(p.i)][static_cast<size_t>(p.j)]; }
  const CellDataCW& DataAt(CellPosCW p) const { return cellData[static_cast<size_t>(p.i)][static_cast<size_t>(p.j)]; }
  eng::GameObject* ObjectAt(CellPosCW p) const { return cellObjects[static_cast<size_t>(p.i)][static_cast<size_t>(p.j)]; }

  eng::Sprite* optionSprite_ = nullptr;
  eng::Sprite* optionPressedSprite_ = nullptr;
};
