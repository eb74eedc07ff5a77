// Generation benchmark of the colour-knot mode (puzzles_gen_bench): every level file, as levelgen zb writes them.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/BenchKit.h"
#include "engine/Log.h"
#include "engine/testing/Harness.h"
#include "tools/leveltool/LevelTool.h"

namespace {

namespace fs = std::filesystem;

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
    benchkit::QuietStdout quiet;  // the step's summary line would break the benchmark's own output
    if (zb->generate({*options, PUZZLES_SOURCE_DIR}) != 0) state.SkipWithError("generation failed");
  }
  fs::remove_all(out);
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_ZBGenerateAll)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
