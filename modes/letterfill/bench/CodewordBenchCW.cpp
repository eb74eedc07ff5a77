// Benchmarks of the codeword: the board build of a 13 x 13 level (read, layout, cells, options, candidates,
// background, code list) inside a loaded "GameScene" of the headless engine, and the uniqueness proof of every
// shipped level against the proof's word list, with its average and worst.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/BenchKit.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/testing/Harness.h"
#include "modes/letterfill/GameSceneCW.h"
#include "modes/letterfill/tools/CodewordSolverCW.h"
#include "tools/leveltool/Words.h"

namespace {

// Times two separate things: building one board in a loaded scene, and solving all the levels that
// can be read with no scene at all. Both silence the log echo before the work and report their
// extra figures as counters.
void BM_CodewordBoardBuild13x13(benchmark::State& state) {
  eng::Log::SetEcho(false);
  eng::testing::Harness h;
  benchkit::ChooseMode(h, 2);
  // Index 4, counted from 0, and the HARDEST directory below name the same pack; change them
  // together.
  h.store().SetInt("CURRENT_PACK", 4);
  h.store().SetString("CURR_DATA_DIR", "Data/CW/HARDEST/lst_");
  GameSceneCW* cw = benchkit::LoadBoard<GameSceneCW>(h);
  // Guards the benchmark's name: a level of another size is skipped, not reported as 13 x 13.
  if (!cw || cw->rows != 13 || cw->cols != 13) {
    state.SkipWithError("no 13 x 13 codeword board");
    return;
  }
  benchkit::TimeBoardBuild(state, h, cw);
  state.counters["codes"] = static_cast<double>(cw->codeLst.size());
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_CodewordBoardBuild13x13)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CodewordUniquenessProofs(benchmark::State& state) {
  eng::Log::SetEcho(false);
  eng::Resources::SetRoot(PUZZLES_SOURCE_DIR);
  std::vector<codeword::Puzzle> puzzles;
  for (const char* pack : {"EASIEST", "EASY", "MEDIUM", "HARD", "HARDEST"})
    for (int level = 0; level < 252; ++level) {
      LevelCW read;
      // A level that fails to read is left out, so the "levels" counter can be below 5 x 252 =
      // 1260.
      if (CommonCW::ReadLevelFile(std::string("Data/CW/") + pack + "/lst_" + std::to_string(level), read))
        puzzles.push_back(codeword::PuzzleOfLevel(read));
    }
  if (puzzles.empty()) {
    state.SkipWithError("no codeword levels");
    return;
  }
  // Built before the timed loop, so loading the word list does not count.
  codeword::Dictionary proof(words::LoadScowl(70));
  double worst = 0, total = 0;
  for (auto _ : state) {
    for (const codeword::Puzzle& p : puzzles) {
      // Each puzzle has its own clock, because the library's timing of a whole pass could not show
      // the worst one.
      auto t0 = std::chrono::steady_clock::now();
      codeword::SolveResult r = codeword::Solve(p, proof);
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      // Uses the result so that the optimizer cannot drop the solving.
      benchmark::DoNotOptimize(r.answers.size());
      worst = std::max(worst, ms);
      total += ms;
    }
  }
  state.counters["levels"] = static_cast<double>(puzzles.size());
  // The total grows over all passes, so it is divided by puzzles times passes: 1260 puzzles in one
  // pass give 1260 solves. The empty list has already returned above, so the puzzle count is not
  // zero.
  state.counters["average_ms"] = total / static_cast<double>(puzzles.size() * static_cast<size_t>(state.iterations()));
  state.counters["worst_ms"] = worst;
  eng::Log::SetEcho(true);
}
// One iteration already solves every level that was read, so the pass is not repeated.
BENCHMARK(BM_CodewordUniquenessProofs)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
