// What a frame costs: a still word-search level (nothing drawn), a slide in progress (damaged rectangles), a full
// redraw of a level at phone and tablet size, and the busy demo frame of 200 sprites, 200 texts and 30 lines.
// Each run also times memcpys of the screen buffer, so every figure comes with its ratio to a memcpy of the same
// buffer in the same run (x_memcpy); SDL2's own software renderer draws the same scenes beside ours.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

#include "bench/BenchKit.h"
#include "engine/DemoScene.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RenderKernels.h"
#include "engine/Renderer.h"
#include "engine/SdlPeerRenderer.h"
#include "engine/testing/Harness.h"
#include "modes/Modes.h"
#include "modes/search/GameSceneWS.h"
#include "shell/scenes/GameSceneBuilder.h"
#include "shell/scenes/ShellScenes.h"

namespace {

using benchkit::Measure;

// A word-search level in play, past the how-to-play guide, the way a player opens it.
struct WordSearchLevel {
  explicit WordSearchLevel(int width, int height) : h(Options(width, height)) {
    RegisterShellScenes();
    EnrolModes();
    RegisterGameScene();
    h.LoadScene("GameLstScene");
    h.Frames(2);
    h.TapObject("Mode5");
    h.Seconds(1.3);
    h.TapObject("canvasAlert/btnClose");
    h.Seconds(0.6);
    h.engine().Render();
    ok = GameSceneWS::Inst && GameSceneWS::Inst->boardBuilt;
  }
  static eng::testing::HarnessOptions Options(int width, int height) {
    eng::testing::HarnessOptions o;
    o.width = width, o.height = height;
    return o;
  }
  eng::testing::Harness h;
  bool ok = false;
};

void BM_IdleFrameOfAWordSearchLevel(benchmark::State& state) {
  eng::Log::SetEcho(false);
  WordSearchLevel level(750, 1334);
  if (!level.ok) return state.SkipWithError("no word-search board");
  eng::Engine& e = level.h.engine();
  long long drawn = 0;
  Measure(state, e.renderer(), [&] {
    e.Step(1.0 / 60);
    drawn += e.Render().empty() ? 0 : 1;
  });
  state.counters["frames_drawn"] = static_cast<double>(drawn);
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_IdleFrameOfAWordSearchLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A finger held on the board, moving to and fro along a row: the slide line, the cells it covers and the top
// text change every frame.
void BM_SlideInProgressOnAWordSearchLevel(benchmark::State& state) {
  eng::Log::SetEcho(false);
  WordSearchLevel level(750, 1334);
  if (!level.ok) return state.SkipWithError("no word-search board");
  eng::Engine& e = level.h.engine();
  const SlideSelection& slide = GameSceneWS::Inst->slide;
  auto at = [&](int i, int j) {
    eng::Vec3 s = e.mainCamera().WorldToScreenPoint(slide.cellPositions[static_cast<size_t>(i)][static_cast<size_t>(j)]);
    return eng::Vec2{s.x, s.y};
  };
  e.input().Queue({eng::PointerKind::Down, 0, at(3, 1)});
  e.Step(1.0 / 60);
  e.Render();
  long long n = 0, pixels = 0;
  Measure(state, e.renderer(), [&] {
    ++n;
    eng::Vec2 a = at(3, 1), b = at(3, 1 + static_cast<int>(n % 8));
    e.input().Queue({eng::PointerKind::Move, 0, a + (b - a) * 1.05f});
    e.Step(1.0 / 60);
    e.Render();
    pixels += e.renderer().LastStats().pixelsDrawn;
  });
  state.counters["pixels_drawn"] = n ? static_cast<double>(pixels) / n : 0;
  e.input().Queue({eng::PointerKind::Up, 0, at(3, 1)});
  e.Step(1.0 / 60);
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_SlideInProgressOnAWordSearchLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Two fingers moving apart and together over the board at tablet size: every frame a new zoom, drawn from the
// pictures made before the gesture. Also what the renderer holds (its caches and the screen itself, in MB) on the
// still board, at the most during the gesture and once the fingers lift and the frame is made at its size;
// the screen buffer's own size is the yardstick.
void BM_PinchInProgressOnAWordSearchLevel(benchmark::State& state) {
  eng::Log::SetEcho(false);
  WordSearchLevel level(1536, 2048);
  if (!level.ok) return state.SkipWithError("no word-search board");
  eng::Engine& e = level.h.engine();
  const float cx = 768, cy = 1024;
  auto fingers = [&](eng::PointerKind kind, float gap) {
    e.input().Queue({kind, 0, {cx - gap / 2, cy}});
    e.input().Queue({kind, 1, {cx + gap / 2, cy}});
  };
  auto held = [&] { return static_cast<double>(e.renderer().HeldMemory().Total()) / (1 << 20); };
  const double still = held();
  double peak = still;
  fingers(eng::PointerKind::Down, 200);
  e.Step(1.0 / 60);
  e.Render();
  long long n = 0, made = 0;
  Measure(state, e.renderer(), [&] {
    ++n;
    fingers(eng::PointerKind::Move, 200.0f + 30.0f * static_cast<float>(n % 20 < 10 ? n % 20 : 20 - n % 20));
    e.Step(1.0 / 60);
    e.Render();
    made += e.renderer().LastStats().picturesMade;
    peak = std::max(peak, held());
  });
  fingers(eng::PointerKind::Up, 200);
  e.Step(1.0 / 60);
  e.Render();
  e.Step(1.0 / 60);
  e.Render();
  state.counters["pictures_made"] = static_cast<double>(made);
  state.counters["held_still_mb"] = still;
  state.counters["held_peak_mb"] = peak;
  state.counters["held_after_mb"] = held();
  state.counters["screen_mb"] = static_cast<double>(e.renderer().Pitch()) * e.renderer().height() / (1 << 20);
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_PinchInProgressOnAWordSearchLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_FullFrameOfAWordSearchLevel(benchmark::State& state) {
  eng::Log::SetEcho(false);
  WordSearchLevel level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!level.ok) return state.SkipWithError("no word-search board");
  eng::Engine& e = level.h.engine();
  Measure(state, e.renderer(), [&] {
    e.renderer().Invalidate();
    e.Render();
  });
  // Pixels drawn per screen pixel: what opaque pictures hid was not drawn.
  state.counters["overdraw"] = static_cast<double>(e.renderer().LastStats().pixelsDrawn) / (e.screen().width * e.screen().height);
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_FullFrameOfAWordSearchLevel)->Args({750, 1334})->Args({1536, 2048})->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_SdlSoftwareRendererFullFrameOfAWordSearchLevel(benchmark::State& state) {
  eng::Log::SetEcho(false);
  WordSearchLevel level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!level.ok) return state.SkipWithError("no word-search board");
  eng::Engine& e = level.h.engine();
  eng::SdlPeerRenderer peer(e.screen().width, e.screen().height, e.config().fontPath);
  peer.Draw(e);
  Measure(state, e.renderer(), [&] { peer.Draw(e); });
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_SdlSoftwareRendererFullFrameOfAWordSearchLevel)->Args({750, 1334})->Args({1536, 2048})->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

struct DemoFrame {
  DemoFrame() : e(Config()) {
    e.Build([&]() -> eng::GameObject* {
      eng::BuildDemoContent(e, 200, 200, 30);
      return nullptr;
    });
    e.Step(1.0 / 60);
    e.Render();  // text textures are made once, as in play
  }
  static eng::EngineConfig Config() {
    eng::EngineConfig config;
    config.resourceRoot = PUZZLES_SOURCE_DIR;
    return config;
  }
  eng::Engine e;
};

// Every-frame calls and a full software render at 750 x 1334; range(0): 0 the widest kernels, 1 SSE2.
void BM_FrameWith200Sprites200Texts30Lines(benchmark::State& state) {
  eng::Log::SetEcho(false);
  if (state.range(0) == 1 && !eng::kernels::Use(eng::kernels::Level::Sse2)) return state.SkipWithError("no SSE2");
  DemoFrame demo;
  Measure(state, demo.e.renderer(), [&] {
    demo.e.Step(1.0 / 60);
    demo.e.renderer().Invalidate();
    demo.e.Render();
  });
  eng::kernels::Use(eng::kernels::Best());
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_FrameWith200Sprites200Texts30Lines)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_SdlSoftwareRendererFrameWith200Sprites200Texts30Lines(benchmark::State& state) {
  eng::Log::SetEcho(false);
  DemoFrame demo;
  eng::SdlPeerRenderer peer(demo.e.screen().width, demo.e.screen().height, demo.e.config().fontPath);
  peer.Draw(demo.e);
  Measure(state, demo.e.renderer(), [&] {
    demo.e.Step(1.0 / 60);
    peer.Draw(demo.e);
  });
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_SdlSoftwareRendererFrameWith200Sprites200Texts30Lines)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
