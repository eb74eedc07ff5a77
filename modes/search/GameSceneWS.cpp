// Word search's board and play (see GameSceneWS.h).
#include "modes/search/GameSceneWS.h"

#include "modes/search/SearchKit.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "shell/Frame.h"
#include "shell/GameFace.h"
#include "shell/GameScene.h"

using eng::Engine;

using namespace searchkit;

// --- Lifecycle ---

void GameSceneWS::Awake() {
  if (!eng::ClaimInstance(Inst, this)) return;
  // The lambda captures a bare this, so it must not be called once this component is gone.
  JoinFrame(slide, SlideText::TopBar, &GameSceneWS::LineColorOf, [this](const std::string& t) { CheckWord(t); });
}

void GameSceneWS::OnDestroy() { eng::ReleaseInstance(Inst, this); }

void GameSceneWS::Start() {
  if (Inst != this) return;
  boardBuilt = BuildBoard();
}

void GameSceneWS::Update() {
  // Both a lost claim and a failed build stop here, as does a board taken down by DestroyBoard.
  if (Inst != this || !boardBuilt) return;
  slide.Frame();
}

int GameSceneWS::GetCurrLevel() const { return Common::GetStoredLevel(CommonWS::KEY_CURR_LEVEL, CommonWS::MAX_LEVEL); }

bool GameSceneWS::IsAllFound() const { return AllDone(wordLabels); }

eng::Color GameSceneWS::LineColorOf(int index) { return CycleColor(CommonWS::lineColors, index); }

// --- Building the board ---

bool GameSceneWS::BuildBoard() {
  Engine& e = Engine::Get();
  int level = GetCurrLevel();
  // The stored directory and the level number are joined without a separator, so the directory has
  // to end in its own. With none stored, level 12 becomes just "12".
  std::string path = Common::GetKeyStr(Common::KEY_CURR_DATA_DIR).value_or("") + std::to_string(level);

  std::string fault;
  words = CommonWS::GetLevelInfo(path, difficulty, &fault);
  if (!fault.empty()) {
    AbandonLevel(path);
    return false;
  }
  rows = cols = CommonWS::ROWS;
  CommonWS::PlaceLevelWords(words, letterGrid, placedWords);

  // The shown texts must be ready before LayoutWordList, which copies them into the labels and
  // sizes the type by their length.
  MakeShownTexts(placedWords, difficulty);
  eng::Log::Debug("number words : " + std::to_string(placedWords.size()));

  float gridTop = LayoutWordList();
  slide.rows = rows;
  slide.cols = cols;
  slide.cellPositions = CommonWS::GetGridInfo2DPos(rows, cols, gridTop, Common::GetBotYExtraInGame(16) * 1.3f,
                                                   CommonWS::WIDTH_R, slide.cellSize);

  cellGrid.assign(static_cast<size_t>(rows), std::vector<CellWS>(static_cast<size_t>(cols)));
  slide.cellGrid.assign(static_cast<size_t>(rows), std::vector<eng::GameObject*>(static_cast<size_t>(cols), nullptr));
  int letterCount = static_cast<int>(Common::alphabets.size());
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // Drawn for every cell, so a level's random fill does not depend on which cells its words took.
      std::string letter = Common::alphabets[static_cast<size_t>(Common::RndInt(0, letterCount))];
      const LetterInfoWS& info = letterGrid[static_cast<size_t>(r)][static_cast<size_t>(c)];
      // A placed letter overrides the random one. The random letter goes only to the cell's
      // display text and is not written back, so letterGrid stays empty at filler cells.
      if (!info.letter.empty()) letter = info.letter;
      const eng::Vec3& p = slide.cellPositions[static_cast<size_t>(r)][static_cast<size_t>(c)];
      eng::GameObject* obj =
          CommonWS::InstGO(cellPrefab, p.x, p.y, slide.cellSize * CommonWS::CELL_R, Common::Upper(letter), Common::Z_ORDER);
      cellGrid[static_cast<size_t>(r)][static_cast<size_t>(c)] = CellWS(obj, info);
      slide.cellGrid[static_cast<size_t>(r)][static_cast<size_t>(c)] = obj;
    }

  // The line width follows the screen and not the cell: 0.45 at 750 pixels wide, 0.9 at 1500.
  slide.SetupLines(lineRens, Common::Z_ORDER + 10, static_cast<float>(e.screen().width) / 750.0f * 0.45f);
  PlaceBoardBg();
  return true;
}

void GameSceneWS::AbandonLevel(const std::string& path) { Frame::LeaveLevel("word search", path, "GameLstScene"); }

void GameSceneWS::MakeShownTexts(WordListWS& placed, int difficulty) {
  int n = static_cast<int>(placed.size());
  float share = difficulty == 0 ? 0.4f : (difficulty == 1 ? 0.7f : 0.85f);
  // The cast rounds down: of 9 words, difficulty 0 hides letters in 3 (3.6), difficulty 1 in 6
  // (6.3) and any other in 7 (7.65).
  int k = static_cast<int>(share * static_cast<float>(n));
  std::vector<int> left(static_cast<size_t>(n));
  for (int m = 0; m < n; ++m) left[static_cast<size_t>(m)] = m;
  std::vector<int> drawn;
  for (int m = 0; m < k; ++m) {
    int at = Common::RndInt(0, static_cast<int>(left.size()));
    drawn.push_back(left[static_cast<size_t>(at)]);
    // A drawn index leaves the pool, so no word is picked twice. k stays below n whenever there
    // are words, because every share is under 1, so the pool cannot run dry.
    left.erase(left.begin() + at);
  }
  // Every word starts out fully shown; the loop after this overwrites the drawn ones only.
  for (WordInfoWS& w : placed) w.strShown = w.originalStr;
  for (int idx : drawn) {
    // Just the value 1 hides two letters, the others hide one. That is one value in four at
    // difficulty 1 and one in three otherwise.
    int a = difficulty == 1 ? Common::RndInt(0, 4) : Common::RndInt(0, 3);
    WordInfoWS& w = placed[static_cast<size_t>(idx)];
    w.strShown = HideLetters(w.originalStr, a == 1 ? 2 : 1);
  }
}

std::string GameSceneWS::HideLetters(const std::string& word, int count) {
  std::string out = word;
  std::vector<int> positions;
  for (int p = 0; p < static_cast<int>(word.size()); ++p) positions.push_back(p);
  // Used positions are removed, so two hidden letters are always two different ones: "CAT" with a
  // count of 2 can become "-A-" but never loses just one letter. A word shorter than count ends up
  // all dashes, and an empty one comes back empty. The length never changes.
  for (int m = 0; m < count && !positions.empty(); ++m) {
    int at = Common::RndInt(0, static_cast<int>(positions.size()));
    out[static_cast<size_t>(positions[static_cast<size_t>(at)])] = '-';
    positions.erase(positions.begin() + at);
  }
  return out;
}

WordListLayoutWS GameSceneWS::ComputeWordListLayout(int n, float W, float H, float spriteAspect, float topY) {
  // A tall screen, such as 1080 x 1920 with a ratio of 1.78, gets four labels to a row; a squarer
  // one gets five and so needs fewer rows.
  searchkit::LabelLayout lay = searchkit::LayOutLabels(n, H / W > 1.5f ? 4 : 5, W, spriteAspect, topY);
  WordListLayoutWS out;
  out.perRow = lay.perRow;
  out.labelW = lay.labelW;
  out.rowH = lay.rowH;
  out.rows = std::move(lay.rows);
  out.gridTop = lay.Below(1.6f);
  return out;
}

float GameSceneWS::LayoutWordList() {
  Engine& e = Engine::Get();
  float W = static_cast<float>(e.screen().width);
  float H = static_cast<float>(e.screen().height);
  // The template's sprite gives the label's shape; without one (a missing picture) a 3 : 1 label stands in.
  float spriteW = 240, spriteH = 80;
  TemplateSpriteSize(wPrefab, spriteW, spriteH);
  // The count comes from placedWords, so a word that was not placed gets no label the player could
  // never tick off.
  WordListLayoutWS lay = ComputeWordListLayout(static_cast<int>(placedWords.size()), W, H, spriteH / spriteW,
                                               Common::GetTopYExtraInGame(8));
  wordLabels.clear();
  size_t m = 0;
  for (const auto& row : lay.rows)
    for (const eng::Vec2& centre : row) {
      const WordInfoWS& w = placedWords[m++];
      if (!wPrefab) continue;
      eng::GameObject* obj = e.Instantiate(*wPrefab, Common::WorldOf(centre));
      // Width and height are scaled separately, so the picture is stretched to fill its slot
      // instead of keeping its own proportions.
      obj->transform.localScale = {lay.labelW * CommonWS::GUDING_STR_R / spriteW,
                                   lay.rowH * CommonWS::GUDING_STR_R / spriteH, 1};
      if (auto* t = obj->GetComponentInChildren<eng::TextMesh>(true)) {
        t->text = w.strShown;
        // Long words shrink to stay inside the label (bold glyphs run about 0.66 of the text size wide).
        float room = spriteW / 100.0f * 0.86f;
        // A 240 pixel label has 2.064 units of room, so a word of eight letters gets at most 2.064
        // / 5.28, about 0.39.
        t->size = std::min(t->size, room / (0.66f * static_cast<float>(std::max<size_t>(w.strShown.size(), 1))));
      }
      // The name holds the full word even when the text shows dashes. Finding, marking and hinting
      // all go by this name.
      obj->name = w.originalStr;
      wordLabels.emplace_back(obj, false);
    }
  return lay.gridTop;
}

void GameSceneWS::PlaceBoardBg() {
  if (slide.cellPositions.empty()) return;
  // The first cell is the top left and the last the bottom right. As y grows upwards, the last
  // cell's y is the lower one, and half the span is added to it to reach the middle.
  eng::Vec2 f = Common::ScreenOf(slide.cellPositions.front().front());
  eng::Vec2 l = Common::ScreenOf(slide.cellPositions.back().back());
  float span = l.x - f.x;
  eng::Vec3 centre = Common::WorldOf({f.x + span * 0.5f, l.y + span * 0.5f});
  // Of the 1.55 cells added, one covers the outer halves of the edge cells and the rest is border:
  // at a pitch of 60 that is 16.5 on each side.
  bigBg = CommonWS::InstGO(bigBgPrefab, centre.x, centre.y, span + slide.cellSize * 1.55f, Common::Z_ORDER - 5);
}

void GameSceneWS::DestroyBoard() {
  Engine& e = Engine::Get();
  // Objects are destroyed while the lists still point to them. slide.cellGrid holds the same cell
  // objects, so it is merely cleared further down; destroying through it as well would hit each
  // one twice.
  for (auto& row : cellGrid)
    for (CellWS& cell : row)
      if (cell.inst) e.Destroy(cell.inst);
  for (WordLabelWS& label : wordLabels)
    if (label.inst) e.Destroy(label.inst);
  if (bigBg) e.Destroy(bigBg);
  bigBg = nullptr;
  cellGrid.clear();
  wordLabels.clear();
  placedWords.clear();
  slide.cellGrid.clear();
  slide.cellPositions.clear();
  // The line slots are emptied but kept, and lineIndex returns to 0 so that the next board starts
  // from the first slot.
  for (int k = 0; k < static_cast<int>(slide.lines.size()); ++k) slide.ClearLine(k);
  slide.lineIndex = 0;
  slide.slideCells.clear();
  // Ending the drag and clearing its cells keeps an unfinished slide from referring to cells that
  // are gone.
  slide.dragging = false;
  boardBuilt = false;
}

// --- Play ---

void GameSceneWS::CheckWord(std::string t) {
  Frame::AllowTouch(false);
  std::string low = Common::Lower(t);
  // The comparison uses the full word, not the shown text, and ignores case on both sides. A word
  // found before still matches and draws another line.
  auto match = std::find_if(placedWords.begin(), placedWords.end(),
                            [&](const WordInfoWS& w) { return Common::Lower(w.originalStr) == low; });
  if (match != placedWords.end()) {
    for (const Coord& c : match->lst) SetCellColor(c.i, c.j, CommonWS::originalColor);
    Common::RightSound();
    slide.DrawFoundLine();
    // Marking comes before EndCheck, whose IsAllFound argument reads the labels; otherwise the
    // last word would not end the level.
    MarkWordLabel(t);
    slide.lineIndex += 1;
  } else {
    slide.ClearCurrentLine();
  }
  int mode = Frame::CurrentMode();
  std::string title = Common::IsValidMode(mode) ? Common::gameNames_Long[static_cast<size_t>(mode)] : "";
  EndCheck(slide, IsAllFound(), CommonWS::KEY_CURR_LEVEL, GetCurrLevel(), CommonWS::MAX_LEVEL, title, kCompletedText);
}

void GameSceneWS::MarkWordLabel(const std::string& t) {
  std::string low = Common::Lower(t);
  for (WordLabelWS& label : wordLabels) {
    if (!label.inst || Common::Lower(label.inst->name) != low) continue;
    label.bDone = true;
    if (auto* tm = label.inst->GetComponentInChildren<eng::TextMesh>(true)) {
      // A find replaces the dashes with the full word, which the object's name has kept.
      tm->text = label.inst->name;
      tm->color = CommonWS::colorDoneBlur;
    }
    return;
  }
}

void GameSceneWS::SetCellColor(int r, int c, eng::Color color) { slide.SetCellColor(r, c, color); }

void GameSceneWS::ShowAHint() {
  int pick = PickUnfound(wordLabels);
  // With every word found the hint has nothing to show (the option panel is closed by then anyway).
  if (pick < 0) return;
  // The hint colours the answer's cells and leaves the label as it is, so hidden letters stay
  // hidden in the word list.
  ColorAnswerCells(slide, placedWords, wordLabels[static_cast<size_t>(pick)].inst->name, CommonWS::colorHint);
}

