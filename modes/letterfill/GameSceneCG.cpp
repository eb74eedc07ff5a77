// The cryptogram's board and play (see GameSceneCG.h).
#include "modes/letterfill/GameSceneCG.h"

#include <charconv>
#include <cmath>

#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "modes/letterfill/CGInfo.h"
#include "shell/Frame.h"
#include "shell/GameFace.h"
#include "shell/GameScene.h"
#include "shell/Tile.h"

using eng::Engine;

namespace {

// Builds the cryptogram board from a level and runs its play: selecting a box, choosing a letter,
// hints, clearing and the finish. Start calls BuildBoard, which reads the quote, lays it out into
// letterRows and creates the boxes; a failure goes through AbandonLevel and leaves the board
// unbuilt. StartToFill sets selCell and shows the options, and an option button leads on to
// YourChoice. CommonCG works on the cell records and gives back the positions whose boxes are then
// redrawn here. YourChoice and RevealLetter end in CheckBoard, which decides whether play goes on,
// while ClearLetters just refreshes the count.
bool ParseIndex(const std::string& s, int& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out >= 0;
}

}  // namespace

GameSceneCG::GameSceneCG() : alphabet(CommonCG::Alphabet()) {}

// --- Lifecycle ---

void GameSceneCG::Awake() {
  if (!eng::ClaimInstance(Inst, this)) return;
}

void GameSceneCG::OnDestroy() { eng::ReleaseInstance(Inst, this); }

void GameSceneCG::Start() {
  // An object that did not become the instance builds nothing, so a second one cannot place
  // another set of boxes.
  if (Inst != this) return;
  boardBuilt = BuildBoard();
}

bool GameSceneCG::TouchAllowed() const { return Frame::TouchAllowed(); }

void GameSceneCG::SetTouchAllowed(bool on) const {
  Frame::AllowTouch(on);
}

// Gives nullptr for any position outside the rows, including the (-1, -1) of an empty selection.
// Rows can differ in length, so the index is checked against its own row and not against cols. The
// pointer points into letterRows and is valid only until that is rebuilt or cleared.
LetterCellCG* GameSceneCG::CellAt(int row, int index) {
  if (row < 0 || index < 0 || row >= static_cast<int>(letterRows.size())) return nullptr;
  auto& cells = letterRows[static_cast<size_t>(row)];
  return index < static_cast<int>(cells.size()) ? &cells[static_cast<size_t>(index)] : nullptr;
}

// --- Board build ---

bool GameSceneCG::BuildBoard() {
  // The order matters: the option frame's position gives the board's lower limit, the cipher
  // alphabet and the quote feed the layout, and the layout fills letterRows before any box is
  // created. Both failure exits come before the first box is placed, so they have no letter
  // objects to remove.
  Engine& e = Engine::Get();
  GameFace* face = GameFace::Inst;
  const float W = static_cast<float>(e.screen().width);
  const float H = static_cast<float>(e.screen().height);

  // The option frame and its buttons, in child order.
  optionButtons.clear();
  // This scaled design position is the fallback; when the frame has a RectTransform, its real
  // centre on screen replaces it.
  float frameY = H / 1334.0f * CommonCG::OPT_FRAME_Y;
  if (face && face->optFrame) {
    SetShown(face->optFrame, true);
    for (size_t k = 0; k < face->optFrame->ChildCount(); ++k)
      if (auto* b = face->optFrame->Child(k)->GetComponent<eng::Button>()) optionButtons.push_back(b);
    if (auto* rt = face->optFrame->GetComponent<eng::RectTransform>()) frameY = rt->ScreenRect().Center().y;
  }
  const float bottom = CommonCG::BottomLimitY(H, frameY);

  letterSprite = Common::TemplateSprite(letterPrefab);
  fillSprite = Common::TemplateSprite(letterFillPrefab);
  focusSprite = Common::TemplateSprite(letterFillFocusFrefab);
  optSprite = Common::TemplateSprite(optLetterPrefab);
  optFocusSprite = Common::TemplateSprite(optLetterFocusPrefab);

  cipherAlphabet = CommonCG::MakeCipherAlphabet(alphabet);
  int level = Frame::CurrentLevel();
  levelPath = Common::GetKeyStr(Common::KEY_CURR_DATA_DIR).value_or("") + std::to_string(level);
  std::string fault;
  quote = CommonCG::ReadQuoteLevel(levelPath, &fault);
  if (!fault.empty()) {
    AbandonLevel(fault);
    return false;
  }
  content = quote.content;
  credit = CommonCG::CreditOf(quote);
  eng::Log::Debug(content);

  LayoutFrameCG frame;
  frame.W = W;
  frame.H = H;
  // The ratio is height over width, taken from the letter sprite when it is loaded and from the
  // box constants otherwise; the width test also prevents a division by zero.
  frame.ratio = letterSprite && letterSprite->width > 0
                    ? static_cast<float>(letterSprite->height) / static_cast<float>(letterSprite->width)
                    : static_cast<float>(CommonCG::BOX_SPRITE_H) / static_cast<float>(CommonCG::BOX_SPRITE_W);
  frame.topY = Common::GetTopYExtraInGame(CommonCG::TOP_MARGIN);
  frame.bottomY = bottom;
  BoardLayoutCG lay = CommonCG::LayoutPasses(quote, frame, alphabet, cipherAlphabet, letterRows);
  rows = lay.rows;
  cols = lay.cols;
  cellSize = lay.cellSize;
  rowPitch = lay.rowPitch;
  eng::Log::Debug(std::to_string(rows) + "," + std::to_string(cols));
  if (!lay.fits) {
    eng::Log::Error("cryptogram level \"" + levelPath + "\" does not fit the board at " +
                    std::to_string(e.screen().width) + "x" + std::to_string(e.screen().height) + ": " +
                    std::to_string(rows) + " rows at " + std::to_string(cols) + " columns");
    AbandonLevel("it does not fit");
    return false;
  }

  boxPos.assign(static_cast<size_t>(rows), {});
  cipherPos.assign(static_cast<size_t>(rows), {});
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < cols; ++k) {
      // The layout works in screen pixels while the objects stand in world space, so each centre
      // is converted. The cipher position is derived from the pixel centre first, because cellSize
      // and rowPitch are pixels too.
      eng::Vec2 b = lay.boxPos[static_cast<size_t>(r)][static_cast<size_t>(k)];
      boxPos[static_cast<size_t>(r)].push_back(Common::WorldOf(b));
      cipherPos[static_cast<size_t>(r)].push_back(Common::WorldOf(CommonCG::CipherPosOf(b, cellSize, rowPitch)));
    }

  float size = cellSize * CommonCG::L_SCALE;
  cipherLabels.clear();
  for (int r = 0; r < rows; ++r) {
    auto& cells = letterRows[static_cast<size_t>(r)];
    // cols is the layout's width, but a row may hold fewer cells, so both limits are needed.
    for (int k = 0; k < cols && k < static_cast<int>(cells.size()); ++k) {
      LetterCellCG& c = cells[static_cast<size_t>(k)];
      const eng::Vec3& at = boxPos[static_cast<size_t>(r)][static_cast<size_t>(k)];
      // A shown letter gets a plain letter object and no cipher label. A blank that is not shown
      // gets no object at all, so its box is not set here and the code that uses boxes has to
      // allow for null.
      if (c.state == CommonCG::Show) {
        c.box = PlaceLetterObject(letterPrefab, at, c.letter, size, CommonCG::ZORDER);
      } else if (c.letter != " ") {
        eng::GameObject* fill = PlaceLetterObject(letterFillPrefab, at, "", size, CommonCG::ZORDER);
        eng::GameObject* label =
            PlaceLetterObject(letterCipherPrefab, cipherPos[static_cast<size_t>(r)][static_cast<size_t>(k)],
                              c.cipherLetter, size, CommonCG::ZORDER);
        // The name carries the position back to StartToFill, which splits it at "_": row 2, index
        // 5 becomes "letter_2_5".
        if (fill) fill->name = "letter_" + std::to_string(r) + "_" + std::to_string(k);
        if (auto* touch = fill ? fill->GetComponent<CellTouch>() : nullptr) touch->cell = {r, k};
        // The cell keeps only its box, so the labels are gathered in a list of their own for
        // DestroyBoard to find.
        if (label) cipherLabels.push_back(label);
        c.box = fill;
      }
    }
  }

  for (eng::Button* b : optionButtons) {
    b->AddListener([this, b] {
      // With no box selected a press does nothing, not even the click sound.
      if (selCell.i < 0 || selCell.j < 0) return;
      Common::PlayClick();
      eng::Log::Debug(b->gameObject()->name);
      YourChoice(b->gameObject());
    });
  }
  // The remaining count sits in the gap the layout always leaves between the last row and the option frame.
  if (face && face->txtCount) {
    if (auto* rt = face->txtCount->GetComponent<eng::RectTransform>()) {
      rt->SetAnchor({0.5f, 0});
      rt->pivot = {0.5f, 0.5f};
      rt->anchoredPosition = {0, CommonCG::OPT_FRAME_Y + CommonCG::BOTTOM_MARGIN + 14};
      rt->sizeDelta = {400, 30};
    }
    face->txtCount->fontSize = 24;
  }
  selCell = {-1, -1};
  solved = false;
  ShowRemainCount(CountBlanks());
  return true;
}

// Objects go first and the lists that point to them afterwards. The option buttons belong to the
// frame and are not destroyed here, so their listeners, which capture this object, have to be
// removed.
void GameSceneCG::DestroyBoard() {
  Engine& e = Engine::Get();
  for (auto& cells : letterRows)
    for (LetterCellCG& c : cells)
      if (c.box) e.Destroy(c.box);
  for (eng::GameObject* label : cipherLabels) e.Destroy(label);
  for (eng::Button* b : optionButtons) b->RemoveAllListeners();
  cipherLabels.clear();
  letterRows.clear();
  boxPos.clear();
  cipherPos.clear();
  selCell = {-1, -1};
  boardBuilt = false;
}

void GameSceneCG::AbandonLevel(const std::string& why) {
  // The reader or the layout has logged what is wrong with the file; the player goes back to the pack list with
  // nothing stored.
  eng::Log::Warning("cryptogram: no board for \"" + eng::Excerpt(levelPath, 120) + "\" (" + why +
                    "), back to the pack list");
  // Input is switched off and the option frame hidden before the scene change is asked for.
  SetTouchAllowed(false);
  if (GameFace::Inst) SetShown(GameFace::Inst->optFrame, false);
  Engine::Get().LoadScene("LevelPackScene");
}

void GameSceneCG::BuildLetterCells(LetterRowsCG& target, const QuoteInfoCG& record, int& rowCount, int width) {
  CommonCG::BuildLetterCells(target, record, rowCount, width, alphabet, cipherAlphabet);
}

std::string GameSceneCG::CipherOf(const std::string& letter) const {
  return CommonCG::CipherOf(alphabet, cipherAlphabet, letter);
}

eng::GameObject* GameSceneCG::PlaceLetterObject(const eng::Template* tpl, eng::Vec3 point, const std::string& text,
                                                float size, int order) {
  if (!tpl) return nullptr;
  eng::GameObject* obj = Engine::Get().Instantiate(*tpl, {point.x, point.y, 0});
  if (!obj) return nullptr;
  if (auto* sr = obj->GetComponent<eng::SpriteRenderer>()) {
    // The scale brings the sprite's width to size: a sprite 80 pixels wide at size 60 is scaled by
    // 0.75. Without a usable sprite width, 100 stands in.
    float w = sr->sprite && sr->sprite->width > 0 ? static_cast<float>(sr->sprite->width) : 100.0f;
    float s = size / w;
    obj->transform.localScale = {s, s, 0};
    sr->sortingOrder = order;
  }
  SetBoxText(obj, text);
  return obj;
}

void GameSceneCG::ShowRemainCount(int n) {
  Frame::SetCountText(std::to_string(n));
}

// --- Looks ---

void GameSceneCG::SetBoxLook(eng::GameObject* box, eng::Sprite* sprite) {
  if (!box) return;
  if (auto* sr = box->GetComponent<eng::SpriteRenderer>()) sr->sprite = sprite;
}

void GameSceneCG::SetBoxText(eng::GameObject* box, const std::string& text) {
  if (!box) return;
  if (auto* t = box->GetComponentInChildren<eng::TextMesh>(true)) t->text = text;
}

void GameSceneCG::SetOptionLook(eng::Button* b, eng::Sprite* sprite, const std::string& text) {
  if (!b) return;
  eng::GameObject* o = b->gameObject();
  if (auto* img = o->GetComponentInChildren<eng::Image>(true)) img->sprite = sprite;
  if (auto* t = o->GetComponentInChildren<eng::Text>(true)) t->text = text;
}

// --- Play ---

void GameSceneCG::StartToFill(eng::GameObject* box) {
  // Taps are ignored until the whole board is built.
  if (!box || !boardBuilt) return;
  std::vector<std::string> pieces = Common::Split(box->name, '_');
  int row = 0, index = 0;
  // Three pieces with two non-negative numbers are required, and CellAt then tests the range, so
  // an object with another kind of name is ignored.
  if (pieces.size() < 3 || !ParseIndex(pieces[1], row) || !ParseIndex(pieces[2], index)) return;
  LetterCellCG* c = CellAt(row, index);
  if (!c || !CommonCG::IsOpen(*c)) return;
  eng::Log::Debug("letter : " + c->letter);
  if (selCell.i < 0 || selCell.j < 0) {
    selCell = {row, index};
    HighlightLetter(row, index, true);
    ShowOptions(row, index, true);
  } else if (selCell == CellPos{row, index}) {
    HighlightLetter(row, index, false);
    ShowOptions(row, index, false);
    selCell = {-1, -1};
  } else {
    // The old letter is switched off before the new one is switched on. In the other order, the
    // off call would hide the clear button just shown for the new letter, and would undo the
    // highlight when both boxes hold the same letter.
    HighlightLetter(selCell.i, selCell.j, false);
    HighlightLetter(row, index, true);
    ShowOptions(row, index, true);
    selCell = {row, index};
  }
}

void GameSceneCG::HighlightLetter(int row, int index, bool on) {
  LetterCellCG* sel = CellAt(row, index);
  if (!sel) return;
  // A selection covers every open box with this letter, because a choice fills them all together.
  // The letter compared is the solution, not what the player has entered.
  std::string L = sel->letter;
  for (auto& cells : letterRows)
    for (int k = 0; k < cols && k < static_cast<int>(cells.size()); ++k) {
      LetterCellCG& c = cells[static_cast<size_t>(k)];
      if (!CommonCG::IsOpen(c) || !CommonCG::SameLetter(c.letter, L)) continue;
      if (on) {
        SetBoxLook(c.box, focusSprite);
        if (!c.fillingLetter.empty()) Frame::ShowClear(true);
      } else {
        Frame::ShowClear(false);
        // Without the highlight, a box that has an entry goes back to the letter sprite and an
        // empty one to the fill sprite.
        SetBoxLook(c.box, c.fillingLetter.empty() ? fillSprite : letterSprite);
      }
    }
}

void GameSceneCG::ShowOptions(int row, int index, bool on) {
  // Switching off resets looks and texts without reading the cell, so row and index are not used
  // in this case.
  if (!on) {
    for (int a = 0; a < optionCount && a < static_cast<int>(optionButtons.size()); ++a)
      SetOptionLook(optionButtons[static_cast<size_t>(a)], optSprite, "");
    return;
  }
  LetterCellCG* c = CellAt(row, index);
  if (!c) return;
  const std::vector<std::string>& list = c->optLst;
  for (int a = 0; a < optionCount && a < static_cast<int>(optionButtons.size()); ++a) {
    eng::Button* b = optionButtons[static_cast<size_t>(a)];
    // A list shorter than the row of buttons leaves the remaining buttons blank.
    if (a >= static_cast<int>(list.size())) {
      SetOptionLook(b, optSprite, "");
      continue;
    }
    const std::string& opt = list[static_cast<size_t>(a)];
    SetOptionLook(b, optFocusSprite, Common::Upper(opt));
    // YourChoice reads the letter from this name, not from the text on the button, which is in
    // upper case.
    b->gameObject()->name = "letter_" + opt;
  }
}

void GameSceneCG::YourChoice(eng::GameObject* option) {
  if (!option || !TouchAllowed() || selCell.i < 0 || selCell.j < 0) return;
  LetterCellCG* sel = CellAt(selCell.i, selCell.j);
  if (!sel) return;
  // Input stays off while the boxes change; CheckBoard turns it on again if blanks remain.
  SetTouchAllowed(false);
  std::vector<std::string> pieces = Common::Split(option->name, '_');
  std::string ch = pieces.size() > 1 ? pieces[1] : "";
  // The letter is copied because it is the key for the fill, which works on the same records that
  // sel points into.
  std::string L = sel->letter;
  for (const CellPos& p : CommonCG::FillLetter(letterRows, cols, L, ch)) {
    LetterCellCG* c = CellAt(p.i, p.j);
    SetBoxText(c->box, ch);
    SetBoxLook(c->box, letterSprite);
  }
  for (eng::Button* b : optionButtons) SetOptionLook(b, optSprite, "");
  // The selection ends before CheckBoard, so the next tap starts a new one.
  selCell = {-1, -1};
  CheckBoard();
}

void GameSceneCG::CheckBoard() {
  // The blanks are counted once, and the same number decides the outcome and is shown at the end.
  // Correctness is tested only when no blank is left.
  int n = CountBlanks();
  if (n > 0) {
    SetTouchAllowed(true);
  } else {
    eng::Log::Debug("All filled.");
    if (IsAllCorrect()) {
      SetTouchAllowed(false);
      // solved stops a hint that is still waiting in ShowHint from acting on the finished board.
      solved = true;
      eng::Log::Debug("Done.");
      if (GameFace::Inst) SetShown(GameFace::Inst->optFrame, false);
      StartCoroutine(ShowQuoteAfter(3.0f));
    } else {
      Frame::ShowMessage("Sorry !", CommonCG::WrongMessage(CountWrong()));
    }
  }
  ShowRemainCount(n);
}

eng::Routine GameSceneCG::ShowQuoteAfter(float seconds) {
  co_await eng::WaitForSeconds{seconds};
  // The face is looked up after the wait, not before it, so a face that went away in the meantime
  // ends the routine.
  GameFace* face = GameFace::Inst;
  if (!face || !face->canvasCG) co_return;
  if (auto* info = face->canvasCG->GetComponent<CGInfo>()) {
    if (info->txtContent) info->txtContent->text = content;
    if (info->txtAuthor) info->txtAuthor->text = credit;
  }
  SetShown(face->canvasCG, true);
}

eng::Routine GameSceneCG::ShowHint(float seconds) {
  co_await eng::WaitForSeconds{seconds};
  // The board may have been taken down or solved during the wait, so this test cannot be made
  // before it.
  if (!boardBuilt || solved) co_return;
  if (selCell.i < 0 || selCell.j < 0) {
    RevealRandomOpenLetter();
  } else if (LetterCellCG* sel = CellAt(selCell.i, selCell.j)) {
    // The position is copied because selCell is reset below while the position is still in use.
    CellPos at = selCell;
    if (sel->state == CommonCG::FilledByPlayer && CommonCG::SameLetter(sel->fillingLetter, sel->letter)) {
      // The selected letter is right already: the hint goes to a letter still open, as with nothing selected.
      HighlightLetter(at.i, at.j, false);
      ShowOptions(at.i, at.j, false);
      selCell = {-1, -1};
      RevealRandomOpenLetter();
    } else {
      // An empty letter, or a wrong letter of the player's, is revealed in all its boxes.
      bool heldPlayerLetter = sel->state == CommonCG::FilledByPlayer;
      RevealLetter(at.i, at.j, true);
      ShowOptions(at.i, at.j, false);
      selCell = {-1, -1};
      if (heldPlayerLetter) Frame::ShowClear(false);
    }
  }
  // The reveal may have completed the quote through CheckBoard; input then stays off.
  if (!solved) SetTouchAllowed(true);
}

void GameSceneCG::RevealRandomOpenLetter() {
  std::vector<CellPos> open = ListOpenCells();
  // Returning here also keeps the random draw from being asked for an index into an empty list.
  if (open.empty()) return;
  const CellPos& p = open[static_cast<size_t>(Common::RndInt(0, static_cast<int>(open.size())))];
  RevealLetter(p.i, p.j);
}

void GameSceneCG::RevealLetter(int row, int index, bool overPlayerLetters) {
  // The letter is copied and revealed in all its boxes, not just the one at this position.
  // CheckBoard follows, since a hint can fill the last blank.
  LetterCellCG* trigger = CellAt(row, index);
  if (!trigger) return;
  std::string L = trigger->letter;
  for (const CellPos& p : CommonCG::RevealCells(letterRows, cols, L, overPlayerLetters)) {
    LetterCellCG* c = CellAt(p.i, p.j);
    SetBoxText(c->box, L);
    if (c->box)
      if (auto* t = c->box->GetComponentInChildren<eng::TextMesh>(true)) t->color = CommonCG::hintColor;
    SetBoxLook(c->box, letterSprite);
  }
  CheckBoard();
}

void GameSceneCG::ClearLetters() {
  // CellAt gives nullptr when nothing is selected, so clearing then does nothing.
  LetterCellCG* sel = CellAt(selCell.i, selCell.j);
  if (!sel) return;
  std::string L = sel->letter;
  CellPos at = selCell;
  for (const CellPos& p : CommonCG::ClearCells(letterRows, cols, L)) {
    LetterCellCG* c = CellAt(p.i, p.j);
    SetBoxText(c->box, "");
    SetBoxLook(c->box, fillSprite);
    ShowOptions(at.i, at.j, false);
  }
  selCell = {-1, -1};
  // CheckBoard is not needed, as removing letters cannot finish the quote; only the count has to
  // be brought up to date.
  ShowRemainCount(CountBlanks());
}
