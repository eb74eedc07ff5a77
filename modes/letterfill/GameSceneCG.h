// The cryptogram's controller in "GameScene": reads the quote level, draws the level's cipher alphabet, lays the
// quote out in rows of letter boxes above the 16 option buttons, and plays it: box selection, filling a letter from
// the options, the check with its wrong-count message, hint, clear and the quote panel before the frame's
// level-finished routine. Its row (ModeRowCG.cpp) adds it to the frame with its templates.
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "modes/letterfill/CommonCG.h"

namespace eng {
class Button;
struct Sprite;
}  // namespace eng

class GameSceneCG : public eng::Component {
public:
  static inline GameSceneCG* Inst = nullptr;

  GameSceneCG();

  // --- Scene data ---
  const eng::Template* letterPrefab = nullptr;
  const eng::Template* letterFillPrefab = nullptr;
  const eng::Template* letterFillFocusFrefab = nullptr;
  const eng::Template* letterCipherPrefab = nullptr;
  const eng::Template* optLetterPrefab = nullptr;
  const eng::Template* optLetterFocusPrefab = nullptr;

  // --- Level and cipher ---
  std::vector<std::string> alphabet;
  std::vector<std::string> cipherAlphabet;
  QuoteInfoCG quote;
  std::string content;
  std::string credit;
  std::string levelPath;

  // --- Board ---
  std::vector<std::vector<eng::Vec3>> boxPos;     // world centres [rows][cols]
  std::vector<std::vector<eng::Vec3>> cipherPos;  // world centres [rows][cols]
  float cellSize = 1;
  float rowPitch = 1;
  int rows = 0;
  int cols = CommonCG::START_COLS;
  CellPos selCell{-1, -1};
  LetterRowsCG letterRows;
  int optionCount = CommonCG::OPTION_COUNT;
  std::vector<eng::Button*> optionButtons;
  std::vector<eng::GameObject*> cipherLabels;
  bool boardBuilt = false;
  bool solved = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // --- Board build ---
  // Reads the current level and builds the board; false, with the player sent back to the pack list after one
  // error line, when the level file is missing, malformed or does not fit the screen.
  bool BuildBoard();
  // Removes the board's objects and the option listeners and empties its state, so that BuildBoard can run again.
  void DestroyBoard();
  void BuildLetterCells(LetterRowsCG& target, const QuoteInfoCG& record, int& rowCount, int width);
  eng::GameObject* PlaceLetterObject(const eng::Template* tpl, eng::Vec3 point, const std::string& text, float size,
                                     int order);
  int CountBlanks() const { return CommonCG::CountBlanks(letterRows); }
  void ShowRemainCount(int n);
  std::string CipherOf(const std::string& letter) const;

  // --- Play ---
  void StartToFill(eng::GameObject* box);
  void YourChoice(eng::GameObject* option);
  void HighlightLetter(int row, int index, bool on);
  void ShowOptions(int row, int index, bool on);
  void CheckBoard();
  eng::Routine ShowQuoteAfter(float seconds);
  // The hint after its price is paid; the frame runs it.
  eng::Routine ShowHint(float seconds);
  // Reveals the letter of a cell in all its empty boxes, and over the player's letters when asked.
  void RevealLetter(int row, int index, bool overPlayerLetters = false);
  std::vector<CellPos> ListOpenCells() const { return CommonCG::ListOpenCells(letterRows); }
  void ClearLetters();
  bool IsAllCorrect() const { return CommonCG::IsAllCorrect(letterRows); }
  int CountWrong() const { return CommonCG::CountWrong(letterRows); }

  // --- Looks ---
  eng::Sprite* letterSprite = nullptr;
  eng::Sprite* fillSprite = nullptr;
  eng::Sprite* focusSprite = nullptr;
  eng::Sprite* optSprite = nullptr;
  eng::Sprite* optFocusSprite = nullptr;
  LetterCellCG* CellAt(int row, int index);
  static void SetBoxLook(eng::GameObject* box, eng::Sprite* sprite);
  static void SetBoxText(eng::GameObject* box, const std::string& text);

private:
  void AbandonLevel(const std::string& why);
  void SetOptionLook(eng::Button* b, eng::Sprite* sprite, const std::string& text);
  void RevealRandomOpenLetter();
  bool TouchAllowed() const;
  void SetTouchAllowed(bool on) const;
};
