// Colour-knot strokes on a small board of a temp resource root, drawn through the input the way a finger does:
// presses on knots and paths, steps back, cuts, refused knots, connections, the check one second after each
// release, and the hint squares.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "engine/Log.h"
#include "engine/testing/Harness.h"
#include "modes/link/tests/ZBPlayKit.h"
#include "shell/GameScene.h"

namespace {

using namespace zbplay;

// Five rows, each one pair from its left knot to its right knot.
const char* kRows =
    "0-0,0-1,0-2,0-3,0-4|1-0,1-1,1-2,1-3,1-4|2-0,2-1,2-2,2-3,2-4|3-0,3-1,3-2,3-3,3-4|4-0,4-1,4-2,4-3,4-4";
// Two pairs in the top left 2 x 3 corner whose knots also admit the other pair taking the middle column, and
// four pairs with one way each around them.
const char* kTwoWays = "0-0,0-1,1-1,1-0|0-2,1-2|0-3,0-4,1-4,1-3|2-0,2-1,2-2,2-3,2-4|3-0,3-1,3-2,3-3,3-4|"
                       "4-0,4-1,4-2,4-3,4-4";

class ZBBoardTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    root_ = new fs::path(MakeRoot("zb_strokes", {{"Data/ZB/5x5_9x9/f_5x5_9x9_0", std::string(kRows) + "\n" + kTwoWays}}));
  }
  static void TearDownTestSuite() {
    fs::remove_all(*root_);
    delete root_;
  }

  void Open(int level) {
    h = std::make_unique<eng::testing::Harness>(playkit::OptionsFor(*root_));
    RegisterGame();
    ChoosePack(*h, "5x5_9x9", 0);
    h->store().SetInt("5x5_9x9_PACK_0", level);
    h->LoadScene("GameScene");
    h->Frames(2);
    zb = GameSceneZB::Inst;
    ASSERT_TRUE(zb && zb->boardBuilt);
  }

  // Level 1's pairs 2 to 5, each along its one way, the check of each release waited out.
  void DrawAroundTheCorner() {
    for (size_t k = 2; k < zb->solutionPaths.size(); ++k) {
      Stroke(*h, zb->solutionPaths[k]);
      h->Seconds(1.1);
    }
  }

  std::string Drawn(int k) const { return PathText(zb->drawnPaths[k]); }
  bool Marker(int k) const { return Live(*h, zb->looseEndMarkers[k]); }
  CellPos MarkerCell(int k) const {
    eng::Vec3 p = zb->looseEndMarkers[k]->position();
    for (int r = 0; r < zb->rows; ++r)
      for (int c = 0; c < zb->cols; ++c)
        if (std::abs(zb->cellPositions[r][c].x - p.x) < 1e-3f && std::abs(zb->cellPositions[r][c].y - p.y) < 1e-3f)
          return {r, c};
    return {};
  }
  // Every path index as a string per row ("." for none), to see a whole board state at once.
  std::string Indexes() const {
    std::string s;
    for (const auto& row : zb->cells) {
      for (const CellStateZB& c : row) s += c.pathIndex < 0 ? '.' : static_cast<char>('0' + c.pathIndex);
      s += '/';
    }
    return s;
  }

  static fs::path* root_;
  std::unique_ptr<eng::testing::Harness> h;
  GameSceneZB* zb = nullptr;
};
fs::path* ZBBoardTest::root_ = nullptr;

TEST_F(ZBBoardTest, TheBoardShowsTheKnotsInTheirColoursAndTheGrid) {
  ASSERT_NO_FATAL_FAILURE(Open(0));
  EXPECT_EQ(zb->rows, 5);
  EXPECT_EQ(zb->cols, 5);
  ASSERT_EQ(zb->knotPairs.size(), 5u);
  std::vector<int> order = zb->colourOrder;
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      eng::Color colour = ColourOf(zb->cellObjects[r][c]);
      if (c == 0 || c == 4) {
        EXPECT_EQ(colour, CommonZB::lineColorArr[zb->colourOrder[r]]) << r << "," << c;
        EXPECT_EQ(zb->cells[r][c].pairIndex, r);
      } else {
        EXPECT_EQ(colour.a, 0) << "a cell off the knots is invisible";
      }
    }
  // R + C + 2 grid lines, across from the top edge, then down from the left edge.
  int shown = 0;
  for (eng::LineRenderer* lr : zb->borderLines) shown += lr->positionCount() == 2 ? 1 : 0;
  EXPECT_EQ(shown, 12);
  float top = zb->cellPositions[0][0].y + zb->cellSize / 200.0f;
  EXPECT_NEAR(zb->borderLines[0]->GetPosition(0).y, top, 1e-3f);
  float left = zb->cellPositions[0][0].x - zb->cellSize / 200.0f;
  EXPECT_NEAR(zb->borderLines[6]->GetPosition(0).x, left, 1e-3f);
  EXPECT_EQ(zb->borderLines[0]->startColor, CommonZB::borderColor);
  EXPECT_FLOAT_EQ(zb->pathSegments[0][0]->startWidth, zb->cellSize * 0.35f / 100.0f);
}

TEST_F(ZBBoardTest, AStrokeFromKnotToKnotConnectsAndIsCheckedASecondLater) {
  ASSERT_NO_FATAL_FAILURE(Open(0));
  Stroke(*h, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
  EXPECT_EQ(Drawn(0), "0-0,0-1,0-2,0-3,0-4");
  EXPECT_TRUE(zb->pairStates[0].bFinish);
  EXPECT_TRUE(zb->pairStates[0].bRight);
  EXPECT_FALSE(Marker(0));
  EXPECT_FALSE(zb->drawing);
  EXPECT_FALSE(Live(*h, zb->touchCircle));
  // The joint lines in the pair's colour, the rest hidden.
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(zb->pathSegments[0][s]->positionCount(), 2);
    EXPECT_EQ(zb->pathSegments[0][s]->startColor, zb->PairColour(0, 255));
  }
  EXPECT_EQ(zb->pathSegments[0][4]->positionCount(), 0);
  // Joining a pair of an unsolved board leaves touch allowed, before and after the check.
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
  h->Seconds(1.1);
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
  EXPECT_FALSE(h->LogContains("Finished."));
}

// --- The strokes of the rules, one case each ---

struct StrokeCase {
  const char* name;
  std::vector<std::vector<CellPos>> before;  // strokes drawn first
  std::vector<CellPos> stroke;               // the stroke under test (one cell: a press and a release)
  std::vector<std::string> drawn;            // every pair's drawn path afterwards
  std::vector<int> markers;                  // the pairs with a loose-end marker
  CellPos markerCell;                        // where the first of them sits
  std::string indexes;                       // every cell's path index, row by row
  bool consistent = true;
};

void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.name; }

class ZBStrokes : public ZBBoardTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(ZBStrokes, LeaveTheBoardAsTheRulesSay) {
  const StrokeCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Open(0));
  for (const auto& s : c.before) {
    Stroke(*h, s);
    h->Seconds(1.1);  // past the check of the release
  }
  Stroke(*h, c.stroke);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Drawn(k), c.drawn[k]) << "pair " << k;
  std::vector<int> markers;
  for (int k = 0; k < 5; ++k)
    if (Marker(k)) markers.push_back(k);
  EXPECT_EQ(markers, c.markers);
  if (!markers.empty()) {
    EXPECT_EQ(MarkerCell(markers[0]), c.markerCell);
    EXPECT_EQ(ColourOf(zb->looseEndMarkers[markers[0]]), zb->PairColour(markers[0], 255));
  }
  EXPECT_EQ(Indexes(), c.indexes);
  EXPECT_EQ(CommonZB::IsPathsConsistent(zb->drawnPaths, zb->cells), c.consistent);
  // No case leaves a pair joined.
  for (int k = 0; k < 5; ++k) EXPECT_FALSE(zb->pairStates[k].bFinish || zb->pairStates[k].bRight) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ZBStrokes,
    ::testing::Values(
        StrokeCase{"press_a_knot_and_release_without_moving", {}, {{0, 0}}, {"", "", "", "", ""}, {}, {},
                   "...../...../...../...../...../"},
        StrokeCase{"back_onto_the_start_knot",
                   {},
                   {{0, 0}, {0, 1}, {0, 0}},
                   {"0-0", "", "", "", ""},
                   {0},
                   {0, 0},
                   "0..../...../...../...../...../"},
        StrokeCase{"step_back_along_the_own_path",
                   {},
                   {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 2}},
                   {"0-0,0-1,0-2", "", "", "", ""},
                   {0},
                   {0, 2},
                   "000../...../...../...../...../"},
        StrokeCase{"press_a_knot_with_a_path_draws_it_again_from_that_knot",
                   {{{0, 0}, {0, 1}, {0, 2}}},
                   {{0, 4}, {0, 3}},
                   {"0-4,0-3", "", "", "", ""},
                   {0},
                   {0, 3},
                   "...00/...../...../...../...../"},
        StrokeCase{"cut_another_path_at_its_second_cell",
                   {{{1, 0}, {1, 1}, {1, 2}}},
                   {{0, 0}, {0, 1}, {1, 1}},
                   {"0-0,0-1,1-1", "", "", "", ""},
                   {0},
                   {1, 1},
                   "00.../.0.../...../...../...../"},
        StrokeCase{"cut_another_path_in_its_middle",
                   {{{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
                   {{0, 0}, {0, 1}, {0, 2}, {1, 2}},
                   {"0-0,0-1,0-2,1-2", "1-0,1-1", "", "", ""},
                   {0, 1},
                   {1, 2},
                   "000../110../...../...../...../"},
        StrokeCase{"press_an_empty_cell", {}, {{2, 2}, {2, 3}}, {"", "", "", "", ""}, {}, {},
                   "...../...../...../...../...../"},
        // The move makes the stroke's knot the first cell of its path before the entered knot is refused; the
        // diagonal step after it is no neighbour.
        StrokeCase{"another_pairs_free_knot_is_refused",
                   {},
                   {{0, 0}, {1, 0}, {1, 1}},
                   {"0-0", "", "", "", ""},
                   {0},
                   {0, 0},
                   "0..../...../...../...../...../"},
        // Another pair's knot is refused on that pair's path too: the other path keeps it and its marker.
        StrokeCase{"another_pairs_knot_on_its_path_is_refused",
                   {{{1, 0}, {1, 1}, {1, 2}}},
                   {{0, 0}, {1, 0}},
                   {"0-0", "1-0,1-1,1-2", "", "", ""},
                   {0, 1},
                   {0, 0},
                   "0..../111../...../...../...../"},
        StrokeCase{"press_a_middle_cell_of_a_finished_path_shortens_it",
                   {{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
                   {{0, 2}},
                   {"0-0,0-1,0-2", "", "", "", ""},
                   {0},
                   {0, 2},
                   "000../...../...../...../...../"}),
    [](const ::testing::TestParamInfo<StrokeCase>& i) { return std::string(i.param.name); });

// The knot at the end of a finished path refuses another pair's stroke as well: the finished pair stays joined
// and right, and the board can still be solved.
TEST_F(ZBBoardTest, AFinishedPathsEndKnotRefusesAnotherPairsStroke) {
  ASSERT_NO_FATAL_FAILURE(Open(0));
  Stroke(*h, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}});
  h->Seconds(1.1);
  Stroke(*h, {{0, 4}, {1, 4}});
  EXPECT_EQ(Drawn(0), "0-4");
  EXPECT_EQ(Drawn(1), "1-0,1-1,1-2,1-3,1-4");
  EXPECT_TRUE(zb->pairStates[1].bFinish && zb->pairStates[1].bRight);
  EXPECT_EQ(zb->cells[1][4].pathIndex, 1);
  EXPECT_FALSE(Marker(1));
  EXPECT_TRUE(CommonZB::IsPathsConsistent(zb->drawnPaths, zb->cells));
  for (int r : {0, 2, 3, 4}) {
    h->Seconds(1.1);
    Stroke(*h, {{r, 0}, {r, 1}, {r, 2}, {r, 3}, {r, 4}});
  }
  h->Seconds(1.1);
  EXPECT_TRUE(h->LogContains("Finished."));
}

// A player drawing at speed: each pair is begun in the frames after the one before was joined. Every stroke
// counts, touch stays allowed until the last pair solves the board, and the level is finished one second after
// that last release, not by the check of an earlier one.
TEST_F(ZBBoardTest, PairsDrawnAtSpeedAllCountAndTheLevelFinishesASecondAfterTheLast) {
  ASSERT_NO_FATAL_FAILURE(Open(0));
  for (int r = 0; r < 5; ++r) {
    SCOPED_TRACE("pair " + std::to_string(r));
    Stroke(*h, {{r, 0}, {r, 1}, {r, 2}, {r, 3}, {r, 4}});
    EXPECT_TRUE(zb->pairStates[r].bFinish);
    EXPECT_EQ(GameScene::Inst->touchAllowedState, r < 4);
  }
  for (int r = 0; r < 5; ++r) EXPECT_EQ(zb->drawnPaths[r].size(), 5u) << r;
  // Solved: a press within the second is refused and changes nothing.
  Stroke(*h, {{0, 0}});
  EXPECT_EQ(Drawn(0), "0-0,0-1,0-2,0-3,0-4");
  h->Seconds(0.85);
  EXPECT_FALSE(h->LogContains("Finished."));
  EXPECT_EQ(h->store().GetInt("5x5_9x9_PACK_0", -1), 0);
  h->Seconds(0.2);
  EXPECT_TRUE(h->LogContains("Finished."));
  EXPECT_EQ(h->store().GetInt("5x5_9x9_PACK_0", -1), 1);
  EXPECT_FALSE(GameScene::Inst->touchAllowedState);
}

TEST_F(ZBBoardTest, PressingAKnotPulsesBothKnotsOfItsPair) {
  ASSERT_NO_FATAL_FAILURE(Open(0));
  eng::GameObject* a = zb->cellObjects[2][0];
  eng::GameObject* b = zb->cellObjects[2][4];
  float base = a->transform.localScale.x;
  h->engine().input().Queue({eng::PointerKind::Down, 0, CellPoint(*h, {2, 4})});
  h->Frames(3);
  EXPECT_GT(a->transform.localScale.x, base * 1.05f);
  EXPECT_GT(b->transform.localScale.x, base * 1.05f);
  EXPECT_EQ(zb->cellObjects[1][0]->transform.localScale.x, base);
  // The touch circle in the pair's colour follows the finger.
  ASSERT_TRUE(Live(*h, zb->touchCircle));
  EXPECT_EQ(ColourOf(zb->touchCircle), zb->PairColour(2, 100));
  eng::Vec2 to = CellPoint(*h, {3, 4});
  h->engine().input().Queue({eng::PointerKind::Move, 0, to});
  h->Frames(1);
  EXPECT_NEAR(zb->touchCircle->position().x, zb->cellPositions[3][4].x, 1e-3f);
  EXPECT_NEAR(zb->touchCircle->position().y, zb->cellPositions[3][4].y, 1e-3f);
  h->engine().input().Queue({eng::PointerKind::Up, 0, to});
  h->Seconds(0.2);
  EXPECT_FLOAT_EQ(a->transform.localScale.x, base);
  EXPECT_FLOAT_EQ(b->transform.localScale.x, base);
}

// --- The solved test ---

TEST_F(ZBBoardTest, OtherRoutesThatFillTheBoardSolveIt) {
  ASSERT_NO_FATAL_FAILURE(Open(1));
  ASSERT_EQ(zb->rows, 5);
  ASSERT_EQ(zb->cols, 5);
  DrawAroundTheCorner();
  Stroke(*h, {{0, 0}, {1, 0}});
  h->Seconds(1.1);
  Stroke(*h, {{0, 2}, {0, 1}, {1, 1}, {1, 2}});
  EXPECT_FALSE(zb->pairStates[0].bRight);
  EXPECT_FALSE(zb->pairStates[1].bRight);
  h->Seconds(1.1);
  EXPECT_TRUE(h->LogContains("Finished."));
  EXPECT_EQ(h->store().GetInt("5x5_9x9_PACK_0", -1), 2);
}

TEST_F(ZBBoardTest, OtherRoutesThatLeaveACellEmptyDoNot) {
  ASSERT_NO_FATAL_FAILURE(Open(1));
  DrawAroundTheCorner();
  Stroke(*h, {{0, 0}, {1, 0}});
  h->Seconds(1.1);
  Stroke(*h, {{0, 2}, {1, 2}});
  for (const PairState& p : zb->pairStates) EXPECT_TRUE(p.bFinish);
  // Every pair joined, but the board is not solved: touch stays allowed.
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
  h->Seconds(1.1);
  EXPECT_FALSE(h->LogContains("Finished."));
  EXPECT_TRUE(GameScene::Inst->touchAllowedState);
  EXPECT_EQ(h->store().GetInt("5x5_9x9_PACK_0", -1), 1);
}

// Two releases less than a second apart, the second solving the level: the first one's check finds it solved,
// the second's must not store the progress and start the level-finished routine again.
TEST_F(ZBBoardTest, AnEarlierReleasesCheckFinishesTheLevelOnlyOnce) {
  ASSERT_NO_FATAL_FAILURE(Open(1));
  h->store().SetInt("TOTAL_COIN", 40);
  DrawAroundTheCorner();
  Stroke(*h, {{0, 2}, {1, 2}});
  h->Seconds(1.1);
  // A release that leaves the path open (touch stays allowed), then the stroke that finishes it.
  Stroke(*h, {{0, 0}, {0, 1}});
  Stroke(*h, {{0, 1}, {1, 1}, {1, 0}});
  ASSERT_TRUE(zb->IsSolvedZB());
  h->Seconds(3.5);
  int finished = 0, success = 0;
  for (const eng::LogLine& l : h->LogLines()) {
    finished += l.text == "Finished." ? 1 : 0;
    success += l.text == "Game Success !" ? 1 : 0;
  }
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(h->store().GetInt("5x5_9x9_PACK_0", -1), 2);
  EXPECT_EQ(h->store().GetInt("TOTAL_COIN", 0), 45);
  EXPECT_TRUE(h->Find("canvasSS")->activeInHierarchy());
  EXPECT_EQ(h->TextOf("canvasSS/txtContent").value_or(""), "LEVEL 2-5x5 P1");
}

// --- Hints ---

TEST_F(ZBBoardTest, AHintShowsTheFirstUnfinishedPairsSolutionUntilTheNextTouch) {
  ASSERT_NO_FATAL_FAILURE(Open(0));
  h->store().SetInt("TOTAL_COIN", 1000);
  // With pair 0 joined, the first pair not finished is pair 1 (the choice among wrong pairs is in CommonZBTest).
  Stroke(*h, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
  h->Seconds(1.1);
  ASSERT_NO_FATAL_FAILURE(playkit::BuyHint(*h, 0.4, 0.6, 0.6));
  EXPECT_EQ(h->store().GetInt("TOTAL_COIN", 0), 850);
  ASSERT_EQ(zb->hintSquares.size(), 5u);
  for (size_t s = 0; s < 5; ++s) {
    eng::GameObject* sq = zb->hintSquares[s];
    EXPECT_NEAR(sq->position().x, zb->cellPositions[1][s].x, 1e-3f);
    EXPECT_NEAR(sq->position().y, zb->cellPositions[1][s].y, 1e-3f);
    EXPECT_EQ(ColourOf(sq), zb->PairColour(1, 150));
  }
  EXPECT_EQ(Drawn(1), "");
  std::vector<uint64_t> squares;
  for (eng::GameObject* sq : zb->hintSquares) squares.push_back(sq->Id());
  Stroke(*h, {{4, 0}});
  h->Frames(1);
  EXPECT_TRUE(zb->hintSquares.empty());
  for (uint64_t id : squares) EXPECT_EQ(h->engine().ObjectById(id), nullptr);
}

}  // namespace
