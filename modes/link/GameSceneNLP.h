// Number link's controller in "GameScene": reads the current level of the pack, lays out the grid and the ten-key
// pad, shows the given numbers and their links, reads taps on cells and keys, draws a link line between every two
// consecutive numbers that sit next to each other, checks the board once it is full, animates the solved chain
// and hands the level to the frame's level-finished routine when Done is pressed. Its row (ModeRowNLP.cpp) adds
// it to the frame with its five tile templates and its link lines.
#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Routine.h"
#include "modes/link/CommonNLP.h"

class CellTouch;

// What a tile template gives a tile: its sprite, tint and text colour.
struct TileLookNLP {
  eng::Sprite* sprite = nullptr;
  eng::Color color = eng::Color::White();
  eng::Color textColor = eng::Color::Black();
};

class GameSceneNLP : public eng::Component {
public:
  static inline GameSceneNLP* Inst = nullptr;
  // The child of a board tile that carries the plate under its number (see FitPlate).
  static constexpr const char* PLATE_NAME = "plate";
  // The widest a plate is stretched to, as a share of its tile's side (the tile's face is the same from side to
  // side up to there).
  static constexpr float PLATE_MAX = 0.9f;

  // --- Scene data ---
  const eng::Template* bgLetterPrefab = nullptr;          // an empty cell to fill; every tile at rest when solved
  const eng::Template* bgLetterChosenPrefab = nullptr;    // a given or hint-revealed number
  const eng::Template* bgLetterFocusPrefab = nullptr;     // the selected cell
  const eng::Template* bgLetterFinishedPrefab = nullptr;  // a typed number; the chain of the solved animation
  const eng::Template* bgOptLetterPrefab = nullptr;       // a key of the pad
  eng::GameObject* lineRens = nullptr;                    // one two-point line per child: the link lines

  // --- Board ---
  int rows = 3;
  int cols = 3;
  int maxVal = 9;
  std::vector<std::vector<NumberCellNLP>> numberCells;
  std::vector<std::vector<int>> enteredVals;  // a number, -1 when empty, EMPTY_VAL at a hole
  std::vector<std::vector<eng::GameObject*>> tiles;
  std::vector<std::vector<eng::Vec3>> cellPositions;
  float cellSize = 0;
  std::array<std::array<eng::Vec3, 5>, 2> padPositions{};
  float keySize = 1;
  std::vector<eng::LineRenderer*> lines;
  std::vector<eng::GameObject*> keys;  // "num_0" .. "num_9"
  bool boardBuilt = false;

  // --- Play ---
  int selRow = -1;
  int selCol = -1;
  std::string typedDigits;
  int aniRepeatCount = 0;
  bool solved = false;  // the check has accepted the board; nothing writes to it any more

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  int GetCurrPackNLP() const;
  int GetCurrLevelNLP() const;

  // --- Board ---
  // Reads the current level and builds the board; false, with the player sent back to the pack list, when the
  // level cannot be read.
  bool BuildBoard();
  // Removes the board's tiles and keys, hides the links and ends its routines, so that BuildBoard can run again.
  void DestroyBoard();
  void GetGridPosNLP(int rowCount, int colCount);
  void GetPadPos();
  eng::GameObject* MakeScaledSprite(const eng::Template* tpl, eng::Vec3 world, float size, int order);
  eng::GameObject* MakeTile(const eng::Template* tpl, eng::Vec3 world, float size, const std::string& text,
                            const std::string& name, int order);

  // --- Tile looks ---
  void SetTileSprite(int r, int c, const eng::Template* tpl);
  void SetTileText(int r, int c, const std::string& text);
  void SetTileLook(int r, int c, const eng::Template* tpl, const std::string& text);
  std::string TileText(int r, int c) const;
  eng::Routine SetTileSpriteAfter(float seconds, int r, int c, const eng::Template* tpl);
  void ResetTiles();
  TileLookNLP LookOf(const eng::Template* tpl);
  // Gives a tile's plate the tile's tint and the width of its text (a little more), or hides it with no text.
  // The plate repeats the tile's face, so it shows only where it covers a link line: under the digits.
  static void FitPlate(eng::GameObject* tile);

  // --- Links ---
  CellPos FindNumber(int n) const;
  bool HasNumber(int n) const;
  bool LinksToNext(int n) const;
  bool LinksToPrev(int n) const;
  // Draws the links of n that join two neighbours, and hides either one whose ends no longer sit side by side
  // (its number's first place moved), so that the lines always show the links the check counts.
  void DrawLinksOf(int n);
  void HideLinksOf(int n);
  void DrawLink(int index, eng::Vec3 from, eng::Vec3 to, eng::Color color);
  void HideLink(int index);
  void HideAllLinks();
  eng::Routine ShowGivenAfter(float seconds, int r, int c);
  eng::Routine DrawStartLinks(float seconds);

  // --- Entry ---
  void OnCellTap(int r, int c);
  void OnKey(const std::string& digit);
  bool HasSelection() const { return selRow >= 0 && selCol >= 0; }

  // --- Solution, Done and hint ---
  void CheckSolutionNLP();
  std::vector<CellPos> SolvedChain() const;
  eng::Routine SolvedStep(float seconds, std::vector<CellPos> chain, int i);
  void StopAniDraw() { aniRepeatCount = CommonNLP::LIMIT_REP + 1; }
  void Success();
  // A tap on a board tile (the cell it holds) or a key (by its name, "num_" and the digit).
  void TileTouched(const CellTouch& touched);
  void ShowHint();
  std::vector<CellPos> GetFillCells() const;
  eng::Routine RevealAfter(float seconds, int r, int c);

private:
  void AbandonLevel(const std::string& path);
  eng::Vec3 CentreOf(CellPos p) const;
  std::map<const eng::Template*, TileLookNLP> looks_;
};
