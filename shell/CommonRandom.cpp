// Random numbers and shuffles.
#include "shell/CommonRandom.h"

#include <utility>

#include "engine/Random.h"

// --- Random numbers and shuffles ---

int CommonRandom::RndInt(int min, int max) { return eng::Random::Range(min, max); }

template <class T> void CommonRandom::Shuffle(std::vector<T>& list, float ratio) {
  int c = static_cast<int>(list.size());
  int n = static_cast<int>(static_cast<float>(c) * ratio);
  if (n <= 0) return;
  for (int k = 0; k < n; ++k) {
    int i = RndInt(0, c);
    int j = RndInt(0, c);
    std::swap(list[i], list[j]);
  }
}

void CommonRandom::MessAILst(std::vector<int>& list, float ratio) { Shuffle(list, ratio); }
void CommonRandom::MessLst(std::vector<std::vector<Coord>>& list, float ratio) { Shuffle(list, ratio); }
void CommonRandom::MessAStrLst(std::vector<std::string>& list, float ratio) { Shuffle(list, ratio); }
