// Shared set-up of the benchmarks that time a mode's board: the game's scenes on a headless harness, the board
// loaded from the store as a test leaves it, and the timed rebuild.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "engine/RenderKernels.h"
#include "engine/Renderer.h"

#include "engine/testing/Harness.h"
#include "tests/common/GameKit.h"

namespace benchkit {

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// A memcpy of the screen buffer, timed alone as many times as given: the yardstick of every frame figure, taken
// in the same run. The median, in seconds.
inline double MedianMemcpy(const eng::Renderer& r, size_t times) {
  const size_t bytes = static_cast<size_t>(r.Pitch()) * r.height();
  std::vector<uint8_t> copy(bytes, 1);
  std::vector<double> copies;
  for (size_t i = 0; i < std::max<size_t>(times, 20); ++i) {
    auto t0 = std::chrono::steady_clock::now();
    std::memcpy(copy.data(), r.Pixels(), bytes);
    benchmark::ClobberMemory();
    copies.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return Median(copies);
}

// Times frame() per iteration (manual time); then, in the same run, as many memcpys of the screen buffer (up to
// 200), timed alone so that they do not push the frame's data out of the caches between frames. Counters:
// median_ms, memcpy_ms and their ratio x_memcpy.
inline void Measure(benchmark::State& state, eng::Renderer& r, const std::function<void()>& frame) {
  std::vector<double> frames;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    frame();
    double f = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(f);
    frames.push_back(f);
  }
  double fm = Median(frames), cm = MedianMemcpy(r, std::min<size_t>(frames.size(), 200));
  state.counters["median_ms"] = fm * 1e3;
  state.counters["memcpy_ms"] = cm * 1e3;
  state.counters["x_memcpy"] = cm > 0 ? fm / cm : 0;
  state.SetLabel(eng::kernels::LevelName(eng::kernels::Active().level));
}

// While one lives, what the code under test writes to std::cout goes nowhere: the benchmark's own report (a JSON
// file read by other tools, say) is the only thing on standard output.
class QuietStdout {
public:
  QuietStdout() : old_(std::cout.rdbuf(&sink_)) {}
  ~QuietStdout() { std::cout.rdbuf(old_); }
  QuietStdout(const QuietStdout&) = delete;
  QuietStdout& operator=(const QuietStdout&) = delete;

private:
  struct Sink : std::streambuf {
    int overflow(int ch) override { return traits_type::not_eof(ch); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  };
  Sink sink_;
  std::streambuf* old_;
};

using playkit::RegisterGame;

// The game's scenes registered and a mode chosen in the store, past its first-play guide: where a benchmark of
// the mode's board starts.
inline void ChooseMode(eng::testing::Harness& h, int mode) {
  RegisterGame();
  h.store().SetInt("CURRENT_GAME_ID", mode);
  h.store().SetInt("FIRST_PLAY_" + std::to_string(mode), 1);
}

// "GameScene" loaded on the store as it stands, frames frames on: the mode's controller when it built its board,
// else nullptr.
template <class Scene>
Scene* LoadBoard(eng::testing::Harness& h, int frames = 1) {
  h.LoadScene("GameScene");
  h.Frames(frames);
  Scene* scene = Scene::Inst;
  return scene && scene->boardBuilt ? scene : nullptr;
}

// Times the board build alone: each iteration the board is destroyed and its objects go (not timed), then
// BuildBoard runs.
template <class Scene>
void TimeBoardBuild(benchmark::State& state, eng::testing::Harness& h, Scene* scene) {
  for (auto _ : state) {
    state.PauseTiming();
    scene->DestroyBoard();
    h.Frames(1);  // the destroyed board goes at the end of this frame
    state.ResumeTiming();
    benchmark::DoNotOptimize(scene->BuildBoard());
  }
}

}  // namespace benchkit
