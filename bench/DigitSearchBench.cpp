// Benchmarks of the random digit search's largest board (level 25 and up: 12 x 12, 24 targets): the target
// draws alone, and the whole "GameScene" load that builds digits, labels, cells, line slots and background.
#include <benchmark/benchmark.h>

#include "bench/BenchKit.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/testing/Harness.h"
#include "modes/search/GameSceneCF.h"

namespace {

// Seeded once, outside the loop: each run of the function draws the same sequence, while
// successive iterations go on along it and get different boards. The "targets" counter therefore
// describes the last board only.
void BM_DigitSearchTargets(benchmark::State& state) {
  eng::Random::Seed(12345);
  LevelTableCF lv = LevelTableCF::For(CommonCF::MAX_LEVEL - 1);
  size_t placedCount = 0;
  for (auto _ : state) {
    // A new grid and an empty target list per iteration keep boards independent; filling the grid
    // with digits is part of the measured time.
    DigitGridCF grid(static_cast<size_t>(lv.rows), std::vector<LetterInfoCF>(static_cast<size_t>(lv.cols)));
    for (auto& row : grid)
      for (LetterInfoCF& cell : row) cell.letter = std::to_string(Common::RndInt(0, 10));
    NumListCF placed;
    for (int k = 0; k < lv.count; ++k)
      CommonCF::GetCellsForStrs(grid, placed, lv.rows, lv.cols, Common::RndInt(3, lv.maxLen));
    placedCount = placed.size();
    benchmark::DoNotOptimize(placed.data());
  }
  state.counters["targets"] = static_cast<double>(placedCount);
}
BENCHMARK(BM_DigitSearchTargets)->Unit(benchmark::kMicrosecond);

void BM_DigitSearchSceneLoad(benchmark::State& state) {
  eng::Log::SetEcho(false);
  eng::testing::Harness h;
  benchkit::ChooseMode(h, 4);
  h.store().SetInt("CF_CURR_LEVEL", CommonCF::MAX_LEVEL - 1);
  for (auto _ : state) {
    h.LoadScene("GameScene");
    // The controllers start and build the board in the frame after the load, so boardBuilt is
    // checked only after this step.
    h.Frames(1);
    if (!GameSceneCF::Inst || !GameSceneCF::Inst->boardBuilt) {
      state.SkipWithError("no digit-search board");
      // SkipWithError does not leave the loop by itself; breaking, not returning, still turns the
      // log echo back on below.
      break;
    }
    benchmark::DoNotOptimize(GameSceneCF::Inst->placedNums.size());
  }
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_DigitSearchSceneLoad)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
