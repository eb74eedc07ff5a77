// The letter-fill family's crossword filler, shared by the fill-in and codeword level generators: block patterns
// (open magazine-style ones and dense symmetric ones), the word list they are filled from, and a filler that
// searches with constraint propagation. Everything is deterministic from a seed and safe to run on many threads
// at once (a WordList is read-only once built).
//
// Use:
//   crossword::WordList list(crossword::FillerWords(sourceRoot));           // once, shared by every thread
//   leveltool::SplitMix rng{seed};
//   crossword::Grid pattern = crossword::OpenPattern(9, 9, rng);            // or DensePattern(13, 13, rng)
//   std::optional<crossword::Grid> grid = crossword::Fill(pattern, list, rng.Next());
//   // grid->At(r, c): '#' for a block, 'a'..'z' for a letter; crossword::FindSlots(*grid) gives the words.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/leveltool/LevelTool.h"

namespace crossword {

constexpr char BLOCK = '#';
constexpr char OPEN = '.';  // a letter cell of a pattern, still to fill
constexpr int MIN_WORD = 3;
constexpr int MAX_WORD = 13;

// A grid of rows x cols cells, row by row: BLOCK, OPEN or a letter 'a'..'z'.
struct Grid {
  int rows = 0;
  int cols = 0;
  std::string cells;

  Grid() = default;
  Grid(int r, int c, char fill = OPEN) : rows(r), cols(c), cells(static_cast<size_t>(r * c), fill) {}
  // From lines of equal length ("#..#", ...).
  static Grid FromLines(const std::vector<std::string>& lines);
  std::vector<std::string> Lines() const;

  char At(int r, int c) const { return cells[static_cast<size_t>(r * cols + c)]; }
  char& At(int r, int c) { return cells[static_cast<size_t>(r * cols + c)]; }
  bool IsLetterCell(int r, int c) const { return r >= 0 && c >= 0 && r < rows && c < cols && At(r, c) != BLOCK; }
  bool operator==(const Grid&) const = default;
};

// A run of 3 or more letter cells: its cells (index r * cols + c) in reading order.
struct Slot {
  std::vector<int> cells;
  bool across = true;
  int Length() const { return static_cast<int>(cells.size()); }
};

// Every run of 3 or more letter cells: across runs row by row, left to right, then down runs column by column, top
// to bottom: the order in which fill-in's game finds its word slots.
std::vector<Slot> FindSlots(const Grid& grid);
// The letters of a slot in a filled grid.
std::string WordOf(const Grid& grid, const Slot& slot);

// --- Patterns ---

// Open (fill-in): every run of letter cells has 1 cell or 3 to MAX_WORD cells (no two-letter runs), every letter cell
// lies in an across or a down slot, the letter cells are connected, and the grid has at least one slot.
// *why (when given) names the first fault.
bool IsOpenPattern(const Grid& pattern, std::string* why = nullptr);
// Dense (codeword): an open pattern in which every letter cell lies in an across and a down slot, symmetric under a
// half turn.
bool IsDensePattern(const Grid& pattern, std::string* why = nullptr);

struct OpenPatternOptions {
  int minSlots = 8;
  int maxSlots = 40;
  // The chance of a block (which splits a line into two words, or shortens it at an end) per four cells of a line.
  double cutShare = 0.5;
};
// An open pattern of rows x cols (each 5 to 31): letter lines on every other row and column (a lattice, crossing
// in every other cell), whose lines are cut and shortened at random; drawn again until it passes IsOpenPattern
// with a slot count within the options. Throws std::runtime_error when 10000 draws fail.
Grid OpenPattern(int rows, int cols, leveltool::SplitMix& rng, const OpenPatternOptions& options = {});

struct DensePatternOptions {
  double blockShare = 0.16;  // blocks as a share of the cells, about
  int maxWord = MAX_WORD;
  // The share of slots of MIN_WORD letters, at most: fewer of them leaves the fill to longer words, and the short
  // words a set of grids would use up.
  double maxShortShare = 1.0;
};
// A dense pattern of rows x cols (each 5 to 31; 13 x 13 and below fill well from the size-35 list), blocks placed in
// half-turn pairs; drawn again until it passes IsDensePattern with no slot longer than maxWord and no more short slots
// than maxShortShare. Throws
// std::runtime_error when 10000 draws fail.
Grid DensePattern(int rows, int cols, leveltool::SplitMix& rng, const DensePatternOptions& options = {});

// --- Words ---

// The filler's words: the words of LoadScowl(maxSize) of the word library (35 at most: words a general player knows;
// 20 for the most common ones) that the reviewed vocabulary of sourceRoot keeps, minus the shipped block list and the
// shipped odd words (first filters, should a list ever disagree), a-z only, MIN_WORD to MAX_WORD letters. Sorted.
std::vector<std::string> FillerWords(const std::filesystem::path& sourceRoot,
                                     const std::filesystem::path& scowlDir = "/usr/share/dict/scowl", int maxSize = 35);

// Words by length with, for every position and letter, the set of words holding that letter there (bitsets).
class WordList {
public:
  // Words of MIN_WORD to MAX_WORD letters a-z; others and repeats are dropped.
  explicit WordList(const std::vector<std::string>& words);
  int Count(int length) const;
  const std::string& Word(int length, int index) const { return byLength_[static_cast<size_t>(length)][static_cast<size_t>(index)]; }
  bool Contains(const std::string& word) const;
  // The word's index among the words of its length, -1 when the list lacks it.
  int IndexOf(const std::string& word) const;

  // Internal to the filler: 64-bit blocks per length, and the bitset of (length, position, letter).
  int Blocks(int length) const { return (Count(length) + 63) / 64; }
  const uint64_t* Having(int length, int position, int letter) const;

private:
  std::vector<std::vector<std::string>> byLength_;            // [length][index], sorted
  std::vector<std::vector<std::vector<uint64_t>>> having_;     // [length][position * 26 + letter][block]
};

// --- Filling ---

struct FillOptions {
  int nodesPerRun = 4000;  // search nodes before a restart with a new value order
  int runs = 40;           // restarts before giving up
};

// How the filler orders a slot's words: each word's weight (a word twice as heavy is drawn first twice as often) and
// the words it must not draw at all, both by the word's length and index in the WordList. Empty vectors: every word
// weighs 1 and none is barred.
struct WordPreference {
  std::vector<std::vector<double>> weight;  // [length][index], > 0
  std::vector<std::vector<char>> barred;    // [length][index], 1 = never drawn
  // Sized for a list, every word weighing 1 and none barred.
  static WordPreference For(const WordList& words);
};

struct FillStats {
  int runs = 0;   // runs started
  long nodes = 0; // search nodes over all runs
};

// Fills every OPEN cell so that every slot holds a word of the list and no word is in two slots. Letters already in
// the pattern stay and constrain their slots. Search: the slot with the fewest words left first, words in a random
// order drawn from the seed (weighted by the preference, when given, whose barred words no slot takes), arc
// consistency over the letters each cell can still take (per-position letter bitsets) after every choice, restarts
// when a run exceeds its nodes. nullopt when no fill is found within the options.
std::optional<Grid> Fill(const Grid& pattern, const WordList& words, uint64_t seed, const FillOptions& options = {},
                         FillStats* stats = nullptr, const WordPreference* preference = nullptr);

// --- Using words across a set of grids ---

// How often each word is in a set's grids so far, and the preference that follows: a word weighs its base weight
// (everyday words more) divided by (1 + its uses) squared, and one in limit grids already is barred. So a set spreads
// its fill over the list and no word is in more than limit grids.
class WordUse {
public:
  WordUse(const WordList& words, int limit);
  // The base weight of a word (default 1).
  void SetBase(const std::string& word, double weight);
  int Uses(const std::string& word) const;
  int Limit() const { return limit_; }
  // Whether one more grid with these words keeps every word within the limit.
  bool Fits(const std::vector<std::string>& gridWords) const;
  // Counts one more grid with these words; true when that brings a word to the limit, so that a preference taken
  // before it still offers a word that no further grid may hold.
  bool Add(const std::vector<std::string>& gridWords);
  WordPreference Preference() const;

private:
  const WordList& words_;
  int limit_;
  std::vector<std::vector<double>> base_;
  std::vector<std::vector<int>> uses_;
  bool Index(const std::string& word, int& length, int& index) const;
};

}  // namespace crossword
