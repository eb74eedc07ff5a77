// The colour-knot board and its play (see GameSceneZB.h).
#include "modes/link/GameSceneZB.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "shell/Frame.h"
#include "shell/GameScene.h"
#include "shell/Tile.h"

using eng::Engine;

namespace {

void SetSpriteColour(eng::GameObject* obj, eng::Color c) {
  if (!obj) return;
  if (auto* sr = obj->GetComponent<eng::SpriteRenderer>()) sr->color = c;
}

// Takes the pointer by reference and sets it to null, so a second call does nothing. The IsAlive
// test covers objects that were destroyed elsewhere while the pointer was still held.
void DestroyLive(eng::GameObject*& obj) {
  Engine& e = Engine::Get();
  if (obj && e.IsAlive(obj)) e.Destroy(obj);
  obj = nullptr;
}

}  // namespace

// --- Lifecycle ---

void GameSceneZB::Awake() { eng::ClaimInstance(Inst, this); }

void GameSceneZB::OnDestroy() { eng::ReleaseInstance(Inst, this); }

void GameSceneZB::Start() {
  if (Inst != this) return;
  boardBuilt = BuildBoard();
}

// Moves the blurred circle of an open stroke along with the pointer. It stays where it is while
// the pointer is over the UI or touch is switched off.
void GameSceneZB::Update() {
  if (Inst != this || !touchCircle || !Engine::Get().IsAlive(touchCircle)) return;
  if (eng::IsPointerOverUI() || !Frame::TouchAllowed()) return;
  Engine& e = Engine::Get();
  eng::Vec2 p = e.input().mousePosition();
  eng::Vec3 w = e.mainCamera().ScreenToWorldPoint({p.x, p.y, 0});
  touchCircle->SetPosition({w.x, w.y, 0});
}

// Only logs; the stroke itself is ended by KnotRelease.
void GameSceneZB::OnTouchUp() { eng::Log::Debug("On Mouse up"); }

// --- Building the board ---

bool GameSceneZB::BuildBoard() {
  int pack = Common::GetInt(CommonZB::KEY_CURR_PACK);
  std::string path = Common::GetKeyStr(CommonZB::KEY_CURR_DATA_DIR).value_or("");
  playLevel = CommonZB::GetPlayLevel(pack);
  levelFinished = false;

  LevelZB level;
  if (path.empty()) {
    eng::Log::Error("colour-knot board: no level file chosen (\"" + std::string(CommonZB::KEY_CURR_DATA_DIR) +
                    "\" is empty)");
    AbandonLevel(path);
    return false;
  }
  if (!CommonZB::ReadLevelZB(path, playLevel, level)) {
    AbandonLevel(path);
    return false;
  }
  // The position of a path in this list is the pair's number everywhere: knotPairs, drawnPaths,
  // pairStates, looseEndMarkers and pathSegments share the same index.
  solutionPaths = std::move(level.paths);
  rows = level.rows;
  cols = level.cols;
  const int n = static_cast<int>(solutionPaths.size());

  knotPairs.clear();
  for (int k = 0; k < n; ++k)
    knotPairs.emplace_back(solutionPaths[static_cast<size_t>(k)].front(), solutionPaths[static_cast<size_t>(k)].back(), k);
  drawnPaths.assign(static_cast<size_t>(n), {});
  looseEndMarkers.assign(static_cast<size_t>(n), nullptr);
  pairStates.assign(static_cast<size_t>(n), PairState(false, false));
  colourOrder.resize(static_cast<size_t>(n));
  // Pairs take their colour through this table and not by their own number: with colourOrder[0] ==
  // 2, pair 0 gets lineColorArr[2]. The colour array needs an entry for each pair.
  for (int k = 0; k < n; ++k) colourOrder[static_cast<size_t>(k)] = k;
  Common::MessAILst(colourOrder, 0.7f);

  cells.assign(static_cast<size_t>(rows), std::vector<CellStateZB>(static_cast<size_t>(cols)));
  cellPositions = LayoutCells(rows, cols, cellSize);
  cellObjects.assign(static_cast<size_t>(rows), std::vector<eng::GameObject*>(static_cast<size_t>(cols), nullptr));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      CellStateZB& cell = cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
      cell = CellStateZB{};
      eng::Vec3 p = PosOf({r, c});
      eng::GameObject* obj = Common::InstGO(knotPrefab, p.x, p.y, CommonZB::KNOT_SCALE * cellSize, Common::Z_ORDER);
      cellObjects[static_cast<size_t>(r)][static_cast<size_t>(c)] = obj;
      // A cell whose object could not be made also skips the knot setup below.
      if (!obj) continue;
      obj->name = "knot_" + std::to_string(r) + "_" + std::to_string(c);
      if (auto* touch = obj->GetComponent<CellTouch>()) touch->cell = {r, c};
      int k = -1;
      auto* sr = obj->GetComponent<eng::SpriteRenderer>();
      // k is written only when a pair is found, so it may be read in this branch alone.
      if (FindKnotPair({r, c}, knotPairs, k)) {
        cell.isKnot = true;
        cell.pairIndex = k;
        if (sr) sr->color = CommonZB::lineColorArr[static_cast<size_t>(colourOrder[static_cast<size_t>(k)])];
      } else if (sr) {
        sr->color.a = 0;  // invisible, still a touch target
      }
    }

  pathSegments.clear();
  if (lrGroup)
    for (size_t g = 0; g < lrGroup->ChildCount(); ++g) {
      std::vector<eng::LineRenderer*> list;
      eng::GameObject* group = lrGroup->Child(g);
      for (size_t s = 0; s < group->ChildCount(); ++s)
        if (auto* lr = group->Child(s)->GetComponent<eng::LineRenderer>()) {
          lr->startWidth = lr->endWidth = cellSize * CommonZB::LINE_SIZE_SCALE / 100.0f;
          lr->sortingOrder = Common::Z_ORDER;
          list.push_back(lr);
        }
      // A group is added even when its list is empty, which keeps group g lined up with pair g.
      pathSegments.push_back(std::move(list));
    }
  borderLines.clear();
  if (borderLRGroup)
    for (size_t s = 0; s < borderLRGroup->ChildCount(); ++s)
      if (auto* lr = borderLRGroup->Child(s)->GetComponent<eng::LineRenderer>()) {
        lr->startWidth = lr->endWidth = cellSize * CommonZB::BORDER_LINE_SIZE_SCALE / 100.0f;
        lr->sortingOrder = Common::Z_ORDER - 5;
        borderLines.push_back(lr);
      }
  DrawGridLines(cellPositions, rows, cols, cellSize);
  return true;
}

void GameSceneZB::AbandonLevel(const std::string& path) { Frame::LeaveLevel("colour-knot board", path, "ZBPackScene"); }

void GameSceneZB::DestroyBoard() {
  // Destroys what BuildBoard and the strokes created, but only hides the path and border lines:
  // they belong to the scene's line groups and the next build collects them again.
  for (auto& row : cellObjects)
    for (eng::GameObject*& obj : row) DestroyLive(obj);
  for (eng::GameObject*& m : looseEndMarkers) DestroyLive(m);
  DestroyLive(touchCircle);
  ClearHintSquares();
  for (auto& group : pathSegments)
    for (eng::LineRenderer* lr : group) HideSegment(lr);
  for (eng::LineRenderer* lr : borderLines) HideSegment(lr);
  cellObjects.clear();
  cells.clear();
  solutionPaths.clear();
  drawnPaths.clear();
  knotPairs.clear();
  pairStates.clear();
  looseEndMarkers.clear();
  // A default CellPos stands for no cell, so no stroke is left open for the next board.
  currentCell = enteredCell = CellPos{};
  drawing = false;
  boardBuilt = false;
}

// Returns world positions with z set to 0. The pitch goes back through the reference in screen
// units, which is why DrawGridLines can use it on screen points.
std::vector<std::vector<eng::Vec3>> GameSceneZB::LayoutCells(int r, int c, float& pitch) const {
  Engine& e = Engine::Get();
  auto screen = CommonZB::LayoutCellsScreen(r, c, static_cast<float>(e.screen().width),
                                            static_cast<float>(e.screen().height), pitch);
  std::vector<std::vector<eng::Vec3>> out(screen.size());
  for (size_t y = 0; y < screen.size(); ++y)
    for (const eng::Vec2& s : screen[y]) {
      eng::Vec3 w = e.mainCamera().ScreenToWorldPoint({s.x, s.y, 0});
      out[y].push_back({w.x, w.y, 0});
    }
  return out;
}

bool GameSceneZB::FindKnotPair(CellPos cell, const std::vector<KnotPair>& pairs, int& index) {
  for (size_t k = 0; k < pairs.size(); ++k)
    if (pairs[k].head == cell || pairs[k].end == cell) {
      index = static_cast<int>(k);
      return true;
    }
  return false;
}

// Works in screen space from the centres of the first and last cells, moved out by half a pitch.
// With a pitch of 100 and the top row centred at y = 900, the frame starts at 950, and the lines
// of 5 rows run down to 450.
void GameSceneZB::DrawGridLines(const std::vector<std::vector<eng::Vec3>>& positions, int r, int c, float pitch) {
  if (positions.empty() || positions[0].empty()) return;
  eng::Camera& cam = Engine::Get().mainCamera();
  eng::Vec3 a = cam.WorldToScreenPoint(positions.front().front());
  eng::Vec3 b = cam.WorldToScreenPoint(positions[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)]);
  float h = pitch / 2;
  float left = a.x - h, top = a.y + h, right = b.x + h, bottom = b.y - h;
  auto world = [&](float x, float y) {
    eng::Vec3 w = cam.ScreenToWorldPoint({x, y, 0});
    return eng::Vec3{w.x, w.y, 0};
  };
  // Gives null when there are too few border lines; DrawSegment ignores null, so the grid then
  // just lacks those lines.
  auto line = [&](int k) { return k < static_cast<int>(borderLines.size()) ? borderLines[static_cast<size_t>(k)] : nullptr; };
  for (int k = 0; k <= r; ++k) {
    float y = top - static_cast<float>(k) * pitch;
    DrawSegment(line(k), world(left, y), world(right, y), CommonZB::borderColor);
  }
  for (int k = 0; k <= c; ++k) {
    float x = left + static_cast<float>(k) * pitch;
    // Horizontal lines use indices 0 to r and the vertical ones follow: a 5 x 5 board takes 0 to 5
    // and 6 to 11, 12 lines in all.
    DrawSegment(line(r + 1 + k), world(x, top), world(x, bottom), CommonZB::borderColor);
  }
}

void GameSceneZB::DrawSegment(eng::LineRenderer* line, eng::Vec3 from, eng::Vec3 to, eng::Color colour) {
  if (!line) return;
  // HideSegment switches the object off, so drawing has to switch it on again.
  line->gameObject()->SetActive(true);
  line->SetPositionCount(2);
  line->numCapVertices = 30;
  line->startColor = line->endColor = colour;
  line->sortingOrder = 10;
  line->SetPosition(0, from);
  line->SetPosition(1, to);
}

void GameSceneZB::HideSegment(eng::LineRenderer* line) {
  if (!line) return;
  line->SetPositionCount(0);
  line->gameObject()->SetActive(false);
}

// Segment s of pair k joins the cells s and s + 1 of its drawn path. Indices out of range give
// null, which both DrawSegment and HideSegment accept.
eng::LineRenderer* GameSceneZB::Segment(int k, int s) const {
  if (k < 0 || k >= static_cast<int>(pathSegments.size())) return nullptr;
  const auto& group = pathSegments[static_cast<size_t>(k)];
  return s >= 0 && s < static_cast<int>(group.size()) ? group[static_cast<size_t>(s)] : nullptr;
}

// There is no range check, so k must be the number of a pair on this board.
eng::Color GameSceneZB::PairColour(int k, uint8_t alpha) const {
  eng::Color c = CommonZB::lineColorArr[static_cast<size_t>(colourOrder[static_cast<size_t>(k)])];
  c.a = alpha;
  return c;
}

// --- Strokes ---

void GameSceneZB::KnotTouches(CellPos cell) {
  if (!boardBuilt || !OnBoard(cell)) return;
  const int r = cell.i, c = cell.j;
  ClearHintSquares();
  CellStateZB& S = At({r, c});

  if (!drawing) {
    // Knots are tested before paths, so a press on a knot that already lies on a path clears the
    // whole path instead of going on from it.
    if (S.isKnot) {
      // A press on a knot starts its pair again from this knot.
      PulsePair(S.pairIndex, 0.08f);
      ClearPath(S.pairIndex);
      currentCell = {r, c};
      drawing = true;
      if (!touchCircle) MakeTouchCircle(PosOf({r, c}), S.pairIndex);
    } else if (S.pathIndex >= 0) {
      // A press on a path goes on from there.
      int k = S.pathIndex;
      currentCell = {r, c};
      drawing = true;
      // Cells after the pressed one are dropped. The pair is no longer joined, so its state is
      // reset, and the marker goes because the path's end is moving again.
      TruncatePath(k, {r, c});
      pairStates[static_cast<size_t>(k)] = PairState(false, false);
      if (!touchCircle) MakeTouchCircle(PosOf({r, c}), k);
      RemoveLooseEnd(k);
    }
    return;
  }

  // An enter during a stroke (or a press while one is still open).
  if (enteredCell != CellPos{}) return;
  enteredCell = {r, c};
  // A quick pointer can skip cells; an enter that is not next to the stroke's cell is dropped, and
  // the latch is opened for the next one.
  if (!OnBoard(currentCell) || !CommonZB::IsNeighbourCell(currentCell, enteredCell)) {
    enteredCell = {};
    return;
  }
  CellStateZB& C = At(currentCell);
  if (C.pathIndex == -1 && C.isKnot) {
    // The stroke's knot becomes the first cell of its path on the first move.
    C.pathIndex = C.pairIndex;
    // ExtendPath numbers the segment by the path's length, so the starting knot must be in the
    // path before the first move.
    drawnPaths[static_cast<size_t>(C.pairIndex)].push_back(currentCell);
  }
  int P = C.pathIndex;
  CellStateZB& E = S;
  if (P < 0) {
    enteredCell = {};
    return;
  }
  if (E.pathIndex == P) {
    // Back along the own path: it ends at the entered cell again.
    TruncatePath(P, {r, c});
    currentCell = {r, c};
    enteredCell = {};
    E.pathIndex = P;
  } else if (E.isKnot && E.pairIndex != P) {
    // Another pair's knot, free or on that pair's path: refused. A knot is never cut, so entering one on its
    // path would leave it listed in two paths.
    enteredCell = {};
  } else if (E.pathIndex >= 0) {
    // Into another pair's path: that path is cut at the entered cell.
    int q = FindDrawnPath({r, c});
    if (q == -1) return;
    // The other path must let go of the cell before this one takes it, because CutPath sets the
    // cell's pathIndex to -1 and would otherwise undo ExtendPath.
    CutPath(q, {r, c});
    P = At(currentCell).pathIndex;
    if (P < 0) {
      enteredCell = {};
      return;
    }
    ExtendPath(currentCell, {r, c}, P);
    currentCell = {r, c};
    enteredCell = {};
    E.pathIndex = P;
  } else if (E.isKnot) {
    // The own second knot: the pair is joined, and every further enter waits for the release. Touch stays
    // allowed, so the next pair can be started at once, unless the board is now solved: then nothing may
    // change it before the check after the release finishes the level.
    ExtendPath(currentCell, {r, c}, P);
    // The state has to be written before IsSolvedZB, which reads pairStates. The latch stays
    // closed here because enteredCell is not reset.
    pairStates[static_cast<size_t>(P)].bFinish = true;
    pairStates[static_cast<size_t>(P)].bRight = IsPathRight(P);
    if (IsSolvedZB()) Frame::AllowTouch(false);
  } else {
    ExtendPath(currentCell, {r, c}, P);
    currentCell = {r, c};
    enteredCell = {};
  }
}

// The cell from must be the path's last cell, since the new segment is drawn from there.
void GameSceneZB::ExtendPath(CellPos from, CellPos to, int k) {
  auto& path = drawnPaths[static_cast<size_t>(k)];
  path.push_back(to);
  At(to).pathIndex = k;
  // After the push, a path of 3 cells gets segment 1, between its cells 1 and 2.
  int s = static_cast<int>(path.size()) - 2;
  DrawSegment(Segment(k, s), PosOf(from), PosOf(to), PairColour(k, 255));
}

// Keeps the path up to and including the cell. Nothing happens if the cell is not on the path or
// is already its end.
void GameSceneZB::TruncatePath(int k, CellPos cell) {
  auto& path = drawnPaths[static_cast<size_t>(k)];
  int x = CommonZB::IndexOfCell(cell, path);
  int last = static_cast<int>(path.size()) - 1;
  if (x == -1 || x >= last) return;
  for (int s = x; s <= last - 1; ++s) HideSegment(Segment(k, s));
  for (int p = last; p > x; --p) {
    At(path[static_cast<size_t>(p)]).pathIndex = -1;
    path.pop_back();
  }
}

// Unlike TruncatePath, this removes the given cell too, because another stroke is about to take
// it. Knots are not cut.
void GameSceneZB::CutPath(int k, CellPos cell) {
  RemoveLooseEnd(k);
  auto& path = drawnPaths[static_cast<size_t>(k)];
  int j = -1;
  for (size_t p = 0; p < path.size(); ++p)
    if (path[p] == cell && !At(path[p]).isKnot) {
      j = static_cast<int>(p);
      break;
    }
  if (j < 0) return;
  pairStates[static_cast<size_t>(k)] = PairState(false, false);
  int length = static_cast<int>(path.size());
  // Starts at j - 1 to hide the link into the cut cell as well. A path of 5 cells cut at cell 2
  // keeps cells 0 and 1 and segment 0.
  for (int s = j - 1; s <= length - 1; ++s) HideSegment(Segment(k, s));
  for (int p = length - 1; p >= j; --p) {
    At(path[static_cast<size_t>(p)]).pathIndex = -1;
    path.pop_back();
  }
  // A knot left alone is not a path: it is freed, so the pair counts as not started and gets no
  // marker.
  if (path.size() == 1) {
    At(path.front()).pathIndex = -1;
    path.clear();
  }
  if (!path.empty()) PlaceLooseEnd(path.back().i, path.back().j, k);
}

void GameSceneZB::ClearPath(int k) {
  auto& path = drawnPaths[static_cast<size_t>(k)];
  // The cells are freed by walking the path, so this has to come before path.clear().
  for (const CellPos& c : path) At(c).pathIndex = -1;
  RemoveLooseEnd(k);
  pairStates[static_cast<size_t>(k)] = PairState(false, false);
  if (static_cast<size_t>(k) < pathSegments.size())
    for (eng::LineRenderer* lr : pathSegments[static_cast<size_t>(k)]) HideSegment(lr);
  path.clear();
}

void GameSceneZB::KnotRelease() {
  if (OnBoard(currentCell)) {
    int k = At(currentCell).pathIndex;
    // A knot pressed and released without a move has pathIndex -1 and gets no marker; neither does
    // a joined pair.
    if (k >= 0 && !drawnPaths[static_cast<size_t>(k)].empty() && !pairStates[static_cast<size_t>(k)].bFinish)
      PlaceLooseEnd(currentCell.i, currentCell.j, k);
  }
  currentCell = {};
  enteredCell = {};
  drawing = false;
  DestroyLive(touchCircle);
  // Counted up before the routine starts, because the routine copies this number to recognise its
  // own release.
  ++releases;
  StartCoroutine(CheckFinishAfter(1.0f));
}

// A pair may be drawn from either knot, so the drawn path is compared with the solution in both
// directions.
bool GameSceneZB::IsPathRight(int k) const {
  const auto& drawn = drawnPaths[static_cast<size_t>(k)];
  const auto& solution = solutionPaths[static_cast<size_t>(k)];
  return drawn.size() == solution.size() && CommonZB::IsSamePathEitherWay(drawn, solution);
}

int GameSceneZB::FindDrawnPath(CellPos cell) const {
  for (size_t k = 0; k < drawnPaths.size(); ++k)
    if (CommonZB::IndexOfCell(cell, drawnPaths[k]) >= 0) return static_cast<int>(k);
  return -1;
}

bool GameSceneZB::IsSolvedZB() const { return CommonZB::IsSolved(pairStates, drawnPaths, cells); }

// --- Markers, circle, pulses and hints ---

void GameSceneZB::PulsePair(int index, float seconds) {
  if (knotPairs.empty()) return;
  // Falls back to the first pair when no pair has the given number.
  const KnotPair* pair = &knotPairs.front();
  for (const KnotPair& p : knotPairs)
    if (p.num == index) {
      pair = &p;
      break;
    }
  PulseKnot(cellObjects[static_cast<size_t>(pair->head.i)][static_cast<size_t>(pair->head.j)], seconds);
  PulseKnot(cellObjects[static_cast<size_t>(pair->end.i)][static_cast<size_t>(pair->end.j)], seconds);
}

void GameSceneZB::PulseKnot(eng::GameObject* obj, float seconds) {
  if (!obj) return;
  auto* sr = obj->GetComponent<eng::SpriteRenderer>();
  float w = sr && sr->sprite && sr->sprite->width > 0 ? static_cast<float>(sr->sprite->width) : 1.0f;
  // Uses the same KNOT_SCALE and cellSize as BuildBoard, so the knot returns to its built size. A
  // knot 80 wide from a 160 pixel sprite has scale 0.5 and grows to 0.6.
  float base = cellSize * CommonZB::KNOT_SCALE / w;
  // A pulse that is still running would leave the knot grown when the new one starts from its scale.
  eng::TweenRunner& tweens = Engine::Get().tweens();
  tweens.KillOf(obj);
  obj->transform.localScale = {base, base, 0};
  tweens.ScaleTo(obj, {base * 1.2f, base * 1.2f, 0}, seconds).SetLoops(2, eng::LoopType::Yoyo);
}

void GameSceneZB::MakeTouchCircle(eng::Vec3 point, int k) {
  touchCircle = Common::InstGO(circleBlurPrefab, point.x, point.y, cellSize * 3, Common::Z_ORDER + 1);
  SetSpriteColour(touchCircle, PairColour(k, 100));
}

void GameSceneZB::PlaceLooseEnd(int row, int column, int k) {
  // A pair has at most one marker, so the old one is destroyed before its slot is overwritten.
  RemoveLooseEnd(k);
  eng::Vec3 p = PosOf({row, column});
  eng::GameObject* m = Common::InstGO(smallKnotPrefab, p.x, p.y, CommonZB::KNOT_SMALL_SCALE * cellSize, Common::Z_ORDER + 1);
  int colourOf = cells[static_cast<size_t>(row)][static_cast<size_t>(column)].pathIndex;
  // The marker takes the colour of the path that lies on the cell, or that of pair k if the cell
  // is on none.
  SetSpriteColour(m, PairColour(colourOf >= 0 ? colourOf : k, 255));
  looseEndMarkers[static_cast<size_t>(k)] = m;
}

void GameSceneZB::RemoveLooseEnd(int k) {
  if (k < 0 || k >= static_cast<int>(looseEndMarkers.size())) return;
  DestroyLive(looseEndMarkers[static_cast<size_t>(k)]);
}

void GameSceneZB::ShowHint() {
  int j = CommonZB::PickHintPair(pairStates);
  if (j < 0) {
    eng::Log::Debug("Something wrong with showing hint sq !!!");
    return;
  }
  const auto& solution = solutionPaths[static_cast<size_t>(j)];
  // A solution starts on a knot, so its first cell has a valid pairIndex even when nothing has
  // been drawn.
  eng::Color colour = PairColour(At(solution.front()).pairIndex, 150);
  for (const CellPos& c : solution) {
    eng::Vec3 p = PosOf(c);
    // The squares are slightly smaller than a cell, which leaves a thin gap between neighbours.
    // They stay until the next touch on the board, when KnotTouches clears them.
    eng::GameObject* sq = Common::InstGO(hintSqPrefab, p.x, p.y, cellSize * 0.99f, Common::Z_ORDER + 2);
    if (!sq) continue;
    SetSpriteColour(sq, colour);
    hintSquares.push_back(sq);
  }
}

void GameSceneZB::ClearHintSquares() {
  for (eng::GameObject*& sq : hintSquares) DestroyLive(sq);
  hintSquares.clear();
}

// --- The check after a release ---

eng::Routine GameSceneZB::CheckFinishAfter(float seconds) {
  const int release = releases;
  co_await eng::WaitForSeconds{seconds};
  // Only the check of the last release acts, and only with no stroke open: a later release brings its own
  // check, so the level is finished one second after the release that solved it, and only once. An unsolved
  // board was never locked, so its check leaves the touch-allowed flag alone.
  if (levelFinished || release != releases || drawing) co_return;
  if (IsSolvedZB()) FinishLevel();
}

void GameSceneZB::FinishLevel() {
  eng::Log::Debug("Finished.");
  // Set first, so a check that wakes later finds the level finished and does not save or finish it
  // again.
  levelFinished = true;
  Frame::AllowTouch(false);
  int pack = Common::GetInt(CommonZB::KEY_CURR_PACK);
  // The level on the board: the pack's level key, or its last level when a finished pack is played again.
  int level = playLevel;
  // Levels count from 0, so with 50 levels the last is 49, and finishing it also marks the pack as
  // finished.
  if (level + 1 == CommonZB::MAX_LEVELS) Common::SetInt(CommonZB::GetPackFinishKeyStr(pack), 1);
  Common::SetInt(CommonZB::GetCurrLevelKeyStr(), level + 1);
  // Uses the local level, because the stored key already points to the next one.
  std::string content = CommonZB::FinishedText(level, rows, cols, pack);
  Frame::FinishLevel(2.0f, "Zumbrel", content);
}
