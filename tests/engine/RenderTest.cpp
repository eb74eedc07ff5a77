// The renderer through the headless driver: identical pictures for identical scenes, drawables where the camera
// puts them, by sorting order, the same pixels from every kernel set, and redraws of only what changed.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "engine/DemoScene.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/RenderKernels.h"
#include "engine/Renderer.h"
#include "engine/UI.h"
#include "engine/Tween.h"
#include "engine/testing/Harness.h"

using namespace eng;
using eng::testing::Harness;

// Reads the file byte for byte. A file that cannot be opened gives an empty string, not a failure,
// so callers have to check the size themselves.
static std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Render, TwoHeadlessRendersOfTheDemoSceneAreIdenticalPngs) {
  RegisterDemoScene();
  auto dir = Harness::MakeTempDir("render");
  for (int run = 0; run < 2; ++run) {
    // Each run has its own harness, so the second picture starts from a new engine and owes
    // nothing to the first run's clicks or frames.
    Harness h;
    h.LoadScene("DemoScene");
    h.Frames(3);
    h.TapObject("btnDemo");
    ASSERT_EQ(h.TextOf("txtClicks"), "Clicks: 1");
    ASSERT_TRUE(h.Shot(dir / ("shot" + std::to_string(run) + ".png")));
  }
  std::string a = ReadFile(dir / "shot0.png"), b = ReadFile(dir / "shot1.png");
  // Two unreadable files would both be empty and compare equal; the size check rules that out.
  EXPECT_GT(a.size(), 1000u);
  EXPECT_EQ(a, b);
  std::filesystem::remove_all(dir);
}

// Reads one pixel with the origin at the top left, four bytes each in the order R, G, B, A. On a
// screen 750 wide, (375, 667) starts at byte (667 * 750 + 375) * 4 = 2002500. There is no range
// check, and every call fetches the whole picture.
static Color PixelAt(Renderer& r, int x, int y) {
  auto px = r.ReadPixels();
  size_t i = (static_cast<size_t>(y) * r.width() + x) * 4;
  return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

TEST(Render, SpritesLandThroughTheCameraAndHigherOrdersDrawOnTop) {
  Harness h;
  Engine& e = h.engine();
  // Half the view's height in world units: 6.67 up and 6.67 down over 1334 pixels makes one unit
  // exactly 100 pixels, which all the pixel positions below rely on.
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
  // Blue covers 375..475 across, so it shares 375..425 with red. It is created after red, so
  // drawing in order of creation would leave column 420 blue; only sorting by order makes it red.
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
  // Two loops with Yoyo are one way up and one way back, 0.25 seconds each, so the callback is due
  // after half a second and the scale must end at its starting value.
  h.engine().tweens().ScaleTo(o, {1.2f, 1.2f, 1}, 0.25f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::InOutQuad).OnComplete([&] { done = true; });
  h.Frames(15);  // a quarter second: at the top of the pulse
  EXPECT_NEAR(o->transform.localScale.x, 1.2f, 0.02f);
  EXPECT_FALSE(done);
  // 15 + 16 frames are one more than the 30 that half a second takes, which leaves room for
  // rounding in the summed frame times.
  h.Frames(16);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(o->transform.localScale.x, 1.0f);
  EXPECT_EQ(h.engine().tweens().ActiveCount(), 0u);

  // A tween ends with its object, without calling back.
  bool called = false;
  GameObject* o2 = h.engine().CreateObject("gone");
  h.engine().tweens().ScaleTo(o2, {2, 2, 1}, 1).OnComplete([&] { called = true; });
  h.engine().Destroy(o2);
  // 90 frames are a second and a half, longer than the tween's one second, so a tween that had
  // outlived its object would have called back by now.
  h.Frames(90);
  EXPECT_FALSE(called);
}

TEST(Render, AMissingFontIsOneErrorLineAndTextsAreSkipped) {
  // The log may already hold lines from before this test, so only those after this mark are
  // counted.
  size_t mark = Log::Count();
  EngineConfig config;
  config.fontPath = "/nonexistent/NoSuchFont.ttf";
  HeadlessDriver d(config);
  RegisterDemoScene();
  d.engine().LoadSceneNow("DemoScene");
  d.Frames(2);
  // Further draws need the font again; the error must not be written once for each of them.
  d.engine().Render();
  d.engine().Render();
  int errors = 0;
  auto lines = Log::Lines();
  for (size_t i = mark; i < lines.size(); ++i)
    if (lines[i].text.find("NoSuchFont.ttf") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(d.engine().renderer().HasFont());
}

// --- Redrawing only what changed ---

namespace {

// Copies the picture, because the next Render draws into the renderer's own memory. It takes pitch
// * height bytes, row padding included, so two copies can be compared only when size and pitch are
// the same.
std::vector<uint8_t> RawPicture(Renderer& r) {
  const auto* p = static_cast<const uint8_t*>(r.Pixels());
  return {p, p + static_cast<size_t>(r.Pitch()) * r.height()};
}

// A scene with every kind of drawable: sprites, text meshes, lines of each kind, interface images and texts.
struct MixedScene {
  explicit MixedScene(Engine& e) {
    e.Build([&]() -> GameObject* {
      BuildDemoContent(e, 40, 40, 6);
      return nullptr;
    });
    // Adds a two-point line at order 20 and returns its renderer. Widths and colours are given for
    // each end, so a call can choose a constant line, a colour ramp or a taper.
    auto line = [&](const char* name, Vec3 a, Vec3 b, float w0, float w1, Color c0, Color c1, int caps) {
      auto* lr = e.CreateObject(name)->AddComponent<LineRenderer>();
      lr->SetPositionCount(2);
      lr->SetPosition(0, a);
      lr->SetPosition(1, b);
      lr->startWidth = w0, lr->endWidth = w1;
      lr->startColor = c0, lr->endColor = c1;
      lr->numCapVertices = caps;
      lr->sortingOrder = 20;
      return lr;
    };
    opaqueLine = line("opaque", {-3, -2}, {2.5f, 1}, 0.4f, 0.4f, Color(250, 200, 20), Color(250, 200, 20), 4);
    line("square", {-2, 3}, {3, 2.2f}, 0.25f, 0.25f, Color(20, 200, 90, 200), Color(20, 200, 90, 200), 0);
    line("fading", {1, -4}, {-1.5f, 4}, 0.3f, 0.3f, Color(200, 30, 30, 255), Color(30, 30, 200, 60), 4);
    line("tapered", {-3, 0}, {3, -1}, 0.1f, 0.6f, Color(255, 255, 255, 180), Color(90, 90, 90, 180), 4);
    // Thinner than a pixel and nearly level: long rows of partly covered pixels.
    line("hairline", {-3.5f, -5}, {3.5f, -4.8f}, 0.008f, 0.008f, Color(255, 240, 200), Color(120, 40, 250, 200), 0);
    // Both ends are the same point, so the line has no length and no direction; the drawing code
    // must cope without dividing by that length.
    line("dot", {0.4f, 0.4f}, {0.4f, 0.4f}, 0.5f, 0.5f, Color(10, 10, 10, 150), Color(10, 10, 10, 150), 4);
    // The canvas comes from BuildDemoContent, so this lookup has to follow the Build call above.
    GameObject* canvas = e.Find("canvasDemo");
    panel = AddRectObject(e, "panel", canvas, {0.5f, 0.5f}, {0, -100}, {300, 200});
    panel->AddComponent<Image>()->color = Color(40, 60, 200, 140);
  }
  // Both point to things the engine made, so they are usable only while the engine lives; the
  // tests declare the Harness before the scene.
  LineRenderer* opaqueLine;
  GameObject* panel;
};

}  // namespace

TEST(Render, EveryKernelSetDrawsTheSamePixels) {
  std::vector<kernels::Level> levels;
  // The plain set comes first, so pictures[0] is the one the wider sets are measured against.
  for (auto l : {kernels::Level::Scalar, kernels::Level::Sse2, kernels::Level::Avx2})
    if (kernels::Supported(l)) levels.push_back(l);
  ASSERT_GE(levels.size(), 2u) << "only one kernel set runs here";
  // 1536 is a multiple of 8 and 750 is not (93 * 8 + 6), so rows across the full width are drawn
  // both with and without pixels left over after steps of 8.
  for (auto [w, hgt] : {std::pair{750, 1334}, std::pair{1536, 2048}}) {
    eng::testing::HarnessOptions o;
    o.width = w, o.height = hgt;
    Harness h(o);
    MixedScene scene(h.engine());
    h.Frames(2);
    std::vector<std::vector<uint8_t>> pictures;
    for (kernels::Level l : levels) {
      ASSERT_TRUE(kernels::Use(l));
      // Nothing in the scene changes between sets, so without this the next Render would draw
      // nothing and every picture would be a copy of the first set's.
      h.engine().renderer().Invalidate();
      h.engine().Render();
      pictures.push_back(RawPicture(h.engine().renderer()));
    }
    // The chosen set outlives this test's harness, so the best one is put back for the tests that
    // follow.
    kernels::Use(kernels::Best());
    for (size_t i = 1; i < pictures.size(); ++i)
      EXPECT_TRUE(pictures[i] == pictures[0]) << kernels::LevelName(levels[i]) << " and " << kernels::LevelName(levels[0])
                                              << " differ at " << w << "x" << hgt;
  }
}

// Game code writes component fields straight away; every such write shows at the next draw, only there, and a
// frame where nothing was written draws nothing.
TEST(Render, WritesToComponentFieldsRedrawOnlyTheirPlace) {
  struct Case {
    const char* what;
    std::function<void(Engine&, MixedScene&)> write;
    // True when the change touches every pixel, so the damage must add up to exactly the screen;
    // otherwise it must stay below a quarter of it.
    bool wholeScreen;
  };
  auto sprite = [](Engine& e) { return e.Find("board/cell_7")->GetComponent<SpriteRenderer>(); };
  const Case cases[] = {
      {"a sprite's colour", [&](Engine& e, MixedScene&) { sprite(e)->color = Color(10, 250, 10); }, false},
      {"a sprite's position", [&](Engine& e, MixedScene&) { sprite(e)->transform().localPosition.x += 0.3f; }, false},
      {"a sprite's scale", [&](Engine& e, MixedScene&) { sprite(e)->transform().localScale.x *= 1.5f; }, false},
      {"a sprite's order", [&](Engine& e, MixedScene&) { sprite(e)->sortingOrder = 30; }, false},
      {"a text mesh's text", [](Engine& e, MixedScene&) { e.Find("board/label_3")->GetComponent<TextMesh>()->text = "W"; }, false},
      {"a line's end", [](Engine&, MixedScene& s) { s.opaqueLine->positions[1].y -= 0.5f; }, false},
      {"a line's colour", [](Engine&, MixedScene& s) { s.opaqueLine->endColor = Color(0, 0, 0); }, false},
      {"an object switched off", [](Engine& e, MixedScene&) { e.Find("board/label_9")->SetActive(false); }, false},
      {"an interface image's colour", [](Engine&, MixedScene& s) { s.panel->GetComponent<Image>()->color.a = 255; }, false},
      {"an interface text", [](Engine& e, MixedScene&) { e.Find("canvasDemo/txtClicks")->GetComponent<Text>()->text = "Clicks: 9"; }, false},
      {"the camera", [](Engine& e, MixedScene&) { e.mainCamera().orthographicSize *= 0.9f; }, true},
      {"the background colour", [](Engine& e, MixedScene&) { e.mainCamera().backgroundColor = Color(90, 0, 0); }, true},
  };
  for (const Case& c : cases) {
    // A new scene for each case keeps one write from adding to the next one's damage.
    Harness h;
    MixedScene scene(h.engine());
    h.Frames(2);
    Renderer& r = h.engine().renderer();
    // Draws whatever is still pending after the frames, so that the empty result asked for next
    // really speaks of a still scene.
    h.engine().Render();
    EXPECT_TRUE(h.engine().Render().empty()) << c.what << ": a still frame drew";
    std::vector<uint8_t> before = RawPicture(r);
    c.write(h.engine(), scene);
    std::vector<PixelRect> damage = h.engine().Render();
    ASSERT_FALSE(damage.empty()) << c.what << " was not seen";
    // The rectangles' areas are simply added, so overlapping ones would count twice. The whole
    // screen is 750 * 1334 = 1000500 pixels, and a local change must stay under 250125.
    long long area = 0;
    for (const PixelRect& d : damage) area += static_cast<long long>(d.w) * d.h;
    if (c.wholeScreen)
      EXPECT_EQ(area, 750LL * 1334) << c.what;
    else
      EXPECT_LT(area, 750LL * 1334 / 4) << c.what << " redrew more than its place";
    // This copy must be taken before Invalidate. The full redraw then serves as the reference: a
    // pixel the partial redraw missed, or drew in the wrong order, makes the two differ.
    std::vector<uint8_t> damaged = RawPicture(r);
    EXPECT_FALSE(damaged == before) << c.what << " changed no pixel";
    r.Invalidate();
    h.engine().Render();
    EXPECT_TRUE(damaged == RawPicture(r)) << c.what << ": the damaged frame is not the full redraw";
    EXPECT_TRUE(h.engine().Render().empty()) << c.what << ": the frame after drew again";
  }
}
