// Fill-in levels written as rows of letters in the family's tests: '#' a block, an upper-case letter given.
#pragma once
#include <string>
#include <vector>

#include "modes/letterfill/CommonFI.h"

namespace levelkitfi {

// A level from rows of letters ('#' a block, upper case a given letter).
inline GridLevelFI Level(const std::vector<std::string>& rows) {
  GridLevelFI l;
  l.rows = static_cast<int>(rows.size());
  l.cols = static_cast<int>(rows[0].size());
  for (const std::string& r : rows) {
    std::vector<std::string> letters;
    std::vector<int> given;
    for (char ch : r) {
      bool up = ch >= 'A' && ch <= 'Z';
      letters.push_back(ch == '#' ? "-" : std::string(1, static_cast<char>(up ? ch - 'A' + 'a' : ch)));
      given.push_back(up ? 1 : 0);
    }
    l.solutionLetters.push_back(letters);
    l.givenMap.push_back(given);
  }
  return l;
}

}  // namespace levelkitfi
