// Benchmark of word search's board build on the last shipped level (20 words): read, shuffle, place, word list,
// cells, line slots and background, inside a loaded "GameScene" of the headless engine.
#include <benchmark/benchmark.h>

#include "bench/BenchKit.h"
#include "engine/Log.h"
#include "engine/testing/Harness.h"
#include "modes/search/GameSceneWS.h"

namespace {

void BM_WordSearchBoardBuild(benchmark::State& state) {
  eng::Log::SetEcho(false);
  eng::testing::Harness h;
  benchkit::ChooseMode(h, 5);
  h.store().SetString("CURR_DATA_DIR", "Data/WS/lst_");
  h.store().SetInt("WS_CURR_LEVEL", CommonWS::MAX_LEVEL - 1);
  GameSceneWS* ws = benchkit::LoadBoard<GameSceneWS>(h);
  if (!ws) {
    state.SkipWithError("no word-search board");
    return;
  }
  benchkit::TimeBoardBuild(state, h, ws);
  state.counters["words"] = static_cast<double>(ws->placedWords.size());
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_WordSearchBoardBuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
