// The game screen's layout on a phone and on a wider tablet: the top bar keeps to the screen's edges and every
// panel fits on screen, with its buttons inside its card.
#include "tests/frame/GameFixture.h"

namespace frame_test {
namespace {

// Runs one walk through the game screen at two screen sizes. The size goes from the test parameter
// through OptionsFor into the fixture's constructor, so the engine is built at it. The test opens
// the hint, the guide, the option panel and the finished panel in turn and compares screen
// rectangles in pixels. RectOf gives a default Rect for a missing object, and Inside rejects a
// width of 0, so an absent button fails its check.
struct ScreenCase {
  int width, height;
  const char* tag;
  friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }
};

eng::testing::HarnessOptions OptionsFor(const ScreenCase& c) {
  eng::testing::HarnessOptions o;
  o.width = c.width;
  o.height = c.height;
  return o;
}

class LayoutTest : public GameFixture, public ::testing::WithParamInterface<ScreenCase> {
public:
  // GetParam is static and already set when the fixture is constructed, so the base can take its
  // options from it.
  LayoutTest() : GameFixture(OptionsFor(GetParam())) {}
};

eng::Rect RectOf(eng::testing::Harness& h, const std::string& path) {
  eng::GameObject* o = h.Find(path);
  auto* rt = o ? o->GetComponent<eng::RectTransform>() : nullptr;
  return rt ? rt->ScreenRect() : eng::Rect{};
}

bool Inside(const eng::Rect& inner, const eng::Rect& outer) {
  return inner.w > 0 && inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
         inner.x + inner.w <= outer.x + outer.w + 0.5f && inner.y + inner.h <= outer.y + outer.h + 0.5f;
}

TEST_P(LayoutTest, TopBarKeepsToTheEdgesAndPanelsFitOnScreen) {
  const ScreenCase c = GetParam();
  StartAds();
  Common::SetInt(Common::KEY_TOTAL_COIN, 1250);
  OpenMode(6, 2);
  const float W = static_cast<float>(c.width), H = static_cast<float>(c.height);
  const eng::Rect screen{0, 0, W, H};
  // Positions scale with the screen height: unit is 1 at 1334 and about 1.535 at 2048, so the 11
  // unit side margin is 11 pixels on the phone and about 16.9 on the tablet.
  const float unit = H / 1334.0f;
  eng::Rect back = RectOf(h, "btnBack"), option = RectOf(h, "btnControl"), level = RectOf(h, "txtLevel");
  EXPECT_NEAR(back.x, (40 - 29) * unit, 1.0f);
  EXPECT_NEAR(W - (option.x + option.w), (40 - 29) * unit, 1.0f);
  EXPECT_NEAR(level.Center().x, W / 2, 1.0f);
  // y grows upwards from the bottom: on the phone the button's middle is expected at 1334 - 34 =
  // 1300.
  EXPECT_NEAR(back.y + back.h / 2, H - 34 * unit, 1.0f);
  EXPECT_EQ(Text("txtDetail"), "NUMBER LINK - PACK 3");

  GameFace::Inst->Hint();
  h.Seconds(0.12);
  eng::Rect card = RectOf(h, "canvasAlert/panel");
  EXPECT_TRUE(Inside(card, screen));
  for (const char* part : {"canvasAlert/btnOk", "canvasAlert/btnClose", "canvasAlert/txtTitle", "canvasAlert/txtContent"})
    EXPECT_TRUE(Inside(RectOf(h, part), card)) << part;
  ASSERT_TRUE(h.TapObject("canvasAlert/btnClose"));
  h.Seconds(0.12);

  GameFace::Inst->ShowGuide();
  h.Seconds(0.12);
  card = RectOf(h, "canvasAlert/panel");
  for (const char* part : {"canvasAlert/imgGuide", "canvasAlert/txtBot", "canvasAlert/btnClose"})
    EXPECT_TRUE(Inside(RectOf(h, part), card)) << part;
  ASSERT_TRUE(h.TapObject("canvasAlert/btnClose"));
  h.Seconds(0.12);

  ASSERT_TRUE(h.TapObject("btnControl"));
  h.Seconds(0.12);
  card = RectOf(h, "canvasControl/panel");
  EXPECT_TRUE(Inside(card, screen));
  for (const char* b : {"btnClose", "btnHint", "btnMoreCoin", "btnClear", "btnReset", "btnHowToPlay", "btnHome", "btnRate"})
    EXPECT_TRUE(Inside(RectOf(h, std::string("canvasControl/") + b), card)) << b;
  EXPECT_EQ(Text("canvasControl/txtTotalCoin"), "1250");
  ASSERT_TRUE(h.TapObject("canvasControl/btnClose"));
  h.Seconds(0.12);

  GameScene::Inst->BtnTest();
  h.Seconds(0.15);
  card = RectOf(h, "canvasSS/panel");
  for (const char* b : {"btnHome", "btnNext", "btnRate", "txtTitle", "txtContent"})
    EXPECT_TRUE(Inside(RectOf(h, std::string("canvasSS/") + b), card)) << b;
  h.Seconds(1.0);
  ASSERT_TRUE(AdOnScreen());
  EXPECT_TRUE(Inside(RectOf(h, "adOverlay/adClose"), screen));
}

// The tag becomes the end of the test's name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest,
                         ::testing::Values(ScreenCase{750, 1334, "phone"}, ScreenCase{1536, 2048, "tablet"}),
                         [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
}  // namespace frame_test
