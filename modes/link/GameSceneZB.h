// The colour-knot mode's controller in "GameScene": reads the level chosen in the pack list, builds the board
// (knots in their colours, invisible touch targets on the other cells, the segment and grid lines), draws, steps
// back, cuts and connects paths as strokes go over the cells, tests the board one second after every release,
// stores the progress and starts the frame's level-finished routine, and shows a pair's solution as a hint.
// Its row (ModeRowZB.cpp) adds it, its templates and its line groups to the frame.
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Routine.h"
#include "modes/link/CommonZB.h"

class GameSceneZB : public eng::Component {
public:
  static inline GameSceneZB* Inst = nullptr;

  // --- Scene data ---
  eng::GameObject* lrGroup = nullptr;        // one child per pair, holding that pair's segment lines
  eng::GameObject* borderLRGroup = nullptr;  // the grid lines
  const eng::Template* knotPrefab = nullptr;
  const eng::Template* smallKnotPrefab = nullptr;
  const eng::Template* circleBlurPrefab = nullptr;
  const eng::Template* hintSqPrefab = nullptr;

  // --- Board ---
  PathsZB solutionPaths;
  PathsZB drawnPaths;
  int rows = 5;
  int cols = 5;
  std::vector<int> colourOrder;
  std::vector<std::vector<eng::LineRenderer*>> pathSegments;
  std::vector<eng::LineRenderer*> borderLines;
  std::vector<std::vector<eng::Vec3>> cellPositions;
  std::vector<std::vector<eng::GameObject*>> cellObjects;
  float cellSize = 1;
  std::vector<KnotPair> knotPairs;
  std::vector<PairState> pairStates;
  std::vector<std::vector<CellStateZB>> cells;
  CellPos currentCell;
  CellPos enteredCell;
  bool drawing = false;
  eng::GameObject* touchCircle = nullptr;
  std::vector<eng::GameObject*> looseEndMarkers;
  std::vector<eng::GameObject*> hintSquares;
  bool boardBuilt = false;
  // The level index on the board (a finished pack plays its last level again), and whether a check has found
  // it solved: a later check then leaves the progress and the level-finished routine alone.
  int playLevel = 0;
  bool levelFinished = false;
  // Releases so far: the check each one starts acts only while no later release has come.
  int releases = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTouchUp() override;

  // --- Board ---
  // Reads the current level and builds the board; false, with the player sent back to the pack list, when the
  // level cannot be read.
  bool BuildBoard();
  // Removes the board's objects and empties its state, so that BuildBoard can run again.
  void DestroyBoard();
  std::vector<std::vector<eng::Vec3>> LayoutCells(int r, int c, float& pitch) const;
  static bool FindKnotPair(CellPos cell, const std::vector<KnotPair>& pairs, int& index);
  void DrawGridLines(const std::vector<std::vector<eng::Vec3>>& positions, int r, int c, float pitch);
  static void DrawSegment(eng::LineRenderer* line, eng::Vec3 from, eng::Vec3 to, eng::Color colour);
  static void HideSegment(eng::LineRenderer* line);
  bool GetNextTouchAllowedState() const { return drawing; }

  // --- Strokes ---
  // A touch down on a cell, or a held touch entering it: starts, takes up or draws on a stroke.
  void KnotTouches(CellPos cell);
  void KnotRelease();
  void ClearPath(int k);
  void TruncatePath(int k, CellPos cell);
  void CutPath(int k, CellPos cell);
  void ExtendPath(CellPos from, CellPos to, int k);
  bool IsPathRight(int k) const;
  int FindDrawnPath(CellPos cell) const;
  bool IsSolvedZB() const;

  // --- Markers, circle, pulses and hints ---
  void PulsePair(int index, float seconds);
  void PulseKnot(eng::GameObject* obj, float seconds);
  void MakeTouchCircle(eng::Vec3 point, int k);
  void PlaceLooseEnd(int row, int column, int k);
  void RemoveLooseEnd(int k);
  void ShowHint();
  void ClearHintSquares();
  // The colour of pair k with an alpha.
  eng::Color PairColour(int k, uint8_t alpha) const;

  // --- The check after a release ---
  eng::Routine CheckFinishAfter(float seconds);

private:
  CellStateZB& At(CellPos c) { return cells[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)]; }
  bool OnBoard(CellPos c) const { return c.i >= 0 && c.j >= 0 && c.i < rows && c.j < cols; }
  eng::Vec3 PosOf(CellPos c) const { return cellPositions[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)]; }
  eng::LineRenderer* Segment(int k, int s) const;
  void AbandonLevel(const std::string& path);
  void FinishLevel();
};
