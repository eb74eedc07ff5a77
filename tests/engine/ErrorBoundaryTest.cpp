// The error boundary: an exception escaping a component's call is logged with the object and the component's
// type, that component is switched off, and the rest of the game goes on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/testing/Harness.h"

using namespace eng;
using eng::testing::Harness;

namespace {

// Throws from the call named by where, once; counts its updates otherwise.
class Faulty : public Component {
public:
  explicit Faulty(std::string where) : where_(std::move(where)) {}
  void Awake() override { Throw("Awake"); }
  void Start() override {
    Throw("Start");
    if (where_ == "routine") StartCoroutine(FailLater());
  }
  void Update() override {
    ++updates;
    Throw("Update");
  }
  void OnTouchDown() override { Throw("touch"); }
  Routine FailLater() {
    co_await WaitForSeconds{0.05f};
    throw std::runtime_error("routine fault");
  }
  int updates = 0;

private:
  void Throw(const std::string& at) {
    if (where_ == at) throw std::runtime_error(at + " fault");
  }
  std::string where_;
};

class Counter : public Component {
public:
  void Update() override { ++updates; }
  int updates = 0;
};

TEST(ErrorBoundary, AFaultSwitchesOffItsComponentAndTheGameGoesOn) {
  for (std::string where : {"Awake", "Start", "Update", "touch", "routine"}) {
    SCOPED_TRACE(where);
    Harness h;
    GameObject* bad = h.engine().CreateObject("badObject");
    auto* faulty = bad->AddComponent<Faulty>(where);
    bad->AddComponent<BoxCollider2D>()->size = {100, 100};
    auto* other = h.engine().CreateObject("goodObject")->AddComponent<Counter>();
    h.Frames(2);
    if (where == "touch") h.Tap(375, 667);
    h.Seconds(0.2);

    EXPECT_FALSE(faulty->enabled);
    EXPECT_TRUE(h.LogContains("object \"badObject\": (anonymous namespace)::Faulty threw in"));
    EXPECT_TRUE(h.LogContains("fault; the component is switched off"));
    int before = other->updates;
    int faultyBefore = faulty->updates;
    h.Frames(3);
    EXPECT_EQ(other->updates, before + 3);
    EXPECT_EQ(faulty->updates, faultyBefore);
  }
}

}  // namespace
