// Shared set-up of the benchmarks that time a mode's board: the game's scenes on a headless harness, the board
// loaded from the store as a test leaves it, and the timed rebuild.
#pragma once
#include <benchmark/benchmark.h>

#include <iostream>
#include <streambuf>
#include <string>

#include "engine/testing/Harness.h"
#include "tests/common/GameKit.h"

namespace benchkit {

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
