// Benchmarks of the digit-search series: the placement loop of a shipped level (window lists and attempts), and
// a whole "GameScene" load in mode 7 on the headless engine (labels, placement, cells, line slots).
#include <benchmark/benchmark.h>

#include "bench/BenchKit.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/testing/Harness.h"
#include "modes/search/GameSceneCFS.h"

namespace {

void BM_SeriesPlacement(benchmark::State& state) {
  eng::Log::SetEcho(false);
  eng::testing::Harness h;
  std::vector<std::string> nums = CommonCFS::LoadLevelNums("Data/CFS/lst_" + std::to_string(state.range(0)));
  if (nums.size() != 24) {
    state.SkipWithError("level does not read");
    return;
  }
  uint32_t seed = 1;
  long attempts = 0;
  for (auto _ : state) {
    eng::Random::Seed(seed++);
    DigitGridCF grid;
    std::vector<NumStrCFS> entries;
    NumListCF placed;
    attempts += CommonCFS::PlaceLevel(nums, grid, entries, placed);
    benchmark::DoNotOptimize(placed.data());
  }
  state.counters["attempts"] = benchmark::Counter(static_cast<double>(attempts), benchmark::Counter::kAvgIterations);
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_SeriesPlacement)->Arg(0)->Arg(249)->Unit(benchmark::kMillisecond);

void BM_SeriesSceneLoad(benchmark::State& state) {
  eng::Log::SetEcho(false);
  eng::testing::Harness h;
  benchkit::ChooseMode(h, 7);
  h.store().SetInt("CFS_CURR_LEVEL", CommonCFS::MAX_LEVEL - 1);
  for (auto _ : state) {
    h.LoadScene("GameScene");
    h.Frames(1);
    if (!GameSceneCFS::Inst || !GameSceneCFS::Inst->boardBuilt) {
      state.SkipWithError("no series board");
      break;
    }
  }
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_SeriesSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
