// Start-up of the game without a display: engine, settings store, scenes, the splash loaded, stepped once and
// drawn once; each iteration is a fresh start, as a launch is.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/Scenes.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

static void BM_StartupToFirstRenderedFrame(benchmark::State& state) {
  eng::Log::SetEcho(false);
  app::RegisterScenes();
  auto data = std::filesystem::temp_directory_path() / "puzzles-bench-startup";
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    eng::EngineConfig config;
    config.resourceRoot = PUZZLES_SOURCE_DIR;
    config.dataDir = data;
    eng::Engine e(config);
    e.LoadSceneNow(app::FirstScene());
    e.Step(1.0 / 60);
    e.Render();
    benchmark::DoNotOptimize(e.renderer().Pixels());
  }
  std::filesystem::remove_all(data);
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_StartupToFirstRenderedFrame)->Unit(benchmark::kMillisecond);
