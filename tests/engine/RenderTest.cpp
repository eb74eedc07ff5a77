// The renderer through the headless driver: identical pictures for identical scenes, and drawables where the
// camera puts them, by sorting order.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/DemoScene.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Renderer.h"
#include "engine/Tween.h"
#include "engine/testing/Harness.h"

using namespace eng;
using eng::testing::Harness;

static std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Render, TwoHeadlessRendersOfTheDemoSceneAreIdenticalPngs) {
  RegisterDemoScene();
  auto dir = Harness::MakeTempDir("render");
  for (int run = 0; run < 2; ++run) {
    Harness h;
    h.LoadScene("DemoScene");
    h.Frames(3);
    h.TapObject("btnDemo");
    ASSERT_EQ(h.TextOf("txtClicks"), "Clicks: 1");
    ASSERT_TRUE(h.Shot(dir / ("shot" + std::to_string(run) + ".png")));
  }
  std::string a = ReadFile(dir / "shot0.png"), b = ReadFile(dir / "shot1.png");
  EXPECT_GT(a.size(), 1000u);
  EXPECT_EQ(a, b);
  std::filesystem::remove_all(dir);
}

static Color PixelAt(Renderer& r, int x, int y) {
  auto px = r.ReadPixels();
  size_t i = (static_cast<size_t>(y) * r.width() + x) * 4;
  return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

TEST(Render, SpritesLandThroughTheCameraAndHigherOrdersDrawOnTop) {
  Harness h;
  Engine& e = h.engine();
  e.mainCamera().orthographicSize = 1334 / 200.0f;
  Sprite* white = e.MakeSolidSprite("w", 100, 100, Color::White());
  auto place = [&](const char* name, Vec3 pos, Color c, int order) {
    GameObject* o = e.CreateObject(name);
    o->transform.localPosition = pos;
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = white;
    sr->color = c;
    sr->sortingOrder = order;
    return sr;
  };
  place("red", {0, 0}, Color(255, 0, 0), 5);
  place("blue", {0.5f, 0}, Color(0, 0, 255), 1);  // drawn first, under red where they overlap
  e.Render();
  // World (0, 0) is the screen centre; a 100-pixel sprite covers 325..425 x 617..717 (top-left origin).
  EXPECT_EQ(PixelAt(e.renderer(), 375, 667), Color(255, 0, 0));
  EXPECT_EQ(PixelAt(e.renderer(), 420, 667), Color(255, 0, 0));
  EXPECT_EQ(PixelAt(e.renderer(), 460, 667), Color(0, 0, 255));
  EXPECT_NE(PixelAt(e.renderer(), 300, 667), Color(255, 0, 0));

  GameObject* lineObj = e.CreateObject("line");
  auto* lr = lineObj->AddComponent<LineRenderer>();
  lr->SetPositionCount(2);
  lr->SetPosition(0, {-3, 5});
  lr->SetPosition(1, {3, 5});
  lr->startWidth = lr->endWidth = 0.2f;
  lr->startColor = lr->endColor = Color(0, 255, 0);
  e.Render();
  EXPECT_EQ(PixelAt(e.renderer(), 375, 667 - 500), Color(0, 255, 0));
  lineObj->SetActive(false);
  e.Render();
  EXPECT_NE(PixelAt(e.renderer(), 375, 667 - 500), Color(0, 255, 0));
}

TEST(Tween, ScalePulseWithYoyoEndsWhereItStartedAndCallsBack) {
  Harness h;
  GameObject* o = h.engine().CreateObject("pulse");
  bool done = false;
  h.engine().tweens().ScaleTo(o, {1.2f, 1.2f, 1}, 0.25f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::InOutQuad).OnComplete([&] { done = true; });
  h.Frames(15);  // a quarter second: at the top of the pulse
  EXPECT_NEAR(o->transform.localScale.x, 1.2f, 0.02f);
  EXPECT_FALSE(done);
  h.Frames(16);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(o->transform.localScale.x, 1.0f);
  EXPECT_EQ(h.engine().tweens().ActiveCount(), 0u);

  // A tween ends with its object, without calling back.
  bool called = false;
  GameObject* o2 = h.engine().CreateObject("gone");
  h.engine().tweens().ScaleTo(o2, {2, 2, 1}, 1).OnComplete([&] { called = true; });
  h.engine().Destroy(o2);
  h.Frames(90);
  EXPECT_FALSE(called);
}

TEST(Render, AMissingFontIsOneErrorLineAndTextsAreSkipped) {
  size_t mark = Log::Count();
  EngineConfig config;
  config.fontPath = "/nonexistent/NoSuchFont.ttf";
  HeadlessDriver d(config);
  RegisterDemoScene();
  d.engine().LoadSceneNow("DemoScene");
  d.Frames(2);
  d.engine().Render();
  d.engine().Render();
  int errors = 0;
  auto lines = Log::Lines();
  for (size_t i = mark; i < lines.size(); ++i)
    if (lines[i].text.find("NoSuchFont.ttf") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(d.engine().renderer().HasFont());
}
