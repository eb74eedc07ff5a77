// Fuzz target: any bytes as a codeword level file. A level that reads must keep the reader's promises (a record for
// every position, letter cells with one letter a-z, a code 1 to 26 and a reveal state of 0 or 1, one letter per code
// and one code per letter), and the board's pure steps must take it without trouble.
#include <cstdint>
#include <map>
#include <string_view>

#include "engine/Log.h"
#include "engine/Random.h"
#include "modes/letterfill/CommonCW.h"
#include "modes/letterfill/GameSceneCW.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Log::SetEcho(false);
  LevelCW level;
  std::string fault;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (CommonCW::ParseLevelText(text, level, fault)) {
    if (!fault.empty() || level.rows < 1 || level.cols < 1) __builtin_trap();
    if (static_cast<size_t>(level.rows) * static_cast<size_t>(level.cols) > size) __builtin_trap();
    if (level.cellData.size() != static_cast<size_t>(level.rows)) __builtin_trap();
    std::map<int, char> letterOf;
    std::map<char, int> codeOf;
    bool hidden = false;
    for (const auto& row : level.cellData) {
      if (row.size() != static_cast<size_t>(level.cols)) __builtin_trap();
      for (const CellDataCW& c : row) {
        if (!c.IsLetterCell()) continue;
        if (c.letter.size() != 1 || (c.revealVal != 0 && c.revealVal != 1)) __builtin_trap();
        if (c.num < 1 || c.num > CommonCW::MAX_CODE) __builtin_trap();
        char low = static_cast<char>(c.letter[0] | 0x20);
        if (low < 'a' || low > 'z') __builtin_trap();
        auto [it, fresh] = letterOf.emplace(c.num, low);
        if (!fresh && it->second != low) __builtin_trap();
        auto [at, first] = codeOf.emplace(low, c.num);
        if (!first && at->second != c.num) __builtin_trap();
        hidden = hidden || c.revealVal == RevealStateCW::HIDDEN;
      }
    }
    if (CommonCW::PlayFault(level).empty() != hidden) __builtin_trap();
    eng::Random::Seed(1);
    auto letters = GameSceneCW::MakeCodeLetters(level.cellData, level.rows, level.cols);
    auto codes = GameSceneCW::MakeCodeList(level.cellData, level.rows, level.cols);
    if (letters.size() != codes.size()) __builtin_trap();
    for (const CodeLettersCW& l : letters)
      if (l.letterLst.size() != static_cast<size_t>(CommonCW::OPTION_COUNT)) __builtin_trap();
    GridLayoutCW g = CommonCW::GetGridPos(level.rows, level.cols, 750, 1196, 427);
    if (g.pitch <= 0) __builtin_trap();
  } else if (fault.empty()) {
    __builtin_trap();
  }
  eng::Log::Clear();
  return 0;
}
