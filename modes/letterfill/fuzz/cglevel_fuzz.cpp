// Fuzz target: any bytes as a cryptogram level file. A level that reads must keep the reader's promises: its words
// spelled by their code strings, so the cells, the layout passes and the answer tests run on it without trouble.
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "engine/Random.h"
#include "modes/letterfill/CommonCG.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Log::SetEcho(false);
  std::string fault;
  QuoteInfoCG q = CommonCG::ParseQuoteText(std::string_view(reinterpret_cast<const char*>(data), size), fault);
  if (fault.empty()) {
    std::vector<std::string> words = CommonCG::WordsOf(q.content);
    if (q.codeStrLst.size() < words.size()) __builtin_trap();
    for (const std::string& w : words)
      if (w.size() > static_cast<size_t>(CommonCG::MAX_WORD)) __builtin_trap();
    eng::Random::Seed(1);
    std::vector<std::string> alphabet = CommonCG::Alphabet();
    std::vector<std::string> cipher = CommonCG::MakeCipherAlphabet(alphabet);
    LetterRowsCG cells;
    BoardLayoutCG lay = CommonCG::LayoutPasses(q, CommonCG::FrameFor(750, 1334), alphabet, cipher, cells);
    size_t characters = 0;
    for (const std::string& w : words) characters += w.size();
    size_t boxes = 0;
    for (const auto& row : cells) {
      if (row.size() > static_cast<size_t>(lay.cols)) __builtin_trap();
      for (const LetterCellCG& c : row) boxes += c.state == CommonCG::Space ? 0 : 1;
    }
    if (boxes != characters) __builtin_trap();
    if (CommonCG::CountBlanks(cells) < 0 || CommonCG::CountWrong(cells) != 0) __builtin_trap();
  }
  eng::Log::Clear();
  return 0;
}
