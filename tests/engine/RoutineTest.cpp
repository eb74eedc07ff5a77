// Routines: waits resume on the right frame, nest, and end with the component that owns them.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/Harness.h"

using namespace eng;
using eng::testing::Harness;

namespace {

// Marks hold the frame count at points of a routine, so tests compare frames by subtraction. Inner
// pushes -1 instead, which shows where its end falls among Outer's marks.
class Waiter : public Component {
public:
  std::vector<long long> marks;
  Routine WaitThenMark(float seconds) {
    marks.push_back(Engine::Get().frameCount());
    co_await WaitForSeconds{seconds};
    marks.push_back(Engine::Get().frameCount());
  }
  Routine Inner() {
    co_await WaitForSeconds{0.1f};
    marks.push_back(-1);
  }
  Routine Outer() {
    co_await Inner();
    marks.push_back(Engine::Get().frameCount());
    co_await NextFrame{};
    marks.push_back(Engine::Get().frameCount());
  }
};

}  // namespace

TEST(Routine, WaitForSecondsResumesOnTheFirstFrameAtOrPastTheTime) {
  struct Case { float seconds; long long framesLater; };
  // The counts fit frames of 1/60 s: 0.3 s is 18 frames and 2 s is 120. A zero wait still gives up
  // the current frame and resumes on the next.
  for (Case c : {Case{0.3f, 18}, Case{0.1f, 6}, Case{0.0f, 1}, Case{1.0f / 60, 1}, Case{2.0f, 120}}) {
    Harness h;
    GameObject* o = h.engine().CreateObject("w");
    auto* w = o->AddComponent<Waiter>();
    h.Frames(3);
    w->StartCoroutine(w->WaitThenMark(c.seconds));
    ASSERT_EQ(w->marks.size(), 1u);  // runs at once up to its wait
    // Two spare frames let a wait that ends slightly late still leave its second mark, so the
    // comparison below can show the difference.
    h.Frames(static_cast<int>(c.framesLater) + 2);
    ASSERT_EQ(w->marks.size(), 2u) << c.seconds;
    EXPECT_EQ(w->marks[1] - w->marks[0], c.framesLater) << c.seconds;
  }
}

TEST(Routine, NestedRoutineRunsBeforeTheOuterGoesOn) {
  Harness h;
  auto* w = h.engine().CreateObject("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->Outer());
  h.Frames(10);
  ASSERT_EQ(w->marks.size(), 3u);
  EXPECT_EQ(w->marks[0], -1);
  // The marks read -1, n, n + 1, as NextFrame costs exactly one frame.
  EXPECT_EQ(w->marks[2], w->marks[1] + 1);
  EXPECT_EQ(w->RunningRoutines(), 0u);
}

TEST(Routine, EndsWithItsOwnerAndWithDeactivation) {
  Harness h;
  GameObject* o = h.engine().CreateObject("w");
  auto* w = o->AddComponent<Waiter>();
  w->StartCoroutine(w->WaitThenMark(0.5f));
  h.engine().Destroy(o);
  // The wait would end after 30 frames, well within these 60.
  h.Frames(60);  // the owner is gone; nothing may resume into it
  EXPECT_EQ(h.Find("w"), nullptr);

  GameObject* o2 = h.engine().CreateObject("w2");
  auto* w2 = o2->AddComponent<Waiter>();
  w2->StartCoroutine(w2->WaitThenMark(0.2f));
  o2->SetActive(false);
  h.Frames(30);
  // This component still exists, so its marks can be read: the 12-frame wait is long past, yet
  // only the mark made before it is there.
  EXPECT_EQ(w2->marks.size(), 1u);
  EXPECT_EQ(w2->RunningRoutines(), 0u);
}
