// Frames that redraw only what changed are the frames a full redraw makes: every built mode is played through
// slides, finds, zooms, the option panel, a hint and tweens, drawing every frame as the window does, at phone
// and tablet size; every few frames the picture is compared byte for byte with a full redraw of the same scene.
// A mode is one row of the table below: its own short script of taps and drags on its board.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>

#include "engine/Render.h"
#include "engine/Renderer.h"
#include "engine/Tween.h"
#include "engine/testing/Harness.h"
#include "modes/Modes.h"
#include "modes/letterfill/GameSceneCG.h"
#include "modes/letterfill/GameSceneCW.h"
#include "modes/letterfill/GameSceneFI.h"
#include "modes/link/tests/PlayKitNLP.h"
#include "modes/link/tests/ZBPlayKit.h"
#include "modes/search/GameSceneCF.h"
#include "modes/search/GameSceneCFS.h"
#include "modes/search/GameSceneWS.h"
#include "modes/search/tests/SearchPlayKit.h"
#include "shell/Common.h"
#include "shell/scenes/GameSceneBuilder.h"
#include "shell/scenes/ShellScenes.h"
#include "tests/common/PlayKit.h"

namespace {

using eng::testing::Harness;

// --- Each mode's own play ---

// A slide the wrong way over the first word, then two finds.
void PlayWordSearch(Harness& h) {
  GameSceneWS* ws = GameSceneWS::Inst;
  ASSERT_TRUE(ws && ws->placedWords.size() >= 2);
  auto find = [&](const WordInfoWS& w, bool rightWay) {
    bool forward = (w.strInMap == w.originalStr) == rightWay;
    searchplay::SlideOver(h, ws->slide, forward ? w.lst.front() : w.lst.back(), forward ? w.lst.back() : w.lst.front());
  };
  find(ws->placedWords[0], false);
  find(ws->placedWords[0], true);
  find(ws->placedWords[1], true);
}

void PlayDigitSearch(Harness& h) {
  GameSceneCF* cf = GameSceneCF::Inst;
  ASSERT_TRUE(cf && cf->placedNums.size() >= 2);
  for (size_t k = 0; k < 2; ++k) {
    const NumInfoCF& n = cf->placedNums[k];
    std::string along;
    for (const Coord& c : n.lst) along += cf->digitGrid[c.i][c.j].letter;
    bool forward = along == n.originalStr;
    searchplay::SlideOver(h, cf->slide, forward ? n.lst.front() : n.lst.back(), forward ? n.lst.back() : n.lst.front());
  }
  // And a slide that finds nothing, across the board.
  searchplay::SlideOver(h, cf->slide, {0, 0}, {3, 3});
}

void PlaySeries(Harness& h) {
  GameSceneCFS* cfs = GameSceneCFS::Inst;
  ASSERT_TRUE(cfs && cfs->levelNums.size() >= 2);
  const std::vector<Coord> first = *cfs->levelNums[0].lst;
  searchplay::SlideOver(h, cfs->slide, first.back(), first.front());
  for (size_t k = 0; k < 2; ++k) {
    const std::vector<Coord> cells = *cfs->levelNums[k].lst;
    searchplay::SlideOver(h, cfs->slide, cells.front(), cells.back());
  }
}

// Fill-in: a word tapped into a slot that it does not fit, then two words placed, each by a tap on a cell of
// its slot and one on the word in the list.
void PlayFillIn(Harness& h) {
  GameSceneFI* fi = GameSceneFI::Inst;
  ASSERT_TRUE(fi && fi->boardBuilt && fi->slots.size() >= 3);
  auto select = [&](int slot) {
    const WordSlotFI& s = fi->slots[static_cast<size_t>(slot)];
    for (int k = 0; k < 40; ++k) {
      ASSERT_TRUE(h.TapObject(fi->CellObject(s.lst[static_cast<size_t>(k) % s.lst.size()])->name));
      h.Frames(2);
      if (fi->selectedSlot == slot && fi->currLength > 0) return;
    }
    FAIL() << "slot " << slot << " never selected";
  };
  ASSERT_NO_FATAL_FAILURE(select(0));
  for (const WordSlotFI& other : fi->slots)
    if (other.initialStr.size() != fi->slots[0].initialStr.size()) {
      ASSERT_TRUE(h.TapObject(other.initialStr));
      h.Seconds(0.6);
      break;
    }
  for (int slot = 0; slot < 2; ++slot) {
    ASSERT_NO_FATAL_FAILURE(select(slot));
    ASSERT_TRUE(h.TapObject(fi->slots[static_cast<size_t>(slot)].initialStr));
    h.Seconds(0.4);
  }
}

// Cryptogram: a box's letter chosen wrongly, then two boxes filled right (each fills every box of its letter).
void PlayCryptogram(Harness& h) {
  GameSceneCG* cg = GameSceneCG::Inst;
  ASSERT_TRUE(cg && cg->boardBuilt);
  std::vector<CellPos> open = cg->ListOpenCells();
  ASSERT_GE(open.size(), 3u);
  auto choose = [&](CellPos c, bool right) {
    ASSERT_TRUE(h.TapObject("letter_" + std::to_string(c.i) + "_" + std::to_string(c.j)));
    h.Frames(2);
    const auto& box = cg->letterRows[c.i][c.j];
    std::string pick = box.letter;
    if (!right)
      for (const std::string& o : box.optLst)
        if (!CommonCG::SameLetter(o, box.letter)) pick = o;
    ASSERT_TRUE(h.TapObject("optFrame/letter_" + pick)) << pick;
    h.Seconds(0.3);
  };
  ASSERT_NO_FATAL_FAILURE(choose(open[0], false));
  ASSERT_NO_FATAL_FAILURE(choose(open[1], true));
  ASSERT_NO_FATAL_FAILURE(choose(open[2], true));
}

// Codeword: two hidden codes, each by a tap on one of its cells and one on the option of its letter.
void PlayCodeword(Harness& h) {
  GameSceneCW* cw = GameSceneCW::Inst;
  ASSERT_TRUE(cw && cw->boardBuilt && cw->codeLst.size() >= 2);
  for (size_t k = 0; k < 2; ++k) {
    std::vector<CellPosCW> cells =
        GameSceneCW::GetCodeCells(cw->cellData, cw->rows, cw->cols, cw->codeLst[k].code, RevealStateCW::HIDDEN);
    ASSERT_FALSE(cells.empty());
    ASSERT_TRUE(h.TapObject("cell_" + std::to_string(cells[0].i) + "_" + std::to_string(cells[0].j)));
    h.Frames(3);
    ASSERT_TRUE(h.TapObject("cell_" + cw->cellData[cells[0].i][cells[0].j].letter));
    h.Seconds(0.4);
  }
}

// Number link: two cells to fill, each tapped and its number typed on the pad, and one typed wrong.
void PlayNumberLink(Harness& h) {
  std::optional<LevelNLP> level = CommonNLP::ReadLevelNLP("Data/NLP/Pack0/lst_pack0", 0);
  ASSERT_TRUE(level);
  std::vector<CellPos> toFill;
  for (int r = 0; r < level->rows; ++r)
    for (int c = 0; c < level->cols; ++c)
      if (level->numberCells[r][c].eVal == 0) toFill.emplace_back(r, c);
  ASSERT_GE(toFill.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    playnlp::TapCell(h, toFill[k].i, toFill[k].j);
    int n = level->numberCells[toFill[k].i][toFill[k].j].val;
    playnlp::TypeNumber(h, std::to_string(k == 2 ? n % level->maxVal + 1 : n));
    h.Seconds(0.3);
  }
}

// Colour-knot: a stroke from a knot that stops short, then two pairs joined along their solution.
void PlayColourKnot(Harness& h) {
  GameSceneZB* zb = GameSceneZB::Inst;
  ASSERT_TRUE(zb && zb->boardBuilt && zb->solutionPaths.size() >= 3);
  PathsZB solution = zb->solutionPaths;
  std::vector<CellPos> part(solution[2].begin(), solution[2].begin() + static_cast<long>(solution[2].size() / 2 + 1));
  zbplay::Stroke(h, part);
  h.Seconds(0.5);
  for (size_t k = 0; k < 2; ++k) {
    zbplay::Stroke(h, solution[k]);
    h.Seconds(1.1);
  }
}

// Into a mode the way its button leads: straight to the board, or through the first pack.
void OpenDirect(Harness& h, int mode) { searchplay::OpenFromModeList(h, mode); }

// Colour-knot: its size list, then its pack list.
void OpenFirstSize(Harness& h, int mode) {
  h.LoadScene("GameLstScene");
  h.Frames(2);
  ASSERT_TRUE(h.TapObject("Mode" + std::to_string(mode)));
  h.Seconds(0.8);
  ASSERT_EQ(h.engine().ActiveSceneName(), "ZBLevelScene");
  ASSERT_TRUE(h.TapObject("Size0"));
  h.Seconds(0.8);
  ASSERT_EQ(h.engine().ActiveSceneName(), "ZBPackScene");
  ASSERT_TRUE(h.TapObject("Pack0"));
  h.Seconds(1.3);
  ASSERT_EQ(h.engine().ActiveSceneName(), "GameScene");
  ASSERT_TRUE(h.TapObject("canvasAlert/btnClose"));
  h.Seconds(0.5);
}

void OpenFirstPack(Harness& h, int mode) {
  ASSERT_NO_FATAL_FAILURE(playkit::TapPack(h, mode, 0, 1.3));
  ASSERT_EQ(h.engine().ActiveSceneName(), "GameScene");
  // The first play's guide: the how-to-play alert, or the cryptogram's gesture panel.
  if (eng::GameObject* g = h.Find("canvasCG_GuideHandGuesture"); g && g->activeInHierarchy())
    ASSERT_TRUE(h.TapObject("canvasCG_GuideHandGuesture/panel/btnIknow"));
  else
    ASSERT_TRUE(h.TapObject("canvasAlert/btnClose"));
  h.Seconds(0.5);
}

struct ModeCase {
  const char* name;
  int mode;
  std::function<void(Harness&, int)> open;
  std::function<void(Harness&)> play;
};

const ModeCase kModes[] = {
    {"FillIn", 0, OpenFirstPack, PlayFillIn},
    {"Cryptogram", 1, OpenFirstPack, PlayCryptogram},
    {"Codeword", 2, OpenFirstPack, PlayCodeword},
    {"ColourKnot", 3, OpenFirstSize, PlayColourKnot},
    {"NumberLink", 6, OpenFirstPack, PlayNumberLink},
    {"RandomDigitSearch", 4, OpenDirect, PlayDigitSearch},
    {"WordSearch", 5, OpenDirect, PlayWordSearch},
    {"Series", 7, OpenDirect, PlaySeries},
};

struct Size {
  const char* name;
  int width, height;
};
const Size kSizes[] = {{"phone", 750, 1334}, {"tablet", 1536, 2048}};

struct Case {
  const ModeCase* mode;
  const Size* size;
};

std::vector<Case> AllCases() {
  std::vector<Case> out;
  for (const ModeCase& m : kModes)
    for (const Size& s : kSizes) out.push_back({&m, &s});
  return out;
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.mode->name << " at " << c.size->width << "x" << c.size->height; }

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.mode->name) + "_" + info.param.size->name;
}

// --- Drawing every frame and comparing ---

class DamageTest : public ::testing::TestWithParam<Case> {
protected:
  DamageTest() : h(Options()) {
    playkit::RegisterGame();
    h.afterFrame = [this] { AfterFrame(); };
  }
  ~DamageTest() override { h.afterFrame = nullptr; }

  static eng::testing::HarnessOptions Options() {
    eng::testing::HarnessOptions o;
    o.width = GetParam().size->width;
    o.height = GetParam().size->height;
    return o;
  }

  std::vector<uint8_t> Picture() {
    eng::Renderer& r = h.engine().renderer();
    const auto* p = static_cast<const uint8_t*>(r.Pixels());
    return {p, p + static_cast<size_t>(r.Pitch()) * r.height()};
  }

  // The frame as drawn from its damage, then the same scene drawn whole: they must not differ in one byte.
  void Compare() {
    std::vector<uint8_t> damaged = Picture();
    eng::Renderer& r = h.engine().renderer();
    r.Invalidate();
    h.engine().Render();
    std::vector<uint8_t> whole = Picture();
    ++compared;
    if (damaged == whole || !firstFault.empty()) return;
    int pitch = r.Pitch(), differing = 0, x0 = r.width(), y0 = r.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < r.height(); ++y)
      for (int x = 0; x < r.width(); ++x)
        if (std::memcmp(&damaged[static_cast<size_t>(y * pitch + x * 4)], &whole[static_cast<size_t>(y * pitch + x * 4)], 4) != 0) {
          ++differing;
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    std::ostringstream out;
    out << "during \"" << step << "\", frame " << h.engine().frameCount() << ": " << differing
        << " pixels differ from a full redraw, within x " << x0 << ".." << x1 << ", y " << y0 << ".." << y1;
    firstFault = out.str();
  }

  void AfterFrame() {
    const std::vector<eng::PixelRect>& damage = h.engine().Render();
    const eng::Renderer::Stats& st = h.engine().renderer().LastStats();
    if (damage.empty())
      ++idleFrames;
    else if (!st.full)
      ++partialFrames;
    if (++frames % 4 == 0) Compare();
  }

  eng::testing::Harness h;
  std::string step = "start";
  std::string firstFault;
  int frames = 0, compared = 0, idleFrames = 0, partialFrames = 0;
};

TEST_P(DamageTest, EveryFrameDrawnFromItsDamageIsTheFullRedraw) {
  const ModeCase& mode = *GetParam().mode;
  const float cx = h.engine().screen().width / 2.0f, cy = h.engine().screen().height / 2.0f;
  Common::SetInt(Common::KEY_TOTAL_COIN, 1000);

  step = "open from the mode list, past the guide";
  ASSERT_NO_FATAL_FAILURE(mode.open(h, mode.mode));
  step = "still board";
  h.Seconds(0.5);
  step = "the mode's slides";
  ASSERT_NO_FATAL_FAILURE(mode.play(h));

  step = "pinch to zoom, pan, double tap back";
  h.Pinch(cx, cy, 120, 360, 0.5);
  h.Frames(3);
  h.Drag(cx, cy, cx - 90, cy + 70, 0.3);
  h.Frames(3);
  h.DoubleTap(cx, cy);
  h.Seconds(0.3);

  step = "option panel open and closed";
  ASSERT_TRUE(h.TapObject("btnControl"));
  h.Seconds(0.5);
  ASSERT_TRUE(h.TapObject("canvasControl/btnClose"));
  h.Seconds(0.5);

  step = "a hint through the alert";
  ASSERT_NO_FATAL_FAILURE(playkit::BuyHint(h, 0.4, 0.4, 0.6));
  EXPECT_LT(Common::GetInt(Common::KEY_TOTAL_COIN), 1000) << "the hint was not taken";

  step = "scale pulses of an interface button and a board object";
  eng::GameObject* button = h.Find("btnControl");
  ASSERT_NE(button, nullptr);
  h.engine().tweens().ScaleTo(button, {1.3f, 1.3f, 1}, 0.2f).SetLoops(2, eng::LoopType::Yoyo);
  // The board object nearest the middle of the screen.
  eng::GameObject* boardObject = nullptr;
  float nearest = 1e30f;
  for (size_t i = 0; i < h.engine().RootCount(); ++i)
    for (auto* sr : h.engine().Root(i)->GetComponentsInChildren<eng::SpriteRenderer>()) {
      if (sr->sortingOrder < Common::Z_ORDER) continue;
      eng::Vec3 p = h.engine().mainCamera().WorldToScreenPoint(sr->gameObject()->position());
      float d = std::abs(p.x - cx) + std::abs(p.y - cy);
      if (d < nearest) nearest = d, boardObject = sr->gameObject();
    }
  ASSERT_NE(boardObject, nullptr);
  h.engine().tweens().ScaleTo(boardObject, {1.4f, 1.4f, 1}, 0.25f).SetLoops(2, eng::LoopType::Yoyo);
  h.Seconds(0.7);

  step = "back to the mode list";
  ASSERT_TRUE(h.TapObject("btnBack"));
  h.Seconds(1.0);

  EXPECT_EQ(firstFault, "");
  // The comparison means something only if frames really were drawn from damage, and still ones not at all.
  EXPECT_GT(compared, 50);
  EXPECT_GT(partialFrames, 40);
  EXPECT_GT(idleFrames, 20);
}

INSTANTIATE_TEST_SUITE_P(Modes, DamageTest, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
