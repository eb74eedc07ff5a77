// The frames that bring something new to the screen: a board opening ("GameScene" loaded on the store a player
// leaves when choosing a level, to the first frame that shows the board; the store is wherever TMPDIR points),
// and the first frame of the option panel, the how-to-play alert and the level-finished panel once the board
// has idled (so panels were made ahead, as in play). Each figure comes with its ratio to a memcpy of the screen buffer in the same run
// (x_memcpy), the panels also with their ratio to a warm full frame of the same scene (x_full_frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/BenchKit.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/UI.h"
#include "engine/testing/Harness.h"
#include "shell/GameScene.h"

namespace {

using Clock = std::chrono::steady_clock;
using eng::testing::Harness;

double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

eng::testing::HarnessOptions SizeOf(const benchmark::State& state) {
  eng::testing::HarnessOptions o;
  o.width = static_cast<int>(state.range(1)), o.height = static_cast<int>(state.range(2));
  return o;
}

bool Shown(Harness& h, const char* path) {
  eng::GameObject* o = h.Find(path);
  return o && o->activeInHierarchy();
}

// Through the menus into the mode's first level, past its first-play guide: the store then holds what a player's
// choice leaves (mode, pack, level folder). False when the board did not open.
bool OpenThroughTheMenus(Harness& h, int mode) {
  benchkit::RegisterGame();
  h.LoadScene("GameLstScene");
  h.Frames(2);
  if (!h.TapObject("Mode" + std::to_string(mode))) return false;
  h.Seconds(0.8);
  if (h.engine().ActiveSceneName() == "ZBLevelScene") {
    if (!h.TapObject("Size0")) return false;
    h.Seconds(0.8);
  }
  if (h.engine().ActiveSceneName() != "GameScene") {
    if (!h.TapObject("Pack0")) return false;
    h.Seconds(1.3);
  }
  if (h.engine().ActiveSceneName() != "GameScene") return false;
  h.Seconds(0.5);
  if (Shown(h, "canvasCG_GuideHandGuesture"))
    h.TapObject("btnIknow");
  else if (Shown(h, "canvasAlert"))
    h.TapObject("canvasAlert/btnClose");
  h.Seconds(0.5);
  return GameScene::Inst && GameScene::Inst->touchAllowedState;
}

// range(0) the mode, range(1) x range(2) the screen. Each iteration the mode list is on the screen for long
// enough that the board's own pictures have left the cache, as when a player comes back to a mode (not timed;
// the full-screen background, which the cache keeps for a minute, stays); then
// "GameScene" loads, as at the end of the frame of a pack button's wait, and is drawn, and the next frame (the
// controllers' start, the board built) is stepped and drawn.
void BM_OpenABoard(benchmark::State& state) {
  eng::Log::SetEcho(false);
  Harness h(SizeOf(state));
  if (!OpenThroughTheMenus(h, static_cast<int>(state.range(0)))) return state.SkipWithError("the board did not open");
  eng::Engine& e = h.engine();
  std::vector<double> times;
  long long pixels = 0;
  int made = 0;
  for (auto _ : state) {
    state.PauseTiming();
    h.LoadScene("GameLstScene");
    h.afterFrame = [&] { e.Render(); };
    h.Frames(200);
    h.afterFrame = nullptr;
    state.ResumeTiming();
    auto t0 = Clock::now();
    e.LoadSceneNow("GameScene");
    e.Render();
    made = e.renderer().LastStats().picturesMade;
    e.Step(1.0 / 60);
    e.Render();
    double t = Since(t0);
    state.SetIterationTime(t);
    times.push_back(t);
    pixels = e.renderer().LastStats().pixelsDrawn;
    made += e.renderer().LastStats().picturesMade;
  }
  double med = benchkit::Median(times), copy = benchkit::MedianMemcpy(e.renderer(), 100);
  state.counters["median_ms"] = med * 1e3;
  state.counters["memcpy_ms"] = copy * 1e3;
  state.counters["x_memcpy"] = med / copy;
  state.counters["pixels_drawn"] = static_cast<double>(pixels);
  state.counters["pictures_made"] = made;
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_OpenABoard)
    ->ArgNames({"mode", "w", "h"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {750}, {1334}})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {1536}, {2048}})
    ->UseManualTime()
    ->Iterations(12)
    ->Unit(benchmark::kMillisecond);

// range(0): 0 the option panel, 1 the how-to-play alert, 2 the level-finished panel; on a word-search level.
// Each iteration the level is opened again and idles for a second drawing every frame (not timed); then the
// panel is asked for and the frame that first shows it is timed (its every-frame calls and its draw).
void BM_FirstFrameOfAPanel(benchmark::State& state) {
  eng::Log::SetEcho(false);
  Harness h(SizeOf(state));
  if (!OpenThroughTheMenus(h, 5)) return state.SkipWithError("the board did not open");
  eng::Engine& e = h.engine();
  const int panel = static_cast<int>(state.range(0));
  const char* canvas = panel == 0 ? "canvasControl" : panel == 1 ? "canvasAlert" : "canvasSS";
  std::vector<double> times, full;
  for (auto _ : state) {
    state.PauseTiming();
    h.LoadScene("GameScene");
    h.afterFrame = [&] { e.Render(); };
    h.Seconds(1.0);
    h.afterFrame = nullptr;
    if (panel == 0) h.TapObject("btnControl");
    if (panel == 1) h.TapObject("btnHelp");
    if (panel == 2) GameScene::Inst->StartCoroutine(GameScene::Inst->GameSuccess(0.1f, "WELL DONE !", "You found all 8 words."));
    double shown = -1;
    for (int i = 0; i < 120 && shown < 0; ++i) {
      bool before = Shown(h, canvas);
      auto t0 = Clock::now();
      e.Step(1.0 / 60);
      e.Render();
      double t = Since(t0);
      if (!before && Shown(h, canvas)) shown = t;
    }
    if (shown < 0) return state.SkipWithError("the panel did not open");
    state.SetIterationTime(shown);
    times.push_back(shown);
    for (int i = 0; i < 5; ++i) {
      e.renderer().Invalidate();
      auto t0 = Clock::now();
      e.Render();
      full.push_back(Since(t0));
    }
    state.ResumeTiming();
  }
  double med = benchkit::Median(times), copy = benchkit::MedianMemcpy(e.renderer(), 100), warm = benchkit::Median(full);
  state.counters["median_ms"] = med * 1e3;
  state.counters["memcpy_ms"] = copy * 1e3;
  state.counters["x_memcpy"] = med / copy;
  state.counters["full_frame_ms"] = warm * 1e3;
  state.counters["x_full_frame"] = med / warm;
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_FirstFrameOfAPanel)
    ->ArgNames({"panel", "w", "h"})
    ->ArgsProduct({{0, 1, 2}, {750}, {1334}})
    ->ArgsProduct({{0, 1, 2}, {1536}, {2048}})
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

}  // namespace
