// The engine's uniform random range over one shared Mersenne Twister.
// The mapping from raw draws to ranges is written out here rather than left to <random>'s distributions,
// whose results differ between standard libraries; seeded runs must repeat exactly everywhere.
#include "engine/Random.h"

#include <mutex>
#include <random>

namespace eng {

namespace {

struct RandomState {
  std::mutex mutex;
  std::mt19937 engine{std::random_device{}()};
};

RandomState& State() {
  static RandomState state;
  return state;
}

thread_local std::mt19937* threadEngine = nullptr;

uint32_t Draw() {
  if (threadEngine) return static_cast<uint32_t>((*threadEngine)());
  RandomState& state = State();
  std::lock_guard lock(state.mutex);
  return static_cast<uint32_t>(state.engine());
}

// Uniform in [0, span) for 1 <= span <= 2^32, by rejecting the top draws that would bias the modulo.
uint32_t Below(uint64_t span) {
  constexpr uint64_t FULL = uint64_t{1} << 32;
  uint64_t limit = FULL - FULL % span;
  for (;;) {
    uint64_t draw = Draw();
    if (draw < limit) return static_cast<uint32_t>(draw % span);
  }
}

double UnitDouble() { return static_cast<double>(Draw()) / 4294967295.0; }

}  // namespace

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  return static_cast<int>(static_cast<int64_t>(min) + Below(span));
}

float Random::Range(float min, float max) {
  double lo = min, hi = max;
  double r = lo + (hi - lo) * UnitDouble();
  // Rounding may step just past an end; both ends are floats, so clamping in double keeps the cast inside.
  if (lo <= hi) {
    r = r < lo ? lo : (r > hi ? hi : r);
  } else {
    r = r < hi ? hi : (r > lo ? lo : r);
  }
  return static_cast<float>(r);
}

float Random::Value() { return static_cast<float>(UnitDouble()); }

Random::ThreadScope::ThreadScope(uint32_t seed) : engine_(new std::mt19937(seed)), outer_(threadEngine) {
  threadEngine = static_cast<std::mt19937*>(engine_);
}

Random::ThreadScope::~ThreadScope() {
  threadEngine = static_cast<std::mt19937*>(outer_);
  delete static_cast<std::mt19937*>(engine_);
}

void Random::ThreadScope::Seed(uint32_t seed) { static_cast<std::mt19937*>(engine_)->seed(seed); }

void Random::Seed(uint32_t seed) {
  if (threadEngine) {
    threadEngine->seed(seed);
    return;
  }
  RandomState& state = State();
  std::lock_guard lock(state.mutex);
  state.engine.seed(seed);
}

}  // namespace eng
