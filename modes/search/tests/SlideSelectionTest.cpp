// Sliding selection of the search modes: the pure reading of a drag, the cell under a press, and the selection
// state of a small board of real cell objects, whose slides stop at the grid's edge.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Render.h"
#include "engine/testing/Harness.h"
#include "modes/search/SlideSelection.h"

namespace {

constexpr float A = 100.0f;  // cell pitch in pixels

struct DragCase {
  const char* name;
  float dx, dy;  // in pitches
  SlideResolution want;
};

TEST(SlideSelectionResolve, TableOfDrags) {
  const float diag29 = 2.9f / std::sqrt(2.0f);
  const DragCase cases[] = {
      {"exactly one pitch selects nothing", 1.0f, 0.0f, {SlideKind::WithinPitch, 0, 0, 0}},
      {"a little more than a pitch takes the neighbour", 1.05f, 0.0f, {SlideKind::Horizontal, 0, 1, 1}},
      {"diagonal of 2.9 pitches up-right takes 2 more", diag29, diag29, {SlideKind::Diagonal, -1, 1, 2}},
      {"diagonal up-left", -diag29, diag29, {SlideKind::Diagonal, -1, -1, 2}},
      {"diagonal down-right", diag29, -diag29, {SlideKind::Diagonal, 1, 1, 2}},
      {"diagonal down-left", -diag29, -diag29, {SlideKind::Diagonal, 1, -1, 2}},
      {"dx 2, dy 0.9 is no line", 2.0f, 0.9f, {SlideKind::Unclear, 0, 0, 0}},
      {"left along a row", -3.2f, 0.3f, {SlideKind::Horizontal, 0, -1, 3}},
      {"down a column", 0.2f, -2.5f, {SlideKind::Vertical, 1, 0, 2}},
      {"up a column", -0.4f, 4.0f, {SlideKind::Vertical, -1, 0, 4}},
      {"steps use the whole distance", 1.98f, 0.49f, {SlideKind::Horizontal, 0, 1, 2}},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Vec2 s{300, 400};
    SlideResolution got = SlideSelection::Resolve(s, {s.x + c.dx * A, s.y + c.dy * A}, A);
    EXPECT_EQ(got.kind, c.want.kind);
    EXPECT_EQ(got.dr, c.want.dr);
    EXPECT_EQ(got.dc, c.want.dc);
    EXPECT_EQ(got.steps, c.want.steps);
  }
}

TEST(SlideSelectionFindCell, SharedEdgesGoRightAndUp) {
  // Two by two cells of pitch 100 centred at x 100/200 and y 300 (row 0) / 200 (row 1).
  std::vector<std::vector<eng::Vec2>> centres{{{100, 300}, {200, 300}}, {{100, 200}, {200, 200}}};
  struct Case {
    eng::Vec2 pt;
    bool hit;
    int row, col;
  };
  const Case cases[] = {
      {{150, 300}, true, 0, 1},  // the edge between two columns belongs to the right cell
      {{100, 250}, true, 0, 0},  // the edge between two rows belongs to the upper cell
      {{150, 250}, true, 0, 1},  // the shared corner: right and up
      {{50, 150}, true, 1, 0},   // the lower-left corner is inside
      {{250, 300}, false, 0, 0}, // the right edge of the grid is outside
      {{100, 350}, false, 0, 0}, // the top edge too
      {{49.9f, 200}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
    int r = -1, col = -1;
    EXPECT_EQ(SlideSelection::FindCellAt(centres, 100, c.pt, r, col), c.hit);
    if (c.hit) {
      EXPECT_EQ(r, c.row);
      EXPECT_EQ(col, c.col);
    }
  }
}

// A 3 x 3 board of real cell objects with one-letter text children, at 100 pixels per world unit.
class SlideBoard : public ::testing::Test {
protected:
  void SetUp() override {
    eng::Engine& e = h.engine();
    e.mainCamera().orthographicSize = static_cast<float>(e.screen().height) / 100.0f * 0.5f;
    sel.rows = sel.cols = 3;
    sel.cellSize = A;
    const char* letters = "CATOXERUN";
    sel.cellPositions.assign(3, std::vector<eng::Vec3>(3));
    sel.cellGrid.assign(3, std::vector<eng::GameObject*>(3));
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        eng::Vec3 p = e.mainCamera().ScreenToWorldPoint({200.0f + c * A, 900.0f - r * A, 0});
        sel.cellPositions[r][c] = {p.x, p.y, 0};
        eng::GameObject* cell = e.CreateObject("cell");
        cell->transform.localPosition = sel.cellPositions[r][c];
        eng::GameObject* label = e.CreateObject("txt", cell);
        label->AddComponent<eng::TextMesh>()->text = std::string(1, letters[r * 3 + c]);
        sel.cellGrid[r][c] = cell;
      }
    lineRens = e.CreateObject("lineRens");
    for (int k = 0; k < 2; ++k) e.CreateObject("line", lineRens)->AddComponent<eng::LineRenderer>();
    sel.SetupLines(lineRens, 20, 0.3f);
    sel.hooks.showSlideText = [this](const std::string& t) { shown = t; };
    sel.hooks.lineColor = [](int i) { return eng::Color(static_cast<uint8_t>(i), 0, 0, 255); };
  }
  // Slides from a cell's centre by (dx, dy) pitches, in screen pixels.
  void SlideTo(Coord start, float dx, float dy) {
    sel.startCell = start;
    sel.dragStart = sel.cellPositions[start.i][start.j];
    eng::Vec3 s = h.engine().mainCamera().WorldToScreenPoint(sel.dragStart);
    sel.dragEnd = sel.ToWorldPoint({s.x + dx * A, s.y + dy * A});
    sel.slideCells.clear();
    sel.ResolveSlide();
  }
  eng::testing::Harness h;
  SlideSelection sel;
  eng::GameObject* lineRens = nullptr;
  std::string shown = "untouched";
};

TEST_F(SlideBoard, SlideShowsTextAndBackWithinAPitchKeepsIt) {
  SlideTo({0, 0}, 2.2f, 0.1f);
  EXPECT_EQ(sel.slideText, "CAT");
  EXPECT_EQ(shown, "CAT");
  EXPECT_EQ(sel.slideCells, (std::vector<Coord>{{0, 0}, {0, 1}, {0, 2}}));

  SlideTo({0, 0}, 0.6f, 0.2f);
  EXPECT_TRUE(sel.slideCells.empty());
  EXPECT_EQ(sel.slideText, "CAT");
  EXPECT_EQ(shown, "CAT");

  SlideTo({0, 0}, 2.0f, -0.9f);
  EXPECT_TRUE(sel.slideCells.empty());
  EXPECT_EQ(shown, "");
}

// Steps that leave the grid add nothing: the slide ends at the edge, shorter than the drag.
TEST_F(SlideBoard, ASlideOffTheGridStopsAtItsEdge) {
  struct Case {
    const char* name;
    Coord start;
    float dx, dy;  // pitches
    std::string text;
    std::vector<Coord> cells;
  };
  const Case cases[] = {
      {"right from the last column keeps the start alone", {0, 2}, 2.2f, 0.1f, "T", {{0, 2}}},
      {"up-left across the corner", {1, 1}, -2.9f, 2.9f, "XC", {{1, 1}, {0, 0}}},
      {"down past the bottom row", {0, 2}, 0.1f, -3.3f, "TEN", {{0, 2}, {1, 2}, {2, 2}}},
      {"left past the first column", {2, 1}, -2.5f, 0.0f, "UR", {{2, 1}, {2, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SlideTo(c.start, c.dx, c.dy);
    EXPECT_EQ(sel.slideText, c.text);
    EXPECT_EQ(shown, c.text);
    EXPECT_EQ(sel.slideCells, c.cells);
  }
}

TEST_F(SlideBoard, SlidesReadInTheirOwnDirection) {
  SlideTo({2, 2}, -2.1f, 2.1f);  // up and left along the main diagonal
  EXPECT_EQ(sel.slideText, "NXC");
  SlideTo({0, 0}, 0.0f, -2.4f);  // down the first column
  EXPECT_EQ(sel.slideText, "COR");
  SlideTo({2, 0}, 2.1f, 2.1f);  // up and right
  EXPECT_EQ(sel.slideText, "RXT");
}

TEST_F(SlideBoard, FoundLineJoinsFirstAndLastCellAndSlotsGrow) {
  SlideTo({2, 2}, -2.1f, 2.1f);
  sel.DrawFoundLine();
  eng::LineRenderer* slot = sel.lines[0];
  ASSERT_EQ(slot->positionCount(), 2);
  EXPECT_EQ(slot->GetPosition(0), sel.cellPositions[2][2]);
  EXPECT_EQ(slot->GetPosition(1), sel.cellPositions[0][0]);
  EXPECT_EQ(slot->sortingOrder, 20);
  EXPECT_FLOAT_EQ(slot->startWidth, 0.3f);

  // Past the two scene slots a third one is added under lineRens with the same settings.
  sel.lineIndex = 2;
  sel.DrawFoundLine();
  ASSERT_EQ(sel.lines.size(), 3u);
  EXPECT_EQ(lineRens->ChildCount(), 3u);
  EXPECT_EQ(sel.lines[2]->positionCount(), 2);
  EXPECT_EQ(sel.lines[2]->startColor, eng::Color(2, 0, 0, 255));
  EXPECT_EQ(sel.lines[2]->sortingOrder, 20);
  EXPECT_EQ(sel.lines[0]->positionCount(), 2);  // the earlier line stays

  sel.ClearLine(2);
  EXPECT_EQ(sel.lines[2]->positionCount(), 0);
  EXPECT_TRUE(sel.lines[2]->gameObject()->activeSelf());
}

// The end of every release check: the slide and its text are emptied, and touch comes back only while some answer
// is still unfound; after the last one it stays off, as the check left it, until the level-finished panel.
TEST_F(SlideBoard, TheEndOfACheckLetsTouchInOnlyWhileAnswersRemain) {
  for (bool someUnfound : {true, false}) {
    SCOPED_TRACE(someUnfound ? "answers remain" : "the last answer found");
    bool touch = false;
    sel.hooks.setTouchAllowed = [&touch](bool on) { touch = on; };
    SlideTo({0, 0}, 2.2f, 0.1f);
    ASSERT_EQ(shown, "CAT");
    sel.EndCheck(someUnfound);
    EXPECT_EQ(touch, someUnfound);
    EXPECT_EQ(shown, "");
    EXPECT_TRUE(sel.slideCells.empty());
  }
}

TEST_F(SlideBoard, SetCellColorColoursTheTextChild) {
  sel.SetCellColor(1, 2, eng::Color(1, 2, 3, 4));
  EXPECT_EQ(sel.cellGrid[1][2]->GetComponentInChildren<eng::TextMesh>()->color, eng::Color(1, 2, 3, 4));
  EXPECT_EQ(sel.GetCellText(1, 2), "E");
  EXPECT_EQ(sel.GetCellText(3, 0), "");  // off the grid
}

}  // namespace
