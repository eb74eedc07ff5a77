// Fill-in's level steps: levelgen fi (grids from the crossword filler), levelgen fi blocklist (the shared block
// list file), levelcheck fi (every level read by the game's reader and solved by the play rules).
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "tools/leveltool/BlockList.h"
#include "tools/leveltool/LevelTool.h"
#include "tools/leveltool/Words.h"

namespace fs = std::filesystem;
namespace lt = leveltool;

namespace {

// --- The block list ---

// Writes tools/leveltool/blocked-words.txt: the words WordNet's rule blocks that a word mode could ever draw (the
// SCOWL lists up to size 70), and the whole hand list.
int WriteBlockList(const lt::Options& o) {
  try {
    fs::path wordnet = o.Path("wordnet");
    std::vector<std::string> derived = words::DeriveBlockedWords(wordnet);
    std::vector<std::string> scowl = words::LoadScowl(70, o.Path("scowl"));
    std::vector<std::string> kept;
    for (const std::string& w : derived)
      if (std::binary_search(scowl.begin(), scowl.end(), w) || levels::BlockList().count(w)) kept.push_back(w);
    fs::path out = o.Path("out");
    std::string text = words::BlockListFileText(
        kept, wordnet,
        "Kept: the words of the SCOWL lists up to size 70 (package scowl), the largest lists a word mode draws from.");
    if (!lt::WriteFile(out, text)) return 1;
    std::cout << "fi blocklist: " << kept.size() << " words (" << derived.size() << " derived) into " << out.string()
              << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "levelgen fi blocklist: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace

leveltool::LevelTool LevelToolFI() {
  lt::LevelTool t;
  t.name = "fi";
  t.commands.push_back({"blocklist",
                        "writes the shared block list tools/leveltool/blocked-words.txt from WordNet and the hand list",
                        {{"wordnet", lt::OptionSpec::Kind::Path, "/usr/share/wordnet", "DIR"},
                         {"scowl", lt::OptionSpec::Kind::Path, "/usr/share/dict/scowl", "DIR"},
                         {"out", lt::OptionSpec::Kind::Path, "tools/leveltool/blocked-words.txt", "FILE"}},
                        WriteBlockList});
  return t;
}
