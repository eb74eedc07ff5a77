// Camera conversions, board-object touches, interface clicks, tap counts and pinch phases.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "engine/testing/Harness.h"

using namespace eng;
using eng::testing::Harness;

TEST(Camera, ConversionsRoundTripAtAHundredPixelsAUnit) {
  Harness h;
  Camera& cam = h.engine().mainCamera();
  // orthographicSize is half the view's height in world units: 1334 / 100 * 0.5 = 6.67, so 13.34
  // units fill the 1334 pixels and one unit is 100 pixels.
  cam.orthographicSize = 1334 / 100.0f * 0.5f;
  EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 100.0f);
  struct Case { Vec3 screen; Vec3 world; };
  // Screen y grows upwards from the bottom left corner. (475, 567) is 100 pixels right of and 100
  // below the middle (375, 667), hence world (1, -1).
  for (Case c : {Case{{375, 667}, {0, 0}}, Case{{0, 0}, {-3.75f, -6.67f}}, Case{{750, 1334}, {3.75f, 6.67f}},
                 Case{{475, 567}, {1, -1}}}) {
    Vec3 w = cam.ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4);
    EXPECT_NEAR(w.y, c.world.y, 1e-4);
    Vec3 back = cam.WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3);
  }
  // With the camera moved and zoomed, only the round trip is checked: the way back must undo both
  // the offset and the new scale.
  cam.position = {2, 1, -10};
  cam.orthographicSize = 2;
  Vec3 w = cam.ScreenToWorldPoint({100, 200});
  Vec3 back = cam.WorldToScreenPoint(w);
  EXPECT_NEAR(back.x, 100, 1e-3);
  EXPECT_NEAR(back.y, 200, 1e-3);
}

namespace {

// Shared by all TouchLog components, so it must be cleared before each gesture whose events are
// compared.
std::vector<std::string> events;

class TouchLog : public Component {
public:
  void OnTouchDown() override { events.push_back("down " + gameObject()->name); }
  void OnTouchEnter() override { events.push_back("enter " + gameObject()->name); }
  void OnTouchUp() override { events.push_back("up " + gameObject()->name); }
};

// Three 1 x 1 cells in a row at x = -1, 0, 1 (screen x 275, 375, 475 at the screen's middle height).
void BuildRow(Engine& e) {
  // Half the height over 100 gives 100 pixels a unit whatever the screen's height, which the pixel
  // positions used by the touch test depend on.
  e.mainCamera().orthographicSize = e.screen().height / 200.0f;
  for (int i = 0; i < 3; ++i) {
    GameObject* o = e.CreateObject("cell" + std::to_string(i));
    o->transform.localPosition = {static_cast<float>(i - 1), 0, 0};
    // Boxes of 0.9 leave a gap of 10 pixels between neighbours, so a pointer is over one cell at
    // most.
    o->AddComponent<BoxCollider2D>()->size = {0.9f, 0.9f};
    o->AddComponent<TouchLog>();
  }
}

}  // namespace

TEST(Touch, DownEnterAndUpReachTheRightObjects) {
  events.clear();
  Harness h;
  BuildRow(h.engine());
  h.Frames(1);
  h.Drag(275, 667, 475, 667, 0.2);
  // The up goes to the cell that took the down, though the finger lifts over cell2. The pressed
  // cell gets no enter of its own.
  EXPECT_EQ(events, (std::vector<std::string>{"down cell0", "enter cell1", "enter cell2", "up cell0"}));

  events.clear();
  h.Tap(375, 667);
  h.Tap(10, 10);  // empty space: nothing
  EXPECT_EQ(events, (std::vector<std::string>{"down cell1", "up cell1"}));

  events.clear();
  h.Drag(375, 100, 375, 667, 0.1);  // a drag from empty space enters, but nothing went down
  EXPECT_EQ(events, (std::vector<std::string>{"enter cell1"}));
}

// Records the tap count of each touch in the frame it begins, so a touch held over several frames
// is counted once.
TEST(Touch, SecondTapWithinTheWindowHasTapCountTwo) {
  Harness h;
  std::vector<int> counts;
  class TapWatch : public Component {
  public:
    // Set right after AddComponent returns and before the first frame, so Update finds it filled
    // in.
    std::vector<int>* out;
    void Update() override {
      Input& in = Engine::Get().input();
      for (int i = 0; i < in.touchCount(); ++i)
        if (in.GetTouch(i).phase == TouchPhase::Began) out->push_back(in.GetTouch(i).tapCount);
    }
  };
  h.engine().CreateObject("watch")->AddComponent<TapWatch>()->out = &counts;
  h.Frames(1);
  h.DoubleTap(100, 100);
  h.Frames(60);
  h.Tap(100, 100);          // too late for a double tap
  h.Frames(2);
  h.Tap(100, 100);
  h.Frames(2);
  h.Tap(400, 900);          // too far from the last one
  // The double tap gives 1, 2. After 60 frames the count restarts at 1, and a tap two frames later
  // at the same point gives 2. The last tap comes just as soon but elsewhere, so distance alone
  // resets it to 1.
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 2, 1}));
}

TEST(Touch, PinchGivesTwoTouchesWithPhasesAndMovement) {
  Harness h;
  struct Seen { int count; TouchPhase p0; float dx0; };
  std::vector<Seen> seen;
  class Watch : public Component {
  public:
    std::vector<Seen>* out;
    // Frames with any other number of touches are skipped, so the first entry is the frame in
    // which both fingers came down.
    void Update() override {
      Input& in = Engine::Get().input();
      if (in.touchCount() == 2) out->push_back({2, in.GetTouch(0).phase, in.GetTouch(0).deltaPosition.x});
    }
  };
  h.engine().CreateObject("watch")->AddComponent<Watch>()->out = &seen;
  h.Frames(1);
  h.Pinch(375, 667, 400, 200, 0.1);
  // Stops the test before front(), [1] and back() are read from a list too short to hold the
  // phases.
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen.front().p0, TouchPhase::Began);
  EXPECT_EQ(seen[1].p0, TouchPhase::Moved);
  EXPECT_GT(seen[1].dx0, 0);  // the left finger moves right as the fingers close
  EXPECT_EQ(seen.back().p0, TouchPhase::Ended);
}

TEST(UiKit, ButtonClicksOnUpOverTheSameButtonAndBlocksThePointerTest) {
  Harness h;
  Engine& e = h.engine();
  GameObject* c = e.CreateObject("canvas");
  // The reference height equals the screen's, so one canvas unit is one pixel and the centred
  // button covers x 275 to 475 and y 617 to 717.
  c->AddComponent<Canvas>()->referenceHeight = 1334;
  GameObject* b = e.CreateObject("btn", c);
  auto* rt = b->AddComponent<RectTransform>();
  rt->SetAnchor({0.5f, 0.5f});
  rt->sizeDelta = {200, 100};
  b->AddComponent<Image>();
  int clicks = 0;
  b->AddComponent<Button>()->AddListener([&] { ++clicks; });
  h.Frames(1);
  auto p = h.PointOf("canvas/btn");
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x, 375, 0.5);
  EXPECT_NEAR(p->y, 667, 0.5);
  h.Tap(375, 667);
  EXPECT_EQ(clicks, 1);
  h.Drag(375, 667, 375, 100, 0.1);  // released elsewhere: no click
  EXPECT_EQ(clicks, 1);
  b->GetComponent<Button>()->interactable = false;
  h.Tap(375, 667);
  EXPECT_EQ(clicks, 1);
  // A queued event gets a frame to be taken in before the pointer test is asked. The button is no
  // longer interactable here, yet it still counts as interface under the pointer.
  e.input().Queue({PointerKind::Hover, 0, {375, 667}});
  h.Frames(1);
  EXPECT_TRUE(IsPointerOverUI());
  e.input().Queue({PointerKind::Hover, 0, {10, 10}});
  h.Frames(1);
  EXPECT_FALSE(IsPointerOverUI());
}
