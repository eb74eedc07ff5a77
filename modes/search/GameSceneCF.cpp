// The random digit-search board and play (see GameSceneCF.h).
#include "modes/search/GameSceneCF.h"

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

namespace {
// The labels' text before the targets are chosen.
constexpr const char* kPlaceholder = "   ";
}  // namespace

// --- Level table ---

LevelTableCF LevelTableCF::For(int level) {
  // The bounds are tested in ascending order, so level 4 stays on 7 x 7, level 5 takes 8 x 8 with
  // 16 targets, and 25 and up fall through to the last row. Levels 15 to 24 share one board size
  // and differ only in the length bound. That bound is exclusive: with minLen at 3, a 5 gives
  // lengths 3 and 4.
  if (level < 5) return {7, 7, 12, 5};
  if (level < 10) return {8, 8, 16, 6};
  if (level < 15) return {10, 10, 20, 7};
  if (level < 20) return {11, 11, 20, 8};
  if (level < 25) return {11, 11, 20, 9};
  return {12, 12, 24, 10};
}

// --- Lifecycle ---

void GameSceneCF::Awake() {
  // An instance that fails the claim leaves before joining the frame; Start and Update repeat the
  // test against Inst, so it builds no board and reads no slides either.
  if (!eng::ClaimInstance(Inst, this)) return;
  JoinFrame(slide, SlideText::TopBar, &GameSceneCF::LineColorOf, [this](const std::string& t) { CheckNum(t); });
}

void GameSceneCF::OnDestroy() { eng::ReleaseInstance(Inst, this); }

void GameSceneCF::Start() {
  if (Inst != this) return;
  BuildBoard();
}

void GameSceneCF::Update() {
  // boardBuilt is set at the very end of BuildBoard, so the selection never runs on a half-filled
  // grid.
  if (Inst != this || !boardBuilt) return;
  slide.Frame();
}

int GameSceneCF::GetCurrLevel() const { return Common::GetStoredLevel(CommonCF::KEY_CURR_LEVEL, CommonCF::MAX_LEVEL); }

bool GameSceneCF::IsAllFound() const { return AllDone(numLabels); }

eng::Color GameSceneCF::LineColorOf(int index) { return CycleColor(CommonCF::lineColors, index); }

std::string GameSceneCF::FinishedMessage(int level) {
  return CompletedMessage(kCompletedText, level, CommonCF::MAX_LEVEL);
}


// --- Building the board ---

void GameSceneCF::BuildBoard() {
  LevelTableCF lv = LevelTableCF::For(GetCurrLevel());
  rows = lv.rows;
  cols = lv.cols;
  maxLen = lv.maxLen;

  digitGrid.assign(static_cast<size_t>(rows), std::vector<LetterInfoCF>(static_cast<size_t>(cols)));
  // The whole grid is filled before any target exists, because the targets are picked from runs of
  // these digits. RndInt leaves out its upper bound, so a digitRange of 10 gives 0 to 9, one
  // character per cell.
  for (auto& row : digitGrid)
    for (LetterInfoCF& cell : row) cell.letter = std::to_string(Common::RndInt(0, digitRange));

  float gridTop = 0;
  // The labels come before their numbers because the grid's top edge follows from the height of
  // the label block. The block needs just the count, so placeholders stand in until the targets
  // are drawn below.
  LayoutNumLabels(numLabels, gridTop, std::vector<std::string>(static_cast<size_t>(lv.count), kPlaceholder));

  slide.rows = rows;
  slide.cols = cols;
  // This call also sets slide.cellSize and gridBottomY, which the cell scale, line width,
  // background and banner below depend on, so it has to run before them.
  slide.cellPositions = CommonCF::GetGridInfo2DPos(rows, cols, gridTop, Common::GetBotYExtraInGame(16) * 1.3f,
                                                   CommonCF::WIDTH_R, slide.cellSize, gridBottomY);

  cellGrid.assign(static_cast<size_t>(rows), std::vector<CellCF>(static_cast<size_t>(cols)));
  slide.cellGrid.assign(static_cast<size_t>(rows), std::vector<eng::GameObject*>(static_cast<size_t>(cols), nullptr));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      LetterInfoCF& info = digitGrid[static_cast<size_t>(r)][static_cast<size_t>(c)];
      const eng::Vec3& p = slide.cellPositions[static_cast<size_t>(r)][static_cast<size_t>(c)];
      eng::GameObject* obj = CommonCF::InstGO(cellPrefab, p.x, p.y, slide.cellSize * CommonCF::CELL_R,
                                              Common::Upper(info.letter), CommonCF::ZORDER);
      // The cell is given the address of its entry in digitGrid. Resizing or reassigning digitGrid
      // after this point would leave that address dangling.
      cellGrid[static_cast<size_t>(r)][static_cast<size_t>(c)] = CellCF(&info, obj);
      slide.cellGrid[static_cast<size_t>(r)][static_cast<size_t>(c)] = obj;
    }

  placedNums.clear();
  // One draw is made per label, but a draw may add nothing, so placedNums can end up shorter than
  // lv.count; the warning further down reports that.
  for (int k = 0; k < lv.count; ++k)
    CommonCF::GetCellsForStrs(digitGrid, placedNums, rows, cols, Common::RndInt(minLen, maxLen));

  std::vector<std::string> texts;
  for (const NumInfoCF& n : placedNums) {
    texts.push_back(n.originalStr);
    if (n.lst.size() != n.originalStr.size())
      eng::Log::Debug("Wrong on building list , Type : " + std::to_string(n.type));
  }
  // texts is a separate copy, so changing its order leaves placedNums alone. Labels and targets
  // are paired by their text, never by index.
  Common::MessAStrLst(texts, 0.75f);

  for (size_t j = 0; j < texts.size() && j < numLabels.size(); ++j) {
    NumLabelCF& label = numLabels[j];
    label.bDone = false;
    if (!label.inst) continue;
    label.inst->name = texts[j];
    if (eng::TextMesh* t = Common::TextOf(label.inst)) {
      t->text = texts[j];
      // Long numbers shrink to stay inside the label (bold digits run about 0.7 of the text size wide).
      auto* sr = label.inst->GetComponent<eng::SpriteRenderer>();
      float spriteW = sr && sr->sprite ? static_cast<float>(sr->sprite->width) : 240.0f;
      float room = spriteW / 100.0f * 0.8f;
      // A 240 pixel sprite is 2.4 units wide and leaves 1.92 of room, so a nine-digit number gets
      // at most 1.92 / 6.3, about 0.30. The min keeps short numbers at the template's size, and
      // the max keeps an empty text from dividing by zero.
      t->size = std::min(t->size, room / (0.7f * static_cast<float>(std::max<size_t>(texts[j].size(), 1))));
    }
  }
  if (placedNums.size() < static_cast<size_t>(lv.count))
    eng::Log::Warning("digit search: " + std::to_string(placedNums.size()) + " of " + std::to_string(lv.count) +
                      " targets found room on the board");

  slide.SetupLines(lineRens, CommonCF::ZORDER + 10, slide.cellSize / 100.0f * 0.75f);
  PlaceBoardBg();

  Frame::OfferBanner(gridBottomY);
  // Set last, since it is what lets Update start reading slides.
  boardBuilt = true;
}

NumLabelLayoutCF GameSceneCF::ComputeNumLabelLayout(int n, float W, float H, float spriteAspect, float topY) {
  // Up to 12 labels go three to a row. Beyond that the screen shape decides: 20 labels take four
  // to a row at 1080 x 1920 (ratio 1.78), but five at 768 x 1024 (ratio 1.33), where height is
  // scarcer.
  int perRow = n < 13 ? 3 : (H / W > 1.5f ? 4 : (n > 16 ? 5 : 4));
  searchkit::LabelLayout lay = searchkit::LayOutLabels(n, perRow, W, spriteAspect, topY);
  NumLabelLayoutCF out;
  out.perRow = lay.perRow;
  out.labelW = lay.labelW;
  out.rowH = lay.rowH;
  out.rows = std::move(lay.rows);
  // Screen y grows upwards, so going down subtracts. Four rows put the bottom 5.5 row heights
  // under topY, the extra 1.5 being the gap before the grid. rowCount is a field of its own and
  // survives the move of rows.
  out.bottomY = topY - lay.rowH * (static_cast<float>(lay.rowCount) + 1.5f);
  return out;
}

void GameSceneCF::LayoutNumLabels(std::vector<NumLabelCF>& labels, float& bottomY,
                                  const std::vector<std::string>& texts) {
  Engine& e = Engine::Get();
  float W = static_cast<float>(e.screen().width);
  float H = static_cast<float>(e.screen().height);
  // The template's sprite gives the label's shape; without one (a missing picture) a 3 : 1 label stands in.
  float spriteW = 240, spriteH = 80;
  if (wPrefab) {
    // A throwaway object is created just to read the sprite's size, and destroyed again before the
    // real labels are made.
    eng::GameObject* probe = e.Instantiate(*wPrefab, {0, 0, 0});
    auto* sr = probe ? probe->GetComponent<eng::SpriteRenderer>() : nullptr;
    // Both sizes must be positive: the width is a divisor below, and a zero height would give an
    // aspect of zero.
    if (sr && sr->sprite && sr->sprite->width > 0 && sr->sprite->height > 0) {
      spriteW = static_cast<float>(sr->sprite->width);
      spriteH = static_cast<float>(sr->sprite->height);
    }
    if (probe) e.Destroy(probe);
  }
  NumLabelLayoutCF lay = ComputeNumLabelLayout(static_cast<int>(texts.size()), W, H, spriteH / spriteW,
                                               Common::GetTopYExtraInGame(16));
  labels.clear();
  size_t m = 0;
  float scale = lay.labelW * CommonCF::GUDING_STR_R / spriteW;
  for (const auto& row : lay.rows)
    for (const eng::Vec2& centre : row) {
      // m runs in step with the centres across all rows, which relies on the layout returning no
      // more centres than the texts.size() it was asked for.
      const std::string& text = texts[m++];
      eng::GameObject* obj = wPrefab ? e.Instantiate(*wPrefab, Common::WorldOf(centre)) : nullptr;
      if (obj) {
        obj->transform.localScale = {scale, scale, 1};
        if (eng::TextMesh* t = Common::TextOf(obj)) t->text = text;
      }
      // An entry is added even when no object could be made, so the label count still equals the
      // text count; code that uses inst tests it first.
      labels.emplace_back(obj, false);
    }
  bottomY = lay.bottomY;
}

void GameSceneCF::PlaceBoardBg() {
  // front() and back() on an empty vector are undefined, hence the test of both levels.
  if (slide.cellPositions.empty() || slide.cellPositions.front().empty()) return;
  eng::Vec2 a = Common::ScreenOf(slide.cellPositions.front().front());
  eng::Vec2 b = Common::ScreenOf(slide.cellPositions.back().back());
  // s runs from the first column's centre to the last one's and also serves as the height, which
  // holds because the level table has only square boards. With 7 columns at a pitch of 100, s is
  // 600 and the background 720, leaving 10 beyond the outer cells on every side.
  float s = b.x - a.x;
  eng::Vec3 centre = Common::WorldOf({a.x + s / 2.0f, b.y + s / 2.0f});
  bigBg = CommonCF::InstGO(bigBgPrefab, centre.x, centre.y, s + slide.cellSize * 1.2f, CommonCF::ZORDER - 5);
}

// --- Play ---

void GameSceneCF::CheckNum(std::string t) {
  Frame::AllowTouch(false);
  std::string low = Common::Lower(t);
  auto match = std::find_if(placedNums.begin(), placedNums.end(),
                            [&](const NumInfoCF& n) { return Common::Lower(n.originalStr) == low; });
  if (match != placedNums.end()) {
    // Restoring the original colour also wipes a hint that was showing on these cells.
    for (const Coord& c : match->lst) SetCellColor(c.i, c.j, CommonCF::originalColor);
    Common::RightSound();
    // The line is drawn in the slot lineIndex points at, so the index moves on only afterwards. A
    // number that was already found matches again and uses up another slot.
    slide.DrawFoundLine();
    MarkNumLabel(numLabels, t);
    slide.lineIndex += 1;
  } else {
    slide.ClearCurrentLine();
  }
  int mode = Frame::CurrentMode();
  // The mode is validated before it indexes the name table; an invalid one gives an empty title.
  std::string title = Common::IsValidMode(mode) ? Common::gameNames[static_cast<size_t>(mode)] : "";
  // IsAllFound is evaluated after the label was marked, so the last find ends the level in this
  // same call.
  EndCheck(slide, IsAllFound(), CommonCF::KEY_CURR_LEVEL, GetCurrLevel(), CommonCF::MAX_LEVEL, title, kCompletedText);
}

void GameSceneCF::MarkNumLabel(std::vector<NumLabelCF>& labels, const std::string& t) {
  std::string low = Common::Lower(t);
  for (NumLabelCF& label : labels) {
    if (!label.inst || Common::Lower(label.inst->name) != low) continue;
    label.bDone = true;
    if (eng::TextMesh* tm = Common::TextOf(label.inst)) tm->color = CommonCF::colorDoneBlur;
    return;
  }
}

void GameSceneCF::SetCellColor(int r, int c, eng::Color color) { slide.SetCellColor(r, c, color); }

void GameSceneCF::ShowAHint() {
  int pick = PickUnfound(numLabels);
  // With every number found there is nothing left to point at; the price is already taken by then, but the
  // level-finished panel covers the board at that point anyway.
  if (pick < 0) return;
  const NumLabelCF& label = numLabels[static_cast<size_t>(pick)];
  if (!label.inst) return;
  if (eng::TextMesh* t = Common::TextOf(label.inst)) t->color = CommonCF::colorHint;
  // The label's object name is the key that leads to the answer's cells, which is why a label
  // without an object was turned away above.
  ColorAnswerCells(slide, placedNums, label.inst->name, CommonCF::colorHint);
}
