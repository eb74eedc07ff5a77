// The level tools' word library: the plain words of the SCOWL lists that the word modes draw from, and the one block
// list by meaning that every word mode's generator and checker applies. Generation reads the Debian packages
// (scowl, wordnet-base); a check needs only the committed block list file.
#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace words {

// Lower-case a-z words of the SCOWL lists (Debian package scowl, /usr/share/dict/scowl/) of sizes up to maxSize
// (10, 20, 35, 40, 50, 55, 60, 70, 80, 95): the english-words.N and american-words.N lists; the upper-case lists
// are not read, and nothing with an apostrophe, a capital or a letter outside a-z is kept. Sorted, no repeats.
// Throws std::runtime_error when the folder holds no list of those sizes.
std::vector<std::string> LoadScowl(int maxSize, const std::filesystem::path& dir = "/usr/share/dict/scowl");

// The path of the committed block list below the source tree.
std::filesystem::path BlockListFile(const std::filesystem::path& sourceRoot);

// The block list by meaning. A word is blocked when it, or a form it is an inflection of (plural -s, -es, -ies;
// past -ed, -d, -ied; -ing; a doubled last consonant before -ed or -ing), or its plural -s, is on the list.
class BlockList {
public:
  // The list of tools/leveltool/blocked-words.txt under sourceRoot, read once per root; a missing file throws
  // std::runtime_error (a generator or checker must never run without it).
  static const BlockList& Shipped(const std::filesystem::path& sourceRoot);
  // Reads a list file: one word a line, lines starting with '#' and blank lines skipped.
  static BlockList FromFile(const std::filesystem::path& file);
  static BlockList FromWords(const std::vector<std::string>& words);

  bool Blocks(std::string_view word) const;
  // The listed words themselves, without inflections.
  const std::set<std::string, std::less<>>& Listed() const { return words_; }

private:
  bool Has(std::string_view w) const { return words_.find(w) != words_.end(); }
  std::set<std::string, std::less<>> words_;
};

// --- Deriving the list from WordNet ---

// One root of the blocked meanings: a WordNet synset named by a lemma, its part of speech ('n' or 'v') and its
// sense number (1 = the most frequent sense), with the category it stands for.
struct BlockedRoot {
  const char* lemma;
  char pos;
  int sense;
  const char* category;
};
// The roots, in the order the list file states them.
const std::vector<BlockedRoot>& BlockedRoots();
// WordNet's usage-domain synsets (ethnic slur, vulgarism, disparagement): a sense marked with one of them counts as
// blocked like a sense below a root.
const std::vector<BlockedRoot>& BlockedUsages();

// The rule, applied per part of speech (noun, verb): a sense is blocked when its synset, or a synset of its
// hypernym closure (hypernyms only: instance hypernyms tie names to their class), is a root or is marked with a blocked usage. A lemma is
// blocked when its most frequent sense is blocked, or when WordNet has no tagged use of the lemma at all and any of
// its senses is blocked (rare words whose sense order says nothing). Kept: lemmas of one word, a-z only. The hand
// list of tools/leveltool/BlockList.h (profanity and the like) is added. Sorted, no repeats.
// Throws std::runtime_error when the WordNet files cannot be read or a root is not found.
std::vector<std::string> DeriveBlockedWords(const std::filesystem::path& wordnetDir = "/usr/share/wordnet");

// The text of the committed list file: comment lines stating the rule, the sources and the roots (with their WordNet
// glosses), then one word a line.
std::string BlockListFileText(const std::vector<std::string>& blocked, const std::filesystem::path& wordnetDir,
                              const std::string& filterNote);

}  // namespace words
