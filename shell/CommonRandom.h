// Random numbers and shuffles of Common (shell/Common.h).
#pragma once
#include <string>
#include <vector>

#include "shell/CellPos.h"

struct CommonRandom {
  static int RndInt(int min, int max);
  static void MessAILst(std::vector<int>& list, float ratio);
  static void MessLst(std::vector<std::vector<Coord>>& list, float ratio);
  static void MessAStrLst(std::vector<std::string>& list, float ratio);

private:
  template <class T> static void Shuffle(std::vector<T>& list, float ratio);
};
