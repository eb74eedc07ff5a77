// Benchmarks of the level readers against hostile files: a 100 MB file refused from its size, reading time
// against text length (linear: the duplicate check is hashed), and a word-search board built from the largest
// level file the reader accepts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchKit.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/testing/Harness.h"
#include "modes/search/CommonCFS.h"
#include "modes/search/CommonWS.h"
#include "modes/search/GameSceneWS.h"

namespace fs = std::filesystem;

namespace {

// Distinct words of six letters, one a line, after the difficulty line, until the text holds bytes bytes.
std::string DistinctWords(size_t bytes) {
  std::string text = "1";
  for (unsigned n = 0; text.size() + 7 <= bytes; ++n) {
    std::string w(6, 'a');
    for (unsigned k = 0, v = n; k < 6; ++k, v /= 26) w[5 - k] = static_cast<char>('a' + v % 26);
    text += "\n" + w;
  }
  return text;
}

// A resource root with assets and one level file of each mode, removed afterwards.
struct LevelRoot {
  fs::path root = playkit::MakeRoot("bench_levels", {});
  LevelRoot() {
    fs::create_directories(root / "Data" / "WS");
    fs::create_directories(root / "Data" / "CFS");
  }
  ~LevelRoot() { fs::remove_all(root); }
  void Write(const std::string& relative, const std::string& text, uintmax_t size = 0) {
    fs::path file = root / relative;
    std::ofstream(file, std::ios::binary) << text;
    if (size) fs::resize_file(file, size);  // sparse: as large as asked, nothing written
  }
};

void BM_HugeLevelIsRefused(benchmark::State& state) {
  eng::Log::SetEcho(false);
  LevelRoot levels;
  levels.Write("Data/WS/lst_0.txt", "1\ncat\n", 100u << 20);
  levels.Write("Data/CFS/lst_0.txt", ",,,,", 100u << 20);
  eng::Resources::SetRoot(levels.root);
  bool series = state.range(0) == 1;
  for (auto _ : state) {
    int difficulty = 0;
    bool empty = series ? CommonCFS::LoadLevelNums("Data/CFS/lst_0").empty()
                        : CommonWS::GetLevelInfo("Data/WS/lst_0", difficulty).empty();
    if (!empty) state.SkipWithError("a 100 MB level was read");
  }
  state.SetLabel(series ? "digit-search series" : "word search");
  eng::Log::Clear();
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_HugeLevelIsRefused)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Straight on the parser, past the file bound, to show the cost per byte stays flat as the text grows.
void BM_WordSearchReadDistinctWords(benchmark::State& state) {
  std::string text = DistinctWords(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    int difficulty = 0;
    std::string fault;
    benchmark::DoNotOptimize(CommonWS::ParseLevelText(text, difficulty, fault));
    if (!fault.empty()) state.SkipWithError(fault.c_str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_WordSearchReadDistinctWords)->Arg(16 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_WordSearchBoardOfTheLargestAcceptedLevel(benchmark::State& state) {
  eng::Log::SetEcho(false);
  LevelRoot levels;
  levels.Write("Data/WS/lst_0.txt", DistinctWords(CommonWS::MAX_LEVEL_BYTES));
  eng::testing::HarnessOptions o;
  o.resourceRoot = levels.root;
  eng::testing::Harness h(o);
  benchkit::ChooseMode(h, 5);
  h.store().SetString("CURR_DATA_DIR", "Data/WS/lst_");
  GameSceneWS* ws = benchkit::LoadBoard<GameSceneWS>(h);
  if (!ws) {
    state.SkipWithError("no word-search board");
    return;
  }
  benchkit::TimeBoardBuild(state, h, ws);
  state.counters["words"] = static_cast<double>(ws->words.size());
  state.counters["placed"] = static_cast<double>(ws->placedWords.size());
  eng::Log::SetEcho(true);
}
BENCHMARK(BM_WordSearchBoardOfTheLargestAcceptedLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
