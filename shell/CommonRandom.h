// Random numbers and shuffles of Common (shell/Common.h).
#pragma once
#include <string>
#include <vector>

#include "shell/CellPos.h"

namespace Common {

int RndInt(int min, int max);
void MessAILst(std::vector<int>& list, float ratio);
void MessLst(std::vector<std::vector<Coord>>& list, float ratio);
void MessAStrLst(std::vector<std::string>& list, float ratio);

}  // namespace Common
