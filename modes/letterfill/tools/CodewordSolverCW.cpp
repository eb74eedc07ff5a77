// The codeword's answer solver (see CodewordSolverCW.h).
#include "modes/letterfill/tools/CodewordSolverCW.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "modes/letterfill/CommonCW.h"

namespace codeword {

// Finds the letter assignments that turn a codeword grid into words, and rates how hard the grid
// is to play. RunsOf cuts the grid into runs of codes, and the dictionary gives the words whose
// repeated letters match a run's repeated codes. Solve hands both to Search, which settles what
// the given codes force and then branches. Measure uses the same runs and word lists but plays in
// rounds, taking its letters from a known answer. PuzzleOfLevel turns a level into the Puzzle that
// both of them read.
std::vector<std::vector<int>> RunsOf(const Puzzle& p) {
  std::vector<std::vector<int>> runs;
  auto flush = [&](std::vector<int>& run) {
    if (static_cast<int>(run.size()) >= MIN_RUN) runs.push_back(run);
    run.clear();
  };
  std::vector<int> run;
  for (int r = 0; r < p.rows; ++r) {
    for (int c = 0; c < p.cols; ++c) {
      if (p.At(r, c) > 0) run.push_back(p.At(r, c));
      else flush(run);
    }
    // One buffer serves the whole grid, so without this flush a run ending at the border would
    // join the first cells of the next line.
    flush(run);
  }
  for (int c = 0; c < p.cols; ++c) {
    for (int r = 0; r < p.rows; ++r) {
      if (p.At(r, c) > 0) run.push_back(p.At(r, c));
      else flush(run);
    }
    flush(run);
  }
  return runs;
}

// --- Dictionary ---

Dictionary::Dictionary(const std::vector<std::string>& words) {
  for (const std::string& w : words) {
    if (static_cast<int>(w.size()) < MIN_RUN) continue;
    if (!std::all_of(w.begin(), w.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; })) continue;
    // emplace tells whether the word is new. A repeat kept in the pattern list would count as a
    // second fitting word in Measure.
    if (!all_.emplace(w, true).second) continue;
    byPattern_[PatternOf(w)].push_back(w);
    ++size_;
  }
}

bool Dictionary::Contains(const std::string& word) const { return all_.count(word) > 0; }

// The pointer leads into the dictionary's own map, so it is good only while the dictionary lives.
const std::vector<std::string>* Dictionary::WithPattern(const std::string& pattern) const {
  auto it = byPattern_.find(pattern);
  return it == byPattern_.end() ? nullptr : &it->second;
}

// --- Search ---

namespace {

using Mask = uint32_t;
// Bit 0 is 'a' and bit 25 is 'z'.
constexpr Mask kAllLetters = (1u << 26) - 1;

// One position per distinct code is enough to test a word, because the pattern lookup already
// gives equal codes equal letters. Codes 7,4,4,7 have distinct 7,4 and firstPos 0,1.
struct RunState {
  std::vector<int> codes;     // per position
  std::vector<int> distinct;  // the run's codes, each once, with the first position of each
  std::vector<int> firstPos;
  std::vector<const std::string*> words;  // the words still possible, narrowed down the search
};

// Depth-first search on one shared state: letter sets and word lists change in place, and the old
// value goes on a trail first so that Undo can bring it back. The words are pointers into the
// dictionary, which must outlive the search.
class Search {
public:
  Search(const Puzzle& p, const Dictionary& d, const SolveOptions& o) : options_(o) {
    for (int code : p.codes)
      if (code > 0 && code <= MAX_CODE) inGrid_[static_cast<size_t>(code)] = true;
    for (int code = 1; code <= MAX_CODE; ++code) dom_[static_cast<size_t>(code)] = inGrid_[static_cast<size_t>(code)] ? kAllLetters : 0;
    for (const std::vector<int>& codes : RunsOf(p)) {
      RunState run;
      run.codes = codes;
      for (size_t k = 0; k < codes.size(); ++k)
        if (std::find(run.distinct.begin(), run.distinct.end(), codes[k]) == run.distinct.end()) {
          run.distinct.push_back(codes[k]);
          run.firstPos.push_back(static_cast<int>(k));
        }
      // With no word of this pattern the list stays empty, and the first propagation over the run
      // fails.
      if (const std::vector<std::string>* list = d.WithPattern(Dictionary::PatternOf(codes)))
        for (const std::string& w : *list) run.words.push_back(&w);
      runs_.push_back(std::move(run));
    }
    runsOf_.assign(MAX_CODE + 1, {});
    for (size_t s = 0; s < runs_.size(); ++s)
      for (int code : runs_[s].distinct) runsOf_[static_cast<size_t>(code)].push_back(static_cast<int>(s));
    for (int code = 1; code <= MAX_CODE; ++code) {
      char g = p.given[static_cast<size_t>(code)];
      // A given letter for a code outside the grid is left out: that code's set is empty, so
      // narrowing it would fail the whole search.
      if (g >= 'a' && g <= 'z' && inGrid_[static_cast<size_t>(code)]) givens_.push_back({code, Mask{1} << (g - 'a')});
    }
  }

  SolveResult Run() {
    bool ok = true;
    // Two given codes with the same letter fail here: settling the first takes the letter from the
    // second, whose set is then empty.
    for (auto [code, mask] : givens_) ok = ok && Narrow(code, mask);
    // Runs that no given code touches need a first check too.
    for (size_t s = 0; s < runs_.size(); ++s) dirty_.push_back(static_cast<int>(s));
    if (ok && Propagate()) Branch();
    result_.nodes = nodes_;
    return result_;
  }

private:
  // Sets a code's letters to a subset; false when none is left. A code settled on one letter takes it from every
  // other code of the grid.
  bool Narrow(int code, Mask mask) {
    Mask& d = dom_[static_cast<size_t>(code)];
    Mask next = d & mask;
    if (next == d) return next != 0;
    // Saved even when the new set is empty, so Undo can also take back the change that failed.
    trailDom_.push_back({code, d});
    d = next;
    if (next == 0) return false;
    for (int s : runsOf_[static_cast<size_t>(code)]) dirty_.push_back(s);
    // A code settled on 'e' clears bit 4 in the others. If that leaves another code one letter,
    // the recursive call settles it in turn.
    if (std::popcount(next) == 1)
      for (int other = 1; other <= MAX_CODE; ++other)
        if (other != code && inGrid_[static_cast<size_t>(other)] && (dom_[static_cast<size_t>(other)] & next))
          if (!Narrow(other, ~next)) return false;
    return true;
  }

  // Works until no run is dirty, so on success each run's words agree with the letter sets of its
  // codes.
  bool Propagate() {
    while (!dirty_.empty()) {
      int s = dirty_.back();
      dirty_.pop_back();
      RunState& run = runs_[static_cast<size_t>(s)];
      std::vector<const std::string*> kept;
      kept.reserve(run.words.size());
      // The letters that some kept word puts on each code; a letter without such a word is dropped
      // below.
      std::array<Mask, MAX_CODE + 1> seen{};
      for (const std::string* w : run.words) {
        bool fits = true;
        for (size_t k = 0; k < run.distinct.size() && fits; ++k)
          fits = (dom_[static_cast<size_t>(run.distinct[k])] >> ((*w)[static_cast<size_t>(run.firstPos[k])] - 'a')) & 1u;
        if (!fits) continue;
        kept.push_back(w);
        for (size_t k = 0; k < run.distinct.size(); ++k)
          seen[static_cast<size_t>(run.distinct[k])] |= Mask{1} << ((*w)[static_cast<size_t>(run.firstPos[k])] - 'a');
      }
      if (kept.empty()) {
        dirty_.clear();
        return false;
      }
      if (kept.size() != run.words.size()) {
        trailWords_.push_back({s, std::move(run.words)});
        run.words = std::move(kept);
      }
      for (int code : run.distinct)
        if (!Narrow(code, seen[static_cast<size_t>(code)])) {
          dirty_.clear();
          return false;
        }
    }
    return true;
  }

  // Unwinds newest first. A code narrowed from {a,b,c} to {a,b} to {a} since the mark goes back
  // through {a,b} and ends at {a,b,c}.
  void Undo(size_t domMark, size_t wordMark) {
    while (trailDom_.size() > domMark) {
      dom_[static_cast<size_t>(trailDom_.back().first)] = trailDom_.back().second;
      trailDom_.pop_back();
    }
    while (trailWords_.size() > wordMark) {
      runs_[static_cast<size_t>(trailWords_.back().first)].words = std::move(trailWords_.back().second);
      trailWords_.pop_back();
    }
  }

  // False once the search should stop (enough answers, or the node limit).
  bool Branch() {
    if (++nodes_ > options_.nodeLimit) {
      result_.complete = false;
      return false;
    }
    int pick = -1;
    // One more than a full set, so the first open code is always taken and the tie test never
    // reads runsOf_ at -1.
    int best = 27;
    for (int code = 1; code <= MAX_CODE; ++code) {
      if (!inGrid_[static_cast<size_t>(code)]) continue;
      int n = std::popcount(dom_[static_cast<size_t>(code)]);
      // The fewest letters give the fewest branches; on a tie, the code in more runs has more
      // words to narrow.
      if (n > 1 && (n < best || (n == best && runsOf_[static_cast<size_t>(code)].size() > runsOf_[static_cast<size_t>(pick)].size()))) {
        best = n;
        pick = code;
      }
    }
    // Propagation has refused empty sets, so each grid code now has exactly one bit, whose index
    // is its letter.
    if (pick < 0) {
      Assignment a{};
      for (int code = 1; code <= MAX_CODE; ++code)
        if (inGrid_[static_cast<size_t>(code)])
          a[static_cast<size_t>(code)] = static_cast<char>('a' + std::countr_zero(dom_[static_cast<size_t>(code)]));
      result_.answers.push_back(a);
      // With a limit of 2, the second answer returns false and ends the search, while complete
      // stays true.
      return static_cast<int>(result_.answers.size()) < options_.limit;
    }
    Mask letters = dom_[static_cast<size_t>(pick)];
    while (letters) {
      // Isolates the lowest set bit: 10100 gives 00100, and the next line leaves 10000 to try.
      Mask one = letters & (~letters + 1);
      letters &= letters - 1;
      size_t domMark = trailDom_.size(), wordMark = trailWords_.size();
      bool go = true;
      if (Narrow(pick, one) && Propagate()) go = Branch();
      // A failed Narrow can leave runs listed that belong to the try being undone.
      dirty_.clear();
      Undo(domMark, wordMark);
      if (!go) return false;
    }
    return true;
  }

  SolveOptions options_;
  std::array<bool, MAX_CODE + 1> inGrid_{};
  std::array<Mask, MAX_CODE + 1> dom_{};
  std::vector<RunState> runs_;
  std::vector<std::vector<int>> runsOf_;
  std::vector<std::pair<int, Mask>> givens_;
  // Indexes into runs_ still to be rechecked. A run may be listed twice, which costs a pass but
  // changes nothing.
  std::vector<int> dirty_;
  std::vector<std::pair<int, Mask>> trailDom_;
  std::vector<std::pair<int, std::vector<const std::string*>>> trailWords_;
  long long nodes_ = 0;
  SolveResult result_;
};

}  // namespace

SolveResult Solve(const Puzzle& puzzle, const Dictionary& words, const SolveOptions& options) {
  Search search(puzzle, words, options);
  return search.Run();
}

Puzzle PuzzleOfLevel(const LevelCW& level, Assignment* answer) {
  Puzzle p;
  p.rows = level.rows;
  p.cols = level.cols;
  if (answer) *answer = Assignment{};
  for (int i = 0; i < level.rows; ++i)
    for (int j = 0; j < level.cols; ++j) {
      const CellDataCW& c = level.At(i, j);
      // A number outside 1..MAX_CODE makes the cell a block, which keeps the codes valid as array
      // indexes.
      bool cell = c.IsLetterCell() && c.num >= 1 && c.num <= MAX_CODE;
      p.codes.push_back(cell ? c.num : 0);
      if (!cell) continue;
      // Setting bit 0x20 turns an ASCII capital into its small letter, 'A' (0x41) into 'a' (0x61),
      // and leaves a small letter alone.
      char low = static_cast<char>(c.letter[0] | 0x20);
      // One revealed cell is enough to make its code given for the whole grid.
      if (c.revealVal == RevealStateCW::REVEAL_INITIALLY) p.given[static_cast<size_t>(c.num)] = low;
      if (answer) (*answer)[static_cast<size_t>(c.num)] = low;
    }
  return p;
}

// --- Difficulty ---

// A player reads a word off its pattern once it has at most this many letters still to find.
constexpr int kReadableUnknowns = 2;

// Plays on letter[], which starts with the given codes. The answer must hold a letter for each
// code of the grid, since both ways of filling a code read it.
Difficulty Measure(const Puzzle& puzzle, const Assignment& answer, const Dictionary& known) {
  Difficulty d;
  std::vector<int> codes;
  for (int code : puzzle.codes)
    if (code > 0 && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  std::sort(codes.begin(), codes.end());
  std::array<char, MAX_CODE + 1> letter{};
  for (int code : codes) letter[static_cast<size_t>(code)] = puzzle.given[static_cast<size_t>(code)];
  struct RunWords {
    std::vector<int> codes;
    const std::vector<std::string>* words;
  };
  std::vector<RunWords> runs;
  for (const std::vector<int>& run : RunsOf(puzzle)) runs.push_back({run, known.WithPattern(Dictionary::PatternOf(run))});

  // Each pass fills at least one code, so 26 codes take at most 26 passes, and one more finds
  // nothing open.
  for (int guard = 0; guard <= MAX_CODE; ++guard) {
    Mask taken = 0;
    std::array<Mask, MAX_CODE + 1> open{};
    for (int code : codes)
      if (letter[static_cast<size_t>(code)]) taken |= Mask{1} << (letter[static_cast<size_t>(code)] - 'a');
    bool anyOpen = false;
    for (int code : codes)
      if (!letter[static_cast<size_t>(code)]) {
        open[static_cast<size_t>(code)] = kAllLetters & ~taken;
        anyOpen = true;
      }
    if (!anyOpen) break;
    // A run with one word left gives all its letters; the letters a run still allows narrow its codes.
    bool decided = false;
    for (const RunWords& run : runs) {
      std::array<Mask, MAX_CODE + 1> seen{};
      int fitting = 0;
      std::vector<int> unknown;
      for (int code : run.codes)
        if (!letter[static_cast<size_t>(code)] && std::find(unknown.begin(), unknown.end(), code) == unknown.end())
          unknown.push_back(code);
      if (unknown.empty()) continue;
      if (run.words)
        for (const std::string& w : *run.words) {
          bool fits = true;
          for (size_t p = 0; p < w.size() && fits; ++p) {
            char l = letter[static_cast<size_t>(run.codes[p])];
            // A known code must match its letter; an unknown one may not use a letter taken when
            // the round began.
            fits = l ? w[p] == l : !((taken >> (w[p] - 'a')) & 1u);
          }
          if (!fits) continue;
          ++fitting;
          for (size_t p = 0; p < w.size(); ++p) seen[static_cast<size_t>(run.codes[p])] |= Mask{1} << (w[p] - 'a');
        }
      d.weighed += fitting;
      for (int code : run.codes)
        if (!letter[static_cast<size_t>(code)]) open[static_cast<size_t>(code)] &= seen[static_cast<size_t>(code)];
      if (fitting == 1 && static_cast<int>(unknown.size()) <= kReadableUnknowns)
        for (int code : run.codes)
          if (!letter[static_cast<size_t>(code)]) {
            // The letter comes from the answer, not from the fitting word, so the play stays on
            // the answer.
            letter[static_cast<size_t>(code)] = answer[static_cast<size_t>(code)];
            decided = true;
          }
    }
    int pick = -1, fewest = 27;
    for (int code : codes) {
      if (letter[static_cast<size_t>(code)]) continue;
      int n = std::popcount(open[static_cast<size_t>(code)]);
      if (n < fewest) {
        fewest = n;
        pick = code;
      }
    }
    if (decided) {
      ++d.rounds;
      continue;
    }
    ++d.stuck;
    // With 5 letters left, 4 count as guesses. A set emptied by a run without a fitting word
    // counts 0, not -1.
    d.guesses += std::max(0, fewest - 1);
    letter[static_cast<size_t>(pick)] = answer[static_cast<size_t>(pick)];
  }
  return d;
}

}  // namespace codeword
