// Fill-in's placement solver (see PlacementSolverFI.h).
#include "modes/letterfill/tools/PlacementSolverFI.h"

#include <functional>

// Turns a level into a placement problem and solves or measures it on a Board that fills and
// empties slots. OrderSlots runs before the words are copied, so words[i] starts out as the answer
// of slots[i]. A given cell whose solution letter is "-" stays empty in shown. The counting and
// measuring methods each build a fresh Board, and the problem itself stays unchanged.
PlacementProblemFI PlacementProblemFI::FromLevel(const GridLevelFI& level) {
  PlacementProblemFI p;
  p.rows = level.rows;
  p.cols = level.cols;
  p.slots = CommonFI::FindWordSlots(CommonFI::MakeOpenMap(level.solutionLetters), level.solutionLetters);
  CommonFI::OrderSlots(p.slots);
  p.shown.assign(static_cast<size_t>(level.rows), std::vector<std::string>(static_cast<size_t>(level.cols)));
  for (int r = 0; r < level.rows; ++r)
    for (int c = 0; c < level.cols; ++c)
      if (level.givenMap[static_cast<size_t>(r)][static_cast<size_t>(c)] == 1 &&
          level.solutionLetters[static_cast<size_t>(r)][static_cast<size_t>(c)] != "-")
        p.shown[static_cast<size_t>(r)][static_cast<size_t>(c)] = level.solutionLetters[static_cast<size_t>(r)][static_cast<size_t>(c)];
  for (const WordSlotFI& s : p.slots) p.words.push_back(s.initialStr);
  return p;
}

namespace {

// The changing state of one solve. The problem is held by reference and must outlive the Board.
// Place and Remove have to keep letters, layers, wordOfSlot and used in step.
struct Board {
  const PlacementProblemFI& p;
  std::vector<std::vector<std::string>> letters;  // shown letters: given or placed
  std::vector<std::vector<int>> layers;           // placed words covering a cell (a given cell counts as one)
  std::vector<int> wordOfSlot;                    // index into p.words, -1 while empty
  std::vector<char> used;

  explicit Board(const PlacementProblemFI& problem)
      : p(problem), letters(problem.shown), wordOfSlot(problem.slots.size(), -1), used(problem.words.size(), 0) {
    layers.assign(static_cast<size_t>(p.rows), std::vector<int>(static_cast<size_t>(p.cols), 0));
    for (int r = 0; r < p.rows; ++r)
      for (int c = 0; c < p.cols; ++c)
        if (!letters[static_cast<size_t>(r)][static_cast<size_t>(c)].empty()) layers[static_cast<size_t>(r)][static_cast<size_t>(c)] = 1;
  }
  std::string& At(CellPos c) { return letters[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)]; }
  int& Layer(CellPos c) { return layers[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)]; }

  bool Fits(int s, int w) {
    const WordSlotFI& slot = p.slots[static_cast<size_t>(s)];
    const std::string& word = p.words[static_cast<size_t>(w)];
    if (word.size() != slot.lst.size()) return false;
    // A cell holds one byte of the word. An empty cell accepts whatever letter comes, a filled one
    // must already show the same letter.
    for (size_t i = 0; i < word.size(); ++i) {
      const std::string& l = At(slot.lst[i]);
      if (!l.empty() && l[0] != word[i]) return false;
    }
    return true;
  }
  std::vector<int> Fitting(int s) {
    std::vector<int> out;
    for (int w = 0; w < static_cast<int>(p.words.size()); ++w)
      if (!used[static_cast<size_t>(w)] && Fits(s, w)) out.push_back(w);
    return out;
  }
  void Place(int s, int w) {
    const WordSlotFI& slot = p.slots[static_cast<size_t>(s)];
    for (size_t i = 0; i < slot.lst.size(); ++i) {
      At(slot.lst[i]) = std::string(1, p.words[static_cast<size_t>(w)][i]);
      ++Layer(slot.lst[i]);
    }
    wordOfSlot[static_cast<size_t>(s)] = w;
    used[static_cast<size_t>(w)] = 1;
  }
  void Remove(int s) {
    const WordSlotFI& slot = p.slots[static_cast<size_t>(s)];
    // A letter goes when its last cover goes. A given cell starts at 1, rises to 2 under a word
    // and drops back to 1, so it keeps its letter, as does a crossing still held by the other
    // word.
    for (const CellPos& c : slot.lst)
      if (--Layer(c) == 0) At(c).clear();
    used[static_cast<size_t>(wordOfSlot[static_cast<size_t>(s)])] = 0;
    wordOfSlot[static_cast<size_t>(s)] = -1;
  }
  // The empty slot with the fewest fitting words, -1 when every slot is filled.
  int MostConstrained(std::vector<int>& fitting) {
    int best = -1;
    for (int s = 0; s < static_cast<int>(p.slots.size()); ++s) {
      if (wordOfSlot[static_cast<size_t>(s)] >= 0) continue;
      std::vector<int> f = Fitting(s);
      // The strict comparison leaves a tie with the earlier slot. An empty list means a dead end,
      // so no further slot can do better and the scan stops.
      if (best < 0 || f.size() < fitting.size()) {
        best = s;
        fitting = std::move(f);
        if (fitting.empty()) break;
      }
    }
    return best;
  }
};

}  // namespace

int PlacementSolverFI::CountPlacements(const PlacementProblemFI& p, int limit,
                                       std::vector<std::vector<std::string>>* placements) {
  Board b(p);
  int found = 0;
  std::function<void()> go = [&] {
    if (found >= limit) return;
    std::vector<int> fitting;
    // Branching on the tightest slot keeps the search small. A slot that nothing fits gives an
    // empty list, so the loop below does not run and the caller tries its next word.
    int s = b.MostConstrained(fitting);
    if (s < 0) {
      ++found;
      if (placements) {
        std::vector<std::string> placed;
        for (int w : b.wordOfSlot) placed.push_back(p.words[static_cast<size_t>(w)]);
        placements->push_back(std::move(placed));
      }
      return;
    }
    for (int w : fitting) {
      b.Place(s, w);
      go();
      // The word is taken off before the limit is tested, so the board is back as it was on either
      // way out.
      b.Remove(s);
      if (found >= limit) return;
    }
  };
  go();
  return found;
}

// Follows a single line of play without backtracking. With two empty slots that 3 and 2 words fit,
// the first step adds 5. At a dead end the sum so far is returned.
long PlacementSolverFI::Difficulty(const PlacementProblemFI& p) {
  Board b(p);
  long total = 0;
  for (;;) {
    std::vector<int> fitting;
    int s = b.MostConstrained(fitting);
    if (s < 0 || fitting.empty()) break;
    for (int t = 0; t < static_cast<int>(p.slots.size()); ++t)
      if (b.wordOfSlot[static_cast<size_t>(t)] < 0) total += static_cast<long>(b.Fitting(t).size());
    // The slot's own word (its index in the list is the slot's), whatever else fits.
    int own = -1;
    for (int w : fitting)
      if (p.words[static_cast<size_t>(w)] == p.slots[static_cast<size_t>(s)].initialStr) own = w;
    b.Place(s, own >= 0 ? own : fitting.front());
  }
  return total;
}

int PlacementSolverFI::SettledAtStart(const PlacementProblemFI& p) {
  Board b(p);
  int settled = 0;
  for (int s = 0; s < static_cast<int>(p.slots.size()); ++s) settled += b.Fitting(s).size() == 1 ? 1 : 0;
  return settled;
}
