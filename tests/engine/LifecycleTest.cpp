// Order of the engine's component calls, deferred destroys and scene loads, and the single-instance rule.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/Harness.h"

using namespace eng;
using eng::testing::Harness;

namespace {

// Shared by every Recorder and by Loader. Tests clear it at their start and again before each
// stretch whose calls they compare.
std::vector<std::string> calls;

class Recorder : public Component {
public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { calls.push_back(tag_ + ".wake"); }
  void Start() override { calls.push_back(tag_ + ".start"); }
  void Update() override { calls.push_back(tag_ + ".frame"); }
  void OnDestroy() override { calls.push_back(tag_ + ".destroy"); }
private:
  std::string tag_;
};

class Single : public Component {
public:
  static inline Single* Inst = nullptr;
  // When another instance holds Inst the claim fails, and the return comes before the object is
  // marked to outlive scene loads.
  void Awake() override {
    if (!ClaimInstance(Inst, this)) return;
    Engine::Get().DontDestroyOnLoad(gameObject());
  }
  // Passes itself along, so that the end of a refused second instance leaves Inst pointing at the
  // first.
  void OnDestroy() override { ReleaseInstance(Inst, this); }
};

// The static object below runs this constructor before main, so both scenes are registered by the
// time a test loads them. The builders run anew at each load.
struct Scenes {
  Scenes() {
    Engine::RegisterScene("LifeA", [](Engine& e) {
      GameObject* p = e.CreateObject("parent");
      p->AddComponent<Recorder>("p");
      GameObject* c = e.CreateObject("child", p);
      c->AddComponent<Recorder>("c");
      GameObject* hidden = e.CreateObject("hidden");
      // Switched off before the component is added, so adding it does not wake it.
      hidden->SetActive(false);
      hidden->AddComponent<Recorder>("h");
      e.CreateObject("single")->AddComponent<Single>();
    });
    Engine::RegisterScene("LifeB", [](Engine& e) {
      e.CreateObject("b")->AddComponent<Recorder>("b");
      e.CreateObject("single")->AddComponent<Single>();
    });
  }
} scenes;

}  // namespace

TEST(Lifecycle, WakeStartFrameOrderAcrossObjectsAndChildren) {
  calls.clear();
  Harness h;
  h.LoadScene("LifeA");
  // The load itself wakes the active objects, parent before child; their starts wait for the first
  // frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"p.wake", "c.wake"}));
  h.Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.wake", "c.wake", "p.start", "c.start", "p.frame", "c.frame", "p.frame", "c.frame"}));

  // An inactive object wakes when it is first active, and starts before its first frame.
  calls.clear();
  h.Find("hidden")->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"h.wake"}));
  h.Frames(1);
  // The start comes before any update of that frame, even those of objects created earlier.
  EXPECT_EQ(calls, (std::vector<std::string>{"h.wake", "h.start", "p.frame", "c.frame", "h.frame"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  calls.clear();
  Harness h;
  h.LoadScene("LifeA");
  h.Frames(1);
  GameObject* parent = h.Find("parent");
  h.engine().Destroy(parent);
  // Until the frame ends the object is both alive and marked destroyed, so a pointer to it can
  // still be used.
  EXPECT_TRUE(h.engine().IsAlive(parent));
  EXPECT_TRUE(parent->IsDestroyed());
  calls.clear();
  h.Frames(1);
  // A destroyed object gets no more frames; its children go with it.
  EXPECT_EQ(calls, (std::vector<std::string>{"c.destroy", "p.destroy"}));
  EXPECT_EQ(h.Find("parent"), nullptr);
  EXPECT_EQ(h.Find("child"), nullptr);
}

TEST(Lifecycle, SceneLoadRequestedMidFrameHappensAfterTheFrame) {
  calls.clear();
  Harness h;
  h.LoadScene("LifeA");
  h.Frames(1);
  class Loader : public Component {
  public:
    void Update() override {
      Engine::Get().LoadScene("LifeB");
      // The request returns without switching scenes, so the name noted here is still the old one.
      calls.push_back(std::string("frame in ") + Engine::Get().ActiveSceneName());
    }
  };
  // Added after the parent's Recorder, so it runs after "p.frame".
  h.Find("parent")->AddComponent<Loader>();
  calls.clear();
  h.Frames(1);
  // Loader was added during the frame above, so it starts and runs in this one; the load follows the frame.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0], "p.frame");
  EXPECT_EQ(calls[1], "frame in LifeA");
  EXPECT_EQ(h.engine().ActiveSceneName(), "LifeB");
  EXPECT_EQ(h.Find("parent"), nullptr);
  EXPECT_NE(h.Find("b"), nullptr);
}

TEST(Lifecycle, SecondInstanceDestroysItsOwnObjectAndTheFirstSurvivesLoads) {
  Harness h;
  h.LoadScene("LifeA");
  Single* first = Single::Inst;
  ASSERT_NE(first, nullptr);
  h.LoadScene("LifeB");
  // Gives the deferred destroy of the second instance a frame to happen before the instances are
  // counted.
  h.Frames(1);
  EXPECT_EQ(Single::Inst, first);
  int count = 0;
  for (size_t i = 0; i < h.engine().RootCount(); ++i)
    if (h.engine().Root(i)->GetComponent<Single>()) ++count;
  EXPECT_EQ(count, 1);
}
