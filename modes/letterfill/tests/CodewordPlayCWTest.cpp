// Codeword played headless the way a player does, by taps on cells and options: a shipped level from the mode list
// to the level-finished panel, the play rules on a small level of a temp resource root, and broken level files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "engine/testing/Harness.h"
#include "modes/Modes.h"
#include "modes/letterfill/CellInfoCW.h"
#include "modes/letterfill/GameSceneCW.h"
#include "shell/GameFace.h"
#include "shell/GameScene.h"
#include "shell/scenes/GameSceneBuilder.h"
#include "shell/scenes/ShellScenes.h"
#include "tests/common/PlayKit.h"

namespace fs = std::filesystem;

namespace {

// Taps, reads and colours of a codeword board in a harness.
struct Board {
  eng::testing::Harness& h;
  GameSceneCW* cw() const { return GameSceneCW::Inst; }

  // Taps a point of the screen given in the game's screen pixels (y upwards).
  void TapScreen(eng::Vec2 p) {
    h.Tap(p.x, static_cast<float>(h.engine().screen().height) - p.y);
    h.Frames(3);
  }
  void TapCell(int i, int j) {
    ASSERT_TRUE(h.TapObject("cell_" + std::to_string(i) + "_" + std::to_string(j)));
    h.Frames(3);
  }
  // Presses the option that offers a letter (as stored, any case); fails when none does.
  void TapOption(const std::string& letter) {
    ASSERT_TRUE(h.TapObject("cell_" + letter)) << "no option offers " << letter;
    h.Frames(3);
  }
  // The first cell, row by row, of a code.
  CellPosCW CellOf(int code) const {
    for (int i = 0; i < cw()->rows; ++i)
      for (int j = 0; j < cw()->cols; ++j) {
        const CellDataCW& d = cw()->cellData[i][j];
        if (d.IsLetterCell() && d.num == code) return {i, j};
      }
    return {};
  }
  eng::Color SpriteColor(int i, int j) const {
    return cw()->cellObjects[i][j]->GetComponent<eng::SpriteRenderer>()->color;
  }
  std::string Shown(int i, int j) const { return cw()->ShownLetter(i, j); }
  bool NumberShown(int i, int j) const {
    return cw()->cellObjects[i][j]->GetComponent<CellInfoCW>()->_numGO->gameObject()->activeSelf();
  }
  std::vector<std::string> OptionTexts() const {
    std::vector<std::string> out;
    for (eng::GameObject* o : cw()->options) out.push_back(o->GetComponent<CellInfoCW>()->GetLetter());
    return out;
  }
  bool Shown(const char* button) const { return h.Find(button) && h.Find(button)->activeSelf(); }
  std::string Count() const { return GameFace::Inst->txtCount->text; }
  bool AlertOpen() const { return h.Find("canvasAlert")->activeInHierarchy(); }
};

// --- A shipped level, from the mode list ---

TEST(CodewordPlay, EasiestLevelZeroPlaysFromTheModeListToTheLevelFinishedPanel) {
  eng::testing::Harness h;
  playkit::RegisterGame();
  h.store().SetInt("TOTAL_COIN", 200);
  h.LoadScene("GameLstScene");
  h.Frames(2);
  ASSERT_TRUE(h.TapObject("Mode2"));
  h.Seconds(0.8);
  ASSERT_EQ(h.engine().ActiveSceneName(), "LevelPackScene");
  EXPECT_EQ(h.TextOf("Pack0/txtDone").value_or(""), "0/252");
  ASSERT_TRUE(h.TapObject("Pack0"));
  h.Seconds(0.8);
  ASSERT_EQ(h.engine().ActiveSceneName(), "GameScene");
  // The first play opens the how-to-play alert; its close button gives the board back.
  ASSERT_NO_FATAL_FAILURE(playkit::CloseFirstPlayGuide(h));

  Board b{h};
  GameSceneCW* cw = b.cw();
  ASSERT_NE(cw, nullptr);
  ASSERT_TRUE(cw->boardBuilt);
  LevelCW file;
  ASSERT_TRUE(CommonCW::ReadLevelFile("Data/CW/EASIEST/lst_0", file));
  EXPECT_EQ(cw->rows, file.rows);
  EXPECT_EQ(b.Count(), std::to_string(cw->codeLst.size()));
  ASSERT_GE(cw->codeLst.size(), 10u);
  for (const auto& text : b.OptionTexts()) EXPECT_EQ(text, "-");

  // Every hidden code: its first cell, then the option of its letter.
  std::vector<GameSceneCW::CodeEntryCW> codes = cw->codeLst;
  for (size_t k = 0; k < codes.size(); ++k) {
    int code = codes[k].code;
    SCOPED_TRACE("code " + std::to_string(code));
    CellPosCW at = b.CellOf(code);
    ASSERT_NO_FATAL_FAILURE(b.TapCell(at.i, at.j));
    for (const CellPosCW& p : GameSceneCW::GetCodeCells(cw->cellData, cw->rows, cw->cols, code, RevealStateCW::HIDDEN))
      EXPECT_EQ(b.SpriteColor(p.i, p.j), CommonCW::cellHighLightColor);
    const std::string letter = file.At(at.i, at.j).letter;
    ASSERT_NO_FATAL_FAILURE(b.TapOption(letter));
    for (const CellPosCW& p :
         GameSceneCW::GetCodeCells(cw->cellData, cw->rows, cw->cols, code, RevealStateCW::REVEAL_BY_PLAYER)) {
      EXPECT_EQ(b.Shown(p.i, p.j), letter);
      EXPECT_EQ(b.SpriteColor(p.i, p.j), CommonCW::cellDefaultColor);
      EXPECT_FALSE(b.NumberShown(p.i, p.j));
    }
    if (k + 1 < codes.size()) {
      EXPECT_EQ(b.Count(), std::to_string(codes.size() - k - 1));
    }
  }
  EXPECT_EQ(b.Count(), "0");
  EXPECT_TRUE(h.LogContains("Done"));
  EXPECT_FALSE(b.AlertOpen());
  EXPECT_FALSE(GameScene::Inst->touchAllowedState);

  h.Seconds(3.3);
  ASSERT_NO_FATAL_FAILURE(playkit::ExpectFinishedPanel(h, "CODEWORD PUZZLE", "You've completed level 1 of the EASIEST"));
  EXPECT_EQ(h.store().GetInt("2_EASIEST", -1), 1);
  EXPECT_FALSE(h.store().HasKey("2_EASIEST_done_all"));
  EXPECT_EQ(h.store().GetInt("TOTAL_COIN", 0), 205);
}

// --- The rules, on a small level ---

// 5 x 5: "star" across the top, "reed" down from its r, "one" across through the first e. The a is given, the d is
// stored in upper case.
//   s t a r #      codes  1 2 3 4 .
//   # # # e #             . . . 5 .
//   # o n e #             . 6 7 5 .
//   # # # D #             . . . 8 .
//   # # # # #
constexpr const char* kSmallLevel =
    "5,5\n"
    "0_0_1_s_1_0,0_1_1_t_2_0,0_2_1_a_3_1,0_3_1_r_4_0,0_4_-1\n"
    "1_0_-1,1_1_-1,1_2_-1,1_3_1_e_5_0,1_4_-1\n"
    "2_0_-1,2_1_1_o_6_0,2_2_1_n_7_0,2_3_1_e_5_0,2_4_-1\n"
    "3_0_-1,3_1_-1,3_2_-1,3_3_1_D_8_0,3_4_-1\n"
    "4_0_-1,4_1_-1,4_2_-1,4_3_-1,4_4_-1\n";

// A resource root with the game's assets and one EASIEST level (none when level is null).
fs::path MakeRoot(const std::string& tag, const char* level) {
  const std::string text = level ? level : "";
  return playkit::MakeRoot(tag, "Data/CW/EASIEST/lst_0", level ? &text : nullptr);
}

class CodewordRules : public ::testing::Test {
protected:
  explicit CodewordRules(const char* level = kSmallLevel, int w = 750, int hgt = 1334)
      : root(MakeRoot("cw_rules", level)), h(playkit::OptionsFor(root, w, hgt)), b{h} {
    playkit::RegisterGame();
    playkit::OpenStored(h, 2, "Data/CW/EASIEST/lst_", 1000, 3);
  }
  ~CodewordRules() override { fs::remove_all(root); }

  void SetUp() override {
    ASSERT_NE(b.cw(), nullptr);
    ASSERT_TRUE(b.cw()->boardBuilt);
  }

  // Fills a code through its first cell and the option of a letter.
  void Fill(int code, const std::string& letter) {
    CellPosCW at = b.CellOf(code);
    ASSERT_NO_FATAL_FAILURE(b.TapCell(at.i, at.j));
    ASSERT_NO_FATAL_FAILURE(b.TapOption(letter));
  }
  // A letter the code's options offer that is not its own.
  std::string WrongLetterOf(int code) {
    for (const std::string& l : *b.cw()->GetCodeLetters(code))
      if (Common::Lower(l) != Common::Lower(b.cw()->cellData[b.CellOf(code).i][b.CellOf(code).j].letter)) return l;
    return "";
  }
  // Pays for a hint through the option panel and the alert, and lets the hint routine run.
  void BuyHint() {
    playkit::BuyHint(h, 0.4, 0.6, 1.5);
  }

  fs::path root;
  eng::testing::Harness h;
  Board b;
};

TEST_F(CodewordRules, TheBoardShowsNumbersGivenLettersAndTheCount) {
  EXPECT_EQ(b.Count(), "7");
  EXPECT_EQ(b.Shown(0, 2), "a");
  EXPECT_EQ(h.TextOf("cell_0_2/_letterGO").value_or(""), "a") << "letters are drawn as the level writes them";
  EXPECT_FALSE(b.NumberShown(0, 2));
  EXPECT_EQ(b.Shown(0, 0), "");
  EXPECT_TRUE(b.NumberShown(0, 0));
  EXPECT_EQ(h.TextOf("cell_1_3/_numGO").value_or(""), "5");
  EXPECT_EQ(b.cw()->cellObjects[1][0], nullptr);
  EXPECT_FALSE(b.cw()->IsSelected());
  // Under 7 x 7: the pitch of a 7-wide grid, centred.
  EXPECT_NEAR(b.cw()->cellSize, 0.96f * 750 / 7, 0.01f);
  EXPECT_NEAR(b.cw()->boardRect.x + b.cw()->boardRect.w / 2, 375, 0.5f);
  EXPECT_TRUE(GameScene::Inst->bannerAllowedState);
}

TEST_F(CodewordRules, SelectingHighlightsTheCodeGroupAndShowsItsCandidates) {
  ASSERT_NO_FATAL_FAILURE(b.TapCell(1, 3));
  EXPECT_EQ(b.cw()->selCell, CellPosCW(1, 3));
  EXPECT_EQ(b.SpriteColor(1, 3), CommonCW::cellHighLightColor);
  EXPECT_EQ(b.SpriteColor(2, 3), CommonCW::cellHighLightColor);
  EXPECT_EQ(b.SpriteColor(0, 3), CommonCW::cellDefaultColor);
  std::vector<std::string> shown = b.OptionTexts();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "E"), 1);
  EXPECT_TRUE(h.Find("cell_e"));

  // Another cell moves the highlight.
  ASSERT_NO_FATAL_FAILURE(b.TapCell(0, 0));
  EXPECT_EQ(b.SpriteColor(1, 3), CommonCW::cellDefaultColor);
  EXPECT_EQ(b.SpriteColor(0, 0), CommonCW::cellHighLightColor);

  // A second tap on the selected cell deselects and resets the options; the top bar's buttons stay.
  bool help = b.Shown("btnHelp"), clear = b.Shown("btnClear");
  ASSERT_NO_FATAL_FAILURE(b.TapCell(0, 0));
  EXPECT_FALSE(b.cw()->IsSelected());
  EXPECT_EQ(b.SpriteColor(0, 0), CommonCW::cellDefaultColor);
  for (const auto& text : b.OptionTexts()) EXPECT_EQ(text, "-");
  EXPECT_TRUE(h.Find("cell_"));
  EXPECT_EQ(b.Shown("btnHelp"), help);
  EXPECT_EQ(b.Shown("btnClear"), clear);
}

TEST_F(CodewordRules, AGivenCellIsNotSelectableAndOnlyTakesTheHighlightOff) {
  ASSERT_NO_FATAL_FAILURE(b.TapCell(0, 0));
  std::vector<std::string> options = b.OptionTexts();
  ASSERT_NO_FATAL_FAILURE(b.TapCell(0, 2));
  EXPECT_FALSE(b.cw()->IsSelected());
  EXPECT_EQ(b.SpriteColor(0, 0), CommonCW::cellDefaultColor);
  EXPECT_EQ(b.SpriteColor(0, 2), CommonCW::cellDefaultColor);
  EXPECT_EQ(b.OptionTexts(), options);
  // An option press now fills nothing: the given cell keeps its letter and state, the count stays.
  ASSERT_NO_FATAL_FAILURE(b.TapOption(Common::Lower(options[0])));
  EXPECT_EQ(b.Shown(0, 2), "a");
  EXPECT_EQ(b.cw()->cellData[0][2].revealVal, RevealStateCW::REVEAL_INITIALLY);
  EXPECT_EQ(b.Shown(0, 0), "");
  EXPECT_EQ(b.Count(), "7");
  // Nor does a clear.
  b.cw()->ClearLetters();
  EXPECT_EQ(b.Shown(0, 2), "a");
  EXPECT_TRUE(h.LogContains("No clear."));
}

TEST_F(CodewordRules, TapsOnTheEmptyBoardDeselectOnlyInsideTheBoardRectangle) {
  GameSceneCW* cw = b.cw();
  auto selectE = [&] {
    ASSERT_NO_FATAL_FAILURE(b.TapCell(1, 3));
    ASSERT_TRUE(cw->IsSelected());
  };
  ASSERT_NO_FATAL_FAILURE(selectE());
  // Below the board, above the options: nothing happens.
  eng::Rect r = cw->boardRect;
  b.TapScreen({r.x + r.w / 2, r.y - cw->cellSize * 0.25f});
  EXPECT_TRUE(cw->IsSelected());
  EXPECT_EQ(b.SpriteColor(1, 3), CommonCW::cellHighLightColor);
  // A block inside the board: deselected, options reset.
  eng::Vec3 block = cw->cellPositions[1][0];
  eng::Vec3 s = h.engine().mainCamera().WorldToScreenPoint(block);
  ASSERT_TRUE(r.Contains({s.x, s.y}));
  b.TapScreen({s.x, s.y});
  EXPECT_FALSE(cw->IsSelected());
  EXPECT_EQ(b.SpriteColor(1, 3), CommonCW::cellDefaultColor);
  for (const auto& text : b.OptionTexts()) EXPECT_EQ(text, "-");
}

TEST_F(CodewordRules, AnOptionWithoutSelectionShowsItsPressedLookAndChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(b.TapCell(0, 0));
  ASSERT_NO_FATAL_FAILURE(b.TapCell(0, 0));
  // Every option is now named "cell_", with no letter.
  eng::GameObject* opt = b.cw()->options[2];
  eng::SpriteRenderer* sr = opt->GetComponent<eng::SpriteRenderer>();
  eng::Sprite* normal = sr->sprite;
  eng::Vec3 at = h.engine().mainCamera().WorldToScreenPoint(opt->position());
  b.TapScreen({at.x, at.y});
  EXPECT_NE(sr->sprite, normal);
  EXPECT_EQ(opt->GetComponent<CellInfoCW>()->_letterGO->color, CommonCW::blackColor);
  h.Seconds(0.3);
  EXPECT_EQ(sr->sprite, normal);
  EXPECT_EQ(opt->GetComponent<CellInfoCW>()->_letterGO->color, CommonCW::cellDefaultColor);
  EXPECT_EQ(b.Count(), "7");
  for (int j = 0; j < 4; ++j)
    if (j != 2) {
      EXPECT_EQ(b.Shown(0, j), "") << j;
    }
}

TEST_F(CodewordRules, FillingReplacingAndClearingACode) {
  ASSERT_NO_FATAL_FAILURE(Fill(5, WrongLetterOf(5)));
  std::string wrong = b.Shown(1, 3);
  EXPECT_EQ(b.Shown(2, 3), wrong);
  EXPECT_EQ(b.cw()->cellData[1][3].revealVal, RevealStateCW::REVEAL_BY_PLAYER);
  EXPECT_EQ(b.cw()->cellObjects[1][3]->GetComponent<CellInfoCW>()->_letterGO->color, CommonCW::fillingColor);
  EXPECT_EQ(b.Count(), "6");
  EXPECT_FALSE(b.cw()->IsSelected());

  // Selecting a filled code shows clear in place of help; another candidate replaces the letter everywhere.
  ASSERT_NO_FATAL_FAILURE(b.TapCell(2, 3));
  EXPECT_TRUE(b.Shown("btnClear"));
  EXPECT_FALSE(b.Shown("btnHelp"));
  EXPECT_EQ(b.SpriteColor(1, 3), CommonCW::cellHighLightColor);
  ASSERT_NO_FATAL_FAILURE(b.TapOption("e"));
  EXPECT_EQ(b.Shown(1, 3), "e");
  EXPECT_EQ(b.Shown(2, 3), "e");
  EXPECT_EQ(b.Count(), "6");
  EXPECT_TRUE(b.Shown("btnHelp"));
  EXPECT_FALSE(b.Shown("btnClear"));

  // The clear button empties the selected code and shows its numbers again.
  ASSERT_NO_FATAL_FAILURE(b.TapCell(1, 3));
  ASSERT_TRUE(h.TapObject("btnClear"));
  h.Seconds(0.3);
  EXPECT_EQ(b.Shown(1, 3), "");
  EXPECT_EQ(b.Shown(2, 3), "");
  EXPECT_TRUE(b.NumberShown(2, 3));
  EXPECT_EQ(b.cw()->cellData[2][3].revealVal, RevealStateCW::HIDDEN);
  EXPECT_EQ(b.Count(), "7");
  EXPECT_FALSE(b.cw()->IsSelected());
  EXPECT_TRUE(b.Shown("btnHelp"));
  EXPECT_FALSE(b.Shown("btnClear"));
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
}

// A cell draws its letter as it was written: as the level writes it when given or revealed, as the option list
// stores it when the player fills it; the options draw theirs in capitals.
TEST_F(CodewordRules, CellsDrawTheirLettersInTheCaseTheyWereWritten) {
  auto drawn = [&](int i, int j) {
    return h.TextOf("cell_" + std::to_string(i) + "_" + std::to_string(j) + "/_letterGO").value_or("?");
  };
  EXPECT_EQ(drawn(0, 2), "a");
  ASSERT_NO_FATAL_FAILURE(Fill(5, "e"));
  EXPECT_EQ(drawn(1, 3), "e");
  EXPECT_EQ(drawn(2, 3), "e");
  // The d is stored as "D": its options are named with the letters as stored and drawn in capitals.
  ASSERT_NO_FATAL_FAILURE(b.TapCell(3, 3));
  for (eng::GameObject* o : b.cw()->options) {
    std::string name = o->name.substr(std::string("cell_").size());
    EXPECT_EQ(o->GetComponent<CellInfoCW>()->_letterGO->text, Common::Upper(name)) << o->name;
  }
  ASSERT_NO_FATAL_FAILURE(BuyHint());
  EXPECT_EQ(b.cw()->cellData[3][3].revealVal, RevealStateCW::REVEAL_BY_HINT);
  EXPECT_EQ(drawn(3, 3), "D");
  // A lower-case letter picked for a code: drawn small too.
  ASSERT_NO_FATAL_FAILURE(Fill(1, "s"));
  EXPECT_EQ(drawn(0, 0), "s");
}

struct FaultCase {
  const char* name;
  int wrongCodes;
  const char* text;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class CodewordFaults : public CodewordRules, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(CodewordFaults, AFullBoardWithWrongCodesOpensTheFaultAlert) {
  const FaultCase& c = GetParam();
  std::vector<int> codes{1, 2, 4, 5, 6, 7, 8};
  for (size_t k = 0; k < codes.size(); ++k) {
    int code = codes[k];
    CellPosCW at = b.CellOf(code);
    // The d is stored as "D": its option is named with the letter as stored.
    std::string right = b.cw()->cellData[at.i][at.j].letter;
    ASSERT_NO_FATAL_FAILURE(Fill(code, static_cast<int>(k) < c.wrongCodes ? WrongLetterOf(code) : right));
    if (k + 1 < codes.size()) {
      EXPECT_FALSE(b.AlertOpen()) << "no message while codes remain";
    }
  }
  h.Seconds(0.3);
  if (c.wrongCodes == 0) {
    EXPECT_FALSE(b.AlertOpen());
    EXPECT_TRUE(h.LogContains("Done"));
    return;
  }
  ASSERT_TRUE(b.AlertOpen());
  EXPECT_EQ(h.TextOf("canvasAlert/txtTitle").value_or(""), "FAULT !");
  EXPECT_EQ(h.TextOf("canvasAlert/txtContentFull").value_or(""), c.text);
  EXPECT_TRUE(h.LogContains("The number of false filing is : " + std::to_string(c.wrongCodes)));
  EXPECT_FALSE(h.LogContains("Done"));
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CodewordFaults,
    ::testing::Values(FaultCase{"none_wrong_upper_case_letter_right", 0, ""},
                      FaultCase{"one_wrong", 1, "THERE IS 1 CODE THAT WERE FILLED WRONG !"},
                      FaultCase{"three_wrong", 3, "THERE ARE 3 CODES THAT WERE FILLED WRONG !"}),
    [](const ::testing::TestParamInfo<FaultCase>& i) { return std::string(i.param.name); });

TEST_F(CodewordRules, AHintRevealsTheSelectedHiddenCode) {
  ASSERT_NO_FATAL_FAILURE(b.TapCell(2, 3));
  ASSERT_NO_FATAL_FAILURE(BuyHint());
  EXPECT_EQ(h.store().GetInt("TOTAL_COIN", 0), 850);
  EXPECT_EQ(b.Shown(1, 3), "e");
  EXPECT_EQ(b.Shown(2, 3), "e");
  EXPECT_EQ(b.cw()->cellData[1][3].revealVal, RevealStateCW::REVEAL_BY_HINT);
  EXPECT_EQ(b.cw()->cellObjects[2][3]->GetComponent<CellInfoCW>()->_letterGO->color, CommonCW::revealingColor);
  EXPECT_EQ(b.SpriteColor(2, 3), CommonCW::cellDefaultColor);
  EXPECT_FALSE(b.cw()->IsSelected());
  EXPECT_EQ(b.Count(), "6");
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
  // A hint-revealed cell ignores taps, even the selection stays as it is.
  ASSERT_NO_FATAL_FAILURE(b.TapCell(0, 0));
  ASSERT_NO_FATAL_FAILURE(b.TapCell(1, 3));
  EXPECT_EQ(b.cw()->selCell, CellPosCW(0, 0));
  EXPECT_EQ(b.SpriteColor(0, 0), CommonCW::cellHighLightColor);
}

TEST_F(CodewordRules, AHintWithAFilledCodeSelectedRevealsAnotherCodeAndKeepsTheSelection) {
  ASSERT_NO_FATAL_FAILURE(Fill(1, "s"));
  ASSERT_NO_FATAL_FAILURE(b.TapCell(0, 0));
  ASSERT_NO_FATAL_FAILURE(BuyHint());
  EXPECT_EQ(b.cw()->selCell, CellPosCW(0, 0));
  EXPECT_EQ(b.cw()->cellData[0][0].revealVal, RevealStateCW::REVEAL_BY_PLAYER);
  int revealed = 0;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j)
      if (b.cw()->cellData[i][j].IsLetterCell() && b.cw()->cellData[i][j].revealVal == RevealStateCW::REVEAL_BY_HINT) {
        ++revealed;
        EXPECT_EQ(Common::Lower(b.Shown(i, j)), Common::Lower(b.cw()->cellData[i][j].letter));
      }
  EXPECT_GE(revealed, 1);
  EXPECT_EQ(b.Count(), "5");
}

TEST_F(CodewordRules, HintsToTheEndFinishTheLevelAndAHintOnAFullBoardRevealsNothing) {
  // Every code but one filled right, then hints: the last one solves the board.
  for (int code : {1, 2, 4, 5, 6, 7}) {
    CellPosCW at = b.CellOf(code);
    ASSERT_NO_FATAL_FAILURE(Fill(code, b.cw()->cellData[at.i][at.j].letter));
  }
  ASSERT_NO_FATAL_FAILURE(BuyHint());
  EXPECT_EQ(b.Shown(3, 3), "D");
  EXPECT_TRUE(h.LogContains("Finished."));
  EXPECT_FALSE(GameScene::Inst->touchAllowedState);
  h.Seconds(3.3);
  EXPECT_TRUE(h.Find("canvasSS")->activeInHierarchy());
  EXPECT_EQ(h.store().GetInt("2_EASIEST", -1), 1);
}

TEST_F(CodewordRules, AHintWithNoHiddenCellLeftRevealsNothingAndChecksAgain) {
  std::vector<int> codes{1, 2, 4, 5, 6, 7, 8};
  for (int code : codes) ASSERT_NO_FATAL_FAILURE(Fill(code, WrongLetterOf(code)));
  h.Seconds(0.3);
  ASSERT_TRUE(b.AlertOpen());
  ASSERT_TRUE(h.TapObject("canvasAlert/btnClose"));
  h.Seconds(0.3);
  ASSERT_NO_FATAL_FAILURE(BuyHint());
  h.Seconds(0.3);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j)
      if (b.cw()->cellData[i][j].IsLetterCell()) {
        EXPECT_NE(b.cw()->cellData[i][j].revealVal, RevealStateCW::REVEAL_BY_HINT) << i << "_" << j;
      }
  EXPECT_TRUE(b.AlertOpen());
  EXPECT_EQ(h.TextOf("canvasAlert/txtContentFull").value_or(""), "THERE ARE 7 CODES THAT WERE FILLED WRONG !");
}

class CodewordLandscape : public CodewordRules {
protected:
  CodewordLandscape() : CodewordRules(kSmallLevel, 1334, 750) {}
};

TEST_F(CodewordLandscape, NoBannerWhenTooLittleIsLeftBelowTheOptions) {
  EXPECT_FALSE(GameScene::Inst->bannerAllowedState);
}

// --- Bad level files ---

struct BrokenCase {
  const char* name;
  const char* text;  // nullptr: no file at all
  const char* fault;
};
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class CodewordBrokenLevel : public ::testing::TestWithParam<BrokenCase> {};

// A file far past any level's size: refused before it is read.
const std::string kOversized = "13,13\n" + std::string(CommonCW::MAX_LEVEL_BYTES, '0') + "\n";

TEST_P(CodewordBrokenLevel, OneErrorLineAndBackToThePackList) {
  const BrokenCase& c = GetParam();
  fs::path root = MakeRoot("cw_broken", c.text);
  {
    eng::testing::Harness h(playkit::OptionsFor(root));
    playkit::RegisterGame();
    h.store().SetInt("TOTAL_COIN", 42);
    ASSERT_NO_FATAL_FAILURE(playkit::ExpectBrokenPackGoesBack(h, 2, "lst_0", c.fault));
    EXPECT_FALSE(h.store().HasKey("2_EASIEST"));
    EXPECT_EQ(h.store().GetInt("TOTAL_COIN", 0), 42);
  }
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CodewordBrokenLevel,
    ::testing::Values(BrokenCase{"missing", nullptr, "resource missing"},
                      BrokenCase{"first_line_not_two_integers", "5\n0_0_-1\n", "is not two integers"},
                      BrokenCase{"four_part_token", "1,2\n0_0_-1,0_1_1_a\n", "has 4 parts"},
                      BrokenCase{"code_with_two_letters", "1,2\n0_0_1_a_4_0,0_1_1_b_4_0\n", "code 4 has two letters"},
                      BrokenCase{"no_final_line_feed", "1,2\n0_0_-1,0_1_-1", "does not end with a line feed"},
                      BrokenCase{"oversized", kOversized.c_str(), "more than the 65536 it may"},
                      BrokenCase{"position_twice", "1,2\n0_0_1_a_4_0,0_1_-1,0_1_1_b_5_0\n", "a second time"},
                      BrokenCase{"code_27", "1,2\n0_0_1_a_27_0,0_1_-1\n", "code 27, not 1 to 26"},
                      BrokenCase{"letter_with_two_codes", "1,2\n0_0_1_a_4_0,0_1_1_a_5_0\n", "letter a has two codes"},
                      BrokenCase{"exist_two", "1,2\n0_0_1_a_4_0,0_1_2_b_5_0\n", "exist field 2"},
                      BrokenCase{"all_black", "2,2\n0_0_-1,0_1_-1,1_0_-1,1_1_-1\n", "no letter cell"},
                      BrokenCase{"all_given", "1,3\n0_0_1_c_3_1,0_1_1_a_1_1,0_2_1_t_2_1\n", "no code to find"},
                      BrokenCase{"one_given_cell", "1,1\n0_0_1_a_1_1\n", "no code to find"}),
    [](const ::testing::TestParamInfo<BrokenCase>& i) { return std::string(i.param.name); });

}  // namespace
