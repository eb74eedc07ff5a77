// Benchmarks of number link: the board build of a shipped 10 x 10 level inside a loaded "GameScene" of the
// headless engine and the uniqueness proof of the shipped 10 x 10 levels. The making of levels is timed by
// puzzles_gen_bench (NumberLinkGenBenchNLP.cpp).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/BenchKit.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/testing/Harness.h"
#include "modes/Modes.h"
#include "modes/link/CommonNLP.h"
#include "modes/link/GameSceneNLP.h"
#include "modes/link/tools/ChainMakerNLP.h"
#include "modes/link/tools/ChainSolverNLP.h"

namespace {

constexpr int kLastPack = 4;  // its levels are all 10 x 10

void BM_NumberLinkBoardBuild(benchmark::State& state) {
  eng::Log::SetEcho(false);
  eng::testing::Harness h;
  benchkit::ChooseMode(h, CommonNLP::MODE);
  h.store().SetInt("CURRENT_PACK", kLastPack);
  h.store().SetInt(Common::GetKeyCurrLevel(CommonNLP::MODE, kLastPack), 299);
  GameSceneNLP* nlp = benchkit::LoadBoard<GameSceneNLP>(h);
  if (!nlp || nlp->rows != 10 || nlp->cols != 10) {
    state.SkipWithError("no 10 x 10 number-link board");
    return;
  }
  benchkit::TimeBoardBuild(state, h, nlp);
  state.counters["numbers"] = nlp->maxVal;
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_NumberLinkBoardBuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

std::vector<ChainPuzzleNLP> LastPackLevels() {
  eng::Resources::SetRoot(PUZZLES_SOURCE_DIR);
  ListModes();
  std::vector<ChainPuzzleNLP> out;
  for (int level = 0; level < Common::maxLevels[CommonNLP::MODE][kLastPack]; ++level) {
    std::optional<LevelNLP> l = CommonNLP::ReadLevelNLP(CommonNLP::LevelPath(kLastPack), level);
    if (!l) break;
    out.push_back(chainnlp::PuzzleOf(*l));
  }
  return out;
}

// One proof per iteration, level after level of the last pack: the mean is the average proof; the slowest one is
// a counter, read from the iterations' own proofs.
void BM_NumberLinkUniquenessProof(benchmark::State& state) {
  eng::Log::SetEcho(false);
  std::vector<ChainPuzzleNLP> levels = LastPackLevels();
  if (levels.empty()) {
    state.SkipWithError("no shipped 10 x 10 levels");
    return;
  }
  size_t k = 0, proved = 0;
  double worst = 0;
  for (auto _ : state) {
    ProofNLP proof = chainnlp::Prove(levels[k]);
    if (!proof.unique) state.SkipWithError("a shipped level is not unique");
    benchmark::DoNotOptimize(proof);
    if (proved++ < levels.size()) worst = std::max(worst, proof.seconds);
    k = (k + 1) % levels.size();
  }
  state.counters["slowest_ms"] = worst * 1000.0;
  state.counters["levels"] = static_cast<double>(levels.size());
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_NumberLinkUniquenessProof)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
