// Number link played headless the way a player does: from the mode list through the pack list into a board, by
// taps on cells and keys, on the shipped levels and on small fixture levels in a temp resource root, with the real
// store in a temp folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/UI.h"
#include "modes/link/tests/PlayKitNLP.h"
#include "shell/GameFace.h"

namespace {

using namespace playnlp;

int Coins(eng::testing::Harness& h) { return h.store().GetInt("TOTAL_COIN", 0); }

bool Shown(eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// --- A shipped level, start to finish ---

TEST(PlayNLP, AShippedPackZeroLevelPlaysToTheLevelFinishedPanelByTapsAlone) {
  eng::testing::Harness h;
  RegisterGame();
  h.store().SetInt("TOTAL_COIN", 42);
  ASSERT_NO_FATAL_FAILURE(OpenPack(h, 0));
  std::optional<LevelNLP> level = CommonNLP::ReadLevelNLP("Data/NLP/Pack0/lst_pack0", 0);
  ASSERT_TRUE(level);
  GameSceneNLP* nlp = GameSceneNLP::Inst;
  EXPECT_EQ(nlp->maxVal, level->maxVal);
  EXPECT_EQ(h.TextOf("txtNLPMaxVal").value_or(""), "MAX VAL: " + std::to_string(level->maxVal));
  EXPECT_TRUE(h.LogContains("LEVEL: 0 MAX VAL: " + std::to_string(level->maxVal)));
  EXPECT_EQ(h.TextOf("txtLevel").value_or(""), "LEVEL 1");
  EXPECT_FALSE(Shown(GameFace::Inst->btnNLPDone));

  // Every cell to fill gets its number: a tap on the cell, then its digits on the pad.
  std::vector<CellPos> toFill;
  for (int r = 0; r < level->rows; ++r)
    for (int c = 0; c < level->cols; ++c)
      if (level->numberCells[r][c].eVal == 0) toFill.emplace_back(r, c);
  ASSERT_GE(toFill.size(), 2u);
  for (size_t k = 0; k < toFill.size(); ++k) {
    const CellPos& p = toFill[k];
    ASSERT_FALSE(h.LogContains("Solution true !!!"));
    TapCell(h, p.i, p.j);
    EXPECT_EQ(nlp->selRow, p.i);
    EXPECT_EQ(nlp->selCol, p.j);
    TypeNumber(h, std::to_string(level->numberCells[p.i][p.j].val));
    EXPECT_EQ(nlp->enteredVals[p.i][p.j], level->numberCells[p.i][p.j].val);
  }
  EXPECT_TRUE(h.LogContains("All filled"));
  EXPECT_TRUE(h.LogContains("Solution true !!!"));
  EXPECT_FALSE(h.LogContains("Solution wrong !!!!"));
  EXPECT_FALSE(GameScene::Inst->touchAllowedState);
  EXPECT_TRUE(Shown(GameFace::Inst->btnNLPDone));

  // The solved animation: every tile at rest and no link, then the chain drawn link by link from 1 s on.
  EXPECT_TRUE(ShownLinks().empty());
  for (const CellPos& p : level->chain) EXPECT_EQ(TileColor(p.i, p.j), LookColor(nlp->bgLetterPrefab));
  h.Seconds(1.05);
  EXPECT_EQ(ShownLinks(), std::vector<int>{0});
  EXPECT_EQ(TileColor(level->chain[0].i, level->chain[0].j), LookColor(nlp->bgLetterFinishedPrefab));
  h.Seconds(0.5);
  EXPECT_EQ(ShownLinks(), (std::vector<int>{0, 1, 2}));

  // Taps on the board during the animation change nothing.
  std::vector<std::vector<int>> before = nlp->enteredVals;
  std::string text = TileText(toFill[0].i, toFill[0].j)->text;
  TapCell(h, toFill[0].i, toFill[0].j);
  TapKey(h, 7);
  EXPECT_EQ(nlp->enteredVals, before);
  EXPECT_EQ(TileText(toFill[0].i, toFill[0].j)->text, text);
  EXPECT_EQ(nlp->selRow, toFill.back().i);
  EXPECT_EQ(nlp->selCol, toFill.back().j);

  // Done hands the level to the frame: the panel after 1 s, the next level stored, the bonus paid.
  EXPECT_FALSE(h.store().HasKey("6_PACK 1"));
  ASSERT_TRUE(h.TapObject("btnNLPDone"));
  h.Frames(2);
  EXPECT_FALSE(Shown(GameFace::Inst->btnNLPDone));
  EXPECT_FALSE(h.Find("canvasSS")->activeInHierarchy());
  h.Seconds(1.1);
  ASSERT_NO_FATAL_FAILURE(playkit::ExpectFinishedPanel(h, "NUMBER LINK PUZZLE", "You've completed level 1 of the PACK 1"));
  EXPECT_EQ(h.store().GetInt("6_PACK 1", -1), 1);
  EXPECT_FALSE(h.store().HasKey("6_PACK 1_done_all"));
  EXPECT_EQ(Coins(h), 42 + 5);

  // Next opens the pack's second level.
  ASSERT_TRUE(h.TapObject("canvasSS/btnNext"));
  h.Seconds(0.8);
  ASSERT_TRUE(GameSceneNLP::Inst && GameSceneNLP::Inst->boardBuilt);
  EXPECT_EQ(h.TextOf("txtLevel").value_or(""), "LEVEL 2");
  std::optional<LevelNLP> second = CommonNLP::ReadLevelNLP("Data/NLP/Pack0/lst_pack0", 1);
  ASSERT_TRUE(second);
  EXPECT_EQ(GameSceneNLP::Inst->maxVal, second->maxVal);
}

// --- The board build ---

// Down the left column, back up the second and across diagonally: a 6 x 4 board of 10 cells, the rest holes.
const std::vector<CellPos> kSixByFour{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1}, {4, 1}, {3, 2}, {2, 3}};

TEST(PlayNLP, GivenNumbersShowAfterHalfASecondAndTheirLinksAfterOneAndAHalf) {
  FixtureRoot fixture(LineOf(kSixByFour, {1, 2, 3, 6, 8, 9, 10}));
  eng::testing::Harness h(OptionsFor(fixture.root));
  RegisterGame();
  h.store().SetInt("CURRENT_GAME_ID", CommonNLP::MODE);
  h.store().SetInt("CURRENT_PACK", 0);
  h.store().SetInt(Common::GetKeyFirstPlayStr(CommonNLP::MODE), 1);
  h.LoadScene("GameScene");
  h.Frames(1);
  GameSceneNLP* nlp = GameSceneNLP::Inst;
  ASSERT_TRUE(nlp && nlp->boardBuilt);
  const double built = h.engine().time();
  ASSERT_EQ(nlp->rows, 6);
  ASSERT_EQ(nlp->cols, 4);
  // Holes have no tile; tiles to fill are named "?", given ones by their number.
  int tiles = 0;
  std::vector<CellPos> given;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 4; ++c) {
      const NumberCellNLP& cell = nlp->numberCells[r][c];
      eng::GameObject* tile = nlp->tiles[r][c];
      if (cell.eVal < 0) {
        EXPECT_EQ(tile, nullptr);
        EXPECT_EQ(nlp->enteredVals[r][c], CommonNLP::EMPTY_VAL);
        continue;
      }
      ++tiles;
      ASSERT_NE(tile, nullptr);
      std::string tag = cell.eVal == 1 ? std::to_string(cell.val) : "?";
      EXPECT_EQ(tile->name, CommonNLP::CellNameNLP(r, c, tag));
      if (cell.eVal == 1) given.emplace_back(r, c);
    }
  EXPECT_EQ(tiles, 10);
  ASSERT_EQ(given.size(), 7u);
  EXPECT_NE(h.Find("num_0"), nullptr);
  EXPECT_NE(h.Find("num_9"), nullptr);

  // Frame by frame: every given number shows in the first frame half a second after the board was built, and
  // every start link in the first frame a second and a half after it, all at once.
  const double frame = 1.0 / 60;
  double numbersAt = -1, linksAt = -1;
  while (h.engine().time() - built < 2.0 && (numbersAt < 0 || linksAt < 0)) {
    h.Frames(1);
    int shown = 0;
    for (const CellPos& p : given) shown += TileText(p.i, p.j)->text.empty() ? 0 : 1;
    if (numbersAt < 0 && shown > 0) {
      numbersAt = h.engine().time() - built;
      EXPECT_EQ(shown, 7);
    }
    if (linksAt < 0 && !ShownLinks().empty()) {
      linksAt = h.engine().time() - built;
      EXPECT_EQ(ShownLinks(), (std::vector<int>{0, 1, 7, 8}));
    }
  }
  EXPECT_GE(numbersAt, 0.5 - 1e-6);
  EXPECT_LT(numbersAt, 0.5 + frame + 1e-6);
  EXPECT_GE(linksAt, 1.5 - 1e-6);
  EXPECT_LT(linksAt, 1.5 + frame + 1e-6);
}

TEST(PlayNLP, TheGivenNumbersAndTheirLinksComeLater) {
  FixtureRoot fixture(LineOf(kSixByFour, {1, 2, 3, 6, 8, 9, 10}));
  eng::testing::Harness h(OptionsFor(fixture.root));
  RegisterGame();
  h.store().SetInt("CURRENT_GAME_ID", CommonNLP::MODE);
  h.store().SetInt("CURRENT_PACK", 0);
  h.store().SetInt(Common::GetKeyFirstPlayStr(CommonNLP::MODE), 1);
  h.LoadScene("GameScene");
  h.Frames(1);
  GameSceneNLP* nlp = GameSceneNLP::Inst;
  ASSERT_TRUE(nlp && nlp->boardBuilt);
  CellPos given = kSixByFour[7];  // the number 8
  h.Seconds(0.4);
  EXPECT_EQ(TileText(given.i, given.j)->text, "");
  EXPECT_EQ(TileColor(given.i, given.j), LookColor(nlp->bgLetterPrefab));
  h.Seconds(0.2);
  EXPECT_EQ(TileText(given.i, given.j)->text, "8");
  EXPECT_EQ(TileColor(given.i, given.j), LookColor(nlp->bgLetterChosenPrefab));
  EXPECT_EQ(TileText(kSixByFour[3].i, kSixByFour[3].j)->text, "");  // the number 4 is to fill
  h.Seconds(0.8);
  EXPECT_TRUE(ShownLinks().empty());
  h.Seconds(0.2);
  // 1-2, 2-3, 8-9 and 9-10 join given neighbours; 6 has no given neighbour in the chain.
  EXPECT_EQ(ShownLinks(), (std::vector<int>{0, 1, 7, 8}));
  eng::LineRenderer* link = nlp->lines[7];
  EXPECT_EQ(link->GetPosition(0), nlp->cellPositions[4][1]);
  EXPECT_EQ(link->GetPosition(1), nlp->cellPositions[3][2]);
  EXPECT_EQ(link->startColor, CommonNLP::lineColor);
  EXPECT_EQ(link->sortingOrder, CommonNLP::L_ZOrder + 1);
  EXPECT_FLOAT_EQ(link->startWidth, 0.3f / 6.0f);
  EXPECT_GE(nlp->lines.size(), static_cast<size_t>(CommonNLP::LINE_SLOTS));
}

// A link line runs from the centre of a number's tile: on the screen it passes under the number, so "12" and
// "13" joined side by side never look struck through. Every pixel of a digit on the line's way shows the digit's
// colour, nothing of the line shows between a number's digits, and what hides it there is the tile's own face.
TEST(PlayNLP, ALinkLineRunsUnderTheNumbersItJoins) {
  std::vector<CellPos> snake = Snake(3, 5);  // 12 and 13 side by side in the last row
  FixtureRoot fixture(LineOf(snake, {1, 12, 13, 15}));
  eng::testing::Harness h(OptionsFor(fixture.root));
  RegisterGame();
  ASSERT_NO_FATAL_FAILURE(OpenPack(h, 0));
  GameSceneNLP* nlp = GameSceneNLP::Inst;
  h.Seconds(1.6);
  ASSERT_TRUE(LineShown(11));
  eng::Renderer& r = h.engine().renderer();
  auto frame = [&] {
    h.engine().Render();
    return r.ReadPixels();
  };
  std::vector<uint8_t> lined = frame();
  eng::LineRenderer* link = nlp->lines[11];
  std::vector<eng::Vec3> points = link->positions;
  nlp->HideLink(11);
  std::vector<uint8_t> bare = frame();
  auto at = [&](int x, int y) { return (static_cast<size_t>(y) * static_cast<size_t>(r.width()) + static_cast<size_t>(x)) * 4; };
  auto changed = [&](size_t i) { return !std::equal(bare.begin() + i, bare.begin() + i + 3, lined.begin() + i); };

  const eng::Color ink = nlp->LookOf(nlp->bgLetterChosenPrefab).textColor;
  eng::Vec2 a = ShotPoint(h, points[0]), b = ShotPoint(h, points[1]);
  ASSERT_NEAR(a.y, b.y, 0.5f);
  const int half = static_cast<int>(link->startWidth * h.engine().mainCamera().PixelsPerUnit() / 2) + 1;
  int digitPixels = 0, linePixels = 0;
  for (int y = static_cast<int>(a.y) - half; y <= static_cast<int>(a.y) + half; ++y)
    for (int x = static_cast<int>(a.x); x <= static_cast<int>(b.x); ++x) {
      size_t i = at(x, y);
      if (bare[i] == ink.r && bare[i + 1] == ink.g && bare[i + 2] == ink.b) {
        ++digitPixels;
        EXPECT_FALSE(changed(i)) << "the line covers a digit at " << x << "," << y;
      }
      linePixels += changed(i) ? 1 : 0;
    }
  EXPECT_GT(digitPixels, 20) << "the line's way crosses the digits of 12 and 13";
  EXPECT_GT(linePixels, 20) << "the line shows between the two tiles";

  // Between the outer edges of each number's digits, at their height, the line shows nowhere.
  eng::TextMesh* twelve = TileText(snake[11].i, snake[11].j);
  ASSERT_EQ(twelve->text, "12");
  int px = static_cast<int>(std::lround(twelve->size * std::abs(twelve->gameObject()->lossyScale().y) *
                                        h.engine().mainCamera().PixelsPerUnit()));
  float span = r.MeasureText("12", px, twelve->bold).x;
  ASSERT_GT(span, 0);
  for (eng::Vec2 centre : {a, b}) {
    int inside = 0;
    for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
      for (int x = static_cast<int>(centre.x - span / 2); x <= static_cast<int>(centre.x + span / 2); ++x) {
        ++inside;
        EXPECT_FALSE(changed(at(x, y))) << "the line shows between the digits at " << x << "," << y;
      }
    EXPECT_GT(inside, 0);
  }

  // What hides it is the tile itself: without the plates under the numbers the tiles look the same, to a level.
  for (int row = 0; row < nlp->rows; ++row)
    for (int col = 0; col < nlp->cols; ++col)
      if (eng::GameObject* tile = nlp->tiles[row][col])
        for (size_t k = 0; k < tile->ChildCount(); ++k)
          if (tile->Child(k)->name == GameSceneNLP::PLATE_NAME) tile->Child(k)->SetActive(false);
  std::vector<uint8_t> plain = frame();
  ASSERT_EQ(plain.size(), bare.size());
  int worst = 0;
  for (size_t i = 0; i < plain.size(); ++i) worst = std::max(worst, std::abs(plain[i] - bare[i]));
  EXPECT_LE(worst, 1);
}

// --- Entry ---

struct TypingCase {
  const char* name;
  int rows, cols;          // a snake over the board, first and last number shown
  std::string keys;
  std::vector<std::string> texts;  // the selected tile's text after each key
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class TypingNLP : public ::testing::TestWithParam<TypingCase> {};

TEST_P(TypingNLP, DigitsFollowMaxVal) {
  const TypingCase& c = GetParam();
  std::vector<CellPos> snake = Snake(c.rows, c.cols);
  int n = c.rows * c.cols;
  FixtureRoot fixture(LineOf(snake, {1, n}));
  eng::testing::Harness h(OptionsFor(fixture.root));
  RegisterGame();
  ASSERT_NO_FATAL_FAILURE(OpenPack(h, 0));
  GameSceneNLP* nlp = GameSceneNLP::Inst;
  ASSERT_EQ(nlp->maxVal, n);
  CellPos cell = snake[1];
  TapCell(h, cell.i, cell.j);
  EXPECT_EQ(TileText(cell.i, cell.j)->text, "_");
  EXPECT_EQ(TileColor(cell.i, cell.j), LookColor(nlp->bgLetterFocusPrefab));
  for (size_t k = 0; k < c.keys.size(); ++k) {
    TapKey(h, c.keys[k] - '0');
    SCOPED_TRACE("after key " + std::to_string(k + 1));
    EXPECT_EQ(TileText(cell.i, cell.j)->text, c.texts[k]);
    EXPECT_EQ(nlp->enteredVals[cell.i][cell.j], std::stoi(c.texts[k]));
    // The cell of 2 links to 1 only while it holds 2.
    EXPECT_EQ(LineShown(0), std::stoi(c.texts[k]) == 2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    MaxVals, TypingNLP,
    ::testing::Values(TypingCase{"nine_one_digit", 3, 3, "3252", {"3", "2", "5", "2"}},
                      TypingCase{"fifteen_two_digits", 3, 5, "12342", {"1", "12", "3", "34", "2"}},
                      TypingCase{"hundred_three_digits", 10, 10, "10072", {"1", "10", "100", "7", "72"}},
                      TypingCase{"hundred_leading_zero", 10, 10, "0022", {"0", "00", "002", "2"}}),
    [](const ::testing::TestParamInfo<TypingCase>& i) { return std::string(i.param.name); });

// A 3 x 5 snake with 1 and 15 shown.
std::string FifteenSnake() { return LineOf(Snake(3, 5), {1, 15}); }

class EntryNLP : public ::testing::Test {
protected:
  void Open(const std::string& text) {
    fixture = std::make_unique<FixtureRoot>(text);
    h = std::make_unique<eng::testing::Harness>(OptionsFor(fixture->root));
    RegisterGame();
    ASSERT_NO_FATAL_FAILURE(OpenPack(*h, 0));
    nlp = GameSceneNLP::Inst;
    h->Seconds(1.6);  // past the given numbers and their links
  }
  void Cell(CellPos p) { TapCell(*h, p.i, p.j); }
  void Type(const std::string& digits) { TypeNumber(*h, digits); }
  std::string Text(CellPos p) { return TileText(p.i, p.j)->text; }
  int Held(CellPos p) { return nlp->enteredVals[p.i][p.j]; }

  std::unique_ptr<FixtureRoot> fixture;
  std::unique_ptr<eng::testing::Harness> h;
  GameSceneNLP* nlp = nullptr;
};

TEST_F(EntryNLP, KeysWithNoCellSelectedChangeNothing) {
  ASSERT_NO_FATAL_FAILURE(Open(FifteenSnake()));
  std::vector<std::vector<int>> before = nlp->enteredVals;
  Type("12");
  EXPECT_EQ(nlp->enteredVals, before);
  EXPECT_EQ(Text(Snake(3, 5)[1]), "");
  EXPECT_FALSE(nlp->HasSelection());
}

TEST_F(EntryNLP, ATapOnAGivenCellKeepsTheSelectionAndClearsTheTypedDigits) {
  ASSERT_NO_FATAL_FAILURE(Open(FifteenSnake()));
  std::vector<CellPos> s = Snake(3, 5);
  Cell(s[1]);
  Type("1");
  EXPECT_EQ(Text(s[1]), "1");
  Cell(s[0]);  // the given 1
  EXPECT_EQ(nlp->selRow, s[1].i);
  EXPECT_EQ(nlp->selCol, s[1].j);
  EXPECT_EQ(nlp->typedDigits, "");
  EXPECT_EQ(Text(s[0]), "1");
  Type("2");
  EXPECT_EQ(Text(s[1]), "2");  // a fresh number, not 12
  EXPECT_EQ(Held(s[1]), 2);
  EXPECT_TRUE(LineShown(0));
}

TEST_F(EntryNLP, ASecondTapOnTheSelectedCellEmptiesItAndItsLinksGo) {
  ASSERT_NO_FATAL_FAILURE(Open(FifteenSnake()));
  std::vector<CellPos> s = Snake(3, 5);
  Cell(s[1]);
  Type("2");
  Cell(s[2]);
  Type("3");
  EXPECT_EQ(TileColor(s[1].i, s[1].j), LookColor(nlp->bgLetterFinishedPrefab));
  EXPECT_EQ(ShownLinks(), (std::vector<int>{0, 1}));
  Cell(s[2]);
  EXPECT_EQ(Text(s[2]), "_");
  EXPECT_EQ(TileColor(s[2].i, s[2].j), LookColor(nlp->bgLetterFocusPrefab));
  EXPECT_EQ(Held(s[2]), -1);
  EXPECT_EQ(ShownLinks(), std::vector<int>{0});
  // Moving on leaves the emptied cell plain again.
  Cell(s[3]);
  EXPECT_EQ(Text(s[2]), "");
  EXPECT_EQ(TileColor(s[2].i, s[2].j), LookColor(nlp->bgLetterPrefab));
}

TEST_F(EntryNLP, LinksAppearAndVanishWithTheNumbers) {
  ASSERT_NO_FATAL_FAILURE(Open(FifteenSnake()));
  std::vector<CellPos> s = Snake(3, 5);
  // 4 and 5 first: linked to each other, to nothing else yet.
  Cell(s[3]);
  Type("4");
  Cell(s[4]);
  Type("5");
  EXPECT_EQ(ShownLinks(), std::vector<int>{3});
  // 3 and 2 close the gap to the given 1.
  Cell(s[2]);
  Type("3");
  Cell(s[1]);
  Type("2");
  EXPECT_EQ(ShownLinks(), (std::vector<int>{0, 1, 2, 3}));
  // Retyping 3 as 9: both of its links go, 9 links to nothing.
  Cell(s[2]);
  EXPECT_EQ(ShownLinks(), (std::vector<int>{0, 3}));
  Type("9");
  EXPECT_EQ(ShownLinks(), (std::vector<int>{0, 3}));
  Cell(s[2]);
  Type("3");
  EXPECT_EQ(ShownLinks(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(nlp->lines[1]->GetPosition(0), nlp->cellPositions[s[1].i][s[1].j]);
  EXPECT_EQ(nlp->lines[1]->GetPosition(1), nlp->cellPositions[s[2].i][s[2].j]);
}

TEST_F(EntryNLP, ANumberTypedTwiceLinksAndCountsOnlyAtItsFirstPlace) {
  ASSERT_NO_FATAL_FAILURE(Open(FifteenSnake()));
  std::vector<CellPos> s = Snake(3, 5);  // row 0: 1..5, row 1: 10..6, row 2: 11..15
  // 2 on the cell of 9, below and right of the given 1: linked.
  CellPos below = s[8];
  ASSERT_TRUE(CommonNLP::IsNeighbour(below, s[0]));
  Cell(below);
  Type("2");
  EXPECT_EQ(ShownLinks(), std::vector<int>{0});
  // 2 again on the cell of 4, earlier in row order and apart from 1: that place counts, so the link goes.
  Cell(s[3]);
  Type("2");
  EXPECT_EQ(nlp->FindNumber(2), s[3]);
  EXPECT_TRUE(ShownLinks().empty());
  // Emptying it hands 2 back to its other place, and the link returns.
  Cell(s[3]);
  EXPECT_EQ(nlp->FindNumber(2), below);
  EXPECT_EQ(ShownLinks(), std::vector<int>{0});
  EXPECT_EQ(nlp->lines[0]->GetPosition(1), nlp->cellPositions[below.i][below.j]);
  // A full board with 2 twice counts it once: 9 is missing.
  for (int k = 1; k < 14; ++k) {
    if (s[static_cast<size_t>(k)] == below) continue;
    Cell(s[static_cast<size_t>(k)]);
    Type(std::to_string(k + 1));
  }
  EXPECT_TRUE(h->LogContains("All filled"));
  EXPECT_TRUE(h->LogContains("Wrong !!!!"));
  EXPECT_FALSE(h->LogContains("Solution true !!!"));
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
}

struct WrongCase {
  const char* name;
  std::string keys;
  int held;
};

void PrintTo(const WrongCase& c, std::ostream* os) { *os << c.name; }

class WrongNumberNLP : public EntryNLP, public ::testing::WithParamInterface<WrongCase> {};

TEST_P(WrongNumberNLP, FillsTheCellLinksNothingAndFailsTheFullBoard) {
  const WrongCase& c = GetParam();
  // Everything shown but the number 7 (row 1, fourth cell of the snake's return).
  std::vector<int> shown;
  for (int k = 1; k <= 15; ++k)
    if (k != 7) shown.push_back(k);
  ASSERT_NO_FATAL_FAILURE(Open(LineOf(Snake(3, 5), shown)));
  CellPos seven = Snake(3, 5)[6];
  std::vector<int> links = ShownLinks();
  EXPECT_EQ(links.size(), 12u);  // every link but 6-7 and 7-8
  Cell(seven);
  Type(c.keys);
  EXPECT_EQ(Held(seven), c.held);
  EXPECT_EQ(Text(seven), c.keys);
  EXPECT_EQ(ShownLinks(), links);
  EXPECT_TRUE(h->LogContains("All filled"));
  EXPECT_TRUE(h->LogContains("Wrong !!!!"));
  EXPECT_FALSE(h->LogContains("Solution true !!!"));
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
  // One more key: 07, or a fresh number after a full one; either way 7, and the board is solved.
  Type("7");
  EXPECT_EQ(Held(seven), 7);
  EXPECT_TRUE(h->LogContains("Solution true !!!"));
}

INSTANTIATE_TEST_SUITE_P(Numbers, WrongNumberNLP,
                         ::testing::Values(WrongCase{"zero", "0", 0}, WrongCase{"above_max_val", "16", 16},
                                           WrongCase{"far_above", "99", 99}),
                         [](const ::testing::TestParamInfo<WrongCase>& i) { return std::string(i.param.name); });

TEST_F(EntryNLP, TwoConsecutiveNumbersApartFailWithSolutionWrong) {
  // 3 x 3: 1..9 with 2 and 3 to fill; 3 typed on 2's cell and 2 on 3's is a full board, not a chain.
  ASSERT_NO_FATAL_FAILURE(Open(LineOf(Snake(3, 3), {1, 4, 5, 6, 7, 8, 9})));
  std::vector<CellPos> s = Snake(3, 3);
  Cell(s[1]);
  Type("3");
  Cell(s[2]);
  Type("2");
  EXPECT_TRUE(h->LogContains("All filled"));
  EXPECT_FALSE(h->LogContains("Wrong !!!!"));
  EXPECT_TRUE(h->LogContains("Solution wrong !!!!"));
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
}

// --- The solved animation ---

class SolvedNLP : public EntryNLP {
protected:
  // A 3 x 3 snake with only 5 to fill, solved by typing it.
  void Solve() {
    std::vector<int> shown;
    for (int k = 1; k <= 9; ++k)
      if (k != 5) shown.push_back(k);
    ASSERT_NO_FATAL_FAILURE(Open(LineOf(Snake(3, 3), shown)));
    Cell(Snake(3, 3)[4]);
    Type("5");
    ASSERT_TRUE(h->LogContains("Solution true !!!"));
  }
  const std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7};
};

TEST_F(SolvedNLP, EachPassDrawsTheChainLinkByLinkThenStartsAgain) {
  ASSERT_NO_FATAL_FAILURE(Solve());
  // Links at 1 s, then every 0.25 s; the pass ends 0.25 s after the last one.
  h->Seconds(0.9);
  EXPECT_TRUE(ShownLinks().empty());
  h->Seconds(1.9);
  EXPECT_EQ(ShownLinks(), all);
  EXPECT_EQ(nlp->aniRepeatCount, 0);
  h->Seconds(0.3);
  EXPECT_EQ(nlp->aniRepeatCount, 1);
  EXPECT_TRUE(ShownLinks().empty());
  for (const CellPos& p : Snake(3, 3)) EXPECT_EQ(TileColor(p.i, p.j), LookColor(nlp->bgLetterPrefab));
  h->Seconds(1.0);
  EXPECT_EQ(ShownLinks(), std::vector<int>{0});
}

TEST_F(SolvedNLP, StoppedItEndsWithItsPassAndTheChainStaysDrawn) {
  ASSERT_NO_FATAL_FAILURE(Solve());
  h->Seconds(1.5);
  nlp->StopAniDraw();
  h->Seconds(1.6);
  EXPECT_EQ(ShownLinks(), all);
  h->Seconds(3.0);
  EXPECT_EQ(ShownLinks(), all);
  for (const CellPos& p : Snake(3, 3)) EXPECT_EQ(TileColor(p.i, p.j), LookColor(nlp->bgLetterFinishedPrefab));
}

// --- Hint ---

TEST_F(EntryNLP, AHintRevealsACellToFillAndMakesItAGiven) {
  ASSERT_NO_FATAL_FAILURE(Open(FifteenSnake()));
  h->store().SetInt("TOTAL_COIN", 1000);
  std::vector<CellPos> fill = nlp->GetFillCells();
  ASSERT_EQ(fill.size(), 13u);
  ASSERT_NO_FATAL_FAILURE(playkit::BuyHint(*h, 0.4, 0.6, 0.3));
  EXPECT_EQ(Coins(*h), 1000 - 150);
  h->Seconds(0.4);
  std::vector<CellPos> left = nlp->GetFillCells();
  ASSERT_EQ(left.size(), 12u);
  CellPos revealed;
  for (const CellPos& p : fill)
    if (std::find(left.begin(), left.end(), p) == left.end()) revealed = p;
  int val = nlp->numberCells[revealed.i][revealed.j].val;
  EXPECT_EQ(Held(revealed), val);
  EXPECT_EQ(Text(revealed), std::to_string(val));
  // It blinks: focus, given, focus, given.
  h->Seconds(0.35);
  EXPECT_EQ(TileColor(revealed.i, revealed.j), LookColor(nlp->bgLetterFocusPrefab));
  h->Seconds(1.0);
  EXPECT_EQ(TileColor(revealed.i, revealed.j), LookColor(nlp->bgLetterChosenPrefab));
  // From now on a tap on it keeps whatever was selected.
  Cell(revealed);
  EXPECT_FALSE(nlp->HasSelection());
}

TEST_F(EntryNLP, AHintOnTheSelectedCellEndsTheSelection) {
  ASSERT_NO_FATAL_FAILURE(Open(FifteenSnake()));
  std::vector<CellPos> s = Snake(3, 5);
  Cell(s[1]);
  Type("9");
  nlp->StartCoroutine(nlp->RevealAfter(0.5f, s[1].i, s[1].j));
  h->Seconds(0.6);
  EXPECT_FALSE(nlp->HasSelection());
  EXPECT_EQ(Text(s[1]), "2");
  EXPECT_TRUE(LineShown(0));
  std::vector<std::vector<int>> before = nlp->enteredVals;
  Type("5");
  EXPECT_EQ(nlp->enteredVals, before);
  EXPECT_EQ(Text(s[1]), "2");
}

TEST_F(EntryNLP, AHintOnTheLastCellToFillSolvesTheBoard) {
  std::vector<int> shown;
  for (int k = 1; k <= 9; ++k)
    if (k != 5) shown.push_back(k);
  ASSERT_NO_FATAL_FAILURE(Open(LineOf(Snake(3, 3), shown)));
  nlp->ShowHint();
  h->Seconds(0.6);
  EXPECT_TRUE(h->LogContains("Solution true !!!"));
  EXPECT_FALSE(GameScene::Inst->touchAllowedState);
  EXPECT_TRUE(Shown(GameFace::Inst->btnNLPDone));
  // With nothing left to fill, a further hint does nothing.
  nlp->ShowHint();
  h->Seconds(0.6);
  EXPECT_TRUE(nlp->GetFillCells().empty());
}

// --- Bad level files ---

struct BrokenCase {
  const char* name;
  std::string text;  // "-": no file at all
  int level;         // the stored progress of pack 0
  const char* fault;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenLevelNLP : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevelNLP, OneErrorLineAndBackToThePackList) {
  const BrokenCase& c = GetParam();
  FixtureRoot fixture(c.text, "nlp_broken");
  eng::testing::Harness h(OptionsFor(fixture.root));
  RegisterGame();
  h.store().SetInt("TOTAL_COIN", 42);
  if (c.level > 0) h.store().SetInt("6_PACK 1", c.level);
  ASSERT_NO_FATAL_FAILURE(playkit::ExpectBrokenPackGoesBack(h, 6, "lst_pack0", c.fault));
  EXPECT_EQ(h.store().GetInt("6_PACK 1", 0), c.level);
  EXPECT_FALSE(h.store().HasKey("6_PACK 1_done_all"));
  EXPECT_EQ(Coins(h), 42);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenLevelNLP,
    ::testing::Values(
        BrokenCase{"missing", "-", 0, "resource missing"},
        BrokenCase{"two_fields", "0,0,1|0,1", 0, "line 1: entry 2 \"0,1\" has not three integer fields"},
        BrokenCase{"empty_entry", "0,0,1||0,1,1", 0, "line 1: entry 2 is empty"},
        BrokenCase{"same_cell", "0,0,1\n0,0,1|0,1,0|0,0,1", 1, "line 2: entry 3 \"0,0,1\" names the cell of entry 1 again"},
        BrokenCase{"apart", "0,0,1|1,2,1", 0, "line 1: entry 2 \"1,2,1\" is not next to entry 1"},
        BrokenCase{"over_ten", "9,9,1|10,10,1", 0, "line 1: entry 2 \"10,10,1\" lies outside the 10 x 10 board"},
        BrokenCase{"past_the_end", "0,0,1|0,1,1\n0,0,1|1,1,1", 5, "level 5 is past the end: the file holds 2 lines"},
        BrokenCase{"nothing_to_fill", "0,0,1|0,1,0\n0,0,1|0,1,1|1,1,1", 1, "line 2: every number is shown"},
        BrokenCase{"too_large", std::string(CommonNLP::MAX_FILE_BYTES + 1, '1'), 0, "resource refused"}),
    [](const ::testing::TestParamInfo<BrokenCase>& i) { return std::string(i.param.name); });

}  // namespace
