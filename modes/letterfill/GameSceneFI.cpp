// Fill-in's board and play (see GameSceneFI.h).
#include "modes/letterfill/GameSceneFI.h"

#include <algorithm>
#include <map>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "shell/Frame.h"
#include "shell/GameFace.h"
#include "shell/GameScene.h"
#include "shell/Tile.h"

using eng::Engine;

namespace {

// A template's sprite (Common::TemplateSprite), read once per engine ("only its sprite is used").
eng::Sprite* SpriteOf(const eng::Template* tpl) {
  // The key holds the engine's id as well as the template, so a sprite read under one engine is
  // not handed out under another. A null result is cached too, and then not read again.
  static std::map<std::pair<uint64_t, const eng::Template*>, eng::Sprite*> cache;
  if (!tpl) return nullptr;
  auto key = std::pair{Engine::Get().instanceId(), tpl};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  return cache[key] = Common::TemplateSprite(tpl);
}

}  // namespace

// --- Lifecycle ---

void GameSceneFI::Awake() { eng::ClaimInstance(Inst, this); }

void GameSceneFI::OnDestroy() { eng::ReleaseInstance(Inst, this); }

// An instance that does not hold Inst builds nothing, and its boardBuilt stays false, which also
// keeps Update idle.
void GameSceneFI::Start() {
  if (Inst != this) return;
  boardBuilt = BuildBoard();
}

// A touch inside the grid's area that meets no cell deselects.
void GameSceneFI::Update() {
  // boardRect is meaningful only after BuildBoard has succeeded, hence the test of boardBuilt
  // before it is used.
  if (Inst != this || !boardBuilt) return;
  if (CellTouch::PressMissedTiles(boardRect)) ResetAll();
}

// --- Start ---

bool GameSceneFI::BuildBoard() {
  Engine& e = Engine::Get();
  int level = Frame::CurrentLevel();
  std::string path = Common::GetKeyStr(Common::KEY_CURR_DATA_DIR).value_or("") + std::to_string(level);
  std::optional<GridLevelFI> read = CommonFI::ReadGridLevel(path);
  // Nothing of the board has been changed yet at this point, so a failed read leaves the members
  // at their defaults.
  if (!read) {
    AbandonLevel(path);
    return false;
  }
  rows = read->rows;
  cols = read->cols;
  solutionLetters = std::move(read->solutionLetters);
  givenMap = std::move(read->givenMap);
  openMap = CommonFI::MakeOpenMap(solutionLetters);
  eng::Log::Debug("curr level : " + std::to_string(level) + " - " + std::to_string(rows) + "," + std::to_string(cols));
  slots = CommonFI::FindWordSlots(openMap, solutionLetters);
  // The order must be final here: selectedSlot, the layout's item centres and wordItems all go by
  // a slot's index, and sorting later would pair words with the wrong places.
  CommonFI::OrderSlots(slots);

  float W = static_cast<float>(e.screen().width), H = static_cast<float>(e.screen().height);
  eng::Sprite* entry = SpriteOf(wPrefab);
  // Height over width of the entry's picture, divided as floats; 400 by 100 gives 0.25, which is
  // also the fallback and matches the fallback size in BuildWordList.
  float aspect = entry && entry->width > 0 ? static_cast<float>(entry->height) / static_cast<float>(entry->width) : 0.25f;
  float topY = Common::GetTopYInGame(), botExtra = Common::GetBotYExtraInGame(24);
  BoardLayoutFI layout = CommonFI::Layout(static_cast<int>(slots.size()), rows, cols, W, H, aspect, topY, botExtra);
  // An empty string means the level can be played. The test comes before the first Instantiate, so
  // an abandoned level leaves no objects behind.
  std::string unplayable = CommonFI::PlayFault(slots.size(), rows, cols, layout,
                                               CommonFI::SmallestCell(W, H, aspect, topY, botExtra));
  if (!unplayable.empty()) {
    eng::Log::Error("fill-in level \"" + path + "\" cannot be played at " + std::to_string(e.screen().width) + "x" +
                    std::to_string(e.screen().height) + ": " + unplayable);
    AbandonLevel(path);
    return false;
  }
  BuildWordList(layout);

  cellSize = layout.cellSize;
  gridBottom = layout.gridBottom;
  // Positions are kept for closed cells too, since PlaceBoardBg measures the grid from its corner
  // cells, which may be closed.
  cellPositions.assign(static_cast<size_t>(rows), std::vector<eng::Vec3>(static_cast<size_t>(cols)));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      cellPositions[static_cast<size_t>(r)][static_cast<size_t>(c)] =
          Common::WorldOf(layout.cellCentres[static_cast<size_t>(r)][static_cast<size_t>(c)]);
  eng::Sprite* cellSprite = SpriteOf(cellPrefab);
  // Scale at which the sprite is exactly one cell wide: a cell of 60 with a sprite of 100 gives
  // 0.6. PulseCell grows from this value.
  cellScale = cellSprite && cellSprite->width > 0 ? cellSize / static_cast<float>(cellSprite->width) : 1;
  boardBg = PlaceBoardBg();

  // Closed cells keep a null object, and CellObject passes that null on. flashGeneration_ has the
  // same shape, so any cell with an object also has a counter.
  cellObjects.assign(static_cast<size_t>(rows), std::vector<eng::GameObject*>(static_cast<size_t>(cols), nullptr));
  flashGeneration_.assign(static_cast<size_t>(rows), std::vector<int>(static_cast<size_t>(cols), 0));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // A negative entry in openMap marks a closed cell, which gets no object and cannot be
      // touched.
      if (openMap[static_cast<size_t>(r)][static_cast<size_t>(c)] < 0) continue;
      const eng::Vec3& p = cellPositions[static_cast<size_t>(r)][static_cast<size_t>(c)];
      eng::GameObject* obj = Common::InstGO(cellPrefab, p.x, p.y, cellSize * CommonFI::CELL_R, Common::Z_ORDER);
      if (!obj) continue;
      const std::string& letter = solutionLetters[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (givenMap[static_cast<size_t>(r)][static_cast<size_t>(c)] == 1)
        if (auto* t = Common::TextOf(obj)) t->text = letter;
      // TouchIndexes gets the row and column back from a cell's name, so the name has to stay in
      // the form ParseCellName reads.
      obj->name = CommonFI::CellNameFI(r, c, letter);
      if (auto* touch = obj->GetComponent<CellTouch>()) touch->cell = {r, c};
      cellObjects[static_cast<size_t>(r)][static_cast<size_t>(c)] = obj;
    }

  Frame::OfferBanner(gridBottom);
  return true;
}

void GameSceneFI::AbandonLevel(const std::string& path) { Frame::LeaveLevel("fill-in", path, "LevelPackScene"); }

// Makes one entry per slot in slot order, and returns the bottom of the list as the layout gives
// it.
float GameSceneFI::BuildWordList(const BoardLayoutFI& layout) {
  Engine& e = Engine::Get();
  wordItems.clear();
  eng::Sprite* sprite = SpriteOf(wPrefab);
  float sw = sprite && sprite->width > 0 ? static_cast<float>(sprite->width) : 400;
  float sh = sprite && sprite->height > 0 ? static_cast<float>(sprite->height) : 100;
  for (size_t k = 0; k < slots.size() && k < layout.itemCentres.size(); ++k) {
    const std::string& word = slots[k].initialStr;
    eng::GameObject* obj = wPrefab ? e.Instantiate(*wPrefab, Common::WorldOf(layout.itemCentres[k])) : nullptr;
    if (obj) {
      // The layout's size is divided by the picture's own size: an item 200 wide on a picture of
      // 400 gives 0.5, times FILLING_STR_R. Width and height are scaled separately.
      obj->transform.localScale = {layout.itemW * CommonFI::FILLING_STR_R / sw,
                                   layout.itemH * CommonFI::FILLING_STR_R / sh, 1};
      if (auto* t = Common::TextOf(obj)) {
        t->text = word;
        t->size = CommonFI::EntryTextSize(word.size(), t->size);
      }
      obj->name = word;
    }
    // The entry is added even when no object could be made, so the word still counts in
    // CheckFinished.
    wordItems.emplace_back(obj, word, false);
  }
  return layout.listBottom;
}

// Sets boardRect as well as making the background, so it needs cellPositions and cellSize filled
// in first.
eng::GameObject* GameSceneFI::PlaceBoardBg() {
  Engine& e = Engine::Get();
  if (rows < 1 || cols < 1) return nullptr;
  eng::Vec2 topLeft = Common::ScreenOf(cellPositions[0][0]);
  eng::Vec2 topRight = Common::ScreenOf(cellPositions[0][static_cast<size_t>(cols - 1)]);
  eng::Vec2 bottom = Common::ScreenOf(cellPositions[static_cast<size_t>(rows - 1)][0]);
  // The positions are cell centres, so half a cell is missing at either end. Five columns of 100
  // have outer centres 400 apart, and adding one cellSize gives the full 500.
  float w = topRight.x - topLeft.x + cellSize;
  float h = topLeft.y - bottom.y + cellSize;
  // Screen y grows upwards: half a cell below the bottom row's centre is the grid's lower edge,
  // and half the height above that is its middle.
  float centreY = bottom.y - cellSize * 0.5f + h * 0.5f;
  float W = static_cast<float>(e.screen().width);
  // Set before the template is tested, so that a touch between cells still deselects when there is
  // no background. It covers the grid alone, without the margin added to the picture below.
  boardRect = {W * 0.5f - w * 0.5f, centreY - h * 0.5f, w, h};
  if (!bgBlackPrefab) return nullptr;
  eng::GameObject* bg = e.Instantiate(*bgBlackPrefab, Common::WorldOf({W * 0.5f, centreY}));
  if (auto* sr = bg->GetComponent<eng::SpriteRenderer>()) {
    // Keeps the background behind the cells, which are made with Z_ORDER.
    sr->sortingOrder = Common::Z_ORDER - 2;
    float sw = sr->sprite && sr->sprite->width > 0 ? static_cast<float>(sr->sprite->width) : 1;
    float sh = sr->sprite && sr->sprite->height > 0 ? static_cast<float>(sr->sprite->height) : 1;
    // The extra 0.6 of a cell leaves a border of 0.3 on each side: with cells of 100, a grid 500
    // wide gets a background of 560.
    bg->transform.localScale = {(w + cellSize * 0.6f) / sw, (h + cellSize * 0.6f) / sh, 1};
  }
  bg->name = CommonFI::BG_NAME;
  return bg;
}

// --- Selection ---

void GameSceneFI::TouchIndexes(const std::string& name) {
  if (std::optional<CellPos> c = CommonFI::ParseCellName(name)) SelectSlot(c->i, c->j);
}

// Selects one of the slots through a cell and shows it on the grid and in the word list. A cell
// that lies in no slot leaves the current selection as it was.
void GameSceneFI::SelectSlot(int row, int col) {
  std::vector<int> found = CommonFI::SlotsAt(slots, CellPos(row, col));
  if (found.empty()) return;
  bool bothEmpty = found.size() == 2 && slots[static_cast<size_t>(found[0])].filledStr.empty() &&
                   slots[static_cast<size_t>(found[1])].filledStr.empty();
  // The random 0 or 1 is drawn only when two slots cross here and both are empty; in every other
  // case ChooseSlot is given 0.
  int chosen = CommonFI::ChooseSlot(slots, found, bothEmpty ? Common::RndInt(0, 2) : 0);
  // The old slot's look is undone before the new one is applied. Going from a five-letter slot to
  // a four-letter one, the five-letter entries would otherwise keep the candidate colour and
  // merely be dimmed.
  if (selectedSlot >= 0 && selectedSlot != chosen) {
    SetSlotSprite(selectedSlot, cellPrefab);
    RestoreWordColours(selectedSlot, CommonFI::normalColor);
  }
  selectedSlotFilled = !slots[static_cast<size_t>(chosen)].filledStr.empty();
  Frame::ShowClear(selectedSlotFilled);
  selectedSlot = chosen;
  // A length above zero is what marks a live selection for FillIn, ResetAll, ReturnWord and
  // LookOf.
  currLength = static_cast<int>(slots[static_cast<size_t>(chosen)].initialStr.size());
  SetSlotSprite(chosen, cellTouchPrefab);
  ColourCandidates(chosen, CommonFI::candidateColor);
  eng::Log::Debug(slots[static_cast<size_t>(chosen)].initialStr);
}

void GameSceneFI::ResetAll() {
  // selectedSlot keeps its value: what needs a selection tests currLength or selectedSlotFilled.
  if (selectedSlot >= 0) SetSlotSprite(selectedSlot, cellPrefab);
  if (currLength > 0) {
    // Assigning the whole colour also brings back the alpha of the dimmed entries. Placed entries
    // are passed over and keep doneColor.
    for (WordItemFI& item : wordItems)
      if (!item.bFill)
        if (auto* t = Common::TextOf(item.go)) t->color = CommonFI::normalColor;
    currLength = 0;
  }
  selectedSlotFilled = false;
  Frame::ShowClear(false);
}

// --- Placing ---

void GameSceneFI::FillIn(const std::string& word) {
  if (selectedSlot < 0 || currLength == 0) return;
  WordSlotFI& s = slots[static_cast<size_t>(selectedSlot)];
  // A word of another length is refused without a flash, and the selection stays.
  if (word.size() != s.lst.size()) return;
  std::vector<int> clashes = CommonFI::Clashes(
      slots, selectedSlot, word, [this](CellPos c) { return GetCellLetter(c); },
      [this](CellPos c) { return givenMap[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)] == 1; });
  // Every clashing cell flashes, and then nothing is written: a refused word leaves the letters,
  // the slot and the selection untouched.
  for (int i : clashes) FlashCell(s.lst[static_cast<size_t>(i)]);
  if (!clashes.empty()) {
    eng::Log::Debug("Not Ok.");
    return;
  }
  for (size_t i = 0; i < s.lst.size(); ++i) WriteCellLetter(s.lst[i], std::string(1, word[i]));
  std::string old = s.filledStr;
  s.filledStr = word;
  // The old word is released before the new one is marked. If the same word is placed again, the
  // reverse order would leave it unplaced.
  if (!old.empty()) SetFillState(old, false);
  SetFillState(word, true);
  SetWordColour(word, CommonFI::doneColor);
  // Comes after the fill states are set: ResetAll gives the replaced word its normal colour
  // because it is unplaced now, and leaves the new one in doneColor.
  ResetAll();
  CheckFinished();
}

void GameSceneFI::CheckFinished() {
  // The level ends when every entry is placed; the letters are not compared with solutionLetters
  // here.
  if (!std::all_of(wordItems.begin(), wordItems.end(), [](const WordItemFI& w) { return w.bFill; })) return;
  if (!Frame::Running()) return;
  // Touch goes off before the finish starts, so a late tap cannot change the finished board.
  Frame::AllowTouch(false);
  eng::Log::Debug("Finished.");
  Frame::FinishLevel(2.0f);
}

// A word that is not in the list gives false, the same as an unplaced one.
bool GameSceneFI::GetFillState(const std::string& word) const {
  for (const WordItemFI& w : wordItems)
    if (w.word == word) return w.bFill;
  return false;
}

void GameSceneFI::SetFillState(const std::string& word, bool flag) {
  for (WordItemFI& w : wordItems)
    if (w.word == word) {
      w.bFill = flag;
      return;
    }
}

void GameSceneFI::SetWordColour(const std::string& word, eng::Color colour) {
  for (WordItemFI& w : wordItems)
    if (w.word == word) {
      if (auto* t = Common::TextOf(w.go)) t->color = colour;
      return;
    }
}

// --- Hint and clear ---

void GameSceneFI::ShowHint() {
  std::vector<CellPos> candidates;
  for (const WordSlotFI& s : slots) {
    if (!s.filledStr.empty()) continue;
    // A cell where two empty slots cross is added twice and is therefore twice as likely to be
    // drawn. Cells already given or revealed are left out.
    for (const CellPos& c : s.lst)
      if (givenMap[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)] == 0) candidates.push_back(c);
  }
  if (candidates.empty()) return;
  CellPos c = candidates[static_cast<size_t>(Common::RndInt(0, static_cast<int>(candidates.size())))];
  const std::string& solution = solutionLetters[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)];
  WriteCellLetter(c, solution);
  if (auto* t = Common::TextOf(CellObject(c))) t->color = CommonFI::hintColor;
  // From here on the cell counts as given, so EmptySlot will not wipe it. This must be set before
  // the loop below, which may empty a slot through this very cell.
  givenMap[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)] = 1;
  PulseCell(c);
  // The cell may also lie in a filled slot across the empty one. A word placed there that spells another letter
  // at the cell no longer matches the board, so it goes back to the list and its slot is emptied; the revealed
  // letter, now shown, stays.
  for (size_t k = 0; k < slots.size(); ++k) {
    const WordSlotFI& s = slots[k];
    if (s.filledStr.empty()) continue;
    auto at = std::find(s.lst.begin(), s.lst.end(), c);
    if (at == s.lst.end()) continue;
    size_t i = static_cast<size_t>(at - s.lst.begin());
    // With "cart" placed and the cell at index 2, the placed letter is "r"; if the solution there
    // is "n", the word is returned, and if it is "r", it stays.
    if (i < s.filledStr.size() && CommonFI::LowerLetter(s.filledStr[i]) != solution) ReturnWord(static_cast<int>(k));
  }
}

void GameSceneFI::ReturnWord(int slot) {
  EmptySlot(slot);
  if (slot == selectedSlot && selectedSlotFilled) {
    // The selected slot is an empty one now: help in place of clear.
    selectedSlotFilled = false;
    Frame::ShowClear(false);
  }
  // While a slot is selected the returned entry takes the look of the other unplaced ones.
  if (currLength > 0) ColourCandidates(selectedSlot, CommonFI::candidateColor);
}

void GameSceneFI::ClearCurrWord() {
  // ResetAll drops selectedSlotFilled, so a second press of clear does nothing until a filled slot
  // is selected again.
  if (selectedSlotFilled) ClearSelectedSlot();
}

void GameSceneFI::ClearSelectedSlot() {
  if (selectedSlot < 0) return;
  EmptySlot(selectedSlot);
  ResetAll();
}

void GameSceneFI::EmptySlot(int slot) {
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return;
  WordSlotFI& s = slots[static_cast<size_t>(slot)];
  // A copy, because cells to be kept are erased from it below while the slot's own list must stay
  // whole.
  std::vector<CellPos> cells = s.lst;
  for (size_t k = 0; k < slots.size(); ++k) {
    if (static_cast<int>(k) == slot || slots[k].filledStr.empty()) continue;
    auto shared = std::find_if(cells.begin(), cells.end(), [&](const CellPos& c) { return slots[k].Holds(c); });
    if (shared == cells.end()) continue;
    bool allShown = std::all_of(slots[k].lst.begin(), slots[k].lst.end(),
                                [&](const CellPos& c) { return !GetCellLetter(c).empty(); });
    // Taking the cell off the list keeps its letter. Emptying "cat" across a placed "ace" at the
    // "a" wipes only the "c" and the "t".
    if (allShown) cells.erase(shared);
  }
  for (const CellPos& c : cells)
    if (givenMap[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)] == 0)
      if (auto* t = Common::TextOf(CellObject(c))) t->text = "";
  // The word is saved first, since the list entry is looked up by it after the slot has been
  // emptied.
  std::string old = s.filledStr;
  s.filledStr = "";
  SetFillState(old, false);
  SetWordColour(old, CommonFI::normalColor);
}

// --- Looks ---

eng::GameObject* GameSceneFI::CellObject(CellPos c) const {
  // Positions outside the grid give null just as closed cells do, so callers need a single test.
  if (c.i < 0 || c.j < 0 || c.i >= static_cast<int>(cellObjects.size()) ||
      c.j >= static_cast<int>(cellObjects[static_cast<size_t>(c.i)].size()))
    return nullptr;
  return cellObjects[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)];
}

std::string GameSceneFI::GetCellLetter(CellPos cell) const {
  auto* t = Common::TextOf(CellObject(cell));
  return t ? Common::Lower(t->text) : "";
}

void GameSceneFI::WriteCellLetter(CellPos cell, const std::string& letter) {
  auto* t = Common::TextOf(CellObject(cell));
  if (!t) return;
  t->text = letter;
  // A given or revealed cell keeps its own colour when a word is placed over it, so a hint stays
  // recognisable.
  if (givenMap[static_cast<size_t>(cell.i)][static_cast<size_t>(cell.j)] == 0) t->color = CommonFI::fillColor;
}

void GameSceneFI::SetCellSprite(CellPos cell, const eng::Template* tpl) {
  eng::GameObject* obj = CellObject(cell);
  auto* sr = obj ? obj->GetComponent<eng::SpriteRenderer>() : nullptr;
  // Only the picture is swapped; the object, its scale and its letter stay.
  if (sr) sr->sprite = SpriteOf(tpl);
}

void GameSceneFI::SetSlotSprite(int slot, const eng::Template* tpl) {
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return;
  for (const CellPos& c : slots[static_cast<size_t>(slot)].lst) SetCellSprite(c, tpl);
}

// Among unplaced entries, those as long as the slot's word take the whole colour, while the others
// change only in alpha and keep their hue.
void GameSceneFI::ColourEntries(int slot, eng::Color colour, uint8_t otherAlpha) {
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return;
  size_t len = slots[static_cast<size_t>(slot)].initialStr.size();
  for (WordItemFI& item : wordItems) {
    if (item.bFill) continue;
    auto* t = Common::TextOf(item.go);
    if (!t) continue;
    if (item.word.size() == len)
      t->color = colour;
    else
      t->color.a = otherAlpha;
  }
}

// An alpha of 80 out of 255 dims the entries that cannot fit the slot to about a third.
void GameSceneFI::ColourCandidates(int slot, eng::Color colour) { ColourEntries(slot, colour, 80); }

void GameSceneFI::RestoreWordColours(int slot, eng::Color colour) { ColourEntries(slot, colour, 255); }

const eng::Template* GameSceneFI::LookOf(CellPos cell) const {
  // currLength has to be tested as well, because selectedSlot still names the last slot after a
  // deselect.
  bool selected = currLength > 0 && selectedSlot >= 0 && selectedSlot < static_cast<int>(slots.size()) &&
                  slots[static_cast<size_t>(selectedSlot)].Holds(cell);
  return selected ? cellTouchPrefab : cellPrefab;
}

// The flash ends in the look the cell's state calls for when it ends, not the one it had when it began: a second
// flash within the first would otherwise bring back the flash look, and a deselect meanwhile the selected look.
void GameSceneFI::FlashCell(CellPos cell) {
  if (!CellObject(cell)) return;
  // With flashes at 0 and 0.05 seconds the counter reads 2 when the first routine wakes at 0.1, so
  // it does nothing; the second restores the look at 0.15.
  int generation = ++flashGeneration_[static_cast<size_t>(cell.i)][static_cast<size_t>(cell.j)];
  SetCellSprite(cell, cellWrongPrefab);
  StartCoroutine(RestoreAfterFlash(cell, generation));
}

eng::Routine GameSceneFI::RestoreAfterFlash(CellPos cell, int generation) {
  co_await eng::WaitForSeconds{0.1f};
  // Only the latest flash of a cell ends it.
  if (flashGeneration_[static_cast<size_t>(cell.i)][static_cast<size_t>(cell.j)] == generation)
    SetCellSprite(cell, LookOf(cell));
}

void GameSceneFI::PulseCell(CellPos cell) {
  eng::GameObject* obj = CellObject(cell);
  if (!obj) return;
  float s = 1.1f * cellScale;
  // Two yoyo loops grow the cell and bring it back, 0.3 seconds each way. With a cellScale of 0.6
  // the peak is 0.66.
  Engine::Get().tweens().ScaleTo(obj, {s, s, 0}, 0.3f).SetLoops(2, eng::LoopType::Yoyo);
}
