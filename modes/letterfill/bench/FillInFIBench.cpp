// Fill-in benchmarks: the board build of the largest shipped grid (read, slots, order, word list, cells,
// background) against a 3 ms target, and the crossword filler's time for one grid of each pack's size.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/BenchKit.h"
#include "engine/testing/Harness.h"
#include "modes/letterfill/GameSceneFI.h"
#include "modes/letterfill/tools/CrosswordFiller.h"
#include "shell/Common.h"
#include "shell/GameScene.h"

namespace {

void BM_FillInBoardBuildExpert(benchmark::State& state) {
  eng::testing::Harness h;
  benchkit::ChooseMode(h, 0);
  Common::SetInt(Common::KEY_CURRENT_PACK, 4);
  // The EXPERT level with the most slots.
  int best = 0;
  size_t most = 0;
  for (int k = 0; k < 264; ++k) {
    auto l = CommonFI::ReadGridLevel("Data/FI/EXPERT/lst_" + std::to_string(k));
    if (!l) continue;
    size_t n = CommonFI::FindWordSlots(CommonFI::MakeOpenMap(l->solutionLetters), l->solutionLetters).size();
    if (n > most) most = n, best = k;
  }
  Common::SetInt(Common::GetKeyCurrLevel(0, 4), best);
  Common::SetKeyStr(Common::KEY_CURR_DATA_DIR, "Data/FI/EXPERT/lst_");
  h.LoadScene("GameScene");
  h.Frames(2);
  GameSceneFI* fi = GameSceneFI::Inst;
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& row : fi->cellObjects)
      for (auto* o : row)
        if (o) h.engine().Destroy(o);
    for (auto& w : fi->wordItems) h.engine().Destroy(w.go);
    if (fi->boardBg) h.engine().Destroy(fi->boardBg);
    h.Frames(1);
    state.ResumeTiming();
    benchmark::DoNotOptimize(fi->BuildBoard());
  }
  state.counters["slots"] = static_cast<double>(most);
}
BENCHMARK(BM_FillInBoardBuildExpert)->Unit(benchmark::kMillisecond);

// Needs the SCOWL lists (package scowl); the pack sizes of the generator.
void BM_FillerOneGrid(benchmark::State& state) {
  if (!std::filesystem::exists("/usr/share/dict/scowl/english-words.35")) {
    state.SkipWithError("scowl is not installed");
    return;
  }
  static crossword::WordList list(crossword::FillerWords(PUZZLES_SOURCE_DIR));
  int side = static_cast<int>(state.range(0));
  leveltool::SplitMix rng{static_cast<uint64_t>(side)};
  crossword::OpenPatternOptions o;
  o.minSlots = 2 * side - 6;
  o.maxSlots = 40;
  for (auto _ : state) {
    crossword::Grid pattern = crossword::OpenPattern(side, side, rng, o);
    benchmark::DoNotOptimize(crossword::Fill(pattern, list, rng.Next()));
  }
}
BENCHMARK(BM_FillerOneGrid)->DenseRange(7, 11)->Arg(13)->Unit(benchmark::kMillisecond);

}  // namespace
