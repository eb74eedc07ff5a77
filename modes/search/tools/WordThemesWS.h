// Word search's themes: which words a level of each theme may hold, built from WordNet and SCOWL by the rule below
// and committed as modes/search/tools/ws-words.txt, which the generator draws from and the checker reads (so a
// check needs neither WordNet nor SCOWL).
//
// The rule (a word of a theme):
//   1. It is a word of the SCOWL lists of size 35 or lower (english-words and american-words), a to z only, 3 to
//      10 letters: a word a general player knows.
//   2. The shared block list (tools/leveltool/blocked-words.txt, by meaning through WordNet hypernyms) does not
//      block it, and none of its noun senses at all lies below a root of that list (stricter than the list, which
//      looks at the most frequent sense: "bourbon" goes as a drink even though its first sense is a royal house);
//      the list's roots of insults and violence are left to the list ("sheep" stays for its timid-person sense).
//   3. It is used mainly as a noun: WordNet's tagged uses as a noun are at least its tagged uses as a verb, an
//      adjective and an adverb together. A word with no tagged use at all is kept only when WordNet knows it as a
//      noun alone and it is in SCOWL's lists of size 20 or lower.
//   4. It is not the plural of another word (WordNet's noun exceptions, or -s / -es on a SCOWL word) and not a
//      capitalised word of SCOWL (a name read as the name).
//   5. Its theme sense: its noun senses in WordNet's order, only the tagged ones when it has tagged noun uses;
//      the first that lies below a root of a theme (hypernym closure) and below none of the theme's excepted roots
//      puts the word in that theme, and in no other.
//   6. A theme's hand list drops the words that pass but read as another kind to a player ("comma" among
//      creatures, a butterfly's name).
#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/leveltool/Words.h"

namespace wsthemes {

// A WordNet noun synset named by a lemma and its sense number ("mammal", 1).
struct Root {
  const char* lemma;
  int sense;
};

struct Theme {
  const char* name;
  std::vector<Root> roots;
  std::vector<Root> except;
  std::vector<const char*> drop;
};

// The themes, in the order the rule tries them.
const std::vector<Theme>& Themes();

// The committed words file under the source tree.
std::filesystem::path WordsFile(const std::filesystem::path& sourceRoot);

// theme name -> its words, sorted.
using Pools = std::map<std::string, std::vector<std::string>>;

// Builds the pools by the rule. Throws std::runtime_error when a source cannot be read or a root is not found.
Pools BuildPools(const std::filesystem::path& wordnetDir, const std::filesystem::path& scowlDir,
                 const std::filesystem::path& blockListFile);

// The words file: comment lines with the rule, the sources, each theme's roots and hand list, then for each theme
// a line "[name]" and its words, one a line.
std::string WordsFileText(const Pools& pools);
// Reads a words file; throws std::runtime_error when it cannot be read or holds a word outside a theme.
Pools ReadWordsFile(const std::filesystem::path& file);

// The theme whose pool holds every word (case ignored); empty when none does.
std::string ThemeOf(const Pools& pools, const std::vector<std::string>& words);

// What the checker finds wrong with a level's words: each word the block list blocks (in any case, inflections
// included), each other word the reviewed vocabulary (when given) does not keep, and words that are not all of one
// theme.
std::vector<std::string> WordFaults(const std::vector<std::string>& words, const words::BlockList& blocked,
                                    const Pools& pools, const std::set<std::string, std::less<>>* reviewed = nullptr);

}  // namespace wsthemes
