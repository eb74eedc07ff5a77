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
  // Tests and the headless driver only.
  static void Seed(uint32_t seed);
};

}  // namespace eng
