// Camera zoom and pan in the game scene, driven by pinches, drags and double taps.
#include "engine/Physics.h"
#include "tests/frame/GameFixture.h"

namespace frame_test {
namespace {

// Checks how the game scene's camera answers a two-finger pinch, a drag and a double tap. SetUp
// opens a game and works out the default view size; a test then sets the camera directly where it
// needs a zoomed view, plays the gesture and compares orthographicSize and position. Pinches go
// into the input queue as raw pointer events through FingersDown, FingersMove and FingersUp, in
// that order, with frames run after each so that the scene can take the events in.
class ZoomTest : public GameFixture {
public:
  void SetUp() override {
    GameFixture::SetUp();
    OpenMode(5);
    h.Frames(1);
    // Half of the 1334 px screen height at 100 px per world unit gives 6.67, the size of the
    // unzoomed view.
    maxSize = 1334.0f / 100.0f * 0.5f;
  }
  eng::Camera& cam() { return h.engine().mainCamera(); }
  eng::Input& input() { return h.engine().input(); }
  // Two fingers down at a gap around the screen centre (screen pixels, origin bottom left).
  void FingersDown(float gap) {
    input().Queue({eng::PointerKind::Down, 0, {375 - gap / 2, 667}});
    input().Queue({eng::PointerKind::Down, 1, {375 + gap / 2, 667}});
    h.Frames(1);
  }
  void FingersMove(float gap) {
    input().Queue({eng::PointerKind::Move, 0, {375 - gap / 2, 667}});
    input().Queue({eng::PointerKind::Move, 1, {375 + gap / 2, 667}});
    h.Frames(1);
  }
  void FingersUp() {
    input().Queue({eng::PointerKind::Up, 0, {0, 0}});
    input().Queue({eng::PointerKind::Up, 1, {0, 0}});
    h.Frames(2);
  }
  float maxSize = 0;
};

TEST_F(ZoomTest, SpreadShrinksSevenPercentAFrameDownToFourTenths) {
  ASSERT_FLOAT_EQ(cam().orthographicSize, maxSize);
  FingersDown(100);
  FingersMove(110);
  // The step depends on the direction of the gap change and not on its amount: 10 px takes the
  // size from 6.67 to 6.2031, and the next 5 px take the same 7% off the new size, to about 5.769.
  float expected = maxSize - 0.07f * maxSize;
  EXPECT_FLOAT_EQ(cam().orthographicSize, expected);
  FingersMove(115);
  expected -= 0.07f * expected;
  EXPECT_FLOAT_EQ(cam().orthographicSize, expected);
  // The gap keeps growing, from 120 to 315, so each frame counts as a spread; 13 steps of 7% are
  // enough to pass the limit, and the rest must change nothing.
  for (int i = 0; i < 40; ++i) FingersMove(120.0f + 5.0f * i);
  // The limit is 6.67 - 4.002 = 2.668. The last step may start just above it and overshoot, but by
  // less than 7%, hence the lower bound of about 2.481.
  float minSize = maxSize + maxSize * -0.1f * 6;
  EXPECT_LE(cam().orthographicSize, minSize);
  EXPECT_GT(cam().orthographicSize, minSize * 0.93f - 1e-4f);
  FingersUp();
}

TEST_F(ZoomTest, CloseAtTheDefaultSizeResetsTheView) {
  cam().position = {1.5f, -2.0f, -10.0f};
  FingersDown(300);
  FingersMove(280);
  EXPECT_FLOAT_EQ(cam().orthographicSize, maxSize);
  EXPECT_EQ(cam().position, (eng::Vec3{0, 0, -10}));
  FingersUp();
}

TEST_F(ZoomTest, CloseWhenZoomedGrowsSevenPercent) {
  // Half size leaves room to grow, so the closing pinch takes 3.335 to about 3.568 and does not
  // reach the default size.
  cam().orthographicSize = maxSize * 0.5f;
  FingersDown(300);
  FingersMove(280);
  float s = maxSize * 0.5f;
  EXPECT_FLOAT_EQ(cam().orthographicSize, s + 0.07f * s);
  FingersUp();
}

TEST_F(ZoomTest, DragAtTheDefaultViewDoesNotMoveTheCamera) {
  h.Drag(375, 600, 200, 400, 0.3);
  EXPECT_EQ(cam().position, (eng::Vec3{0, 0, -10}));
}

TEST_F(ZoomTest, DragWhenZoomedMovesTheCameraSoTheBoardFollowsTheFinger) {
  cam().orthographicSize = maxSize * 0.5f;  // 200 screen pixels per world unit
  // Drag counts y from the top, unlike the queued pointer events. At 200 px per unit the camera
  // moves against the finger, by 100 / 200 = 0.5 right and 80 / 200 = 0.4 up.
  h.Drag(375, 600, 275, 680, 0.2);          // 100 px left and 80 px down the screen
  EXPECT_NEAR(cam().position.x, 0.5f, 1e-3f);
  EXPECT_NEAR(cam().position.y, 0.4f, 1e-3f);
  EXPECT_EQ(cam().position.z, -10.0f);
}

TEST_F(ZoomTest, DragThatStartsOnABoardObjectNeverMovesTheCamera) {
  eng::GameObject* cell = h.engine().CreateObject("cell");
  cell->AddComponent<eng::BoxCollider2D>()->size = {2, 2};
  cam().orthographicSize = maxSize * 0.5f;
  // The drag starts at the screen centre, on the cell's collider; the view is zoomed, so the
  // collider is what holds the camera still.
  h.Drag(375, 667, 275, 700, 0.2);
  EXPECT_EQ(cam().position, (eng::Vec3{0, 0, -10}));
}

TEST_F(ZoomTest, DoubleTapResetsAnywhereAlsoOverABoardObject) {
  eng::GameObject* cell = h.engine().CreateObject("cell");
  cell->AddComponent<eng::BoxCollider2D>()->size = {2, 2};
  // The first point looks at (0.7, 0.3), inside the 2 x 2 collider; the second is 433 px from the
  // centre in height, about 2.6 units, and misses it.
  for (eng::Vec2 p : {eng::Vec2{375, 667}, eng::Vec2{100, 1100}}) {
    cam().orthographicSize = maxSize * 0.6f;
    cam().position = {0.7f, 0.3f, -10};
    h.DoubleTap(p.x, p.y);
    EXPECT_FLOAT_EQ(cam().orthographicSize, maxSize);
    EXPECT_EQ(cam().position, (eng::Vec3{0, 0, -10}));
    h.Frames(30);
  }
}

TEST_F(ZoomTest, NothingMovesWhileTouchIsBlocked) {
  GameScene::Inst->touchAllowedState = false;
  cam().orthographicSize = maxSize * 0.5f;
  cam().position = {0.2f, 0.1f, -10};
  FingersDown(100);
  FingersMove(140);
  FingersUp();
  h.Drag(375, 600, 275, 680, 0.2);
  h.DoubleTap(375, 667);
  EXPECT_FLOAT_EQ(cam().orthographicSize, maxSize * 0.5f);
  EXPECT_EQ(cam().position, (eng::Vec3{0.2f, 0.1f, -10}));
}

}  // namespace
}  // namespace frame_test
