// One frame of a busy scene: every-frame calls and a software render at 750 x 1334.
#include <benchmark/benchmark.h>

#include "engine/DemoScene.h"
#include "engine/Engine.h"
#include "engine/Log.h"

static void BM_FrameWith200Sprites200Texts30Lines(benchmark::State& state) {
  eng::Log::SetEcho(false);
  eng::EngineConfig config;
  config.resourceRoot = PUZZLES_SOURCE_DIR;
  eng::Engine e(config);
  e.Build([&]() -> eng::GameObject* {
    eng::BuildDemoContent(e, 200, 200, 30);
    return nullptr;
  });
  e.Step(1.0 / 60);
  e.Render();  // text textures are made once, as in play
  for (auto _ : state) {
    e.Step(1.0 / 60);
    e.Render();
  }
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_FrameWith200Sprites200Texts30Lines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
