// The digit-search series' board and play (see GameSceneCFS.h).
#include "modes/search/GameSceneCFS.h"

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
// A label's shape when its picture is missing: the proportions of the label art.
constexpr float kFallbackLabelW = 240;
constexpr float kFallbackLabelH = 80;

// obj must not be null. A missing picture or one of zero width yields the fallback, so the text
// sizing that divides up this width has a positive room to work with.
float LabelSpriteWidth(const eng::GameObject* obj) {
  auto* sr = obj->GetComponent<eng::SpriteRenderer>();
  return sr && sr->sprite && sr->sprite->width > 0 ? static_cast<float>(sr->sprite->width) : kFallbackLabelW;
}
}  // namespace

// --- Lifecycle ---

void GameSceneCFS::Awake() {
  if (!eng::ClaimInstance(Inst, this)) return;
  // The colour callback ignores the slot index, so every line of this mode has the same colour.
  JoinFrame(
      slide, SlideText::Series, [](int) { return CommonCFS::slideColor; },
      [this](const std::string& t) { CheckNum(t); });
}

void GameSceneCFS::OnDestroy() { eng::ReleaseInstance(Inst, this); }

void GameSceneCFS::Start() {
  if (Inst != this) return;
  // A failed build leaves this false, which keeps Update idle while the player is sent back to the
  // list.
  boardBuilt = BuildBoard();
}

void GameSceneCFS::Update() {
  if (Inst != this || !boardBuilt) return;
  slide.Frame();
}

int GameSceneCFS::GetCurrLevel() const {
  return Common::GetStoredLevel(CommonCFS::KEY_CURR_LEVEL, CommonCFS::MAX_LEVEL);
}

bool GameSceneCFS::IsAllFound() const {
  // Progress is read from the numbers themselves and not from the labels, so it does not depend on
  // a label object existing.
  return std::all_of(levelNums.begin(), levelNums.end(), [](const NumStrCFS& n) { return n.bFound; });
}

// --- Building the board ---

LabelLayoutCFS GameSceneCFS::ComputeLabelLayout(const std::array<float, LABEL_COLS>& widths, float h0, float B,
                                                float W, float topY) {
  LabelLayoutCFS out;
  float S = 0;
  for (float w : widths) S += w;
  // The scale makes the six labels together exactly as wide as the band: six widths of 240 sum to
  // 1440, so a band of 720 gives 0.5. If the widths sum to zero, the scale becomes 0 instead of
  // dividing by zero.
  out.scale = S > 0 ? B / S : 0;
  // The 2 is a gap in sprite pixels, scaled along with the label: a height of 80 at scale 0.5
  // gives a row of 41.
  out.rowH = (h0 + 2) * out.scale;
  for (int i = 0; i < LABEL_ROWS; ++i) {
    float y = topY - out.rowH / 2 - static_cast<float>(i) * out.rowH;
    // Half the free width, pushed right by two percent: a screen of 800 with a band of 720 starts
    // at 40.8 instead of 40.
    float x = 1.02f * (W - B) / 2;
    for (int k = 0; k < LABEL_COLS; ++k) {
      float half = out.scale * widths[static_cast<size_t>(k)] / 2;
      float centre = x + half;
      out.centres[static_cast<size_t>(i)][static_cast<size_t>(k)] = {centre, y};
      // Half a width is added before the centre and half after it, so labels of unequal width sit
      // edge to edge without overlapping.
      x = centre + half;
    }
  }
  // Four label rows plus one empty row before the grid; with rows of 41 that is 205 under topY.
  out.bottomY = topY - 5 * out.rowH;
  return out;
}

LabelLayoutCFS GameSceneCFS::LayoutNumLabels(float bandWidth) const {
  std::array<float, LABEL_COLS> widths{};
  float h0 = kFallbackLabelH;
  for (int k = 0; k < LABEL_COLS; ++k) {
    // Every column starts from the fallback size, so a template without a picture still takes up
    // its share of the band.
    float w = kFallbackLabelW, h = kFallbackLabelH;
    TemplateSpriteSize(pArrPrefab[static_cast<size_t>(k)], w, h);
    widths[static_cast<size_t>(k)] = w;
    // The first column's height alone sets the row height for all six.
    if (k == 0) h0 = h;
  }
  float W = static_cast<float>(Engine::Get().screen().width);
  return ComputeLabelLayout(widths, h0, bandWidth, W, Common::GetTopYExtraInGame(8));
}

bool GameSceneCFS::BuildBoard() {
  Engine& e = Engine::Get();
  int level = GetCurrLevel();
  std::string path = CommonCFS::DATA_PATH + std::to_string(level);

  std::string fault;
  std::vector<std::string> nums = CommonCFS::LoadLevelNums(path, &fault);
  // Leaving here, before any board member is touched, means a bad level file creates no objects.
  if (!fault.empty()) {
    AbandonLevel(path);
    return false;
  }
  levelNums.clear();
  // levelNums keeps the file's order, because CheckNum uses an index into it to reach the label at
  // the same index. Sorting it would mark the wrong labels, so the longest-first order is made on
  // a copy used only for placing.
  for (const std::string& s : nums) levelNums.emplace_back(s);
  std::vector<std::string> sorted = nums;
  CommonCFS::SortLongestFirst(sorted);
  rows = CommonCFS::ROWS;
  cols = CommonCFS::COLS;
  digitGrid = CommonCFS::MakeEmptyGrid(rows, cols);
  placedNums.clear();

  float W = static_cast<float>(e.screen().width);
  float B = CommonCF::WIDTH_R * W;
  LabelLayoutCFS labels = LayoutNumLabels(B);
  slide.rows = rows;
  slide.cols = cols;
  slide.cellPositions = CommonCF::GetGridInfo2DPos(rows, cols, labels.bottomY, Common::GetBotYExtraInGame(16) * 1.3f,
                                                   CommonCF::WIDTH_R, slide.cellSize, gridBottomY);
  if (slide.cellSize * static_cast<float>(cols) < B) {
    // A grid held back by the height leaves the labels wider than it: the band closes most of the gap, and the
    // grid, now with more height, is laid out again down to the plain bar height.
    float narrower = B - 0.7f * (B - slide.cellSize * static_cast<float>(cols));
    // The label layout must be redone first, since the grid hangs from its bottomY. No label
    // objects exist yet, so nothing has to be moved.
    labels = LayoutNumLabels(narrower);
    slide.cellPositions = CommonCF::GetGridInfo2DPos(rows, cols, labels.bottomY, Common::GetBotYInGame() * 1.3f,
                                                     CommonCF::WIDTH_R, slide.cellSize, gridBottomY);
  }

  candidates = CommonCFS::BuildCandidates(rows, cols);
  // Placement writes into digitGrid and has to finish before the filler digits go in. A result of
  // 0 attempts means failure, not instant success.
  placementAttempts = CommonCFS::PlaceAll(sorted, digitGrid, levelNums, placedNums, candidates);
  if (placementAttempts == 0) {
    eng::Log::Error("digit-search series level \"" + path + "\" found no placement in " +
                    std::to_string(CommonCFS::MAX_ATTEMPTS) + " attempts");
    AbandonLevel(path);
    return false;
  }

  numLabels.clear();
  for (int i = 0; i < LABEL_ROWS; ++i)
    for (int k = 0; k < LABEL_COLS; ++k) {
      // Row by row index into the file's order: row 2, column 3 is number 15. The loops read 24
      // entries, so nums must hold that many.
      const std::string& number = nums[static_cast<size_t>(LABEL_COLS * i + k)];
      const eng::Template* tpl = pArrPrefab[static_cast<size_t>(k)];
      eng::GameObject* obj = tpl ? e.Instantiate(*tpl, Common::WorldOf(labels.centres[static_cast<size_t>(i)][static_cast<size_t>(k)])) : nullptr;
      if (obj) {
        if (auto* sr = obj->GetComponent<eng::SpriteRenderer>()) sr->sortingOrder = CommonCFS::ZORDER;
        obj->transform.localScale = {labels.scale, labels.scale, 1};
        if (eng::TextMesh* tm = Common::TextOf(obj)) {
          tm->text = number;
          // Seven digits must stay inside the label (bold digits run about 0.66 of the text size wide).
          float room = (LabelSpriteWidth(obj) / 100.0f) * 0.86f;
          // A 240 pixel label has 2.4 * 0.86 = 2.064 units of room, so seven digits get at most
          // 2.064 / 4.62, about 0.45. Shorter numbers never grow past the template's own size.
          tm->size = std::min(tm->size, room / (0.66f * static_cast<float>(std::max<size_t>(number.size(), 1))));
        }
        // The object is named by position, not by number; the number is kept in the label's str,
        // which the hint uses.
        obj->name = "cfsLabel_" + std::to_string(LABEL_COLS * i + k);
      }
      // Added even without an object, to keep label indices equal to levelNums indices.
      numLabels.emplace_back(obj, number, false);
    }

  cellGrid.assign(static_cast<size_t>(rows), std::vector<CellCF>(static_cast<size_t>(cols)));
  slide.cellGrid.assign(static_cast<size_t>(rows), std::vector<eng::GameObject*>(static_cast<size_t>(cols), nullptr));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      LetterInfoCF& info = digitGrid[static_cast<size_t>(r)][static_cast<size_t>(c)];
      // Cells taken by a placed number already hold a digit, so only the gaps are filled. The
      // filler is stored in digitGrid itself, which keeps the data equal to what the cell shows.
      if (info.letter.empty()) info.letter = std::to_string(Common::RndInt(0, 10));
      const eng::Vec3& p = slide.cellPositions[static_cast<size_t>(r)][static_cast<size_t>(c)];
      eng::GameObject* obj = CommonCFS::InstGO(cellPrefab, p.x, p.y, slide.cellSize * CommonCFS::CELL_R,
                                               Common::Upper(info.letter), CommonCFS::ZORDER);
      if (obj) obj->name = "cfsCell_" + std::to_string(r) + "_" + std::to_string(c);
      // This passes the address of the digitGrid entry, so the grid must not be resized or
      // replaced while the cells are in use.
      cellGrid[static_cast<size_t>(r)][static_cast<size_t>(c)] = CellCF(&info, obj);
      slide.cellGrid[static_cast<size_t>(r)][static_cast<size_t>(c)] = obj;
    }

  slide.SetupLines(lineRens, CommonCF::ZORDER + 10, slide.cellSize / 100.0f * 0.74f);

  // Offered once gridBottomY is final, because the second layout pass above may have changed it.
  Frame::OfferBanner(gridBottomY);
  return true;
}

void GameSceneCFS::AbandonLevel(const std::string& path) {
  Frame::LeaveLevel("digit-search series", path, "GameLstScene");
}

// --- Play ---

void GameSceneCFS::CheckNum(std::string t) {
  Frame::AllowTouch(false);
  // Numbers already found are skipped, so sliding over one again falls to the else branch and its
  // line is cleared.
  auto match = std::find_if(levelNums.begin(), levelNums.end(),
                            [&](const NumStrCFS& n) { return !n.bFound && n.str == t; });
  if (match != levelNums.end()) {
    size_t j = static_cast<size_t>(match - levelNums.begin());
    // The find is recorded twice: bFound is what IsAllFound reads, while the label's bDone belongs
    // to the list the hint picks from. Both have to change together.
    match->bFound = true;
    if (j < numLabels.size()) {
      numLabels[j].bDone = true;
      if (eng::TextMesh* tm = Common::TextOf(numLabels[j].inst)) tm->color = CommonCFS::colorDoneBlur;
    }
    // lst may be unset, so it is tested before use. Resetting the colour also removes a hint from
    // these cells.
    if (match->lst)
      for (const Coord& c : *match->lst) SetCellColor(c.i, c.j, CommonCFS::originalColor);
    Common::RightSound();
    slide.DrawFoundLine();
    // Advanced after drawing, so the next slide gets a fresh slot and this line stays on the
    // board.
    slide.lineIndex += 1;
  } else {
    slide.ClearCurrentLine();
  }
  EndCheck(slide, IsAllFound(), CommonCFS::KEY_CURR_LEVEL, GetCurrLevel(), CommonCFS::MAX_LEVEL, CommonCFS::TITLE,
           kSeriesCompletedText);
}

void GameSceneCFS::SetCellColor(int r, int c, eng::Color color) { slide.SetCellColor(r, c, color); }

void GameSceneCFS::ShowAHint() {
  int pick = PickUnfound(numLabels);
  // With every number found there is nothing left to point at; the price has been taken by then, as in the
  // other search modes, but the panel that offers the hint is closed once the level is solved.
  if (pick < 0) return;
  const NumLabelCFS& label = numLabels[static_cast<size_t>(pick)];
  if (eng::TextMesh* tm = Common::TextOf(label.inst)) tm->color = CommonCFS::colorHint;
  // The cells are looked up in placedNums by the label's number, since the object's name holds
  // just its position.
  ColorAnswerCells(slide, placedNums, label.str, CommonCFS::colorHint);
}
