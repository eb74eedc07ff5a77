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
// past -ed, -d, -ied; -ing, -ying of -ie; -men of -man; a doubled last consonant before -ed or -ing; -ings, the
// plural of an -ing form: "bombings"), or its plural -s, is on the list.
class BlockList {
public:
  // The list of tools/leveltool/blocked-words.txt under sourceRoot, read once per root; a missing file throws
  // std::runtime_error (a generator or checker must never run without it).
  static const BlockList& Shipped(const std::filesystem::path& sourceRoot);
  // Reads a list file: one word a line (what follows a space or tab on the line is a note), lines starting with '#'
  // and blank lines skipped.
  static BlockList FromFile(const std::filesystem::path& file);
  static BlockList FromWords(const std::vector<std::string>& words);

  bool Blocks(std::string_view word) const;
  // The listed word that blocks word (itself, or the form it is an inflection of); empty when none does.
  std::string BlockedBy(std::string_view word) const;
  // The listed words themselves, without inflections.
  const std::set<std::string, std::less<>>& Listed() const { return words_; }

private:
  bool Has(std::string_view w) const { return words_.find(w) != words_.end(); }
  std::string BlockedByOnce(const std::string& lowerCase) const;
  std::set<std::string, std::less<>> words_;
};

// --- Deriving the list from WordNet ---

// One root of the blocked meanings: a WordNet synset named by a lemma, its part of speech ('n', 'v' or 'a': a head
// adjective, whose satellites follow it) and its sense number (1 = the most frequent sense), with the category it
// stands for.
struct BlockedRoot {
  const char* lemma;
  char pos;
  int sense;
  const char* category;
};
// The roots, in the order the list file states them.
const std::vector<BlockedRoot>& BlockedRoots();
// WordNet's usage-domain synsets (ethnic slur, vulgarism, disparagement): a sense of any part of speech marked with
// one of them counts as blocked like a sense below a root.
const std::vector<BlockedRoot>& BlockedUsages();

// A word of the derived list and why: "alcoholic drinks: drunkard n 1", "hand list", "form of slay".
struct BlockedWord {
  std::string word;
  std::string reason;
};

// The rule (stated in full at the head of the list file): nouns and verbs blocked through their hypernyms below a
// root; adjectives through their own root, their head's, or a derivation or pertainym pointer to a blocked noun or
// verb; adverbs through their adjective; any sense through a blocked usage domain. A lemma is blocked in a part of
// speech when its most frequent sense there is blocked, or when WordNet has no tagged use of it there and any sense
// is; that part must hold at least a quarter of the tagged uses of the lemma's most used part; an adjective that is
// an -ed/-ing form of a kept verb is read as the verb; irregular forms of a blocked word follow it. The keep list of
// tools/leveltool/BlockList.h is never derived; its hand list is added. Kept: lemmas of one word, a-z only. Sorted,
// no repeats. Throws std::runtime_error when the WordNet files cannot be read or a root is not found.
std::vector<BlockedWord> DeriveBlocked(const std::filesystem::path& wordnetDir = "/usr/share/wordnet");
// The words of DeriveBlocked alone.
std::vector<std::string> DeriveBlockedWords(const std::filesystem::path& wordnetDir = "/usr/share/wordnet");

// The words of derived that a list file needs for the given word lists (sorted): those that block a word of the
// lists, as the word itself or through an inflection that WordNet (its lemmas: lemmas) reads no other way ("cum"
// for "cums", not "ga" for "gas"), and those of always (the hand list). In derived's order.
std::vector<BlockedWord> ListedForWords(const std::vector<BlockedWord>& derived, const std::vector<std::string>& words,
                                        const std::set<std::string>& always, const std::set<std::string>& lemmas);
// Every lemma of WordNet's four index files, as written there (lower case, "_" between words).
std::set<std::string> WordNetLemmas(const std::filesystem::path& wordnetDir = "/usr/share/wordnet");

// --- Odd words ---

// The committed list of odd words below the source tree: words of SCOWL that the word modes never draw.
std::filesystem::path OddWordsFile(const std::filesystem::path& sourceRoot);
// Its words, read once per root; matched as they stand (no inflections). A missing file throws std::runtime_error.
const std::set<std::string, std::less<>>& ShippedOddWords(const std::filesystem::path& sourceRoot);
// The rule (stated at the head of the file): a word of SCOWL size 35 above size 20 that WordNet knows neither as a
// lemma nor as a regular or irregular form of one, or that is the -er/-est form of a long adjective ("savager"),
// unless levels::KnownWords has it; and the hand list levels::OddList. Sorted, with reasons. Throws std::runtime_error when a source cannot be read.
std::vector<BlockedWord> DeriveOddWords(const std::filesystem::path& scowlDir = "/usr/share/dict/scowl",
                                        const std::filesystem::path& wordnetDir = "/usr/share/wordnet");
// The text of the committed odd-words file: the rule, then one word a line with its reason.
std::string OddWordsFileText(const std::vector<BlockedWord>& odd);

// The text of the committed list file: comment lines stating the rule, the sources and the roots (with their WordNet
// glosses), then one word a line, each followed by " # " and its reason.
std::string BlockListFileText(const std::vector<BlockedWord>& blocked, const std::filesystem::path& wordnetDir,
                              const std::string& filterNote);

}  // namespace words
