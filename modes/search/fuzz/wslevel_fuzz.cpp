// Fuzz target: any bytes as a word-search level file. A level that reads must keep the reader's promises and
// place on the board without trouble; one that does not names its fault in a short printable sentence.
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "engine/Random.h"
#include "modes/search/CommonWS.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Log::SetEcho(false);
  int difficulty = 0;
  std::string fault;
  auto words = CommonWS::ParseLevelText(std::string_view(reinterpret_cast<const char*>(data), size), difficulty, fault);
  if (fault.empty()) {
    for (const auto& w : words)
      if (w.size() < 2) __builtin_trap();
    eng::Random::Seed(1);
    LetterGridWS grid;
    WordListWS placed;
    CommonWS::PlaceLevelWords(words, grid, placed);
    if (placed.size() > words.size()) __builtin_trap();
  } else {
    if (!words.empty() || fault.size() > 200) __builtin_trap();
    for (char ch : fault)
      if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7f) __builtin_trap();
  }
  eng::Log::Clear();
  return 0;
}
