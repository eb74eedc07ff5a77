// The cryptogram played headless the way a player does: taps on boxes, options and buttons, with the real store in
// a temp folder; the shipped TRIVIA level from the mode list to the level-finished panel, a small fixture level for
// the rules of selection, choice, check, hint and clear, and broken level files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "engine/testing/Harness.h"
#include "modes/Modes.h"
#include "modes/letterfill/GameSceneCG.h"
#include "modes/letterfill/TouchToChoose.h"
#include "shell/GameFace.h"
#include "shell/GameScene.h"
#include "shell/Tile.h"
#include "shell/scenes/GameSceneBuilder.h"
#include "shell/scenes/ShellScenes.h"
#include "tests/common/PlayKit.h"

namespace fs = std::filesystem;

namespace {

// A resource root with the game's assets and one TRIVIA level (none when text is null).
fs::path MakeRoot(const char* tag, const std::string* text) {
  return playkit::MakeRoot(tag, "Data/CG/TRIVIA/lst_0", text);
}

// "bob ate a banana." with the a and the full stop given. At 16 columns: "bob ate a" and "banana.".
const std::string kFixture =
    "Food\nA. Tester\nbob ate a banana.\nsource: a test\nb_0_o_0_b_0/a_1_t_0_e_0/a_1/b_0_a_1_n_0_a_1_n_0_a_1_._1";

class PlayCG : public ::testing::Test {
protected:
  explicit PlayCG(eng::testing::HarnessOptions o = {}) : h(o) { playkit::RegisterGame(); }

  // Straight into the fixture's board, as the pack list leaves the store, past the first play.
  void OpenStored(int coins = 0) {
    playkit::OpenStored(h, 1, "Data/CG/TRIVIA/lst_", coins, 2);
    cg = GameSceneCG::Inst;
    ASSERT_NE(cg, nullptr);
    ASSERT_TRUE(cg->boardBuilt);
    ASSERT_TRUE(GameScene::Inst->touchAllowedState);
  }

  void TapBox(int r, int k) {
    ASSERT_TRUE(h.TapObject("letter_" + std::to_string(r) + "_" + std::to_string(k))) << r << "," << k;
    h.Frames(2);
  }
  // The option button offering a letter (as the option list stores it), tapped.
  void Choose(const std::string& letter) {
    ASSERT_TRUE(h.TapObject("optFrame/letter_" + letter)) << letter;
    h.Frames(2);
  }
  // A box of a letter, then the option that is its answer (or the given letter).
  void Fill(int r, int k, const std::string& with = "") {
    ASSERT_NO_FATAL_FAILURE(TapBox(r, k));
    std::string answer = with.empty() ? cg->letterRows[r][k].letter : with;
    ASSERT_NO_FATAL_FAILURE(Choose(answer));
  }
  // Some option of the selected box that is not its letter.
  std::string WrongOption(int r, int k) {
    for (const std::string& o : cg->letterRows[r][k].optLst)
      if (!CommonCG::SameLetter(o, cg->letterRows[r][k].letter)) return o;
    return "";
  }
  // The option panel's hint, bought through the alert, and its one-second wait.
  void BuyHint() {
    playkit::BuyHint(h, 0.3, 0.4, 1.4);
  }

  eng::Sprite* BoxSprite(int r, int k) { return cg->letterRows[r][k].box->GetComponent<eng::SpriteRenderer>()->sprite; }
  eng::TextMesh* BoxText(int r, int k) { return cg->letterRows[r][k].box->GetComponentInChildren<eng::TextMesh>(true); }
  std::string Count() { return h.TextOf("txtCount").value_or("?"); }
  bool Shown(const std::string& path) {
    eng::GameObject* o = h.Find(path);
    return o && o->activeInHierarchy();
  }
  bool OptionsIdle() {
    for (eng::Button* b : cg->optionButtons) {
      if (b->gameObject()->GetComponentInChildren<eng::Text>(true)->text != "") return false;
      if (b->gameObject()->GetComponent<eng::Image>()->sprite != cg->optSprite) return false;
    }
    return true;
  }

  eng::testing::Harness h;
  GameSceneCG* cg = nullptr;
};

// The fixture's resource root, made before the harness that reads it and removed after it.
struct FixtureRoot {
  fs::path path = MakeRoot("cg_fixture", &kFixture);
  ~FixtureRoot() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

class FixtureCG : private FixtureRoot, public PlayCG {
protected:
  FixtureCG() : PlayCG(playkit::OptionsFor(FixtureRoot::path)) {}
};

// --- Selection ---

TEST_F(FixtureCG, ABoxSelectsItsLetterAndTheOptionsFollowTheSelection) {
  // The splash makes the sound player that lives through the run.
  h.LoadScene("StartScene");
  h.Frames(1);
  ASSERT_NO_FATAL_FAILURE(OpenStored());
  EXPECT_EQ(Count(), "8");
  EXPECT_EQ(cg->cols, 16);
  EXPECT_EQ(cg->rows, 2);
  EXPECT_TRUE(OptionsIdle());
  // A given box has no handler: nothing under it takes a touch, and a tap on it selects nothing and makes no
  // sound, where a tap on a box to fill sounds and selects.
  ASSERT_EQ(cg->letterRows[0][4].state, CommonCG::Show);
  EXPECT_EQ(eng::Physics2D::Raycast({cg->boxPos[0][4].x, cg->boxPos[0][4].y}), nullptr);
  EXPECT_EQ(cg->letterRows[0][4].box->GetComponent<CellTouch>(), nullptr);
  size_t sounds = h.engine().audio().Played().size();
  eng::Vec3 given = h.engine().mainCamera().WorldToScreenPoint(cg->boxPos[0][4]);
  h.Tap(given.x, static_cast<float>(h.engine().screen().height) - given.y);
  h.Frames(2);
  EXPECT_EQ(cg->selCell, (CellPos{-1, -1}));
  EXPECT_EQ(h.engine().audio().Played().size(), sounds);

  ASSERT_NO_FATAL_FAILURE(TapBox(0, 0));
  EXPECT_EQ(cg->selCell, (CellPos{0, 0}));
  EXPECT_EQ(h.engine().audio().Played().size(), sounds + 1);
  for (auto [r, k] : {std::pair{0, 0}, {0, 2}, {1, 0}}) EXPECT_EQ(BoxSprite(r, k), cg->focusSprite) << r << k;
  EXPECT_EQ(BoxSprite(0, 1), cg->fillSprite);
  const auto& opts = cg->letterRows[0][0].optLst;
  for (size_t a = 0; a < 16; ++a) {
    eng::GameObject* b = cg->optionButtons[a]->gameObject();
    EXPECT_EQ(b->name, "letter_" + opts[a]);
    EXPECT_EQ(b->GetComponentInChildren<eng::Text>(true)->text, Common::Upper(opts[a]));
    EXPECT_EQ(b->GetComponent<eng::Image>()->sprite, cg->optFocusSprite);
  }

  ASSERT_NO_FATAL_FAILURE(TapBox(1, 0));  // another box of the letter: the selection moves, the letter stays lit
  EXPECT_EQ(cg->selCell, (CellPos{1, 0}));
  EXPECT_EQ(BoxSprite(0, 0), cg->focusSprite);
  ASSERT_NO_FATAL_FAILURE(TapBox(1, 0));  // the selected box again ends the selection
  EXPECT_EQ(cg->selCell, (CellPos{-1, -1}));
  EXPECT_EQ(BoxSprite(0, 0), cg->fillSprite);
  EXPECT_TRUE(OptionsIdle());

  ASSERT_NO_FATAL_FAILURE(TapBox(0, 1));
  ASSERT_NO_FATAL_FAILURE(TapBox(0, 0));  // from o to b
  EXPECT_EQ(BoxSprite(0, 1), cg->fillSprite);
  EXPECT_EQ(BoxSprite(0, 2), cg->focusSprite);
  // An option while nothing is selected does nothing.
  ASSERT_NO_FATAL_FAILURE(TapBox(0, 0));
  h.TapObject("optFrame/opt0");
  h.Frames(2);
  EXPECT_EQ(Count(), "8");
}

TEST_F(FixtureCG, AChoiceFillsEveryOpenBoxOfTheLetterAsTheListStoresIt) {
  ASSERT_NO_FATAL_FAILURE(OpenStored());
  std::string wrong = WrongOption(0, 0);
  ASSERT_NO_FATAL_FAILURE(Fill(0, 0, wrong));
  for (auto [r, k] : {std::pair{0, 0}, {0, 2}, {1, 0}}) {
    EXPECT_EQ(cg->letterRows[r][k].state, CommonCG::FilledByPlayer);
    EXPECT_EQ(BoxText(r, k)->text, wrong);
    EXPECT_EQ(BoxSprite(r, k), cg->letterSprite);
  }
  EXPECT_EQ(Count(), "5");
  EXPECT_TRUE(OptionsIdle());
  EXPECT_EQ(cg->selCell, (CellPos{-1, -1}));
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
  // Selecting a filled letter offers the clear button; a second choice replaces the letter; the same option may
  // serve two letters.
  ASSERT_NO_FATAL_FAILURE(TapBox(1, 0));
  EXPECT_TRUE(Shown("btnClear"));
  EXPECT_FALSE(Shown("btnHelp"));
  ASSERT_NO_FATAL_FAILURE(Choose("b"));
  EXPECT_EQ(BoxText(0, 2)->text, "b");
  ASSERT_NO_FATAL_FAILURE(TapBox(0, 1));
  if (std::count(cg->letterRows[0][1].optLst.begin(), cg->letterRows[0][1].optLst.end(), "b")) {
    ASSERT_NO_FATAL_FAILURE(Choose("b"));
    EXPECT_EQ(BoxText(0, 1)->text, "b");
  }
}

// --- The check ---

struct WrongCase {
  const char* name;
  int row, index;  // a box of the letter filled wrong
  const char* message;
};

void PrintTo(const WrongCase& c, std::ostream* os) { *os << c.name; }

class WrongCountCG : public FixtureCG, public ::testing::WithParamInterface<WrongCase> {};

TEST_P(WrongCountCG, AFullBoardWithWrongBoxesSaysHowMany) {
  ASSERT_NO_FATAL_FAILURE(OpenStored());
  const WrongCase& c = GetParam();
  std::string wrong = WrongOption(c.row, c.index);
  for (auto [r, k] : {std::pair{0, 0}, {0, 1}, {0, 5}, {0, 6}, {1, 2}}) {
    bool isWrong = CommonCG::SameLetter(cg->letterRows[r][k].letter, cg->letterRows[c.row][c.index].letter);
    ASSERT_NO_FATAL_FAILURE(Fill(r, k, isWrong ? wrong : ""));
  }
  EXPECT_EQ(Count(), "0");
  EXPECT_FALSE(GameScene::Inst->touchAllowedState);
  h.Seconds(0.3);
  ASSERT_TRUE(Shown("canvasAlert"));
  EXPECT_EQ(h.TextOf("canvasAlert/txtTitle").value_or(""), "Sorry !");
  EXPECT_EQ(h.TextOf("canvasAlert/txtContentFull").value_or(""), c.message);
  EXPECT_TRUE(h.LogContains("All filled."));
  ASSERT_TRUE(h.TapObject("canvasAlert/btnClose"));
  h.Seconds(0.3);
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
  EXPECT_TRUE(Shown("optFrame"));
}

INSTANTIATE_TEST_SUITE_P(Letters, WrongCountCG,
                         ::testing::Values(WrongCase{"three_boxes_of_b", 0, 0, "There are 3 letters filled wrong !"},
                                           WrongCase{"one_box_of_o", 0, 1, "There is 1 letter filled wrong !"},
                                           WrongCase{"two_boxes_of_n", 1, 2, "There are 2 letters filled wrong !"}),
                         [](const ::testing::TestParamInfo<WrongCase>& i) { return std::string(i.param.name); });

// --- Clear ---

TEST_F(FixtureCG, ClearEmptiesTheSelectedLetterAndOnlyIt) {
  ASSERT_NO_FATAL_FAILURE(OpenStored());
  ASSERT_NO_FATAL_FAILURE(Fill(0, 0));
  ASSERT_NO_FATAL_FAILURE(Fill(0, 1));
  EXPECT_EQ(Count(), "4");
  ASSERT_NO_FATAL_FAILURE(TapBox(1, 0));
  ASSERT_TRUE(h.TapObject("btnClear"));
  h.Seconds(0.3);
  for (auto [r, k] : {std::pair{0, 0}, {0, 2}, {1, 0}}) {
    EXPECT_EQ(cg->letterRows[r][k].state, CommonCG::Hide);
    EXPECT_EQ(BoxText(r, k)->text, "");
    EXPECT_EQ(BoxSprite(r, k), cg->fillSprite);
  }
  EXPECT_EQ(BoxText(0, 1)->text, "o");
  EXPECT_EQ(Count(), "7");
  EXPECT_EQ(cg->selCell, (CellPos{-1, -1}));
  EXPECT_TRUE(OptionsIdle());
  EXPECT_TRUE(Shown("btnHelp"));
  EXPECT_FALSE(Shown("btnClear"));
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);

  // From the option panel with an empty letter selected: no box changes, the selection ends, the letter stays lit.
  ASSERT_NO_FATAL_FAILURE(TapBox(0, 5));
  ASSERT_TRUE(h.TapObject("btnControl"));
  h.Seconds(0.3);
  ASSERT_TRUE(h.TapObject("canvasControl/btnClear"));
  h.Seconds(0.4);
  EXPECT_EQ(cg->selCell, (CellPos{-1, -1}));
  EXPECT_EQ(BoxSprite(0, 5), cg->focusSprite);
  EXPECT_EQ(Count(), "7");
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
}

// --- Hint ---

TEST_F(FixtureCG, AHintWithNothingSelectedRevealsOneLetterInRed) {
  ASSERT_NO_FATAL_FAILURE(OpenStored(1000));
  ASSERT_NO_FATAL_FAILURE(BuyHint());
  EXPECT_EQ(h.store().GetInt("TOTAL_COIN", 0), 850);
  int revealed = 0;
  std::string letter;
  for (auto& row : cg->letterRows)
    for (LetterCellCG& c : row) {
      if (c.state != CommonCG::RevealedByHint) continue;
      ++revealed;
      letter = letter.empty() ? c.letter : letter;
      EXPECT_EQ(c.letter, letter);
      EXPECT_EQ(c.fillingLetter, "");
      EXPECT_EQ(c.box->GetComponentInChildren<eng::TextMesh>(true)->text, c.letter);
      EXPECT_EQ(c.box->GetComponentInChildren<eng::TextMesh>(true)->color, CommonCG::hintColor);
      EXPECT_EQ(c.box->GetComponent<eng::SpriteRenderer>()->sprite, cg->letterSprite);
    }
  ASSERT_GT(revealed, 0);
  EXPECT_EQ(Count(), std::to_string(8 - revealed));
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
  // A revealed box no longer selects.
  for (auto& row : cg->letterRows)
    for (LetterCellCG& c : row)
      if (c.state == CommonCG::RevealedByHint && c.box) {
        ASSERT_NO_FATAL_FAILURE(TapBox(c.i, c.j));
        EXPECT_EQ(cg->selCell, (CellPos{-1, -1}));
        return;
      }
}

TEST_F(FixtureCG, AHintRevealsTheSelectedLetterEmptyOrWronglyFilled) {
  ASSERT_NO_FATAL_FAILURE(OpenStored(1000));
  ASSERT_NO_FATAL_FAILURE(TapBox(1, 2));  // n, empty
  ASSERT_NO_FATAL_FAILURE(BuyHint());
  EXPECT_EQ(cg->letterRows[1][2].state, CommonCG::RevealedByHint);
  EXPECT_EQ(cg->letterRows[1][4].state, CommonCG::RevealedByHint);
  EXPECT_EQ(cg->selCell, (CellPos{-1, -1}));
  EXPECT_TRUE(OptionsIdle());
  EXPECT_EQ(Count(), "6");

  ASSERT_NO_FATAL_FAILURE(Fill(0, 0, WrongOption(0, 0)));
  ASSERT_NO_FATAL_FAILURE(TapBox(0, 2));
  ASSERT_NO_FATAL_FAILURE(BuyHint());
  for (auto [r, k] : {std::pair{0, 0}, {0, 2}, {1, 0}}) {
    EXPECT_EQ(cg->letterRows[r][k].state, CommonCG::RevealedByHint);
    EXPECT_EQ(BoxText(r, k)->text, "b");
  }
  EXPECT_EQ(cg->CountWrong(), 0);
  EXPECT_TRUE(Shown("btnHelp"));
  EXPECT_EQ(h.store().GetInt("TOTAL_COIN", 0), 700);
}

TEST_F(FixtureCG, AHintOnAFullBoardRevealsNothingAndTheLastRevealSolves) {
  ASSERT_NO_FATAL_FAILURE(OpenStored(1000));
  for (auto [r, k] : {std::pair{0, 0}, {0, 1}, {0, 5}, {1, 2}}) ASSERT_NO_FATAL_FAILURE(Fill(r, k));
  ASSERT_NO_FATAL_FAILURE(Fill(0, 6, WrongOption(0, 6)));
  h.Seconds(0.3);
  ASSERT_TRUE(h.TapObject("canvasAlert/btnClose"));
  h.Seconds(0.3);
  ASSERT_NO_FATAL_FAILURE(BuyHint());
  EXPECT_EQ(cg->ListOpenCells().size(), 0u);
  EXPECT_EQ(cg->CountWrong(), 1);
  EXPECT_EQ(h.store().GetInt("TOTAL_COIN", 0), 850);

  ASSERT_NO_FATAL_FAILURE(TapBox(0, 6));  // clear the wrong e, then let the hint fill it
  ASSERT_TRUE(h.TapObject("btnClear"));
  h.Seconds(0.3);
  ASSERT_NO_FATAL_FAILURE(BuyHint());
  EXPECT_EQ(cg->letterRows[0][6].state, CommonCG::RevealedByHint);
  EXPECT_TRUE(cg->solved);
  EXPECT_FALSE(GameScene::Inst->touchAllowedState);
  EXPECT_FALSE(Shown("optFrame"));
  EXPECT_TRUE(h.LogContains("Done."));
}

TEST_F(FixtureCG, ABoardObjectOfferingALetterChoosesItLikeAnOption) {
  ASSERT_NO_FATAL_FAILURE(OpenStored());
  eng::GameObject* offer = h.engine().CreateObject("letter_o");
  offer->transform.localPosition = {0, -4, 0};
  offer->AddComponent<eng::BoxCollider2D>()->size = {1, 1};
  offer->AddComponent<TouchToChoose>();
  h.Frames(1);
  ASSERT_NO_FATAL_FAILURE(TapBox(0, 1));
  eng::Vec3 s = h.engine().mainCamera().WorldToScreenPoint({0, -4, 0});
  h.Tap(s.x, static_cast<float>(h.engine().screen().height) - s.y);
  h.Frames(2);
  EXPECT_EQ(BoxText(0, 1)->text, "o");
  EXPECT_EQ(cg->letterRows[0][1].state, CommonCG::FilledByPlayer);
}

// --- The shipped level ---

TEST_F(PlayCG, TriviaLevelZeroPlaysFromTheModeListToTheLevelFinishedPanel) {
  h.store().SetInt("TOTAL_COIN", 20);
  h.LoadScene("GameLstScene");
  h.Frames(2);
  ASSERT_TRUE(h.TapObject("Mode1"));
  h.Seconds(0.8);
  ASSERT_EQ(h.engine().ActiveSceneName(), "LevelPackScene");
  ASSERT_TRUE(h.TapObject("Pack0"));
  h.Seconds(0.8);
  ASSERT_EQ(h.engine().ActiveSceneName(), "GameScene");
  // The first play opens the gesture guide and blocks the board; I know closes it and marks it.
  EXPECT_TRUE(Shown("canvasCG_GuideHandGuesture"));
  EXPECT_FALSE(GameScene::Inst->touchAllowedState);
  ASSERT_TRUE(h.TapObject("canvasCG_GuideHandGuesture/panel/btnIknow"));
  h.Seconds(0.3);
  EXPECT_FALSE(Shown("canvasCG_GuideHandGuesture"));
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
  EXPECT_EQ(h.store().GetInt("CG_HAND_GUESTURE", 0), 1);

  cg = GameSceneCG::Inst;
  ASSERT_TRUE(cg && cg->boardBuilt);
  std::string fault;
  QuoteInfoCG file = CommonCG::ReadQuoteLevel("Data/CG/TRIVIA/lst_0", &fault);
  ASSERT_EQ(fault, "");
  EXPECT_EQ(cg->content, file.content);
  EXPECT_EQ(Count(), std::to_string(cg->CountBlanks()));
  for (size_t r = 0; r < cg->letterRows.size(); ++r)
    for (size_t k = 0; k < cg->letterRows[r].size(); ++k) {
      const LetterCellCG& c = cg->letterRows[r][k];
      if (c.state == CommonCG::Hide && c.fillingLetter.empty()) {
        ASSERT_NO_FATAL_FAILURE(Fill(static_cast<int>(r), static_cast<int>(k)));
      }
    }
  EXPECT_EQ(Count(), "0");
  EXPECT_FALSE(GameScene::Inst->touchAllowedState);
  EXPECT_FALSE(Shown("optFrame"));
  h.Seconds(2.5);
  EXPECT_FALSE(Shown("canvasCG"));
  h.Seconds(0.7);
  ASSERT_TRUE(Shown("canvasCG"));
  EXPECT_EQ(h.TextOf("canvasCG/panel/txtContent").value_or(""), file.content);
  EXPECT_EQ(h.TextOf("canvasCG/panel/txtAuthor").value_or(""), "@author: " + file.author + "; Topic: " + file.topic);
  ASSERT_TRUE(h.TapObject("canvasCG/panel/btnOK"));
  h.Seconds(0.3);
  EXPECT_FALSE(Shown("canvasCG"));
  ASSERT_TRUE(Shown("canvasSS"));
  EXPECT_EQ(h.TextOf("canvasSS/txtTitle").value_or(""), "CRYPTOGRAM");
  EXPECT_EQ(h.TextOf("canvasSS/txtContent").value_or(""), "You've completed level 1 of the TRIVIA");
  EXPECT_EQ(h.store().GetInt("1_TRIVIA", -1), 1);
  EXPECT_EQ(h.store().GetInt("TOTAL_COIN", 0), 25);
}

// The game's layout of the longest shipped quote is the one the level tools check, at both screen sizes.
class LayoutSizeCG : public PlayCG, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
  static eng::testing::HarnessOptions Options() {
    eng::testing::HarnessOptions o;
    o.width = GetParam().first;
    o.height = GetParam().second;
    return o;
  }
  LayoutSizeCG() : PlayCG(Options()) {}
};

TEST_P(LayoutSizeCG, TheSceneLaysOutAsTheToolsAssume) {
  h.store().SetInt("1_EXPERT", 323);
  h.store().SetInt("CURRENT_GAME_ID", 1);
  h.store().SetInt("CURRENT_PACK", 4);
  h.store().SetString("CURR_DATA_DIR", "Data/CG/EXPERT/lst_");
  h.store().SetInt("FIRST_PLAY_1", 1);
  h.LoadScene("GameScene");
  h.Frames(2);
  cg = GameSceneCG::Inst;
  ASSERT_TRUE(cg && cg->boardBuilt);
  ASSERT_NE(cg->letterSprite, nullptr);
  EXPECT_EQ(cg->letterSprite->width, CommonCG::BOX_SPRITE_W);
  EXPECT_EQ(cg->letterSprite->height, CommonCG::BOX_SPRITE_H);
  float W = static_cast<float>(GetParam().first), H = static_cast<float>(GetParam().second);
  auto* frame = GameFace::Inst->optFrame->GetComponent<eng::RectTransform>();
  LayoutFrameCG expected = CommonCG::FrameFor(W, H);
  EXPECT_NEAR(CommonCG::BottomLimitY(H, frame->ScreenRect().Center().y), expected.bottomY, 0.01f);
  LetterRowsCG cells;
  BoardLayoutCG lay = CommonCG::LayoutPasses(cg->quote, expected, cg->alphabet, cg->cipherAlphabet, cells);
  EXPECT_EQ(cg->cols, lay.cols);
  EXPECT_EQ(cg->rows, lay.rows);
  EXPECT_FALSE(h.LogContains("Abnormal"));
  // The lowest cipher label stays above the option frame, the first box below the top bar.
  float frameTop = frame->ScreenRect().y + frame->ScreenRect().h;
  for (eng::GameObject* label : cg->cipherLabels)
    EXPECT_GT(h.engine().mainCamera().WorldToScreenPoint(label->position()).y - cg->rowPitch * 0.3f, frameTop);
  EXPECT_LT(h.engine().mainCamera().WorldToScreenPoint(cg->boxPos[0][0]).y + cg->rowPitch * 0.5f,
            H - H / 1334.0f * Common::TOP_BAR_HEIGHT);
}

// The frame the level tools lay quotes out in is the one the scene's bands leave: below the top bar by the top
// margin, above the option frame's centre by the bottom margin; and the scene's board sits in it, centred.
TEST_P(LayoutSizeCG, TheSceneFrameMatchesTheScreenBands) {
  h.store().SetInt("CURRENT_GAME_ID", 1);
  h.store().SetInt("CURRENT_PACK", 0);
  h.store().SetString("CURR_DATA_DIR", "Data/CG/TRIVIA/lst_");
  h.store().SetInt("FIRST_PLAY_1", 1);
  h.LoadScene("GameScene");
  h.Frames(2);
  cg = GameSceneCG::Inst;
  ASSERT_TRUE(cg && cg->boardBuilt);
  float W = static_cast<float>(GetParam().first), H = static_cast<float>(GetParam().second);
  LayoutFrameCG f = CommonCG::FrameFor(W, H);
  eng::GameObject* bar = h.Find("topBar");
  ASSERT_NE(bar, nullptr);
  eng::Rect top = bar->GetComponent<eng::RectTransform>()->ScreenRect();
  eng::Rect options = GameFace::Inst->optFrame->GetComponent<eng::RectTransform>()->ScreenRect();
  EXPECT_NEAR(top.y + top.h, H, 0.5f) << "the top bar runs along the top edge";
  EXPECT_NEAR(f.topY, top.y - H / 1334.0f * CommonCG::TOP_MARGIN, 0.5f);
  EXPECT_NEAR(f.bottomY, options.Center().y + H / 1334.0f * CommonCG::BOTTOM_MARGIN, 0.5f);
  // The free height of the frame is split evenly above the first row of boxes and below the last row's labels.
  float free = f.topY - f.bottomY - 2 * cg->rowPitch * static_cast<float>(cg->rows);
  ASSERT_GT(free, 0);
  float firstRow = h.engine().mainCamera().WorldToScreenPoint(cg->boxPos[0][0]).y;
  EXPECT_NEAR(firstRow, f.topY - free / 2, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutSizeCG, ::testing::Values(std::pair{750, 1334}, std::pair{1536, 2048}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& i) {
                           return std::to_string(i.param.first) + "x" + std::to_string(i.param.second);
                         });

// --- Broken level files ---

struct BrokenCase {
  const char* name;
  std::string text;  // "-" for no file at all
  const char* fault;
};

std::string Repeat(const std::string& word, int n, const std::string& sep) {
  std::string out;
  for (int k = 0; k < n; ++k) out += (k ? sep : "") + word;
  return out;
}

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenLevelCG : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevelCG, OneErrorLineAndBackToThePackList) {
  const BrokenCase& c = GetParam();
  fs::path root = MakeRoot("cg_broken", c.text == "-" ? nullptr : &c.text);
  {
    eng::testing::Harness h(playkit::OptionsFor(root));
    playkit::RegisterGame();
    h.store().SetInt("TOTAL_COIN", 42);
    h.store().SetInt("FIRST_PLAY_1", 1);
    // Every error line counts and must name the file.
    ASSERT_NO_FATAL_FAILURE(playkit::ExpectBrokenPackGoesBack(h, 1, "lst_0", c.fault, 400, true));
    EXPECT_FALSE(h.store().HasKey("1_TRIVIA"));
    EXPECT_EQ(h.store().GetInt("TOTAL_COIN", 0), 42);
  }
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenLevelCG,
    ::testing::Values(
        BrokenCase{"missing", "-", "missing"}, BrokenCase{"four_lines", "t\na\nHi.\n", "fewer than 5"},
        BrokenCase{"fewer_code_strings", "t\na\nHi you.\n\nH_1_i_0_._1", "code strings for 2 words"},
        BrokenCase{"odd_pieces", "t\na\nHi.\n\nH_1_i_0_.", "odd number of pieces"},
        BrokenCase{"bit_other_than_0_or_1", "t\na\nHi.\n\nH_1_i_7_._1", "not 0 or 1"},
        BrokenCase{"characters_differ", "t\na\nHi.\n\nH_1_o_0_._1", "does not spell"},
        BrokenCase{"word_over_31", "t\na\n" + std::string(40, 'w') + "\n\n" + Repeat("w_0", 40, "_"), "more than 31"},
        BrokenCase{"does_not_fit",
                   "t\na\n" + Repeat(std::string(30, 'w'), 60, " ") + "\n\n" + Repeat(Repeat("w_0", 30, "_"), 60, "/"),
                   "does not fit"},
        BrokenCase{"too_large", "t\na\nHi.\n\nH_1_i_0_._1\n" + std::string(20000, 'x'), "20"}),
    [](const ::testing::TestParamInfo<BrokenCase>& i) { return std::string(i.param.name); });

}  // namespace
