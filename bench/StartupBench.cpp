// Start-up of the game without a display: engine, settings store, scenes, the splash loaded, stepped once and
// drawn once; each iteration is a fresh start, as a launch is. range(0) x range(1) is the screen; x_memcpy is the
// ratio to a memcpy of that screen's buffer in the same run. The whole process, loading its libraries included,
// is timed from outside (README, Benchmarks).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "bench/BenchKit.h"

#include "app/Scenes.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

static void BM_StartupToFirstRenderedFrame(benchmark::State& state) {
  eng::Log::SetEcho(false);
  app::RegisterScenes();
  auto data = std::filesystem::temp_directory_path() / "puzzles-bench-startup";
  std::vector<double> times;
  double copy = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    auto t0 = std::chrono::steady_clock::now();
    eng::EngineConfig config;
    config.resourceRoot = PUZZLES_SOURCE_DIR;
    config.dataDir = data;
    config.width = static_cast<int>(state.range(0));
    config.height = static_cast<int>(state.range(1));
    eng::Engine e(config);
    e.LoadSceneNow(app::FirstScene());
    e.Step(1.0 / 60);
    e.Render();
    benchmark::DoNotOptimize(e.renderer().Pixels());
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    state.PauseTiming();
    if (copy == 0) copy = benchkit::MedianMemcpy(e.renderer(), 50);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(data);
  double med = benchkit::Median(times);
  state.counters["median_ms"] = med * 1e3;
  state.counters["memcpy_ms"] = copy * 1e3;
  state.counters["x_memcpy"] = copy > 0 ? med / copy : 0;
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_StartupToFirstRenderedFrame)->Args({750, 1334})->Args({1536, 2048})->Unit(benchmark::kMillisecond);
