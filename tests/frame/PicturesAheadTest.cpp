// The pictures a frame needs, made before it needs them or not at all: a pinch draws the pictures it already has
// at each new size and the frame after it is the frame that zoom always gave, the sizes it passed leave the
// cache, a full-screen background outlives a short stay in another scene, and a hidden panel's pictures are made
// on idle frames so the frame that opens it makes none. Played on
// real boards through the game's own input, drawing every frame as the window does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/Render.h"
#include "engine/Renderer.h"
#include "engine/testing/Harness.h"
#include "tests/common/PlayKit.h"

namespace {

using eng::testing::Harness;

struct Board {
  const char* name;
  int mode;
  int width, height;
};

// Word search straight from the mode list, number link and fill-in through their first pack.
const Board kBoards[] = {
    {"WordSearch_tablet", 5, 1536, 2048},
    {"NumberLink_phone", 6, 750, 1334},
    {"FillIn_tablet", 0, 1536, 2048},
};

eng::testing::HarnessOptions SizeOf(const Board& b) {
  eng::testing::HarnessOptions o;
  o.width = b.width, o.height = b.height;
  return o;
}

void Open(Harness& h, const Board& b) {
  if (b.mode == 5) {
    ASSERT_NO_FATAL_FAILURE(playkit::OpenFromModeList(h, b.mode));
    return;
  }
  ASSERT_NO_FATAL_FAILURE(playkit::TapPack(h, b.mode, 0, 1.3));
  ASSERT_EQ(h.engine().ActiveSceneName(), "GameScene");
  ASSERT_NO_FATAL_FAILURE(playkit::CloseFirstPlayGuide(h));
}

std::vector<uint8_t> Picture(Harness& h) {
  eng::Renderer& r = h.engine().renderer();
  const auto* p = static_cast<const uint8_t*>(r.Pixels());
  return {p, p + static_cast<size_t>(r.Pitch()) * r.height()};
}

// Two fingers about the middle of the screen (screen pixels, origin bottom left).
void Fingers(Harness& h, eng::PointerKind kind, float gap) {
  const float cx = h.engine().screen().width / 2.0f, cy = h.engine().screen().height / 2.0f;
  h.engine().input().Queue({kind, 0, {cx - gap / 2, cy}});
  h.engine().input().Queue({kind, 1, {cx + gap / 2, cy}});
}

class PicturesAhead : public ::testing::TestWithParam<Board> {
protected:
  PicturesAhead() : h(SizeOf(GetParam())) { playkit::RegisterGame(); }
  void DrawEveryFrame() {
    h.afterFrame = [this] {
      h.engine().Render();
      stats.push_back(h.engine().renderer().LastStats());
    };
  }
  Harness h;
  std::vector<eng::Renderer::Stats> stats;
};

std::string BoardName(const ::testing::TestParamInfo<Board>& info) { return info.param.name; }

// The fingers spread for twelve frames and lift. While they move, every frame is drawn anew from the pictures
// made before the gesture; the frame after they lift makes them at the final size, and is byte for byte the
// frame of a run that drew nothing during the gesture (so never drew a zoomed picture).
TEST_P(PicturesAhead, APinchDrawsThePicturesItHasAndTheFrameAfterItIsTheFrameOfThatZoom) {
  auto pinch = [](Harness& run) {
    Fingers(run, eng::PointerKind::Down, 100);
    run.Frames(1);
    for (int i = 1; i <= 12; ++i) {
      Fingers(run, eng::PointerKind::Move, 100.0f + 25.0f * static_cast<float>(i));
      run.Frames(1);
    }
    Fingers(run, eng::PointerKind::Up, 400);
    run.Frames(1);
  };
  ASSERT_NO_FATAL_FAILURE(Open(h, GetParam()));
  DrawEveryFrame();
  h.Seconds(0.5);
  const float before = h.engine().mainCamera().orthographicSize;
  stats.clear();
  pinch(h);
  ASSERT_EQ(stats.size(), 14u);
  EXPECT_LT(h.engine().mainCamera().orthographicSize, before * 0.6f) << "the pinch did not zoom";
  // The frame the fingers went down on, then twelve zoom steps, then the frame they lifted on.
  for (size_t i = 1; i <= 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stats[i].picturesMade, 0) << "a zoom step made a picture";
    EXPECT_GT(stats[i].pixelsDrawn, 0) << "a zoom step drew nothing";
  }
  EXPECT_GT(stats[13].picturesMade, 0) << "the frame after the pinch did not make its pictures at their size";
  h.afterFrame = nullptr;
  std::vector<uint8_t> after = Picture(h);

  Harness plain(SizeOf(GetParam()));
  ASSERT_NO_FATAL_FAILURE(Open(plain, GetParam()));
  plain.Seconds(0.5);
  pinch(plain);
  plain.engine().Render();
  ASSERT_EQ(plain.engine().mainCamera().orthographicSize, h.engine().mainCamera().orthographicSize);
  EXPECT_TRUE(Picture(plain) == after) << "the frame after the pinch differs from the one of a run that drew no zoom";
}

// Spreads and closes, again and again, below the word-search board (so no cell takes the touches and the board
// stays as it is): once each gesture ends, the pictures of the sizes it passed go, so the cache holds no more
// after many gestures than after the first.
TEST(PicturesAheadOnAWordSearch, PicturesOfTheSizesAZoomPassedLeaveTheCacheWhenItEnds) {
  Harness h(SizeOf(kBoards[0]));
  playkit::RegisterGame();
  ASSERT_NO_FATAL_FAILURE(Open(h, kBoards[0]));
  h.afterFrame = [&] { h.engine().Render(); };
  h.Seconds(2.0);  // idle frames make every hidden panel ahead first
  auto held = [&] {
    eng::Renderer::Memory m = h.engine().renderer().HeldMemory();
    return m.sized + m.parts + m.tinted + m.texts;
  };
  // Apart for a number of steps that differs each round (each ends at a size of its own), then together for
  // fourteen: past the default view, which resets it, so every round ends on the view it started from.
  auto gesture = [&](float from, float to, int apart) {
    auto fingers = [&](eng::PointerKind kind, float gap) {
      h.engine().input().Queue({kind, 0, {768 - gap / 2, 40}});
      h.engine().input().Queue({kind, 1, {768 + gap / 2, 40}});
    };
    const int steps = to > from ? apart : 14;
    fingers(eng::PointerKind::Down, from);
    h.Frames(1);
    for (int i = 1; i <= steps; ++i) {
      fingers(eng::PointerKind::Move, from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
      h.Frames(1);
    }
    fingers(eng::PointerKind::Up, to);
    h.Frames(2);
  };
  const float start = h.engine().mainCamera().orthographicSize;
  gesture(100, 300, 10);
  EXPECT_LT(h.engine().mainCamera().orthographicSize, start) << "the gesture did not zoom";
  gesture(300, 100, 0);
  EXPECT_EQ(h.engine().mainCamera().orthographicSize, start);
  const size_t afterOne = held();
  for (int k = 0; k < 6; ++k) {
    gesture(100, 300, 4 + k);
    gesture(300, 100, 0);
  }
  EXPECT_EQ(h.engine().mainCamera().orthographicSize, start);
  EXPECT_LE(held(), afterOne);
  EXPECT_GT(afterOne, 0u);
  h.afterFrame = nullptr;
}

// A board left for the mode list and opened again: after a few seconds away it makes again every picture but
// its full-screen background, which the cache keeps for a minute; after more than a minute away it makes that
// one too. The board's own pictures leave in both cases.
TEST(PicturesAheadOnAWordSearch, AFullScreenBackgroundOutlivesAShortStayInAnotherScene) {
  Harness h(SizeOf(kBoards[0]));
  playkit::RegisterGame();
  ASSERT_NO_FATAL_FAILURE(Open(h, kBoards[0]));
  h.afterFrame = [&] { h.engine().Render(); };
  h.Seconds(1.0);
  auto madeOpeningAfter = [&](double away) {
    h.LoadScene("GameLstScene");
    h.Seconds(away);
    h.afterFrame = nullptr;
    h.LoadScene("GameScene");
    h.engine().Render();
    int made = h.engine().renderer().LastStats().picturesMade;
    h.engine().Step(1.0 / 60);  // the board is built in the controllers' start
    h.engine().Render();
    made += h.engine().renderer().LastStats().picturesMade;
    h.afterFrame = [&] { h.engine().Render(); };
    h.Seconds(1.0);
    return made;
  };
  const int afterSeconds = madeOpeningAfter(4.0);
  const int afterAMinute = madeOpeningAfter(61.0);
  EXPECT_GT(afterSeconds, 40) << "the board's own pictures should have left the cache";
  EXPECT_EQ(afterAMinute, afterSeconds + 1);
  h.afterFrame = nullptr;
}

// A still board's idle frames make the option panel's pictures, so the frame that opens it makes none; a run
// that drew the board once and no idle frame after it has to make them when the panel opens.
TEST_P(PicturesAhead, TheOptionPanelIsMadeOnIdleFramesSoItsFirstFrameMakesNothing) {
  auto openPanel = [](Harness& run, std::vector<eng::Renderer::Stats>* seen) {
    ASSERT_TRUE(run.TapObject("btnControl"));
    for (int i = 0; i < 60 && !run.Find("canvasControl")->activeInHierarchy(); ++i) run.Frames(1);
    ASSERT_TRUE(run.Find("canvasControl")->activeInHierarchy());
    if (!seen) run.engine().Render();
  };
  ASSERT_NO_FATAL_FAILURE(Open(h, GetParam()));
  DrawEveryFrame();
  h.Seconds(1.0);
  EXPECT_TRUE(std::any_of(stats.begin(), stats.end(), [](const auto& s) { return s.madeAhead > 0; }))
      << "no idle frame made a hidden panel";
  stats.clear();
  ASSERT_NO_FATAL_FAILURE(openPanel(h, &stats));
  ASSERT_FALSE(stats.empty());
  EXPECT_GT(stats.back().pixelsDrawn, 0);
  EXPECT_EQ(stats.back().picturesMade, 0) << "the option panel's first frame made pictures";

  Harness cold(SizeOf(GetParam()));
  ASSERT_NO_FATAL_FAILURE(Open(cold, GetParam()));
  cold.engine().Render();
  cold.Seconds(1.0);
  ASSERT_NO_FATAL_FAILURE(openPanel(cold, nullptr));
  EXPECT_GT(cold.engine().renderer().LastStats().picturesMade, 0);
}

INSTANTIATE_TEST_SUITE_P(Boards, PicturesAhead, ::testing::ValuesIn(kBoards), BoardName);

}  // namespace
