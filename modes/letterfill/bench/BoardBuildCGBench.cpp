// Benchmark of the cryptogram's board build on the longest shipped quote: read, cipher, layout passes, option lists,
// boxes, labels and option buttons, inside a loaded "GameScene" of the headless engine.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/BenchKit.h"
#include "engine/Log.h"
#include "engine/testing/Harness.h"
#include "modes/Modes.h"
#include "modes/letterfill/GameSceneCG.h"

namespace {

// The pack and level of the longest quote of Data/CG.
std::pair<int, int> LongestQuote() {
  ListModes();
  std::pair<int, int> best{0, 0};
  size_t bestLength = 0;
  for (int p = 0; p < Common::PACK_COUNT; ++p)
    for (int l = 0; l < Common::maxLevels[1][static_cast<size_t>(p)]; ++l) {
      std::ifstream in(std::filesystem::path(PUZZLES_SOURCE_DIR) / "Data" / "CG" /
                       Common::packNames[1][static_cast<size_t>(p)] / ("lst_" + std::to_string(l) + ".txt"));
      std::string line;
      for (int k = 0; k < 3 && std::getline(in, line); ++k) {
      }
      if (line.size() > bestLength) {
        bestLength = line.size();
        best = {p, l};
      }
    }
  return best;
}

void BM_CryptogramBoardBuild(benchmark::State& state) {
  eng::Log::SetEcho(false);
  auto [pack, level] = LongestQuote();
  eng::testing::Harness h;
  benchkit::ChooseMode(h, 1);
  h.store().SetInt("CURRENT_PACK", pack);
  h.store().SetInt(Common::GetKeyCurrLevel(1, pack), level);
  h.store().SetString("CURR_DATA_DIR", Common::GetCurrDir(1, pack) + "/lst_");
  GameSceneCG* cg = benchkit::LoadBoard<GameSceneCG>(h);
  if (!cg) {
    state.SkipWithError("no cryptogram board");
    return;
  }
  benchkit::TimeBoardBuild(state, h, cg);
  state.counters["characters"] = static_cast<double>(cg->content.size());
  state.counters["cols"] = cg->cols;
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_CryptogramBoardBuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
