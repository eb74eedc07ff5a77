// Random numbers and shuffles.
#include "shell/CommonRandom.h"

#include <utility>

#include "engine/Random.h"

// --- Random numbers and shuffles ---

int Common::RndInt(int min, int max) { return eng::Random::Range(min, max); }

namespace {
// (int)(count x ratio) swaps of two uniformly drawn positions.
template <class T> void Shuffle(std::vector<T>& list, float ratio) {
  int c = static_cast<int>(list.size());
  int n = static_cast<int>(static_cast<float>(c) * ratio);
  if (n <= 0) return;
  for (int k = 0; k < n; ++k) {
    int i = Common::RndInt(0, c);
    int j = Common::RndInt(0, c);
    std::swap(list[i], list[j]);
  }
}
}  // namespace

void Common::MessAILst(std::vector<int>& list, float ratio) { Shuffle(list, ratio); }
void Common::MessLst(std::vector<std::vector<Coord>>& list, float ratio) { Shuffle(list, ratio); }
void Common::MessAStrLst(std::vector<std::string>& list, float ratio) { Shuffle(list, ratio); }
