// Generation benchmark of number link (puzzles_gen_bench): the making of one level per pack, from its draws to its
// proof, on one core (the whole set is 1,500 of them, spread over the cores by levelgen).
#include <benchmark/benchmark.h>

#include "modes/link/tools/ChainMakerNLP.h"
#include "tools/leveltool/LevelTool.h"

namespace {

// One level of a pack made from its draws to its proof, on one core, at the middle of the pack.
void BM_NumberLinkMakeLevel(benchmark::State& state) {
  int pack = static_cast<int>(state.range(0));
  uint64_t k = 0;
  for (auto _ : state) {
    leveltool::SplitMix rng{leveltool::SplitMix::Derive(7, k++)};
    benchmark::DoNotOptimize(chainnlp::MakeLevel(chainnlp::PlanOf(pack), 0.5, rng, 200000));
  }
}
BENCHMARK(BM_NumberLinkMakeLevel)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
