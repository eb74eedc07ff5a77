// Fill-in played headless the way a player does: from the mode list and the pack list, by taps on cells and word
// entries, on the shipped levels and on small levels in a temp resource root, with the real store in a temp folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "engine/testing/Harness.h"
#include "modes/Modes.h"
#include "modes/letterfill/GameSceneFI.h"
#include "modes/letterfill/tests/LevelKitFI.h"
#include "shell/GameFace.h"
#include "shell/GameScene.h"
#include "shell/scenes/GameSceneBuilder.h"
#include "shell/scenes/ShellScenes.h"
#include "tests/common/PlayKit.h"

namespace fs = std::filesystem;

namespace {

// From the mode list through the pack list into a pack's level, past the how-to-play guide of a first play. Use
// with ASSERT_NO_FATAL_FAILURE.
void OpenPack(eng::testing::Harness& h, int pack) {
  ASSERT_NO_FATAL_FAILURE(playkit::TapPack(h, 0, pack, 0.8));
  ASSERT_EQ(h.engine().ActiveSceneName(), "GameScene");
  ASSERT_NO_FATAL_FAILURE(playkit::CloseFirstPlayGuide(h));
}

// A resource root with the shipped assets and one TRIVIA level.
fs::path RootWithLevel(const std::string& text) {
  return playkit::MakeRoot("fi_root", "Data/FI/TRIVIA/lst_0", text.empty() ? nullptr : &text);
}

using levelkitfi::Level;

std::string CellName(GameSceneFI* fi, CellPos c) { return fi->CellObject(c)->name; }

eng::Sprite* SpriteOfCell(GameSceneFI* fi, CellPos c) {
  return fi->CellObject(c)->GetComponent<eng::SpriteRenderer>()->sprite;
}
eng::Sprite* SpriteOfTemplate(eng::testing::Harness& h, const eng::Template* tpl) {
  eng::GameObject* probe = h.engine().Instantiate(*tpl, {0, 0, 0});
  eng::Sprite* s = probe->GetComponent<eng::SpriteRenderer>()->sprite;
  h.engine().Destroy(probe);
  return s;
}
eng::Color EntryColour(GameSceneFI* fi, const std::string& word) {
  for (const WordItemFI& w : fi->wordItems)
    if (w.word == word) return w.go->GetComponentInChildren<eng::TextMesh>(true)->color;
  return {};
}

// Taps a cell of the slot until that slot is the selected one (a crossing of two empty slots picks at random).
void SelectByTaps(eng::testing::Harness& h, GameSceneFI* fi, int slot) {
  const WordSlotFI& s = fi->slots[static_cast<size_t>(slot)];
  for (int k = 0; k < 40; ++k) {
    ASSERT_TRUE(h.TapObject(CellName(fi, s.lst[static_cast<size_t>(k) % s.lst.size()])));
    h.Frames(2);
    if (fi->selectedSlot == slot && fi->currLength > 0) return;
  }
  FAIL() << "slot " << slot << " never selected";
}

void PlaceByTaps(eng::testing::Harness& h, GameSceneFI* fi, int slot, const std::string& word) {
  ASSERT_NO_FATAL_FAILURE(SelectByTaps(h, fi, slot));
  ASSERT_TRUE(h.TapObject(word)) << word;
  h.Frames(2);
}

TEST(GameSceneFIPlay, TriviaLevelZeroPlaysToTheLevelFinishedPanel) {
  eng::testing::Harness h;
  playkit::RegisterGame();
  h.store().SetInt("TOTAL_COIN", 20);
  ASSERT_NO_FATAL_FAILURE(OpenPack(h, 0));
  GameSceneFI* fi = GameSceneFI::Inst;
  ASSERT_TRUE(fi && fi->boardBuilt);
  auto file = CommonFI::ReadGridLevel("Data/FI/TRIVIA/lst_0");
  ASSERT_TRUE(file);
  EXPECT_EQ(fi->rows, file->rows);
  ASSERT_EQ(fi->wordItems.size(), fi->slots.size());
  for (size_t k = 0; k < fi->slots.size(); ++k) {
    EXPECT_EQ(h.TextOf(fi->slots[k].initialStr).value_or("?"), fi->slots[k].initialStr);
    ASSERT_NO_FATAL_FAILURE(PlaceByTaps(h, fi, static_cast<int>(k), fi->slots[k].initialStr));
    EXPECT_TRUE(fi->GetFillState(fi->slots[k].initialStr)) << fi->slots[k].initialStr;
    EXPECT_EQ(fi->slots[k].filledStr, fi->slots[k].initialStr);
  }
  for (const WordSlotFI& s : fi->slots)
    for (size_t i = 0; i < s.lst.size(); ++i) EXPECT_EQ(fi->GetCellLetter(s.lst[i]), std::string(1, s.initialStr[i]));
  EXPECT_FALSE(GameScene::Inst->touchAllowedState);
  EXPECT_TRUE(h.LogContains("Finished."));
  h.Seconds(2.5);
  ASSERT_TRUE(h.Find("GameFace/canvasSS")->activeInHierarchy());
  EXPECT_EQ(h.store().GetInt("0_TRIVIA", -1), 1);
  EXPECT_FALSE(h.store().HasKey("0_TRIVIA_done_all"));
  EXPECT_EQ(h.store().GetInt("TOTAL_COIN", 0), 25);
}

// cat / a#o / rye: four slots of three letters, ordered cat, rye, car, toe (the order found).
class FillInBoard : public ::testing::Test {
protected:
  void Open(const std::vector<std::string>& rows, int coins = 0) {
    OpenText(CommonFI::WriteGridLevel(Level(rows)), coins);
  }
  void OpenText(const std::string& text, int coins = 0) {
    root = RootWithLevel(text);
    harness = std::make_unique<eng::testing::Harness>(playkit::OptionsFor(root));
    playkit::RegisterGame();
    harness->store().SetInt("TOTAL_COIN", coins);
    ASSERT_NO_FATAL_FAILURE(OpenPack(*harness, 0));
    fi = GameSceneFI::Inst;
    ASSERT_TRUE(fi && fi->boardBuilt);
    normal = SpriteOfTemplate(*harness, fi->cellPrefab);
    touched = SpriteOfTemplate(*harness, fi->cellTouchPrefab);
    wrong = SpriteOfTemplate(*harness, fi->cellWrongPrefab);
  }
  int SlotOf(const std::string& word) {
    for (size_t k = 0; k < fi->slots.size(); ++k)
      if (fi->slots[k].initialStr == word) return static_cast<int>(k);
    return -1;
  }
  eng::testing::Harness& h() { return *harness; }
  fs::path root;
  std::unique_ptr<eng::testing::Harness> harness;
  GameSceneFI* fi = nullptr;
  eng::Sprite *normal = nullptr, *touched = nullptr, *wrong = nullptr;
};

TEST_F(FillInBoard, CrossingCellPrefersTheEmptySlotThenTheLaterOne) {
  ASSERT_NO_FATAL_FAILURE(Open({"cat", "a#o", "rye"}));
  int across = SlotOf("cat"), down = SlotOf("car");
  // Both empty: either, by the draw.
  std::set<int> picked;
  for (int k = 0; k < 20; ++k) {
    ASSERT_TRUE(h().TapObject("0_0_c"));
    h().Frames(2);
    picked.insert(fi->selectedSlot);
  }
  EXPECT_EQ(picked, (std::set<int>{across, down}));
  ASSERT_NO_FATAL_FAILURE(PlaceByTaps(h(), fi, across, "cat"));
  ASSERT_TRUE(h().TapObject("0_0_c"));
  h().Frames(2);
  EXPECT_EQ(fi->selectedSlot, down) << "the empty one";
  ASSERT_TRUE(h().TapObject("car"));
  h().Frames(2);
  ASSERT_TRUE(h().TapObject("0_0_c"));
  h().Frames(2);
  EXPECT_EQ(fi->selectedSlot, std::max(across, down)) << "both filled: the later in slot order";
  EXPECT_TRUE(fi->selectedSlotFilled);
  EXPECT_TRUE(GameFace::Inst->btnClear->gameObject()->activeSelf());
  EXPECT_FALSE(GameFace::Inst->btnHelp->gameObject()->activeSelf());
}

TEST_F(FillInBoard, AnAgreeingWordGoesInAndReplacingFreesTheOldOne) {
  ASSERT_NO_FATAL_FAILURE(Open({"cat", "a#o", "rye"}));
  int first = SlotOf("cat");
  // "car" is not the slot's word but nothing shown disagrees.
  ASSERT_NO_FATAL_FAILURE(PlaceByTaps(h(), fi, first, "car"));
  EXPECT_EQ(fi->slots[static_cast<size_t>(first)].filledStr, "car");
  EXPECT_EQ(fi->GetCellLetter({0, 2}), "r");
  EXPECT_EQ(EntryColour(fi, "car"), CommonFI::doneColor);
  // Into the filled slot: "cat" replaces it; "car" is unplaced again, white after the deselect.
  ASSERT_NO_FATAL_FAILURE(PlaceByTaps(h(), fi, first, "cat"));
  EXPECT_EQ(fi->slots[static_cast<size_t>(first)].filledStr, "cat");
  EXPECT_FALSE(fi->GetFillState("car"));
  EXPECT_TRUE(fi->GetFillState("cat"));
  EXPECT_EQ(EntryColour(fi, "car"), CommonFI::normalColor);
  EXPECT_EQ(fi->GetCellLetter({0, 2}), "t");
  // A word that clashes with a crossing placed letter is refused: "rye" into the down slot through the c.
  ASSERT_NO_FATAL_FAILURE(SelectByTaps(h(), fi, SlotOf("car")));
  ASSERT_TRUE(h().TapObject("rye"));
  h().Frames(1);
  EXPECT_TRUE(h().LogContains("Not Ok."));
  EXPECT_FALSE(fi->GetFillState("rye"));
  EXPECT_EQ(fi->selectedSlot, SlotOf("car")) << "the slot stays selected";
}

TEST_F(FillInBoard, ClearingKeepsCrossingGivenAndHintedLetters) {
  ASSERT_NO_FATAL_FAILURE(Open({"caT", "a#o", "rye"}));
  ASSERT_NO_FATAL_FAILURE(PlaceByTaps(h(), fi, SlotOf("car"), "car"));
  ASSERT_NO_FATAL_FAILURE(PlaceByTaps(h(), fi, SlotOf("cat"), "cat"));
  ASSERT_NO_FATAL_FAILURE(SelectByTaps(h(), fi, SlotOf("cat")));
  ASSERT_TRUE(fi->selectedSlotFilled);
  // Clear through the option panel's path: the frame's clear reaches the mode.
  GameScene::Inst->Clear();
  h().Frames(1);
  EXPECT_EQ(fi->GetCellLetter({0, 0}), "c") << "shared with the filled car";
  EXPECT_EQ(fi->GetCellLetter({0, 1}), "");
  EXPECT_EQ(fi->GetCellLetter({0, 2}), "t") << "given";
  EXPECT_FALSE(fi->GetFillState("cat"));
  EXPECT_EQ(EntryColour(fi, "cat"), CommonFI::normalColor);
  EXPECT_EQ(fi->currLength, 0);
  // The hint reveals a letter of an empty slot in red and makes it shown; it selects nothing.
  for (int k = 0; k < 30; ++k) fi->ShowHint();
  h().Seconds(1);
  for (const WordSlotFI& s : fi->slots)
    if (s.filledStr.empty())
      for (size_t i = 0; i < s.lst.size(); ++i) {
        EXPECT_EQ(fi->GetCellLetter(s.lst[i]), std::string(1, s.initialStr[i]));
        EXPECT_EQ(fi->givenMap[static_cast<size_t>(s.lst[i].i)][static_cast<size_t>(s.lst[i].j)], 1);
      }
  EXPECT_EQ(fi->CellObject({0, 1})->GetComponentInChildren<eng::TextMesh>()->color, CommonFI::hintColor);
  EXPECT_EQ(fi->currLength, 0);
}

TEST_F(FillInBoard, AFlashAlwaysEndsInTheLookTheCellsStateCallsFor) {
  ASSERT_NO_FATAL_FAILURE(Open({"Cat", "a#o", "rye"}));
  ASSERT_NO_FATAL_FAILURE(SelectByTaps(h(), fi, SlotOf("car")));
  // "toe" clashes with the given c: the cell flashes, twice within 0.1 s.
  ASSERT_TRUE(h().TapObject("toe"));
  h().Frames(1);
  EXPECT_EQ(SpriteOfCell(fi, {0, 0}), wrong);
  h().Frames(2);
  ASSERT_TRUE(h().TapObject("toe"));
  h().Frames(1);
  h().Seconds(0.3);
  EXPECT_EQ(SpriteOfCell(fi, {0, 0}), touched) << "back to the selected look, not the flash look";
  // A deselect during the flash leaves the normal look.
  ASSERT_TRUE(h().TapObject("toe"));
  h().Frames(1);
  fi->ResetAll();
  h().Seconds(0.3);
  EXPECT_EQ(SpriteOfCell(fi, {0, 0}), normal);
}

TEST_F(FillInBoard, ATouchInsideTheGridOnABlockDeselects) {
  ASSERT_NO_FATAL_FAILURE(Open({"cat", "a#o", "rye"}));
  ASSERT_NO_FATAL_FAILURE(SelectByTaps(h(), fi, SlotOf("cat")));
  // Outside the grid and on no object: nothing.
  eng::Vec2 block = fi->boardRect.Center();
  float H = static_cast<float>(h().engine().screen().height);
  h().Tap(block.x, H - (fi->boardRect.y - fi->cellSize));
  h().Frames(2);
  EXPECT_GT(fi->currLength, 0);
  h().Tap(block.x, H - block.y);  // the centre cell (1, 1) is a block
  h().Frames(2);
  EXPECT_EQ(fi->currLength, 0);
  EXPECT_EQ(SpriteOfCell(fi, {0, 0}), normal);
}

// A level's text with a carriage return put in at every position listed (in the text as written, first to last).
std::string WithCarriageReturns(std::string text, std::vector<size_t> at) {
  for (auto k = at.rbegin(); k != at.rend(); ++k) text.insert(*k, "\r");
  return text;
}

TEST_F(FillInBoard, CarriageReturnsAnywhereInALineAreDropped) {
  std::string clean = CommonFI::WriteGridLevel(Level({"caT", "a#o", "rye"}));
  // Inside the header's row count, inside the first field's letter code, before the first row's line feed, and
  // two before the last line feed.
  std::string text = WithCarriageReturns(clean + "\n", {7, 25, 51, clean.size(), clean.size()});
  ASSERT_NO_FATAL_FAILURE(OpenText(text));
  EXPECT_EQ(fi->rows, 3);
  EXPECT_EQ(fi->cols, 3);
  std::vector<std::string> words;
  for (const WordSlotFI& s : fi->slots) words.push_back(s.initialStr);
  EXPECT_EQ(words, (std::vector<std::string>{"cat", "rye", "car", "toe"}));
  EXPECT_EQ(fi->GetCellLetter({0, 2}), "t") << "the given letter";
  EXPECT_EQ(fi->GetCellLetter({0, 0}), "");
}

// The largest grid a file holds, under a one-word list, gets the layout's smallest cell and is played.
TEST_F(FillInBoard, TheLargestGridUnderAShortListIsPlayed) {
  std::vector<std::string> rows(31, std::string(31, '#'));
  rows[30].replace(0, 3, "cat");
  ASSERT_NO_FATAL_FAILURE(Open(rows));
  EXPECT_EQ(fi->rows, 31);
  EXPECT_EQ(fi->slots.size(), 1u);
  EXPECT_NEAR(fi->cellSize, 750 * 0.98f / 31, 0.01f);
  ASSERT_NO_FATAL_FAILURE(PlaceByTaps(h(), fi, 0, "cat"));
  EXPECT_TRUE(h().LogContains("Finished."));
}

// A hint's letter in a cell of a filled slot crossing its empty one. Every letter is given but the top row's last,
// so the hint reveals the t of cat, through the empty down slot toe. A word placed across the top that spells
// another letter there goes back to the list; one that spells the t stays; the board and the list agree either
// way, and the level still plays to its end.
struct HintCase {
  const char* name;
  const char* placed;      // the word placed across the top before the hint
  bool selectedAtHint;     // the top slot is selected when the hint lands
  bool stays;              // the word is still placed after the hint
};
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class FillInHint : public FillInBoard, public ::testing::WithParamInterface<HintCase> {
protected:
  // Each placed word matches the letters the board shows in its slot, and the list marks placed exactly the words
  // that some slot holds.
  void ExpectBoardAgreesWithList() {
    std::set<std::string> held;
    for (const WordSlotFI& s : fi->slots) {
      if (s.filledStr.empty()) continue;
      held.insert(s.filledStr);
      for (size_t i = 0; i < s.lst.size(); ++i)
        EXPECT_EQ(fi->GetCellLetter(s.lst[i]), CommonFI::LowerLetter(s.filledStr[i])) << s.filledStr << " at " << i;
    }
    for (const WordItemFI& w : fi->wordItems) EXPECT_EQ(w.bFill, held.count(w.word) == 1) << w.word;
  }
};

TEST_P(FillInHint, NeverLeavesAPlacedWordDisagreeingWithTheBoard) {
  const HintCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Open({"CAt", "A#O", "RYE"}, 1000));
  int top = SlotOf("cat");
  ASSERT_NO_FATAL_FAILURE(PlaceByTaps(h(), fi, top, c.placed));
  ASSERT_EQ(fi->slots[static_cast<size_t>(top)].filledStr, c.placed);
  if (c.selectedAtHint) {
    ASSERT_NO_FATAL_FAILURE(SelectByTaps(h(), fi, top));
    ASSERT_TRUE(fi->selectedSlotFilled);
  }
  ASSERT_NO_FATAL_FAILURE(playkit::BuyHint(h(), 0.4, 0.6, 0.8));
  EXPECT_EQ(h().store().GetInt("TOTAL_COIN", 0), 850);
  EXPECT_EQ(fi->GetCellLetter({0, 2}), "t");
  EXPECT_EQ(fi->CellObject({0, 2})->GetComponentInChildren<eng::TextMesh>()->color, CommonFI::hintColor);
  EXPECT_EQ(fi->GetCellLetter({0, 0}), "c");
  EXPECT_EQ(fi->GetCellLetter({0, 1}), "a");
  EXPECT_EQ(fi->slots[static_cast<size_t>(top)].filledStr, c.stays ? c.placed : "");
  EXPECT_EQ(fi->GetFillState(c.placed), c.stays);
  ASSERT_NO_FATAL_FAILURE(ExpectBoardAgreesWithList());
  if (!c.stays) {
    // Unplaced again: it takes the look of the other unplaced words, those of the selected length while a slot
    // of that length is selected.
    EXPECT_EQ(EntryColour(fi, c.placed), c.selectedAtHint ? CommonFI::candidateColor : CommonFI::normalColor);
  }
  // The selection is left as it was; a selected slot emptied by the hint offers help, not clear.
  EXPECT_EQ(fi->currLength > 0, c.selectedAtHint);
  EXPECT_EQ(fi->selectedSlotFilled, c.selectedAtHint && c.stays);
  EXPECT_EQ(GameFace::Inst->btnClear->gameObject()->activeSelf(), c.selectedAtHint && c.stays);
  EXPECT_EQ(GameFace::Inst->btnHelp->gameObject()->activeSelf(), !(c.selectedAtHint && c.stays));

  for (size_t k = 0; k < fi->slots.size(); ++k) {
    const WordSlotFI& s = fi->slots[k];
    if (s.filledStr != s.initialStr) {
      ASSERT_NO_FATAL_FAILURE(PlaceByTaps(h(), fi, static_cast<int>(k), s.initialStr));
    }
  }
  ASSERT_NO_FATAL_FAILURE(ExpectBoardAgreesWithList());
  EXPECT_TRUE(h().LogContains("Finished."));
  h().Seconds(2.5);
  EXPECT_TRUE(h().Find("GameFace/canvasSS")->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    Words, FillInHint,
    ::testing::Values(HintCase{"another_letter_goes_back", "car", false, false},
                      HintCase{"another_letter_in_the_selected_slot_goes_back", "car", true, false},
                      HintCase{"the_same_letter_stays", "cat", false, true},
                      HintCase{"the_same_letter_in_the_selected_slot_stays", "cat", true, true}),
    [](const ::testing::TestParamInfo<HintCase>& i) { return std::string(i.param.name); });

struct BrokenCase {
  const char* name;
  const char* text;  // "": no file at all
  const char* fault;
  friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

class FillInBrokenLevel : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(FillInBrokenLevel, OneErrorLineAndBackToThePackList) {
  const BrokenCase& c = GetParam();
  fs::path root = RootWithLevel(c.text);
  eng::testing::Harness h(playkit::OptionsFor(root));
  playkit::RegisterGame();
  h.store().SetInt("TOTAL_COIN", 42);
  ASSERT_NO_FATAL_FAILURE(playkit::ExpectBrokenPackGoesBack(h, 0, "lst_0", c.fault, 300));
  EXPECT_FALSE(h.store().HasKey("0_TRIVIA"));
  EXPECT_EQ(h.store().GetInt("TOTAL_COIN", 0), 42);
}

// Rows of letters as a level's text.
std::string LevelText(const std::vector<std::string>& rows) { return CommonFI::WriteGridLevel(Level(rows)); }

// No run of three letter cells: nothing to place.
const std::string kNoSlot = LevelText({"ab#", "#c#", "d##"});
// Every cell of a 31 x 31 grid a letter: 62 words of 31 letters, whose list leaves the grid some 90 pixels.
const std::string kSqueezed = LevelText(std::vector<std::string>(31, std::string(31, 'e')));

INSTANTIATE_TEST_SUITE_P(
    Files, FillInBrokenLevel,
    ::testing::Values(BrokenCase{"missing", "", "missing"},
                      BrokenCase{"short_header", "0000000001000000001\n", "shorter than 20"},
                      BrokenCase{"not_base_two", "00000000010000000x11\n", "not in base 2"},
                      BrokenCase{"no_rows", "00000000000000000011\n", "0 rows"},
                      BrokenCase{"fewer_lines", "00000000100000000011\n0000100100000010011000001010000", "only 1 grid"},
                      BrokenCase{"short_line", "00000000010000000011\n00001001000000100110", "shorter than its 3"},
                      BrokenCase{"code_below_shift", "00000000010000000011\n000000000000001001100000101000", "below the shift"},
                      BrokenCase{"binary_garbage", "00000000010000000011\n\x01\x02\xff\xfe\x80zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", "not in base 2"},
                      BrokenCase{"no_word_slot", kNoSlot.c_str(), "no word slot"},
                      BrokenCase{"squeezed_below_the_smallest_cell", kSqueezed.c_str(), "below the layout's smallest cell"}),
    [](const ::testing::TestParamInfo<BrokenCase>& i) { return std::string(i.param.name); });

}  // namespace
