// Benchmarks of the colour-knot mode: the board build of a 12 x 12 level, a stroke across it (per enter), the
// solver's proof that a 12 x 12 level has one solution (each file of the 12 x 12 set), counting the solutions of
// hard boards of knots alone, and the generation of every level file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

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

namespace fs = std::filesystem;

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

// The proof of each level of one 12 x 12 file in turn; worst_ms is the slowest level of the file, measured once
// before the timing.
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
  double worst = 0, sum = 0;
  for (const LevelZB& l : levels) {
    levelzb::Difficulty d = levelzb::Measure(l.rows, l.cols, l.paths);
    worst = std::max(worst, d.ms);
    sum += d.ms;
  }
  size_t next = 0;
  for (auto _ : state) {
    const LevelZB& l = levels[next++ % levels.size()];
    benchmark::DoNotOptimize(ProveUniqueZB(l.rows, l.cols, l.paths));
  }
  state.counters["file_mean_ms"] = sum / static_cast<double>(levels.size());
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

// Every level file, written into a temp folder, on every core (as levelgen zb runs).
void BM_ZBGenerateAll(benchmark::State& state) {
  eng::Log::SetEcho(false);
  const leveltool::LevelTool* zb = nullptr;
  for (const leveltool::LevelTool& t : leveltool::AllLevelTools())
    if (t.name == "zb") zb = &t;
  fs::path out = eng::testing::Harness::MakeTempDir("zb_generate");
  std::string error;
  auto options = leveltool::Options::Parse({"--out", out.string()},
                                           {{"seed", leveltool::OptionSpec::Kind::Seed, "20261230", "N"},
                                            {"out", leveltool::OptionSpec::Kind::Path, "", "DIR"},
                                            {"jobs", leveltool::OptionSpec::Kind::Count, "0", "N"}},
                                           &error);
  if (!zb || !options) {
    state.SkipWithError("no zb level tool");
    return;
  }
  for (auto _ : state) {
    if (zb->generate({*options, PUZZLES_SOURCE_DIR}) != 0) state.SkipWithError("generation failed");
  }
  fs::remove_all(out);
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_ZBGenerateAll)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
