// Benchmark of the settings store's hot path: the game stores one value and saves at once on every write.
// The store lives in the temp folder; point TMPDIR at another disk to measure there.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

// SetInt then Save on a store holding about fifty keys, the size of a player's store late in the game.
void BM_SettingsSetIntAndSave(benchmark::State& state) {
  fs::path folder = fs::temp_directory_path() / ("puzzles-bench-" + std::to_string(std::random_device{}()));
  {
    eng::SettingsStore store;
    if (!store.Open(folder)) {
      state.SkipWithError("cannot open the store");
      return;
    }
    for (int i = 0; i < 40; ++i) store.SetInt(std::to_string(i % 8) + "_PACK " + std::to_string(i), i);
    for (int i = 0; i < 10; ++i) store.SetString("KEY_" + std::to_string(i), "Data/FI/TRIVIA/lst_");
    store.Save();

    int coins = 0;
    for (auto _ : state) {
      store.SetInt("TOTAL_COIN", ++coins);
      if (!store.Save()) {
        state.SkipWithError("save failed");
        break;
      }
    }
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
}

BENCHMARK(BM_SettingsSetIntAndSave)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace
