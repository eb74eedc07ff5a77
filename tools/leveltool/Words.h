// The level tools' word library: the plain words of the SCOWL lists that the word modes draw from, the one block
// list by meaning that every word mode's generator and checker applies, and the reviewed vocabulary: the only words
// a fill-in, codeword or word-search level may show. Generation reads the Debian packages (scowl, wordnet-base); a
// check needs only the committed list files.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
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

// --- The reviewed vocabulary ---

// The committed lists below the source tree: the kept words (tools/leveltool/reviewed-words.txt) and the rejected
// ones with a reason each (tools/leveltool/rejected-words.txt).
std::filesystem::path ReviewedWordsFile(const std::filesystem::path& sourceRoot);
std::filesystem::path RejectedWordsFile(const std::filesystem::path& sourceRoot);

// The kept words: the words a generator of fill-in, codeword or word search may draw, and the only ones their
// checkers let a level show. Read once per root, matched as they stand; a missing file throws std::runtime_error.
const std::set<std::string, std::less<>>& ReviewedWords(const std::filesystem::path& sourceRoot);
// The rejected words and their reasons (a line "word # reason"), read once per root; a missing file throws.
const std::map<std::string, std::string, std::less<>>& RejectedWords(const std::filesystem::path& sourceRoot);

// Reads a list of review results: every a-z word of a line before its '#' (so "word", "lemma: form form" and
// "word # reason" all read), the reason being what follows the '#'; '#' lines and blank lines skipped. Upper case
// is lowered. word -> reason (empty when the line has none). Throws std::runtime_error when the file cannot be read.
std::map<std::string, std::string> ReadReviewLines(const std::filesystem::path& file);

// What narrows SCOWL to the words a reader reads against the rule.
struct CandidateSources {
  std::filesystem::path scowlDir = "/usr/share/dict/scowl";
  std::filesystem::path wordnetDir = "/usr/share/wordnet";
  std::vector<std::string> themeWords;  // word search's theme words, always candidates
};
constexpr int CANDIDATE_MIN = 3;
constexpr int CANDIDATE_MAX = 11;
// The candidates, sorted: the words of SCOWL's english-words and american-words lists of sizes up to 35, a-z only,
// CANDIDATE_MIN to CANDIDATE_MAX letters, that the block list (with its inflections) does not block and the odd
// words do not hold, and that are in SCOWL's lists of sizes up to 20, on the known-words list (levels::KnownWords:
// everyday words WordNet lacks) or whose WordNet lemma has at least 2 tagged uses (cntlist.rev, all parts of speech
// together); plus every theme word. The lemma: the word itself when WordNet has it
// as a lemma, else its bases in the exception lists, else every base a regular ending gives that WordNet has as a
// lemma of any part of speech (-s, -es, -ies, -men, -ed, -ied, -ing, -er, -est, -ier, -iest, a doubled last
// consonant before an ending): "oranges" reads as "orange" even though "orang" is a lemma too. Throws
// std::runtime_error when a source cannot be read.
std::vector<std::string> DeriveCandidates(const BlockList& blocked, const std::set<std::string, std::less<>>& odd,
                                          const CandidateSources& sources);
// Word search's theme words in a themes file (modes/search/tools/ws-words.txt): every line that is not blank, a '#'
// comment or a "[theme]" line. Throws std::runtime_error when it cannot be read.
std::vector<std::string> ThemeWordsOfFile(const std::filesystem::path& file);

// The committed files' texts: the rule and how the candidates were narrowed at the head, then one word a line (the
// rejected ones each followed by " # " and its reason). provisional marks a kept list that no one has read yet.
std::string ReviewedWordsFileText(const std::vector<std::string>& kept, size_t candidates, size_t rejected,
                                  bool provisional);
std::string RejectedWordsFileText(const std::map<std::string, std::string>& rejected);

// Whether w is a regular form of a lemma by WordNet's own detachment rules, with -ied, -ier, -iest and a doubled last
// consonant before the ending added ("chummed", "hottest"): isLemma(part, base) says whether base is a lemma of part
// 0 (noun), 1 (verb) or 2 (adjective), and each ending is tried against the part it belongs to.
bool IsRegularForm(const std::string& w, const std::function<bool(size_t part, const std::string& base)>& isLemma);

}  // namespace words
