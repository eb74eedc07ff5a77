// The engine's uniform random range. The game never seeds it; tests and the headless driver do, and then
// get the same draws on every machine and standard library.
#pragma once
#include <cstdint>

namespace eng {

class Random {
public:
  // min <= r < max; min when max <= min.
  static int Range(int min, int max);
  // min <= r <= max (with the bounds the other way round, a value between them).
  static float Range(float min, float max);
  // [0, 1], both ends included.
  static float Value();
  // Tests and the headless driver only. Inside a ThreadScope it seeds that scope's generator.
  static void Seed(uint32_t seed);

  // While one lives, the draws of its thread come from a generator of their own, seeded here: level tools run
  // the game's seeded steps on many threads at once, each repeating exactly what a seeded run would draw.
  class ThreadScope {
  public:
    explicit ThreadScope(uint32_t seed);
    ~ThreadScope();
    ThreadScope(const ThreadScope&) = delete;
    ThreadScope& operator=(const ThreadScope&) = delete;
    // Seeds this scope's generator again.
    void Seed(uint32_t seed);

  private:
    void* engine_;
    void* outer_;
  };
};

}  // namespace eng
