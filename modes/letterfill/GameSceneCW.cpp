// The codeword's board and play (see GameSceneCW.h).
#include "modes/letterfill/GameSceneCW.h"

#include <algorithm>
#include <charconv>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "modes/letterfill/CellInfoCW.h"
#include "shell/Frame.h"
#include "shell/GameFace.h"
#include "shell/GameScene.h"
#include "shell/Tile.h"

using eng::Engine;

namespace {

// Passes null through, so callers can hand in the result of ObjectAt or an option slot unchecked
// and test only the returned component.
CellInfoCW* InfoOf(eng::GameObject* obj) { return obj ? obj->GetComponent<CellInfoCW>() : nullptr; }

eng::SpriteRenderer* SpriteRendererOf(eng::GameObject* obj) {
  return obj ? obj->GetComponent<eng::SpriteRenderer>() : nullptr;
}

// Accepts a string only when the whole of it is a decimal integer: "12" gives 12, while "", "x"
// and "12x" are refused. A minus sign is accepted, which is why TouchOnCell also tests for values
// below zero.
bool ParseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

// --- Lifecycle ---

void GameSceneCW::Awake() {
  if (!eng::ClaimInstance(Inst, this)) return;
}

void GameSceneCW::OnDestroy() { eng::ReleaseInstance(Inst, this); }

void GameSceneCW::Start() {
  // A component that does not hold Inst builds nothing, so its boardBuilt is not set here. That
  // flag gates both Update and TouchOnCell, which keeps them off a board that was not completed.
  if (Inst != this) return;
  boardBuilt = BuildBoard();
}

int GameSceneCW::GetCurrLevel() const { return Frame::CurrentLevel(); }

void GameSceneCW::Update() {
  if (Inst != this || !boardBuilt) return;
  // A press reported as missing the tiles within boardRect drops the selection and blanks the
  // options together. Options left showing letters would no longer belong to any chosen code.
  if (CellTouch::PressMissedTiles(boardRect)) {
    Deselect();
    ResetOptions();
  }
}

// --- Building the board ---

bool GameSceneCW::BuildBoard() {
  // Order matters here. The level data and positions must exist before PlaceCells, and
  // PlaceOptions needs the y below the grid. The code lists are derived from cells still HIDDEN,
  // so they are made before any play changes those states. Both failure paths leave before any
  // object is created.
  Engine& e = Engine::Get();
  // The level number is appended directly, so any separator has to be part of the stored
  // directory: "pack/" and level 3 give "pack/3". If the key is absent, the path is just the
  // number.
  std::string path = Common::GetKeyStr(Common::KEY_CURR_DATA_DIR).value_or("") + std::to_string(GetCurrLevel());
  LevelCW level;
  std::string fault;
  if (!CommonCW::ReadLevelFile(path, level, &fault)) {
    AbandonLevel(path);
    return false;
  }
  // A board with nothing to find would count as solved at the first check and pay for it.
  if (std::string why = CommonCW::PlayFault(level); !why.empty()) {
    eng::Log::Error("codeword level \"" + path + "\" cannot be played: " + why);
    AbandonLevel(path);
    return false;
  }
  rows = level.rows;
  cols = level.cols;
  cellData = std::move(level.cellData);
  optionSprite_ = Common::TemplateSprite(cellLetterPrefab);
  optionPressedSprite_ = Common::TemplateSprite(cellLetterPressedPrefab);

  float W = static_cast<float>(e.screen().width);
  float H = static_cast<float>(e.screen().height);
  GridLayoutCW grid = CommonCW::GetGridPos(rows, cols, W, Common::GetTopYExtraInGame(70), 0.32f * H);
  cellSize = grid.pitch;
  cellPositions.assign(static_cast<size_t>(rows), std::vector<eng::Vec3>(static_cast<size_t>(cols)));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      cellPositions[static_cast<size_t>(r)][static_cast<size_t>(c)] =
          Common::WorldOf(grid.centres[static_cast<size_t>(r)][static_cast<size_t>(c)]);

  PlaceCells();
  // y travels down the screen: it starts below the grid, PlaceOptions moves it below the option
  // buttons, and the final value goes to OfferBanner.
  float y = grid.yBelow;
  PlaceOptions(y);
  codeLetters = MakeCodeLetters(cellData, rows, cols);
  PlaceBoardBg();
  codeLst = MakeCodeList(cellData, rows, cols);
  // The counter shows distinct hidden codes, not cells: hidden cells numbered 5, 9, 5 and 5 show
  // 2.
  ShowRemainCount(static_cast<int>(codeLst.size()));
  ClearSelection();

  Frame::OfferBanner(y);
  return true;
}

void GameSceneCW::AbandonLevel(const std::string& path) { Frame::LeaveLevel("codeword", path, "LevelPackScene"); }

void GameSceneCW::PlaceCells() {
  // The object grid has the same shape as cellData and starts out null. Squares that are not
  // letter cells stay null, so row and column index both grids alike and users of the objects must
  // allow for null.
  cellObjects.assign(static_cast<size_t>(rows), std::vector<eng::GameObject*>(static_cast<size_t>(cols), nullptr));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const CellDataCW& d = cellData[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (!d.IsLetterCell()) continue;
      const eng::Vec3& p = cellPositions[static_cast<size_t>(r)][static_cast<size_t>(c)];
      eng::GameObject* obj = Common::InstGO(cellPrefab, p.x, p.y, cellSize * CommonCW::CELL_R, Common::Z_ORDER);
      if (!obj) continue;
      if (CellInfoCW* info = InfoOf(obj)) {
        // Every state except HIDDEN shows its letter from the start. Only hidden cells receive a
        // number, and they are also the ones a player can fill and later clear.
        if (d.revealVal != RevealStateCW::HIDDEN) {
          info->SetLetter(d.letter);
          info->SetNumberVisible(false);
        } else {
          info->SetLetter("");
          // The number is written once, here. Filling a cell merely hides it, so ClearCells can
          // bring it back by changing visibility alone.
          info->SetNumber(d.num);
          info->SetNumberVisible(true);
        }
      }
      // The name is how a tap is routed. "cell_2_7" splits into three parts and TouchOnCell reads
      // row 2, column 7, while an option name such as "cell_e" splits into two and is read as a
      // letter. Changing either format breaks TouchOnCell.
      obj->name = "cell_" + std::to_string(r) + "_" + std::to_string(c);
      if (auto* touch = obj->GetComponent<CellTouch>()) touch->cell = {r, c};
      cellObjects[static_cast<size_t>(r)][static_cast<size_t>(c)] = obj;
    }
}

// y is both input and output: the top of the space for the options on entry, and the position
// after them on return.
void GameSceneCW::PlaceOptions(float& y) {
  float W = static_cast<float>(Engine::Get().screen().width);
  OptionLayoutCW lay = CommonCW::GetOptPos(CommonCW::OPTION_COUNT, W, y);
  options.clear();
  for (const eng::Vec2& centre : lay.centres) {
    eng::Vec3 p = Common::WorldOf(centre);
    eng::GameObject* obj = Common::InstGO(cellLetterPrefab, p.x, p.y, lay.size * 0.96f, Common::Z_ORDER);
    if (CellInfoCW* info = InfoOf(obj)) {
      info->SetLetter("-");
      info->SetNumberVisible(false);
    }
    // A failed instantiation is stored as null, so slot k keeps matching candidate letter k in
    // ShowOptions.
    options.push_back(obj);
  }
  y = lay.yAfter;
}

void GameSceneCW::PlaceBoardBg() {
  if (cellPositions.empty() || cellPositions.front().empty()) return;
  Engine& e = Engine::Get();
  float W = static_cast<float>(e.screen().width);
  // The rectangle is measured on the placed cells, read back from the world, as the cells are where a tap lands.
  GridLayoutCW measured;
  measured.pitch = cellSize;
  measured.centres.assign(static_cast<size_t>(rows), std::vector<eng::Vec2>(static_cast<size_t>(cols)));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      measured.centres[static_cast<size_t>(r)][static_cast<size_t>(c)] =
          Common::ScreenOf(cellPositions[static_cast<size_t>(r)][static_cast<size_t>(c)]);
  float centreY = 0;
  // boardRect is set before the prefab test because Update needs it to detect missed presses even
  // when there is no background to draw.
  boardRect = CommonCW::BoardRectOf(measured, W, &centreY);
  if (!bgBigPrefab) return;
  boardBg = e.Instantiate(*bgBigPrefab, Common::WorldOf({W / 2.0f, centreY}));
  if (!boardBg) return;
  if (auto* sr = SpriteRendererOf(boardBg)) {
    // The background is drawn two sorting steps below the order given to the cells and options, so
    // that it lies behind them.
    sr->sortingOrder = Common::Z_ORDER - 2;
    float sw = sr->sprite && sr->sprite->width > 0 ? static_cast<float>(sr->sprite->width) : 1.0f;
    float sh = sr->sprite && sr->sprite->height > 0 ? static_cast<float>(sr->sprite->height) : 1.0f;
    // The scale is the wanted size divided by the sprite's own size, with half a cell added in
    // each direction as a margin. With a board 600 wide, cells of 40 and a sprite 310 wide, this
    // gives (600 + 20) / 310 = 2. A missing or zero-sized sprite counts as 1, which avoids
    // dividing by zero.
    boardBg->transform.localScale = {(boardRect.w + cellSize / 2.0f) / sw, (boardRect.h + cellSize / 2.0f) / sh, 1};
  }
  boardBg->name = "big_bg";
}

// Objects are destroyed before the lists that point to them are emptied. rows and cols keep their
// old values, so an empty cellObjects, not the dimensions, tells ShownLetter that no board exists.
void GameSceneCW::DestroyBoard() {
  Engine& e = Engine::Get();
  for (auto& row : cellObjects)
    for (eng::GameObject* obj : row)
      if (obj) e.Destroy(obj);
  for (eng::GameObject* obj : options)
    if (obj) e.Destroy(obj);
  if (boardBg) e.Destroy(boardBg);
  boardBg = nullptr;
  cellObjects.clear();
  options.clear();
  cellPositions.clear();
  cellData.clear();
  codeLetters.clear();
  codeLst.clear();
  ClearSelection();
  boardBuilt = false;
}

// --- Pure rules ---

std::vector<CellPosCW> GameSceneCW::GetCodeCells(const CellGridCW& cellData, int rows, int cols, int code,
                                                 int revealVal) {
  std::vector<CellPosCW> out;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) {
      const CellDataCW& d = cellData[static_cast<size_t>(i)][static_cast<size_t>(j)];
      if (d.IsLetterCell() && d.num == code && d.revealVal == revealVal) out.emplace_back(i, j);
    }
  return out;
}

// Holds one entry per code that has a hidden cell, in reading order, each starting unfilled. Codes
// whose cells are all given by the level get no entry and therefore never count as remaining.
std::vector<GameSceneCW::CodeEntryCW> GameSceneCW::MakeCodeList(const CellGridCW& cellData, int rows, int cols) {
  std::vector<CodeEntryCW> out;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) {
      const CellDataCW& d = cellData[static_cast<size_t>(i)][static_cast<size_t>(j)];
      if (d.IsLetterCell() && d.revealVal == RevealStateCW::HIDDEN && !HasCodeEntry(out, d.num))
        out.emplace_back(d.num, false);
    }
  return out;
}

// Candidates are made once per code, from the first hidden cell that carries it, and are then
// kept. Selecting the same code again thus offers the same letters.
std::vector<CodeLettersCW> GameSceneCW::MakeCodeLetters(const CellGridCW& cellData, int rows, int cols) {
  std::vector<CodeLettersCW> out;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) {
      const CellDataCW& d = cellData[static_cast<size_t>(i)][static_cast<size_t>(j)];
      if (d.IsLetterCell() && d.revealVal == RevealStateCW::HIDDEN && !HasCodeLetters(out, d.num))
        out.emplace_back(d.num, CommonCW::MakeCandidates(d.letter, CommonCW::OPTION_COUNT));
    }
  return out;
}

bool GameSceneCW::HasCodeLetters(const std::vector<CodeLettersCW>& list, int code) {
  return std::any_of(list.begin(), list.end(), [code](const CodeLettersCW& c) { return c.code == code; });
}

bool GameSceneCW::HasCodeEntry(const std::vector<CodeEntryCW>& list, int code) {
  return std::any_of(list.begin(), list.end(), [code](const CodeEntryCW& c) { return c.code == code; });
}

// Only a count of exactly 1 takes the singular sentence; zero uses the plural one.
std::string GameSceneCW::FaultText(int count) {
  if (count == 1) return "THERE IS " + std::to_string(count) + " CODE THAT WERE FILLED WRONG !";
  return "THERE ARE " + std::to_string(count) + " CODES THAT WERE FILLED WRONG !";
}

// --- Group operations ---

void GameSceneCW::SetCellColor(eng::GameObject* obj, eng::Color color) {
  if (auto* sr = SpriteRendererOf(obj)) sr->color = color;
}

void GameSceneCW::SetCellsColor(const std::vector<CellPosCW>& cells, eng::Color color) {
  for (const CellPosCW& p : cells) SetCellColor(ObjectAt(p), color);
}

// Writes one letter into every given cell and moves them all to the same state, so the cells of a
// code stay in one group. The data is updated even where a cell has no CellInfoCW.
void GameSceneCW::FillCells(const std::vector<CellPosCW>& cells, const std::string& letter, eng::Color color,
                            int state) {
  for (const CellPosCW& p : cells) {
    if (CellInfoCW* info = InfoOf(ObjectAt(p))) {
      info->SetLetter(letter);
      info->SetLetterColor(color);
      info->SetNumberVisible(false);
    }
    DataAt(p).revealVal = state;
  }
}

// Differs from FillCells in taking the letter from each cell's own level data, so what appears is
// the answer and not the player's choice.
void GameSceneCW::RevealCells(const std::vector<CellPosCW>& cells, eng::Color color, int state) {
  for (const CellPosCW& p : cells) {
    if (CellInfoCW* info = InfoOf(ObjectAt(p))) {
      info->SetLetter(DataAt(p).letter);
      info->SetLetterColor(color);
      info->SetNumberVisible(false);
    }
    DataAt(p).revealVal = state;
  }
}

// Returns cells to the look and state of an untouched hidden cell, which makes them eligible for
// hints again.
void GameSceneCW::ClearCells(const std::vector<CellPosCW>& cells) {
  for (const CellPosCW& p : cells) {
    if (CellInfoCW* info = InfoOf(ObjectAt(p))) {
      info->SetLetter("");
      info->SetNumberVisible(true);
    }
    DataAt(p).revealVal = RevealStateCW::HIDDEN;
  }
}

std::string GameSceneCW::ShownLetter(int i, int j) const {
  // Positions off the board, squares without an object and a destroyed board all yield an empty
  // string, the same answer as for an unfilled cell.
  if (i < 0 || j < 0 || i >= rows || j >= cols || cellObjects.empty()) return "";
  CellInfoCW* info = InfoOf(cellObjects[static_cast<size_t>(i)][static_cast<size_t>(j)]);
  return info ? info->GetLetter() : "";
}

// --- Selection and options ---

void GameSceneCW::Deselect() {
  if (IsSelected()) {
    const CellDataCW& d = DataAt(selCell);
    SetCellsColor(GetCodeCells(cellData, rows, cols, d.num, d.revealVal), CommonCW::cellDefaultColor);
  }
  ClearSelection();
}

void GameSceneCW::ShowOptions(const std::vector<std::string>& letters) {
  // Stops at the shorter of the two lists. The button displays the upper-case letter, but its name
  // keeps the letter as given, and that name is what TapOption later receives.
  for (size_t k = 0; k < options.size() && k < letters.size(); ++k) {
    if (!options[k]) continue;
    if (CellInfoCW* info = InfoOf(options[k])) info->SetLetter(Common::Upper(letters[k]));
    options[k]->name = "cell_" + letters[k];
  }
}

void GameSceneCW::ResetOptions() {
  for (eng::GameObject* opt : options) {
    if (!opt) continue;
    if (CellInfoCW* info = InfoOf(opt)) info->SetLetter("-");
    // The bare prefix leaves no letter after the underscore, which lets TapOption recognise a
    // blank option and write nothing.
    opt->name = "cell_";
  }
}

// Returns a pointer into codeLetters, valid only while that list is unchanged, or null for a code
// that had no hidden cell when the board was built.
const std::vector<std::string>* GameSceneCW::GetCodeLetters(int code) const {
  for (const CodeLettersCW& c : codeLetters)
    if (c.code == code) return &c.letterLst;
  return nullptr;
}

// --- Code list ---

void GameSceneCW::MarkCodeFilled(int code) {
  for (CodeEntryCW& c : codeLst)
    if (c.code == code) c.bFill = true;
}

// MakeCodeList stores a code once, so stopping at the first match is enough. A code without an
// entry changes nothing.
void GameSceneCW::SetCodeFilled(int code, bool value) {
  for (CodeEntryCW& c : codeLst)
    if (c.code == code) {
      c.bFill = value;
      return;
    }
}

int GameSceneCW::CountUnfilledCodes() const {
  return static_cast<int>(std::count_if(codeLst.begin(), codeLst.end(), [](const CodeEntryCW& c) { return !c.bFill; }));
}

void GameSceneCW::ShowRemainCount(int n) {
  Frame::SetCountText(std::to_string(n));
}

// All player-filled cells of a code hold the same letter, so the first one found can stand for the
// code. The result is {-1, -1} when the player has filled none, as for a code revealed by a hint.
CellPosCW GameSceneCW::FindPlayerCellOfCode(int code) const {
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) {
      const CellDataCW& d = cellData[static_cast<size_t>(i)][static_cast<size_t>(j)];
      if (d.IsLetterCell() && d.revealVal == RevealStateCW::REVEAL_BY_PLAYER && d.num == code) return {i, j};
    }
  return {-1, -1};
}

// Lists cells, not codes, so a code with four hidden cells is four times as likely to be drawn by
// a uniform pick as a code with one.
std::vector<CellPosCW> GameSceneCW::GetHintCandidates() const {
  std::vector<CellPosCW> out;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) {
      const CellDataCW& d = cellData[static_cast<size_t>(i)][static_cast<size_t>(j)];
      if (d.IsLetterCell() && d.revealVal == RevealStateCW::HIDDEN && ShownLetter(i, j).empty()) out.emplace_back(i, j);
    }
  return out;
}

// --- Play ---

void GameSceneCW::TouchOnCell(eng::GameObject* obj) {
  if (!obj || !boardBuilt) return;
  std::vector<std::string> parts = Common::Split(obj->name, '_');
  if (parts.size() == 2) {
    TapOption(obj, parts[1]);
  } else if (parts.size() == 3) {
    int i = 0, j = 0;
    if (ParseInt(parts[1], i) && ParseInt(parts[2], j) && i >= 0 && j >= 0 && i < rows && j < cols) TapCell(i, j);
  }
}

void GameSceneCW::TapOption(eng::GameObject* option, const std::string& letter) {
  if (auto* sr = SpriteRendererOf(option); sr && optionPressedSprite_) sr->sprite = optionPressedSprite_;
  if (CellInfoCW* info = InfoOf(option)) info->SetLetterColor(CommonCW::blackColor);
  // An option reset to "cell_" carries no letter; writing it would empty the code's cells.
  if (IsSelected() && !letter.empty()) {
    const CellDataCW& d = DataAt(selCell);
    int code = d.num;
    // The group is collected before FillCells, which changes the state it is matched on. This also
    // works for a player-filled group, so a new letter replaces the old one without clearing
    // first.
    std::vector<CellPosCW> group = GetCodeCells(cellData, rows, cols, code, d.revealVal);
    MarkCodeFilled(code);
    FillCells(group, letter, CommonCW::fillingColor, RevealStateCW::REVEAL_BY_PLAYER);
    SetCellsColor(group, CommonCW::cellDefaultColor);
    ClearSelection();
    ResetOptions();
    if (CheckBoard()) {
      eng::Log::Debug("Done");
      Frame::AllowTouch(false);
      FinishLevel();
    }
    Frame::ShowClear(false);
  }
  // Runs whether or not a letter was placed, since the pressed look was applied in both cases.
  StartCoroutine(ReleaseOption(0.2f, option, optionSprite_, CommonCW::cellDefaultColor));
}

void GameSceneCW::TapCell(int i, int j) {
  const CellDataCW& d = cellData[static_cast<size_t>(i)][static_cast<size_t>(j)];
  // Hinted cells are final: the tap is ignored and an existing selection stays as it is.
  if (!d.IsLetterCell() || d.revealVal == RevealStateCW::REVEAL_BY_HINT) return;
  eng::Log::Debug(std::to_string(d.num) + " - " + d.letter);
  // A second tap on the selected cell switches the selection off. Tapping a different cell of the
  // same code goes on below and moves the selection there.
  if (selCell == CellPosCW(i, j)) {
    SetCellsColor(GetCodeCells(cellData, rows, cols, d.num, d.revealVal), CommonCW::cellDefaultColor);
    ClearSelection();
    ResetOptions();
    return;
  }
  // A cell given by the level is not the player's to fill: the tap only takes the highlight off the previous
  // group (and with it the selection, so that no option press fills a group the player no longer sees chosen).
  if (d.revealVal == RevealStateCW::REVEAL_INITIALLY) {
    Deselect();
    return;
  }
  // The previous group loses its highlight before the new one gains it. In the reverse order,
  // moving within one code would leave the group looking unselected.
  if (IsSelected()) {
    const CellDataCW& prev = DataAt(selCell);
    SetCellsColor(GetCodeCells(cellData, rows, cols, prev.num, prev.revealVal), CommonCW::cellDefaultColor);
  }
  if (d.revealVal == RevealStateCW::REVEAL_BY_PLAYER) {
    SetCellsColor(GetCodeCells(cellData, rows, cols, d.num, RevealStateCW::REVEAL_BY_PLAYER),
                  CommonCW::cellHighLightColor);
    Frame::ShowClear(true);
  } else if (d.revealVal == RevealStateCW::HIDDEN) {
    SetCellsColor(GetCodeCells(cellData, rows, cols, d.num, RevealStateCW::HIDDEN), CommonCW::cellHighLightColor);
  }
  selCell = CellPosCW(i, j);
  if (const std::vector<std::string>* letters = GetCodeLetters(d.num)) ShowOptions(*letters);
}

void GameSceneCW::ClearLetters() {
  if (!IsSelected()) {
    eng::Log::Debug("No clear.");
    return;
  }
  const CellDataCW& d = DataAt(selCell);
  int code = d.num;
  // The group is gathered while its cells still have their current state; after ClearCells they
  // would all be HIDDEN.
  std::vector<CellPosCW> group = GetCodeCells(cellData, rows, cols, code, d.revealVal);
  ClearCells(group);
  SetCellsColor(group, CommonCW::cellDefaultColor);
  ClearSelection();
  SetCodeFilled(code, false);
  ShowRemainCount(CountUnfilledCodes());
}

// Refreshes the counter, then compares the displayed letters with the answers, ignoring case. An
// empty cell differs from its letter, so it keeps the board unsolved. The fault message is given
// only when every code is filled and the board is still wrong.
bool GameSceneCW::CheckBoard() {
  int remaining = CountUnfilledCodes();
  ShowRemainCount(remaining);
  bool solved = true;
  for (int i = 0; i < rows && solved; ++i)
    for (int j = 0; j < cols && solved; ++j) {
      const CellDataCW& d = cellData[static_cast<size_t>(i)][static_cast<size_t>(j)];
      if (d.IsLetterCell() && Common::Lower(ShownLetter(i, j)) != Common::Lower(d.letter)) solved = false;
    }
  if (remaining > 0 || solved) return solved;

  int wrong = 0;
  for (const CodeEntryCW& c : codeLst) {
    // Faults are counted per code. If 5 was hinted, 9 is right and 12 is wrong across three cells,
    // 5 is skipped for having no player cell and the result is 1.
    CellPosCW p = FindPlayerCellOfCode(c.code);
    if (p.i < 0) continue;
    if (Common::Lower(ShownLetter(p.i, p.j)) != Common::Lower(DataAt(p).letter)) ++wrong;
  }
  eng::Log::Debug("The number of false filing is : " + std::to_string(wrong));
  Frame::ShowMessage("FAULT !", FaultText(wrong));
  return false;
}

eng::Routine GameSceneCW::ShowHint(float seconds) {
  // The target is chosen after the wait, so it follows the selection as it stands then. A selected
  // cell without a letter takes priority; otherwise a random hidden cell is used.
  co_await eng::WaitForSeconds{seconds};
  Frame::AllowTouch(false);
  CellPosCW target;
  if (IsSelected() && ShownLetter(selCell.i, selCell.j).empty()) {
    target = selCell;
    ClearSelection();
  } else {
    std::vector<CellPosCW> candidates = GetHintCandidates();
    if (!candidates.empty())
      target = candidates[static_cast<size_t>(Common::RndInt(0, static_cast<int>(candidates.size())))];
  }
  if (target.i >= 0) {
    int code = DataAt(target).num;
    // The whole code is revealed, not just the target cell. Its tint is reset first because the
    // group may be the highlighted selection.
    std::vector<CellPosCW> group = GetCodeCells(cellData, rows, cols, code, RevealStateCW::HIDDEN);
    SetCellsColor(group, CommonCW::cellDefaultColor);
    if (!group.empty()) {
      RevealCells(group, CommonCW::revealingColor, RevealStateCW::REVEAL_BY_HINT);
      MarkCodeFilled(code);
    }
  }
  // A hint can complete the board, so it runs the same check as an option press. Touch comes back
  // only if the level goes on.
  if (CheckBoard()) {
    eng::Log::Debug("Finished.");
    FinishLevel();
  } else {
    Frame::AllowTouch(true);
  }
}

void GameSceneCW::FinishLevel() {
  Frame::FinishLevel(3.0f, "", "");
}

eng::Routine GameSceneCW::ReleaseOption(float seconds, eng::GameObject* option, eng::Sprite* sprite, eng::Color color) {
  co_await eng::WaitForSeconds{seconds};
  // The board may have been destroyed during the wait, so the option is confirmed to be alive
  // before its components are used.
  if (!option || !Engine::Get().IsAlive(option)) co_return;
  if (auto* sr = SpriteRendererOf(option); sr && sprite) sr->sprite = sprite;
  if (CellInfoCW* info = InfoOf(option)) info->SetLetterColor(color);
}
