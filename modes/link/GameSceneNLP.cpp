// Number link's board and play (see GameSceneNLP.h).
#include "modes/link/GameSceneNLP.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/UI.h"
#include "shell/Frame.h"
#include "shell/GameFace.h"
#include "shell/GameScene.h"
#include "shell/Tile.h"

using eng::Engine;

// --- Lifecycle ---

void GameSceneNLP::Awake() { eng::ClaimInstance(Inst, this); }

void GameSceneNLP::OnDestroy() { eng::ReleaseInstance(Inst, this); }

// A component that does not hold Inst builds nothing, so its boardBuilt stays false and
// TileTouched ignores it.
void GameSceneNLP::Start() {
  if (Inst != this) return;
  // BuildBoard does not set boardBuilt itself. Code that builds again after DestroyBoard has to
  // store the result in the same way, or TileTouched goes on dropping taps.
  boardBuilt = BuildBoard();
}

int GameSceneNLP::GetCurrPackNLP() const { return Common::GetInt(Common::KEY_CURRENT_PACK); }

int GameSceneNLP::GetCurrLevelNLP() const { return Frame::CurrentLevel(); }

// --- Building the board ---

bool GameSceneNLP::BuildBoard() {
  Engine& e = Engine::Get();
  int pack = GetCurrPackNLP();
  int level = GetCurrLevelNLP();
  std::string path = CommonNLP::LevelPath(pack);
  // No board member is written until the level has been read, so a failed build leaves rows, cols
  // and the vectors as they were.
  if (path.empty()) {
    eng::Log::Error("number link: no level file for pack " + std::to_string(pack));
    AbandonLevel(path);
    return false;
  }
  std::optional<LevelNLP> read = CommonNLP::ReadLevelNLP(path, level);
  if (!read) {
    AbandonLevel(path);
    return false;
  }
  rows = read->rows;
  cols = read->cols;
  maxVal = read->maxVal;
  // The rest of the class indexes this grid by rows and cols without a check, so the level read
  // must hold rows x cols cells.
  numberCells = std::move(read->numberCells);

  eng::Log::Debug("LEVEL: " + std::to_string(level) + " MAX VAL: " + std::to_string(maxVal));
  if (GameFace* face = GameFace::Inst) {
    face->SetTxt(face->txtNLPMaxVal, "MAX VAL: " + std::to_string(maxVal));
    SetShown(face->txtNLPMaxVal, true);
  }

  GetGridPosNLP(rows, cols);
  // Empty cells are -1 and tiles start as null. A hole keeps its null tile, which is why the tile
  // methods have to test for one.
  enteredVals.assign(static_cast<size_t>(rows), std::vector<int>(static_cast<size_t>(cols), -1));
  tiles.assign(static_cast<size_t>(rows), std::vector<eng::GameObject*>(static_cast<size_t>(cols), nullptr));
  float tileSize = cellSize * CommonNLP::CELL_R;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const NumberCellNLP& cell = numberCells[static_cast<size_t>(r)][static_cast<size_t>(c)];
      eng::Vec3 at = cellPositions[static_cast<size_t>(r)][static_cast<size_t>(c)];
      int& entered = enteredVals[static_cast<size_t>(r)][static_cast<size_t>(c)];
      // eVal chooses the kind of cell: 0 is for the player to fill, 1 is a given number, and any
      // other value is a hole without a tile.
      if (cell.eVal == 0) {
        tiles[static_cast<size_t>(r)][static_cast<size_t>(c)] = MakeTile(
            bgLetterPrefab, at, tileSize, "", CommonNLP::CellNameNLP(r, c, "?"), CommonNLP::L_ZOrder);
        entered = -1;
      } else if (cell.eVal == 1) {
        tiles[static_cast<size_t>(r)][static_cast<size_t>(c)] =
            MakeTile(bgLetterPrefab, at, tileSize, "", CommonNLP::CellNameNLP(r, c, std::to_string(cell.val)),
                     CommonNLP::L_ZOrder);
        // The given counts on the board at once, although its tile stays blank for another half
        // second; link lookups and the check made in between already see it.
        entered = cell.val;
        StartCoroutine(ShowGivenAfter(0.5f, r, c));
      } else {
        entered = CommonNLP::EMPTY_VAL;
      }
      eng::GameObject* tile = tiles[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (auto* touch = tile ? tile->GetComponent<CellTouch>() : nullptr) touch->cell = {r, c};
    }

  GetPadPos();
  keys.clear();
  for (int d = 0; d <= 9; ++d) {
    // The digits fill two rows of five, so 7 lands in row 7 / 5 = 1, column 7 % 5 = 2.
    eng::Vec3 at = padPositions[static_cast<size_t>(d / 5)][static_cast<size_t>(d % 5)];
    keys.push_back(MakeTile(bgOptLetterPrefab, at, keySize, std::to_string(d), "num_" + std::to_string(d),
                            CommonNLP::L_ZOrder));
  }

  lines.clear();
  // Lines get thinner with more rows and thicker with a wider screen: 6 rows on 750 pixels give
  // 0.05, on 1500 pixels 0.1.
  float width = 0.3f / static_cast<float>(rows) * (static_cast<float>(e.screen().width) / 750.0f);
  if (lineRens)
    for (size_t k = 0; k < lineRens->ChildCount(); ++k)
      if (auto* lr = lineRens->Child(k)->GetComponent<eng::LineRenderer>()) {
        lr->sortingOrder = CommonNLP::L_ZOrder + 1;
        lr->startWidth = lr->endWidth = width;
        // The position in this list is the link's index: entry k joins the numbers k + 1 and k +
        // 2. A child without a LineRenderer takes up no index.
        lines.push_back(lr);
      }
  // A chain of 9 numbers has 8 links. With too few lines the build still goes on, and DrawLink
  // skips the indices that have no line.
  if (static_cast<int>(lines.size()) < maxVal - 1)
    eng::Log::Warning("number link: " + std::to_string(lines.size()) + " link lines for a level of " +
                      std::to_string(maxVal) + " numbers");
  // The links wait until one second after the givens have appeared at 0.5 s.
  StartCoroutine(DrawStartLinks(1.5f));
  selRow = selCol = -1;
  typedDigits.clear();
  aniRepeatCount = 0;
  solved = false;
  return true;
}

void GameSceneNLP::DestroyBoard() {
  Engine& e = Engine::Get();
  // Waiting routines index numberCells and tiles when they wake, so they have to end before those
  // vectors are cleared.
  StopAllCoroutines();
  for (auto& row : tiles)
    for (eng::GameObject* t : row)
      if (t) e.Destroy(t);
  for (eng::GameObject* k : keys)
    if (k) e.Destroy(k);
  // The lines belong to lineRens and are used again by the next build, so they are hidden here and
  // not destroyed.
  HideAllLinks();
  tiles.clear();
  keys.clear();
  numberCells.clear();
  enteredVals.clear();
  cellPositions.clear();
  boardBuilt = false;
}

void GameSceneNLP::AbandonLevel(const std::string& path) { Frame::LeaveLevel("number link", path, "LevelPackScene"); }

// Turns the layout's screen points into world positions for the tiles and link ends, row by row,
// and keeps the pitch as cellSize, from which BuildBoard derives the tile size.
void GameSceneNLP::GetGridPosNLP(int rowCount, int colCount) {
  const eng::Screen& s = Engine::Get().screen();
  GridLayoutNLP lay = CommonNLP::GridLayout(rowCount, colCount, static_cast<float>(s.width),
                                            static_cast<float>(s.height), Common::GetTopYExtraInGame(32));
  cellPositions.assign(lay.centres.size(), {});
  for (size_t r = 0; r < lay.centres.size(); ++r)
    for (const eng::Vec2& p : lay.centres[r]) cellPositions[r].push_back(Common::WorldOf(p));
  cellSize = lay.pitch;
}

void GameSceneNLP::GetPadPos() {
  const eng::Screen& s = Engine::Get().screen();
  PadLayoutNLP lay =
      CommonNLP::PadLayout(static_cast<float>(s.width), static_cast<float>(s.height), Common::GetBotYInGame());
  for (size_t r = 0; r < 2; ++r)
    for (size_t m = 0; m < 5; ++m) padPositions[r][m] = Common::WorldOf(lay.centres[r][m]);
  keySize = lay.keySize;
}

eng::GameObject* GameSceneNLP::MakeScaledSprite(const eng::Template* tpl, eng::Vec3 world, float size, int order) {
  return Common::InstGO(tpl, world.x, world.y, size, order);
}

// Returns null when no sprite could be made. The text is sorted one step above its tile, and the
// plate is fitted last because its width comes from the text just set.
eng::GameObject* GameSceneNLP::MakeTile(const eng::Template* tpl, eng::Vec3 world, float size, const std::string& text,
                                        const std::string& name, int order) {
  eng::GameObject* obj = MakeScaledSprite(tpl, world, size, order);
  if (!obj) return nullptr;
  obj->name = name;
  if (eng::TextMesh* t = Common::TextOf(obj)) {
    t->text = text;
    t->sortingOrder = order + 1;
  }
  FitPlate(obj);
  return obj;
}

// --- Tile looks ---

TileLookNLP GameSceneNLP::LookOf(const eng::Template* tpl) {
  // Looks are cached by template pointer, so a template is instantiated once however often tiles
  // change. A null template gets the default look, which is cached too.
  if (auto it = looks_.find(tpl); it != looks_.end()) return it->second;
  TileLookNLP look;
  if (tpl) {
    // Read once from a throwaway copy, switched off at once so that nothing can touch or draw it.
    Engine& e = Engine::Get();
    if (eng::GameObject* probe = e.Instantiate(*tpl, {0, 0, 0})) {
      probe->SetActive(false);
      if (auto* sr = probe->GetComponent<eng::SpriteRenderer>()) {
        look.sprite = sr->sprite;
        look.color = sr->color;
      }
      if (eng::TextMesh* t = Common::TextOf(probe)) look.textColor = t->color;
      e.Destroy(probe);
    }
  }
  looks_[tpl] = look;
  return look;
}

void GameSceneNLP::SetTileSprite(int r, int c, const eng::Template* tpl) {
  if (!Common::IsValidCoord(r, c, rows, cols)) return;
  eng::GameObject* tile = tiles[static_cast<size_t>(r)][static_cast<size_t>(c)];
  // Holes have valid coordinates but no tile.
  if (!tile) return;
  TileLookNLP look = LookOf(tpl);
  if (auto* sr = tile->GetComponent<eng::SpriteRenderer>()) {
    sr->sprite = look.sprite;
    sr->color = look.color;
  }
  if (eng::TextMesh* t = Common::TextOf(tile)) t->color = look.textColor;
  // The plate copies the tile's tint, so it has to be fitted again after a change of sprite.
  FitPlate(tile);
}

void GameSceneNLP::SetTileText(int r, int c, const std::string& text) {
  if (!Common::IsValidCoord(r, c, rows, cols)) return;
  eng::GameObject* tile = tiles[static_cast<size_t>(r)][static_cast<size_t>(c)];
  if (eng::TextMesh* t = Common::TextOf(tile)) t->text = text;
  FitPlate(tile);
}

void GameSceneNLP::FitPlate(eng::GameObject* tile) {
  if (!tile) return;
  eng::GameObject* plate = nullptr;
  for (size_t k = 0; k < tile->ChildCount() && !plate; ++k)
    if (tile->Child(k)->name == PLATE_NAME) plate = tile->Child(k);
  auto* psr = plate ? plate->GetComponent<eng::SpriteRenderer>() : nullptr;
  auto* sr = tile->GetComponent<eng::SpriteRenderer>();
  eng::TextMesh* t = Common::TextOf(tile);
  // Without a plate, a text or a usable tile sprite there is nothing to fit; the width test also
  // keeps the divisions below from dividing by zero.
  if (!psr || !psr->sprite || !sr || !sr->sprite || sr->sprite->width <= 0 || !t) return;
  psr->color = sr->color;
  // The text's width on the screen, as the renderer draws it, against the plate's band on this tile.
  Engine& e = Engine::Get();
  float ppu = e.mainCamera().PixelsPerUnit();
  float scale = std::abs(tile->lossyScale().y);
  int px = static_cast<int>(std::lround(t->size * scale * ppu));
  // Text under 4 pixels high counts as no text, which hides the plate just as an empty string
  // does.
  float textWidth = t->text.empty() || px < 4 ? 0 : e.renderer().MeasureText(t->text, px, t->bold).x;
  float side = static_cast<float>(sr->sprite->width) / sr->sprite->pixelsPerUnit * std::abs(tile->lossyScale().x) * ppu;
  if (textWidth <= 0 || side <= 0) {
    plate->SetActive(false);
    return;
  }
  // The plate's picture is a strip of the tile's picture at the tile's scale: only its width changes.
  float strip = static_cast<float>(psr->sprite->width) / static_cast<float>(sr->sprite->width) * side;
  // Example with a tile 100 pixels wide on the screen, a tile picture of 100 and a plate picture
  // of 90: strip is 90, a 30 pixel text gives 36 and a scale of 0.4, and a 95 pixel text is capped
  // at 90, a scale of 1.
  float width = std::min(textWidth + 0.06f * side, PLATE_MAX * side);
  plate->transform.localScale = {width / strip, 1, 1};
  plate->SetActive(true);
}

void GameSceneNLP::SetTileLook(int r, int c, const eng::Template* tpl, const std::string& text) {
  SetTileSprite(r, c, tpl);
  SetTileText(r, c, text);
}

std::string GameSceneNLP::TileText(int r, int c) const {
  if (!Common::IsValidCoord(r, c, rows, cols)) return "";
  eng::TextMesh* t = Common::TextOf(tiles[static_cast<size_t>(r)][static_cast<size_t>(c)]);
  return t ? t->text : "";
}

eng::Routine GameSceneNLP::SetTileSpriteAfter(float seconds, int r, int c, const eng::Template* tpl) {
  co_await eng::WaitForSeconds{seconds};
  // The tile's text is left alone, so a number stays readable while its background flashes.
  SetTileSprite(r, c, tpl);
}

// Puts givens and filled cells back on the plain background and leaves their numbers in place; the
// eVal test passes over cells with a negative value.
void GameSceneNLP::ResetTiles() {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      if (numberCells[static_cast<size_t>(r)][static_cast<size_t>(c)].eVal >= 0) SetTileSprite(r, c, bgLetterPrefab);
}

eng::Routine GameSceneNLP::ShowGivenAfter(float seconds, int r, int c) {
  co_await eng::WaitForSeconds{seconds};
  SetTileLook(r, c, bgLetterChosenPrefab, std::to_string(numberCells[static_cast<size_t>(r)][static_cast<size_t>(c)].val));
}

// --- Links ---

CellPos GameSceneNLP::FindNumber(int n) const { return CommonNLP::FindValue(enteredVals, n); }

bool GameSceneNLP::HasNumber(int n) const { return FindNumber(n).i >= 0; }

// The last number has no next one, so n == maxVal is refused. Both numbers must be on the board
// and their cells must be neighbours.
bool GameSceneNLP::LinksToNext(int n) const {
  if (n < 1 || n >= maxVal) return false;
  CellPos a = FindNumber(n), b = FindNumber(n + 1);
  return a.i >= 0 && b.i >= 0 && CommonNLP::IsNeighbour(a, b);
}

bool GameSceneNLP::LinksToPrev(int n) const {
  if (n <= 1 || n > maxVal) return false;
  CellPos a = FindNumber(n), b = FindNumber(n - 1);
  return a.i >= 0 && b.i >= 0 && CommonNLP::IsNeighbour(a, b);
}

// Does no range check: callers make sure first that FindNumber found the number, as a missing one
// has a negative i.
eng::Vec3 GameSceneNLP::CentreOf(CellPos p) const {
  return cellPositions[static_cast<size_t>(p.i)][static_cast<size_t>(p.j)];
}

void GameSceneNLP::DrawLinksOf(int n) {
  if (n < 1 || n > maxVal) return;
  if (LinksToNext(n)) {
    // Link indices are one below the smaller number: for n = 5 the link to 6 is index 4 and the
    // link from 4 is index 3.
    DrawLink(n - 1, CentreOf(FindNumber(n)), CentreOf(FindNumber(n + 1)), CommonNLP::lineColor);
  } else if (n < maxVal) {
    // The last number has no next link, so it must not touch index maxVal - 1.
    HideLink(n - 1);
  }
  if (LinksToPrev(n)) {
    DrawLink(n - 2, CentreOf(FindNumber(n - 1)), CentreOf(FindNumber(n)), CommonNLP::lineColor);
  } else if (n > 1) {
    HideLink(n - 2);
  }
}

// Finds the links by looking n up on the board, so it has to run while the cell still holds n.
// Once the cell is overwritten the link is no longer found and its line would stay.
void GameSceneNLP::HideLinksOf(int n) {
  if (LinksToNext(n)) HideLink(n - 1);
  if (LinksToPrev(n)) HideLink(n - 2);
}

void GameSceneNLP::DrawLink(int index, eng::Vec3 from, eng::Vec3 to, eng::Color color) {
  // An index without a line is skipped quietly, which lets a level with more numbers than lines
  // still be played.
  if (index < 0 || index >= static_cast<int>(lines.size())) return;
  eng::LineRenderer* lr = lines[static_cast<size_t>(index)];
  lr->SetPositionCount(2);
  lr->SetPosition(0, from);
  lr->SetPosition(1, to);
  lr->numCapVertices = 25;
  lr->startColor = lr->endColor = color;
  lr->gameObject()->SetActive(true);
}

void GameSceneNLP::HideLink(int index) {
  if (index < 0 || index >= static_cast<int>(lines.size())) return;
  eng::LineRenderer* lr = lines[static_cast<size_t>(index)];
  lr->SetPositionCount(0);
  lr->gameObject()->SetActive(false);
}

void GameSceneNLP::HideAllLinks() {
  for (int k = 0; k < static_cast<int>(lines.size()); ++k) HideLink(k);
}

eng::Routine GameSceneNLP::DrawStartLinks(float seconds) {
  co_await eng::WaitForSeconds{seconds};
  for (int n = 1; n <= maxVal - 1; ++n) {
    // The board is read after the wait, so numbers typed in the meantime get their links as well.
    CellPos a = FindNumber(n), b = FindNumber(n + 1);
    if (a.i >= 0 && b.i >= 0 && CommonNLP::IsNeighbour(a, b)) DrawLink(n - 1, CentreOf(a), CentreOf(b), CommonNLP::lineColor);
  }
}

// --- Input ---

void GameSceneNLP::TileTouched(const CellTouch& touched) {
  if (Inst != this || !boardBuilt) return;
  // Board tiles carry their coordinates, set in BuildBoard. Keys are left without any and are
  // recognised below by their name, so "num_7" passes "7" to OnKey.
  if (touched.cell.i >= 0) {
    if (Common::IsValidCoord(touched.cell.i, touched.cell.j, rows, cols)) OnCellTap(touched.cell.i, touched.cell.j);
    return;
  }
  std::vector<std::string> parts = Common::Split(touched.gameObject()->name, '_');
  if (parts.size() == 2 && parts[1].size() == 1 && parts[1][0] >= '0' && parts[1][0] <= '9') OnKey(parts[1]);
}

void GameSceneNLP::OnCellTap(int r, int c) {
  // This comes before the test for a fillable cell: a tap on a given keeps the selection, but the
  // next key starts a new number.
  typedDigits.clear();
  if (numberCells[static_cast<size_t>(r)][static_cast<size_t>(c)].eVal != 0) return;
  bool other = HasSelection() && !(selRow == r && selCol == c);
  // An underscore means that nothing was typed in the cell being left, so it goes back to an empty
  // look.
  if (other && TileText(selRow, selCol) == "_") SetTileLook(selRow, selCol, bgLetterPrefab, "");
  SetTileLook(r, c, bgLetterFocusPrefab, "_");
  // The cell being left keeps its typed number and takes the finished look. This must happen
  // before selRow and selCol move to the new cell.
  if (other && enteredVals[static_cast<size_t>(selRow)][static_cast<size_t>(selCol)] > 0)
    SetTileSprite(selRow, selCol, bgLetterFinishedPrefab);
  selRow = r;
  selCol = c;
  int& cell = enteredVals[static_cast<size_t>(r)][static_cast<size_t>(c)];
  int m = cell;
  if (m >= 0) {
    // Selecting a filled cell empties it. Its links are hidden while the number can still be
    // found; if the same number also stands elsewhere, the links of that other place are drawn
    // afterwards.
    HideLinksOf(m);
    cell = -1;
    if (HasNumber(m)) DrawLinksOf(m);
  }
}

void GameSceneNLP::OnKey(const std::string& digit) {
  if (!HasSelection()) return;
  typedDigits = CommonNLP::NextTypedDigits(typedDigits, digit, maxVal);
  SetTileText(selRow, selCol, typedDigits);
  int n = 0;
  // n stays 0 if no digits can be read, and 0 has no links because DrawLinksOf starts at 1.
  std::from_chars(typedDigits.data(), typedDigits.data() + typedDigits.size(), n);
  int& cell = enteredVals[static_cast<size_t>(selRow)][static_cast<size_t>(selCol)];
  int m = cell;
  // The order matters: hide the old number's links while it is on the board, write the new number,
  // then draw for both. Typing 1 and then 2 first enters 1 and then replaces it with 12, so the
  // old number is often a prefix of the new one.
  if (m >= 0) HideLinksOf(m);
  cell = n;
  DrawLinksOf(n);
  if (m >= 0) DrawLinksOf(m);
  CheckSolutionNLP();
}

// --- Solution ---

std::vector<CellPos> GameSceneNLP::SolvedChain() const {
  std::vector<CellPos> chain;
  for (int n = 1; n <= maxVal; ++n) chain.push_back(FindNumber(n));
  return chain;
}

void GameSceneNLP::CheckSolutionNLP() {
  if (solved) return;
  for (const auto& row : enteredVals)
    for (int v : row)
      if (v < 0) return;
  eng::Log::Debug("All filled");
  std::vector<CellPos> chain = SolvedChain();
  for (const CellPos& p : chain)
    if (p.i < 0) {
      eng::Log::Debug("Wrong !!!!");
      return;
    }
  for (size_t k = 0; k + 1 < chain.size(); ++k)
    if (!CommonNLP::IsNeighbour(chain[k], chain[k + 1])) {
      eng::Log::Debug("Solution wrong !!!!");
      return;
    }
  eng::Log::Debug("Solution true !!!");
  // Set before the animation starts, so that a hint still waiting in RevealAfter gives up and a
  // second check returns at once.
  solved = true;
  // OnCellTap and OnKey do not look at solved, so it is this switch that keeps the player from
  // changing the finished board.
  Frame::AllowTouch(false);
  ResetTiles();
  HideAllLinks();
  // The routine takes the chain by value and so keeps its own copy after this method has returned.
  StartCoroutine(SolvedStep(1.0f, std::move(chain), 0));
  Frame::HideBanner();
  if (GameFace* face = GameFace::Inst) SetShown(face->btnNLPDone, true);
}

eng::Routine GameSceneNLP::SolvedStep(float seconds, std::vector<CellPos> chain, int i) {
  // One routine walks the passes that the chain of steps describes: a link every 0.25 s after a 1 s pause.
  while (true) {
    co_await eng::WaitForSeconds{seconds};
    // A chain of 9 numbers draws 8 links per pass, the first after 1 s and the eighth at 2.75 s.
    if (i < static_cast<int>(chain.size()) - 1) {
      const CellPos& a = chain[static_cast<size_t>(i)];
      const CellPos& b = chain[static_cast<size_t>(i + 1)];
      SetTileSprite(a.i, a.j, bgLetterFinishedPrefab);
      SetTileSprite(b.i, b.j, bgLetterFinishedPrefab);
      DrawLink(i, CentreOf(a), CentreOf(b), CommonNLP::lineColor);
      seconds = 0.25f;
      ++i;
      continue;
    }
    aniRepeatCount += 1;
    // With a limit of 3 the routine ends after the third pass and leaves the whole chain drawn.
    // StopAniDraw puts the count above the limit, so the pass under way is finished and no other
    // follows.
    if (aniRepeatCount >= CommonNLP::LIMIT_REP) co_return;
    HideAllLinks();
    ResetTiles();
    seconds = 1.0f;
    i = 0;
  }
}

void GameSceneNLP::Success() {
  if (GameFace* face = GameFace::Inst) SetShown(face->btnNLPDone, false);
  Frame::FinishLevel(1.0f, "", "");
}

// --- Hint ---

std::vector<CellPos> GameSceneNLP::GetFillCells() const {
  std::vector<CellPos> out;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      if (numberCells[static_cast<size_t>(r)][static_cast<size_t>(c)].eVal == 0) out.emplace_back(r, c);
  return out;
}

void GameSceneNLP::ShowHint() {
  std::vector<CellPos> fill = GetFillCells();
  if (fill.empty()) return;
  const CellPos& p = fill[static_cast<size_t>(Common::RndInt(0, static_cast<int>(fill.size())))];
  StartCoroutine(RevealAfter(0.5f, p.i, p.j));
}

eng::Routine GameSceneNLP::RevealAfter(float seconds, int r, int c) {
  co_await eng::WaitForSeconds{seconds};
  // A hint paid for just before the player filled the last cell finds the board solved and its animation running.
  if (solved) co_return;
  NumberCellNLP& cell = numberCells[static_cast<size_t>(r)][static_cast<size_t>(c)];
  // As a given, the cell drops out of GetFillCells and OnCellTap no longer selects it.
  cell.eVal = 1;
  int& entered = enteredVals[static_cast<size_t>(r)][static_cast<size_t>(c)];
  int m = entered;
  // As in OnKey, the replaced number's links go before the cell is overwritten.
  if (m >= 0) HideLinksOf(m);
  entered = cell.val;
  SetTileLook(r, c, bgLetterChosenPrefab, std::to_string(cell.val));
  // A revealed cell is a given from now on: the selection on it ends, so the next key writes nowhere.
  if (selRow == r && selCol == c) {
    selRow = selCol = -1;
    typedDigits.clear();
  }
  // Two flashes between the focus and the chosen look, ending on the chosen look that marks a
  // given.
  StartCoroutine(SetTileSpriteAfter(0.3f, r, c, bgLetterFocusPrefab));
  StartCoroutine(SetTileSpriteAfter(0.6f, r, c, bgLetterChosenPrefab));
  StartCoroutine(SetTileSpriteAfter(0.9f, r, c, bgLetterFocusPrefab));
  StartCoroutine(SetTileSpriteAfter(1.2f, r, c, bgLetterChosenPrefab));
  DrawLinksOf(cell.val);
  // The replaced number may also stand in another cell, whose links are drawn now. If the cell was
  // empty, m is -1 and the call does nothing.
  DrawLinksOf(m);
  // The revealed number may have filled the last empty cell.
  CheckSolutionNLP();
}
