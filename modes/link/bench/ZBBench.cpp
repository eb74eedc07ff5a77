// Benchmarks of the colour-knot mode: the board build of a 12 x 12 level, a stroke across it (per enter), the
// solver's proof that a 12 x 12 level has one solution (each file of the 12 x 12 set) and counting the solutions of
// hard boards of knots alone. The generation of every level file is timed by puzzles_gen_bench (ZBGenBench.cpp).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "bench/BenchKit.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/testing/Harness.h"
#include "modes/link/CommonZB.h"
#include "modes/link/GameSceneZB.h"
#include "modes/link/tools/LevelGenZB.h"
#include "modes/link/tools/PathSolverZB.h"
#include "shell/GameScene.h"
#include "tools/leveltool/LevelTool.h"

namespace {

// The last, hardest level of the 12 x 12 set, on a loaded "GameScene"; without a board the benchmark is skipped.
GameSceneZB* OpenTwelve(eng::testing::Harness& h, benchmark::State& state) {
  benchkit::ChooseMode(h, 3);
  auto& s = h.store();
  s.SetString("ZB_DES_STR", "12x12");
  s.SetInt("ZB_CURR_PACK", 4);
  s.SetString("ZB_CURR_DATA_DIR", "Data/ZB/12x12/f_12x12_4");
  s.SetInt("12x12_PACK_4", CommonZB::MAX_LEVELS - 1);
  GameSceneZB* zb = benchkit::LoadBoard<GameSceneZB>(h, 2);
  if (!zb) state.SkipWithError("no colour-knot board");
  return zb;
}

void BM_ZBBoardBuild12x12(benchmark::State& state) {
  eng::Log::SetEcho(false);
  eng::testing::Harness h;
  GameSceneZB* zb = OpenTwelve(h, state);
  if (!zb) return;
  benchkit::TimeBoardBuild(state, h, zb);
  state.counters["pairs"] = static_cast<double>(zb->knotPairs.size());
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_ZBBoardBuild12x12)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The longest solution path of the level drawn cell by cell through the board's handler: a press on its first
// knot, an enter per cell; per_enter is the time of one enter. through_frames sends the same stroke as pointer
// moves through whole engine frames (without drawing them).
void BM_ZBStrokeAcross12x12(benchmark::State& state) {
  eng::Log::SetEcho(false);
  eng::testing::Harness h;
  GameSceneZB* zb = OpenTwelve(h, state);
  if (!zb) return;
  const bool throughFrames = state.range(0) == 1;
  std::vector<CellPos> route = *std::max_element(
      zb->solutionPaths.begin(), zb->solutionPaths.end(),
      [](const auto& a, const auto& b) { return a.size() < b.size(); });
  eng::Input& in = h.engine().input();
  auto point = [&](CellPos c) { return h.engine().mainCamera().WorldToScreenPoint(zb->cellPositions[c.i][c.j]).xy(); };
  for (auto _ : state) {
    if (throughFrames) {
      in.Queue({eng::PointerKind::Down, 0, point(route.front())});
      h.engine().Step(1.0 / 60);
      for (size_t k = 1; k < route.size(); ++k) {
        in.Queue({eng::PointerKind::Move, 0, point(route[k])});
        h.engine().Step(1.0 / 60);
      }
      state.PauseTiming();
      in.Queue({eng::PointerKind::Up, 0, point(route.back())});
      h.engine().Step(1.0 / 60);
      h.Seconds(1.1);  // the check gives the touches back
      state.ResumeTiming();
    } else {
      for (const CellPos& cell : route) zb->KnotTouches(cell);
      state.PauseTiming();
      zb->KnotRelease();
      h.Frames(1);
      state.ResumeTiming();
    }
  }
  if (!zb->pairStates.empty() && !std::any_of(zb->pairStates.begin(), zb->pairStates.end(),
                                              [](const PairState& p) { return p.bFinish; }))
    state.SkipWithError("the stroke did not reach its knot");
  state.counters["enters"] = static_cast<double>(route.size() - 1);
  state.counters["per_enter"] = benchmark::Counter(static_cast<double>(route.size() - 1),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_ZBStrokeAcross12x12)->Arg(0)->Arg(1)->ArgName("through_frames")->Unit(benchmark::kMicrosecond);

// The proof of each level of one 12 x 12 file in turn; file_mean_ms and worst_ms are the mean and the slowest
// level of the file in processor time.
void BM_ZBProof12x12(benchmark::State& state) {
  eng::Log::SetEcho(false);
  eng::Resources::SetRoot(PUZZLES_SOURCE_DIR);
  std::string path = "Data/ZB/12x12/f_12x12_" + std::to_string(state.range(0));
  std::vector<LevelZB> levels;
  for (const std::string& line : CommonZB::LoadLevelLines(path)) {
    LevelZB level;
    std::string fault;
    if (CommonZB::ParseLevelLine(line, level, fault)) levels.push_back(std::move(level));
  }
  if (levels.empty()) {
    state.SkipWithError("no 12 x 12 levels");
    return;
  }
  // The 200 iterations prove each level once; each proof's processor time is read as it runs.
  double worst = 0, sum = 0;
  size_t next = 0, proved = 0;
  for (auto _ : state) {
    const LevelZB& l = levels[next++ % levels.size()];
    double start = levelzb::ThreadMs();
    benchmark::DoNotOptimize(ProveUniqueZB(l.rows, l.cols, l.paths));
    double ms = levelzb::ThreadMs() - start;
    if (next <= levels.size()) {
      worst = std::max(worst, ms);
      sum += ms;
      ++proved;
    }
  }
  state.counters["file_mean_ms"] = proved ? sum / static_cast<double>(proved) : 0;
  state.counters["worst_ms"] = worst;
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_ZBProof12x12)->DenseRange(0, 4)->ArgName("pack")->Unit(benchmark::kMillisecond)->Iterations(200);

// Counting the solutions of boards of knots alone (as levelgen zb solve does): 12 x 12 covers of 17 paths, and
// of 11 paths (with one solution or more), and the knots of the hardest shipped level with one knot moved a
// cell (mostly none).
void BM_ZBSolveHardBoards(benchmark::State& state) {
  eng::Log::SetEcho(false);
  std::vector<KnotBoardZB> boards;
  leveltool::SplitMix rng{99};
  const int kind = static_cast<int>(state.range(0));
  if (kind < 2) {
    while (boards.size() < 20) {
      PathsZB paths;
      size_t pairs = kind == 0 ? 17 : 11;
      if (levelzb::RandomCover(12, 12, static_cast<int>(pairs), rng, paths) && paths.size() == pairs)
        boards.push_back(KnotBoardZB::FromPaths(12, 12, paths));
    }
  } else {
    eng::Resources::SetRoot(PUZZLES_SOURCE_DIR);
    LevelZB level;
    if (!CommonZB::ReadLevelZB("Data/ZB/12x12/f_12x12_4", CommonZB::MAX_LEVELS - 1, level)) {
      state.SkipWithError("no 12 x 12 level");
      return;
    }
    KnotBoardZB base = KnotBoardZB::FromPaths(12, 12, level.paths);
    for (size_t k = 0; k < base.knots.size() && boards.size() < 20; ++k) {
      KnotBoardZB b = base;
      CellPos& c = b.knots[k][0];
      CellPos moved{c.i, c.j + 1 < 12 ? c.j + 1 : c.j - 1};
      bool free = true;
      for (const auto& pair : b.knots) free = free && pair[0] != moved && pair[1] != moved;
      if (!free) continue;
      c = moved;
      boards.push_back(b);
    }
  }
  size_t next = 0;
  int counts[3] = {0, 0, 0};
  for (auto _ : state) {
    CountResultZB r = CountSolutionsZB(boards[next++ % boards.size()]);
    ++counts[r.count];
  }
  state.counters["none"] = counts[0];
  state.counters["one"] = counts[1];
  state.counters["more"] = counts[2];
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_ZBSolveHardBoards)->DenseRange(0, 2)->ArgName("kind")->Unit(benchmark::kMillisecond)->Iterations(40);

// The fixture of 50 boards of knots alone on 12 x 12 with 6 to 9 pairs (levelgen zb boards): each solved and its
// answer proved (a second solution found, or none), as levelgen zb solve does, in the solver's Search mode that it
// uses and, for reference in the same run, in the Measure mode of the levels' proofs. mean_ms and worst_ms are over
// the 50 boards (processor time); a board whose count differs from the one the fixture records fails the run.
void BM_ZBSolveKnotsAlone12x12(benchmark::State& state) {
  eng::Log::SetEcho(false);
  const PathSolverModeZB mode = state.range(0) == 0 ? PathSolverModeZB::Search : PathSolverModeZB::Measure;
  std::optional<std::string> text =
      leveltool::ReadFile(std::filesystem::path(PUZZLES_SOURCE_DIR) / "modes/link/bench/knots-12x12.txt");
  std::vector<std::pair<KnotBoardZB, int>> boards;  // with the count the fixture records
  std::string fault;
  for (const KnotFixtureBoardZB& b : ReadKnotFixtureZB(text.value_or(""), fault)) boards.push_back({b.board, b.solutions});
  if (!fault.empty() || boards.empty()) {
    state.SkipWithError(("no fixture boards: " + fault).c_str());
    return;
  }
  auto count = [&](const KnotBoardZB& b) {
    PathSolverZB solver(b, mode);
    PathsZB first, second;
    if (!solver.Next(first)) return 0;
    solver.Forbid(first);
    return solver.Next(second) ? 2 : 1;
  };
  // The 50 iterations take each board once; each one's processor time is read as it runs.
  double sum = 0, worst = 0;
  size_t next = 0;
  for (auto _ : state) {
    const auto& [board, want] = boards[next++ % boards.size()];
    double start = levelzb::ThreadMs();
    int got = count(board);
    double ms = levelzb::ThreadMs() - start;
    sum += ms;
    worst = std::max(worst, ms);
    if (got != want) {
      state.SkipWithError("a board's count differs from the fixture's");
      break;
    }
  }
  state.counters["mean_ms"] = sum / static_cast<double>(std::max<size_t>(next, 1));
  state.counters["worst_ms"] = worst;
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_ZBSolveKnotsAlone12x12)->Arg(0)->Arg(1)->ArgName("measure_mode")->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
