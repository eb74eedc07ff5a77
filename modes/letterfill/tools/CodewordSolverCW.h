// The codeword's answer solver for the level tools: which one-to-one assignments of letters to codes make every
// across and down run of 3 or more cells a word of a list. levelcheck proves with it that a level's grid and given
// codes leave exactly one answer, and levelgen gives a level more codes until they do.
//
// Search: each code keeps the set of letters it can still take; each run keeps the words of its length whose
// pattern of equal and different letters is the run's pattern of equal and different codes (one-to-one makes the
// two the same), filtered by those sets. Propagation to a fixed point (a run's words narrow its codes' letters, a
// code settled on a letter takes it from every other code), then a branch on the open code with the fewest
// letters left.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct LevelCW;

namespace codeword {

constexpr int MIN_RUN = 3;
constexpr int MAX_CODE = 26;

// A grid of codes: 0 for a block, 1..26 for a letter cell; given[code] is the letter a level shows for that code
// ('a'..'z'), 0 when the code is hidden.
struct Puzzle {
  int rows = 0;
  int cols = 0;
  std::vector<int> codes;  // row by row
  std::array<char, MAX_CODE + 1> given{};

  int At(int r, int c) const { return codes[static_cast<size_t>(r * cols + c)]; }
};

// Every maximal across and down run of MIN_RUN or more letter cells, as the codes of its cells in reading order.
std::vector<std::vector<int>> RunsOf(const Puzzle& puzzle);

// Words by length and by pattern (the position of the first occurrence of each letter: "noon" is 0,1,1,0).
class Dictionary {
public:
  // Words of a-z only, MIN_RUN letters or more; others and repeats are dropped.
  explicit Dictionary(const std::vector<std::string>& words);
  size_t Size() const { return size_; }
  bool Contains(const std::string& word) const;
  // The words of one pattern (as PatternOf gives it), nullptr when there are none.
  const std::vector<std::string>* WithPattern(const std::string& pattern) const;
  // The pattern of a sequence of symbols: each symbol replaced by the index of its first occurrence, as a byte.
  template <class Seq> static std::string PatternOf(const Seq& seq) {
    std::string out;
    out.reserve(seq.size());
    for (size_t p = 0; p < seq.size(); ++p) {
      size_t first = p;
      for (size_t q = 0; q < p; ++q)
        if (seq[q] == seq[p]) {
          first = q;
          break;
        }
      out.push_back(static_cast<char>(first));
    }
    return out;
  }

private:
  std::unordered_map<std::string, std::vector<std::string>> byPattern_;
  std::unordered_map<std::string, bool> all_;
  size_t size_ = 0;
};

// An assignment: letter[code] for every code of the grid ('a'..'z'), 0 for codes not in the grid.
using Assignment = std::array<char, MAX_CODE + 1>;

struct SolveOptions {
  int limit = 2;                 // stop once this many answers are found
  long long nodeLimit = 50'000'000;  // stop, undecided, after this many search nodes
};

struct SolveResult {
  std::vector<Assignment> answers;  // at most limit of them
  long long nodes = 0;
  bool complete = true;  // false when the node limit stopped the search: the count is then a lower bound
};

// The answers of a puzzle against a word list: one-to-one assignments of letters to the codes of the grid, given
// codes fixed, every run a word. A code in no run of 3 or more is free (any unused letter).
SolveResult Solve(const Puzzle& puzzle, const Dictionary& words, const SolveOptions& options = {});

// A level as the game reads it: its codes, its given codes, and (when asked) its letters as the answer.
Puzzle PuzzleOfLevel(const LevelCW& level, Assignment* answer = nullptr);

// --- Difficulty ---

// How hard a level is for a player who knows the words of a list, measured by playing it the simple way: in each
// round, every run with at most two codes still to find that only one word of its pattern still fits (agreeing
// with the letters known so far, using no letter taken elsewhere) is written in; when no run is down to one word the player must try letters: the code
// with the fewest letters left over its runs is filled with its answer, and its other letters count as guesses.
// The words that still fit each open run, summed over the rounds, measure how much the player has to weigh.
struct Difficulty {
  int rounds = 0;   // rounds in which at least one code followed
  int stuck = 0;    // rounds with no code decided
  int guesses = 0;  // letters left to try, summed over the stuck rounds
  long long weighed = 0;  // words that still fit an open run, summed over the runs and rounds: the reading work
  // Guesses first, then the reading work: the order of a pack.
  double Score() const { return guesses * 1e7 + static_cast<double>(weighed); }
};
Difficulty Measure(const Puzzle& puzzle, const Assignment& answer, const Dictionary& known);

}  // namespace codeword
