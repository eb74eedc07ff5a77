// The crossword filler: patterns, the word index and the search (see CrosswordFiller.h).
#include "modes/letterfill/tools/CrosswordFiller.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include "tools/leveltool/Words.h"

namespace crossword {

namespace lt = leveltool;

// --- Grids and slots ---

Grid Grid::FromLines(const std::vector<std::string>& lines) {
  // The first line sets the width, and no lines at all give a 0 by 0 grid. The cells made here are
  // cleared and rebuilt from the text.
  Grid g(static_cast<int>(lines.size()), lines.empty() ? 0 : static_cast<int>(lines[0].size()));
  g.cells.clear();
  for (const std::string& l : lines) {
    // Cells are found by row * cols + column, so one line of another length would shift the rows
    // after it.
    if (static_cast<int>(l.size()) != g.cols) throw std::invalid_argument("grid lines of different lengths");
    g.cells += l;
  }
  return g;
}

std::vector<std::string> Grid::Lines() const {
  std::vector<std::string> out;
  for (int r = 0; r < rows; ++r) out.push_back(cells.substr(static_cast<size_t>(r * cols), static_cast<size_t>(cols)));
  return out;
}

// Across slots come first, row by row, then down slots, column by column. A slot's place in this
// list is the number by which the filler knows it.
std::vector<Slot> FindSlots(const Grid& g) {
  std::vector<Slot> slots;
  auto pass = [&](bool across) {
    int lines = across ? g.rows : g.cols, len = across ? g.cols : g.rows;
    for (int a = 0; a < lines; ++a) {
      int b = 0;
      while (b < len) {
        auto open = [&](int k) { return across ? g.IsLetterCell(a, k) : g.IsLetterCell(k, a); };
        if (!open(b)) {
          ++b;
          continue;
        }
        int e = b;
        while (e < len && open(e)) ++e;
        // Shorter runs are passed over without an error; refusing them is the work of CheckRuns.
        if (e - b >= MIN_WORD) {
          Slot s;
          s.across = across;
          // A cell is stored as row * cols + column. With 5 columns, an across slot in row 2 from
          // column 1 to 3 holds 11, 12, 13, and a down slot in column 2 from row 1 to 3 holds 7,
          // 12, 17.
          for (int k = b; k < e; ++k) s.cells.push_back(across ? a * g.cols + k : k * g.cols + a);
          slots.push_back(std::move(s));
        }
        b = e;
      }
    }
  };
  pass(true);
  pass(false);
  return slots;
}

std::string WordOf(const Grid& g, const Slot& s) {
  std::string w;
  for (int c : s.cells) w += g.cells[static_cast<size_t>(c)];
  return w;
}

// --- Patterns ---

namespace {

// The length of the across (or down) run through a letter cell.
int RunThrough(const Grid& g, int r, int c, bool across) {
  // The given cell is counted as 1 without being looked at, so callers check first that it is a
  // letter cell. Both walks rely on IsLetterCell to stop them at the border.
  int dr = across ? 0 : 1, dc = across ? 1 : 0, n = 1;
  for (int k = 1; g.IsLetterCell(r - k * dr, c - k * dc); ++k) ++n;
  for (int k = 1; g.IsLetterCell(r + k * dr, c + k * dc); ++k) ++n;
  return n;
}

// Returns false in every case, so a check can report its reason and leave in one statement. The
// reason is dropped when the caller passes no string.
bool Fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

std::string At(int r, int c) { return "(" + std::to_string(r) + "," + std::to_string(c) + ")"; }

// Flood fill from the first letter cell, compared with the number of letter cells. A grid of
// blocks alone counts as not connected.
bool Connected(const Grid& g) {
  int start = -1, letters = 0;
  for (int k = 0; k < g.rows * g.cols; ++k)
    if (g.cells[static_cast<size_t>(k)] != BLOCK) {
      ++letters;
      if (start < 0) start = k;
    }
  if (start < 0) return false;
  std::vector<char> seen(g.cells.size(), 0);
  std::vector<int> stack{start};
  seen[static_cast<size_t>(start)] = 1;
  int reached = 0;
  while (!stack.empty()) {
    int k = stack.back();
    stack.pop_back();
    ++reached;
    int r = k / g.cols, c = k % g.cols;
    const int dr[] = {1, -1, 0, 0}, dc[] = {0, 0, 1, -1};
    for (int d = 0; d < 4; ++d) {
      int nr = r + dr[d], nc = c + dc[d];
      if (!g.IsLetterCell(nr, nc) || seen[static_cast<size_t>(nr * g.cols + nc)]) continue;
      // Marked when pushed, not when popped; otherwise a cell with two reached neighbours could be
      // pushed twice and counted twice.
      seen[static_cast<size_t>(nr * g.cols + nc)] = 1;
      stack.push_back(nr * g.cols + nc);
    }
  }
  return reached == letters;
}

// The rules shared by both kinds of pattern, stopping at the first one broken. With bothWays each
// letter cell must lie in an across and a down slot; without it, one of the two is enough.
bool CheckRuns(const Grid& g, bool bothWays, std::string* why) {
  // Comes first because the checks below index the cells by rows and cols.
  if (g.rows < 1 || g.cols < 1 || static_cast<int>(g.cells.size()) != g.rows * g.cols)
    return Fail(why, "no cells or a size that does not match");
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.cols; ++c) {
      if (!g.IsLetterCell(r, c)) continue;
      int across = RunThrough(g, r, c, true), down = RunThrough(g, r, c, false);
      // A run of one passes here: it is a cell crossed in the other direction only, which the
      // tests below judge.
      if (across == 2 || down == 2) return Fail(why, "a run of two letter cells at " + At(r, c));
      if (across > MAX_WORD || down > MAX_WORD) return Fail(why, "a run longer than " + std::to_string(MAX_WORD) + " at " + At(r, c));
      if (across < MIN_WORD && down < MIN_WORD) return Fail(why, "the letter cell " + At(r, c) + " is in no slot");
      if (bothWays && (across < MIN_WORD || down < MIN_WORD))
        return Fail(why, "the letter cell " + At(r, c) + " is not in an across and a down slot");
    }
  // Each letter cell has been found in a slot by now, so this catches the grid that has no letter
  // cell.
  if (FindSlots(g).empty()) return Fail(why, "no slot");
  if (!Connected(g)) return Fail(why, "the letter cells are not connected");
  return true;
}

}  // namespace

bool IsOpenPattern(const Grid& g, std::string* why) { return CheckRuns(g, false, why); }

bool IsDensePattern(const Grid& g, std::string* why) {
  if (!CheckRuns(g, true, why)) return false;
  // A half turn sends (r, c) to (rows - 1 - r, cols - 1 - c); in a 5 by 5 grid (0,1) goes with
  // (4,3), and the centre with itself.
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.cols; ++c)
      if ((g.At(r, c) == BLOCK) != (g.At(g.rows - 1 - r, g.cols - 1 - c) == BLOCK))
        return Fail(why, "the blocks are not symmetric under a half turn at " + At(r, c));
  return true;
}

// Draws a lattice of crossing lines, cuts the lines at random places, and keeps the first draw
// that passes IsOpenPattern and the slot counts. The cuts are not placed with care, so a bad draw
// is thrown away whole, and after 10000 of them the function throws.
Grid OpenPattern(int rows, int cols, lt::SplitMix& rng, const OpenPatternOptions& o) {
  if (rows < 5 || cols < 5 || rows > 31 || cols > 31) throw std::invalid_argument("pattern size outside 5 to 31");
  for (int draw = 0; draw < 10000; ++draw) {
    // Odd sizes keep the letter lines on the border; even sizes put the one spare line on either side.
    int pr = rows % 2 ? 0 : rng.Below(2), pc = cols % 2 ? 0 : rng.Below(2);
    Grid g(rows, cols, BLOCK);
    // Every second row and every second column is open. In a 5 by 5 grid with pr and pc 0, the
    // blocks are (1,1), (1,3), (3,1) and (3,3).
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        if (r % 2 == pr || c % 2 == pc) g.At(r, c) = OPEN;
    // Lines longer than a word must be cut; others are cut at the drawn share.
    struct Line {
      bool across;
      int at;
    };
    std::vector<Line> lines;
    for (int r = pr; r < rows; r += 2) lines.push_back({true, r});
    for (int c = pc; c < cols; c += 2) lines.push_back({false, c});
    for (const Line& l : lines) {
      int len = l.across ? cols : rows;
      // The fewest blocks that can bring each piece down to MAX_WORD: a line of MAX_WORD + 1 cells
      // needs 1, and one of MAX_WORD + 2 needs 2, since a single block at best leaves MAX_WORD + 1
      // cells.
      int cuts = len > MAX_WORD ? 1 + (len - 1) / (MAX_WORD + 1) : 0;
      // One chance of a cut per four cells of the line.
      for (int chance = 0; chance < len / 4; ++chance) {
        // Dividing 53 random bits by 2^53 gives a number from 0 up to but not including 1, so a
        // cutShare of 0 adds no cut and one of 1 takes each chance.
        double u = static_cast<double>(rng.Next() >> 11) / 9007199254740992.0;
        if (u < o.cutShare) ++cuts;
      }
      // Two cuts may fall on the same cell, so a line can end up with fewer blocks than cuts. A
      // piece left too long is caught by IsOpenPattern.
      for (int k = 0; k < cuts; ++k) {
        // A block away from the crossing cells cuts this line only; at an end it shortens it.
        int pos = rng.Below(len);
        if (l.across)
          g.At(l.at, pos) = BLOCK;
        else
          g.At(pos, l.at) = BLOCK;
      }
    }
    // Letter cells left in no slot become blocks, until none is left.
    for (bool changed = true; changed;) {
      changed = false;
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
          if (g.IsLetterCell(r, c) && RunThrough(g, r, c, true) < MIN_WORD && RunThrough(g, r, c, false) < MIN_WORD) {
            // IsOpenPattern would refuse the whole draw for one such stray cell.
            g.At(r, c) = BLOCK;
            changed = true;
          }
    }
    // Runs of two cells, overlong runs and separate parts can still be there after the cleaning.
    if (!IsOpenPattern(g)) continue;
    int n = static_cast<int>(FindSlots(g).size());
    if (n >= o.minSlots && n <= o.maxSlots) return g;
  }
  throw std::runtime_error("no open pattern of " + std::to_string(rows) + " x " + std::to_string(cols) +
                           " within the slot counts");
}

// Starts from an open grid and adds blocks in pairs that mirror each other, keeping a pair only if
// the runs beside it stay long enough. A finished draw must still pass IsDensePattern and the
// limits on slot length, and after 10000 draws the function throws.
Grid DensePattern(int rows, int cols, lt::SplitMix& rng, const DensePatternOptions& o) {
  if (rows < 5 || cols < 5 || rows > 31 || cols > 31) throw std::invalid_argument("pattern size outside 5 to 31");
  // Adding 0.5 rounds to the nearest whole number: a share of 0.2 on 11 by 11 cells is 24.2, which
  // gives 24.
  int target = static_cast<int>(o.blockShare * rows * cols + 0.5);
  for (int draw = 0; draw < 10000; ++draw) {
    Grid g(rows, cols, OPEN);
    int blocks = 0;
    // The try count ends a draw in which no further block fits. Such a draw goes on to the checks
    // with fewer blocks than the target.
    for (int tries = 0; blocks < target && tries < 40 * rows * cols; ++tries) {
      int r = rng.Below(rows), c = rng.Below(cols);
      int r2 = rows - 1 - r, c2 = cols - 1 - c;
      // The grid stays symmetric after each step, so an open cell here means its partner is open
      // too, and no block is counted twice.
      if (g.At(r, c) == BLOCK) continue;
      // The pair is tried on a copy, so a refused one leaves g as it was.
      Grid t = g;
      t.At(r, c) = BLOCK;
      t.At(r2, c2) = BLOCK;
      // Only a block that leaves no short run around it: each neighbour's runs stay 1 or 3+... checked fully below,
      // but a cheap local test keeps most draws good.
      bool ok = true;
      // A new block shortens only the runs that touch it, and its neighbours lie in those runs.
      // Connection and overlong runs are left to IsDensePattern.
      for (auto [rr, cc] : {std::pair{r, c}, std::pair{r2, c2}}) {
        const int dr[] = {1, -1, 0, 0}, dc[] = {0, 0, 1, -1};
        for (int d = 0; d < 4 && ok; ++d) {
          int nr = rr + dr[d], nc = cc + dc[d];
          if (!t.IsLetterCell(nr, nc)) continue;
          if (RunThrough(t, nr, nc, true) < MIN_WORD || RunThrough(t, nr, nc, false) < MIN_WORD) ok = false;
        }
      }
      if (!ok) continue;
      g = t;
      // The centre cell of a grid with odd sides is its own partner and adds one block. Elsewhere
      // a pair adds two, so the count can pass the target by one.
      blocks += (r == r2 && c == c2) ? 1 : 2;
    }
    std::string why;
    if (!IsDensePattern(g, &why)) continue;
    bool tooLong = false;
    std::vector<Slot> slots = FindSlots(g);
    int shortSlots = 0;
    for (const Slot& s : slots) {
      tooLong = tooLong || s.Length() > o.maxWord;
      shortSlots += s.Length() == MIN_WORD ? 1 : 0;
    }
    // With a maxShortShare of 0.25, a grid of 40 slots may have up to 10 slots of MIN_WORD cells.
    if (!tooLong && shortSlots <= o.maxShortShare * static_cast<double>(slots.size())) return g;
  }
  throw std::runtime_error("no dense pattern of " + std::to_string(rows) + " x " + std::to_string(cols));
}

// --- Words ---

std::vector<std::string> FillerWords(const std::filesystem::path& sourceRoot, const std::filesystem::path& scowlDir,
                                     int maxSize) {
  const words::BlockList& blocked = words::BlockList::Shipped(sourceRoot);
  const auto& odd = words::ShippedOddWords(sourceRoot);
  const auto& reviewed = words::ReviewedWords(sourceRoot);
  std::vector<std::string> out;
  // A maxSize above 35 is treated as 35. A word must be in the reviewed set as well as clear of
  // the blocked and odd words, so an unreviewed word is left out.
  for (const std::string& w : words::LoadScowl(std::min(maxSize, 35), scowlDir))
    if (static_cast<int>(w.size()) >= MIN_WORD && static_cast<int>(w.size()) <= MAX_WORD && reviewed.count(w) &&
        !blocked.Blocks(w) && !odd.count(w))
      out.push_back(w);
  return out;
}

// Sorts the words by length and builds, for each length, position and letter, a bitset of the
// words with that letter there. A word is known by its index within its own length, so an index
// means nothing without the length.
WordList::WordList(const std::vector<std::string>& words) : byLength_(MAX_WORD + 1), having_(MAX_WORD + 1) {
  for (const std::string& w : words) {
    if (static_cast<int>(w.size()) < MIN_WORD || static_cast<int>(w.size()) > MAX_WORD) continue;
    if (!std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; })) continue;
    byLength_[w.size()].push_back(w);
  }
  for (int len = MIN_WORD; len <= MAX_WORD; ++len) {
    auto& list = byLength_[static_cast<size_t>(len)];
    std::sort(list.begin(), list.end());
    // Repeats must go before the bitsets are made, because removing a word later would move the
    // indexes after it. The sorted order also serves the binary searches below.
    list.erase(std::unique(list.begin(), list.end()), list.end());
    auto& h = having_[static_cast<size_t>(len)];
    h.assign(static_cast<size_t>(len * 26), std::vector<uint64_t>(static_cast<size_t>(Blocks(len)), 0));
    // Word 70 with 'c' at position 1 goes into bitset 1 * 26 + 2 = 28, block 70 / 64 = 1, bit 6.
    for (size_t i = 0; i < list.size(); ++i)
      for (int p = 0; p < len; ++p)
        h[static_cast<size_t>(p * 26 + (list[i][static_cast<size_t>(p)] - 'a'))][i / 64] |= uint64_t{1} << (i % 64);
  }
}

int WordList::Count(int length) const {
  return length < MIN_WORD || length > MAX_WORD ? 0 : static_cast<int>(byLength_[static_cast<size_t>(length)].size());
}

bool WordList::Contains(const std::string& word) const {
  int len = static_cast<int>(word.size());
  if (len < MIN_WORD || len > MAX_WORD) return false;
  const auto& list = byLength_[static_cast<size_t>(len)];
  return std::binary_search(list.begin(), list.end(), word);
}

// Gives the word's bit number in the bitsets of its length, or -1 when the list does not have it.
int WordList::IndexOf(const std::string& word) const {
  int len = static_cast<int>(word.size());
  if (len < MIN_WORD || len > MAX_WORD) return -1;
  const auto& list = byLength_[static_cast<size_t>(len)];
  auto it = std::lower_bound(list.begin(), list.end(), word);
  return it != list.end() && *it == word ? static_cast<int>(it - list.begin()) : -1;
}

// Starts neutral, with weight 1 and nothing barred. The tables follow the indexes of this word
// list, so they fit no list with other words.
WordPreference WordPreference::For(const WordList& words) {
  WordPreference p;
  p.weight.resize(MAX_WORD + 1);
  p.barred.resize(MAX_WORD + 1);
  for (int len = MIN_WORD; len <= MAX_WORD; ++len) {
    p.weight[static_cast<size_t>(len)].assign(static_cast<size_t>(words.Count(len)), 1.0);
    p.barred[static_cast<size_t>(len)].assign(static_cast<size_t>(words.Count(len)), 0);
  }
  return p;
}

// Checks no range: the length must be from MIN_WORD to MAX_WORD, the position below the length,
// and the letter from 0 to 25.
const uint64_t* WordList::Having(int length, int position, int letter) const {
  return having_[static_cast<size_t>(length)][static_cast<size_t>(position * 26 + letter)].data();
}

// --- Filling ---

namespace {

constexpr uint32_t ALL_LETTERS = (1u << 26) - 1;

struct Crossing {
  int slot = -1;     // the other slot through the cell, -1 when none
  int position = 0;  // the cell's position in that slot
};

// Fills the slots by constraint search. Each slot has a bitset of words it can still take and each
// cell a mask of letters; Propagate makes the two agree, and Search picks a word when that settles
// nothing more. The pattern and the word list are held by reference and must outlive the filler.
class Filler {
public:
  Filler(const Grid& pattern, const WordList& words, const WordPreference* preference)
      : pattern_(pattern), words_(words), preference_(preference), slots_(FindSlots(pattern)) {
    int n = static_cast<int>(slots_.size());
    offset_.resize(static_cast<size_t>(n) + 1, 0);
    // Running sums, so one array can hold the bitsets of all slots. Slots of 3, 2 and 5 blocks
    // start at 0, 3 and 5, and the last entry, 10, is the total.
    for (int s = 0; s < n; ++s) offset_[static_cast<size_t>(s) + 1] = offset_[static_cast<size_t>(s)] + words_.Blocks(Len(s));
    std::vector<std::vector<std::pair<int, int>>> byCell(pattern.cells.size());
    for (int s = 0; s < n; ++s)
      for (int p = 0; p < Len(s); ++p) byCell[static_cast<size_t>(slots_[static_cast<size_t>(s)].cells[static_cast<size_t>(p)])].push_back({s, p});
    crossings_.resize(static_cast<size_t>(n));
    for (int s = 0; s < n; ++s)
      for (int p = 0; p < Len(s); ++p) {
        Crossing x;
        // A cell lies in at most one across and one down slot, so there is at most one other slot
        // to find.
        for (auto [t, q] : byCell[static_cast<size_t>(slots_[static_cast<size_t>(s)].cells[static_cast<size_t>(p)])])
          if (t != s) x = {t, q};
        crossings_[static_cast<size_t>(s)].push_back(x);
      }
  }

  // Each run is a fresh random search with its own node budget. An empty result can mean that no
  // fill exists or that the budgets ran out; it does not tell which.
  std::optional<Grid> Run(uint64_t seed, const FillOptions& o, FillStats* stats) {
    int n = static_cast<int>(slots_.size());
    if (n == 0) return std::nullopt;
    // A slot length without words makes the filling impossible, and the bitset code below needs at
    // least one block.
    for (int s = 0; s < n; ++s)
      if (words_.Count(Len(s)) == 0) return std::nullopt;
    // The starting state: every word of each slot's length, narrowed by the letters the pattern already holds.
    State start;
    start.domains.assign(static_cast<size_t>(offset_.back()), 0);
    start.fixed.assign(static_cast<size_t>(n), 0);
    start.cellLetters.assign(pattern_.cells.size(), ALL_LETTERS);
    for (size_t k = 0; k < pattern_.cells.size(); ++k) {
      char ch = pattern_.cells[k];
      // A letter already in the pattern leaves its cell one choice: 'c' becomes 1 << 2.
      if (ch >= 'a' && ch <= 'z') start.cellLetters[k] = 1u << (ch - 'a');
    }
    for (int s = 0; s < n; ++s) {
      uint64_t* d = Dom(start, s);
      int count = words_.Count(Len(s)), blocks = words_.Blocks(Len(s));
      for (int b = 0; b < blocks; ++b) d[b] = ~uint64_t{0};
      // Clears the bits past the last word. With 70 words the second block keeps 6 bits, 111111;
      // without this, words that do not exist would be counted and picked.
      if (count % 64) d[blocks - 1] = (uint64_t{1} << (count % 64)) - 1;
      if (preference_ && !preference_->barred.empty()) {
        const std::vector<char>& barred = preference_->barred[static_cast<size_t>(Len(s))];
        // Barred words leave the starting state, and each later state is copied from it, so no run
        // can bring them back.
        for (int i = 0; i < count && i < static_cast<int>(barred.size()); ++i)
          if (barred[static_cast<size_t>(i)]) d[i / 64] &= ~(uint64_t{1} << (i % 64));
      }
    }
    std::vector<int> all(static_cast<size_t>(n));
    for (int s = 0; s < n; ++s) all[static_cast<size_t>(s)] = s;
    // The results can be ignored, because the propagation that follows starts with all slots
    // queued.
    for (int s = 0; s < n; ++s) Narrow(start, s);
    // A contradiction here comes before any random choice, so no number of runs would help.
    if (!Propagate(start, all)) return std::nullopt;

    // One generator serves all runs. Seeding it again inside the loop would repeat the same
    // choices.
    lt::SplitMix rng{seed};
    for (int run = 0; run < o.runs; ++run) {
      if (stats) ++stats->runs;
      // The budget is per run, so one poor early choice cannot use up the nodes of the later runs.
      nodes_ = 0;
      limit_ = o.nodesPerRun;
      std::optional<State> done = Search(start, rng);
      if (stats) stats->nodes += nodes_;
      if (done) {
        Grid g = pattern_;
        for (int s = 0; s < n; ++s) {
          // In a finished state each slot is fixed and has one bit left, so the first bit is its
          // word.
          const std::string& w = words_.Word(Len(s), FirstBit(*done, s));
          for (int p = 0; p < Len(s); ++p) g.cells[static_cast<size_t>(slots_[static_cast<size_t>(s)].cells[static_cast<size_t>(p)])] = w[static_cast<size_t>(p)];
        }
        return g;
      }
    }
    return std::nullopt;
  }

private:
  // Copied for each word tried, so a failed try is simply dropped and needs no undoing.
  struct State {
    std::vector<uint64_t> domains;     // every slot's words, bitsets at offset_[slot]
    std::vector<char> fixed;           // the slot's one word is taken (and removed from the others)
    std::vector<uint32_t> cellLetters; // letters a cell can still take
  };

  int Len(int s) const { return slots_[static_cast<size_t>(s)].Length(); }
  uint64_t* Dom(State& st, int s) const { return st.domains.data() + offset_[static_cast<size_t>(s)]; }
  const uint64_t* Dom(const State& st, int s) const { return st.domains.data() + offset_[static_cast<size_t>(s)]; }
  int Count(const State& st, int s) const {
    int c = 0, blocks = words_.Blocks(Len(s));
    const uint64_t* d = Dom(st, s);
    for (int b = 0; b < blocks; ++b) c += std::popcount(d[b]);
    return c;
  }
  // Returns a word index, or -1 for an empty set.
  int FirstBit(const State& st, int s) const {
    const uint64_t* d = Dom(st, s);
    for (int b = 0; b < words_.Blocks(Len(s)); ++b)
      if (d[b]) return b * 64 + std::countr_zero(d[b]);
    return -1;
  }

  // Keeps the slot's words whose letters the cells can still take; false when it changed nothing.
  bool Narrow(State& st, int s) {
    int len = Len(s), blocks = words_.Blocks(len);
    uint64_t* d = Dom(st, s);
    bool changed = false;
    std::vector<uint64_t> allowed(static_cast<size_t>(blocks));
    for (int p = 0; p < len; ++p) {
      uint32_t letters = st.cellLetters[static_cast<size_t>(slots_[static_cast<size_t>(s)].cells[static_cast<size_t>(p)])];
      // An open cell allows each word, so the costly union can be skipped.
      if (letters == ALL_LETTERS) continue;
      std::fill(allowed.begin(), allowed.end(), 0);
      // Joins the bitsets of the letters the cell can take. Each position then cuts the slot's set
      // with its own union, so a remaining word fits at all positions.
      for (uint32_t m = letters; m; m &= m - 1) {
        const uint64_t* h = words_.Having(len, p, std::countr_zero(m));
        for (int b = 0; b < blocks; ++b) allowed[static_cast<size_t>(b)] |= h[b];
      }
      for (int b = 0; b < blocks; ++b) {
        uint64_t v = d[b] & allowed[static_cast<size_t>(b)];
        changed = changed || v != d[b];
        d[b] = v;
      }
    }
    return changed;
  }

  // The letters the slot's words still allow at a position.
  uint32_t LettersAt(const State& st, int s, int p) const {
    int len = Len(s), blocks = words_.Blocks(len);
    const uint64_t* d = Dom(st, s);
    uint32_t out = 0;
    // Bit a is set as soon as one remaining word has that letter at p; the other blocks need no
    // look.
    for (int a = 0; a < 26; ++a) {
      const uint64_t* h = words_.Having(len, p, a);
      for (int b = 0; b < blocks; ++b)
        if (d[b] & h[b]) {
          out |= 1u << a;
          break;
        }
    }
    return out;
  }

  // Arc consistency from the changed slots; a slot down to one word takes it, so no other slot may hold it.
  bool Propagate(State& st, std::vector<int> queue) {
    // Marks the slots now in the queue, so that none is queued twice at a time.
    std::vector<char> queued(slots_.size(), 0);
    for (int s : queue) queued[static_cast<size_t>(s)] = 1;
    while (!queue.empty()) {
      int s = queue.back();
      queue.pop_back();
      queued[static_cast<size_t>(s)] = 0;
      int count = Count(st, s);
      if (count == 0) return false;
      // fixed makes this happen once per slot: a settled slot can be queued again, but its word
      // has already been taken from the others.
      if (count == 1 && !st.fixed[static_cast<size_t>(s)]) {
        st.fixed[static_cast<size_t>(s)] = 1;
        int w = FirstBit(st, s);
        for (int t = 0; t < static_cast<int>(slots_.size()); ++t) {
          // Word indexes count within one length, so the same bit in a slot of another length is a
          // different word.
          if (t == s || Len(t) != Len(s)) continue;
          uint64_t& block = Dom(st, t)[w / 64];
          uint64_t bit = uint64_t{1} << (w % 64);
          if (!(block & bit)) continue;
          // If this was the slot's last word, its set is now empty, and the count test fails when
          // the slot leaves the queue.
          block &= ~bit;
          if (!queued[static_cast<size_t>(t)]) {
            queued[static_cast<size_t>(t)] = 1;
            queue.push_back(t);
          }
        }
      }
      for (int p = 0; p < Len(s); ++p) {
        size_t cell = static_cast<size_t>(slots_[static_cast<size_t>(s)].cells[static_cast<size_t>(p)]);
        uint32_t letters = st.cellLetters[cell] & LettersAt(st, s, p);
        if (letters == 0) return false;
        if (letters == st.cellLetters[cell]) continue;
        st.cellLetters[cell] = letters;
        const Crossing& x = crossings_[static_cast<size_t>(s)][static_cast<size_t>(p)];
        // Narrow must come before the queued test. In the other order, a slot already queued would
        // skip the narrowing and keep words that no longer fit this cell.
        if (x.slot >= 0 && Narrow(st, x.slot) && !queued[static_cast<size_t>(x.slot)]) {
          queued[static_cast<size_t>(x.slot)] = 1;
          queue.push_back(x.slot);
        }
      }
    }
    return true;
  }

  // Depth-first search that branches on the unfixed slot with the fewest words. It tries a limited
  // number of them, so an empty result does not prove that the state has no filling.
  std::optional<State> Search(const State& st, lt::SplitMix& rng) {
    if (++nodes_ > limit_) return std::nullopt;
    int best = -1, bestCount = 0;
    for (int s = 0; s < static_cast<int>(slots_.size()); ++s) {
      if (st.fixed[static_cast<size_t>(s)]) continue;
      int c = Count(st, s);
      if (best < 0 || c < bestCount) {
        best = s;
        bestCount = c;
      }
    }
    // Each slot is fixed, and Propagate has already checked the crossings and that no word is used
    // twice.
    if (best < 0) return st;
    // A random order over the slot's words, a bounded number of them per node.
    std::vector<int> choices;
    const uint64_t* d = Dom(st, best);
    for (int b = 0; b < words_.Blocks(Len(best)); ++b)
      for (uint64_t m = d[b]; m; m &= m - 1) choices.push_back(b * 64 + std::countr_zero(m));
    // The cap keeps a bad choice high up from holding the run in one slot's long word list; other
    // words get their chance in a later run.
    int tries = std::min<int>(static_cast<int>(choices.size()), 12);
    if (preference_ && !preference_->weight.empty()) {
      // A weighted order without repeats: each word's key is u^(1 / weight) for a uniform u, the largest keys first;
      // among a uniform sample of the words when there are many, so a node costs the same for a slot of thousands.
      const std::vector<double>& weight = preference_->weight[static_cast<size_t>(Len(best))];
      constexpr int kSample = 64;
      if (static_cast<int>(choices.size()) > kSample) {
        // The first 64 steps of a Fisher-Yates shuffle, which give a uniform sample without
        // shuffling the whole list.
        for (int k = 0; k < kSample; ++k)
          std::swap(choices[static_cast<size_t>(k)],
                    choices[static_cast<size_t>(k + rng.Below(static_cast<int>(choices.size()) - k))]);
        choices.resize(kSample);
      }
      std::vector<std::pair<double, int>> keyed;
      keyed.reserve(choices.size());
      for (int w : choices) {
        double u = rng.OpenUnit();
        // The logarithm keeps the order of u^(1 / weight). For u = 0.5, weight 1 gives -0.69 and
        // weight 4 gives -0.17, so the heavier word comes first.
        keyed.push_back({std::log(u) / weight[static_cast<size_t>(w)], w});
      }
      std::partial_sort(keyed.begin(), keyed.begin() + tries, keyed.end(),
                        [](const auto& a, const auto& b) { return a.first > b.first; });
      // Just the first places are rewritten, since the loop below reads no further than tries.
      for (int k = 0; k < tries; ++k) choices[static_cast<size_t>(k)] = keyed[static_cast<size_t>(k)].second;
    }
    for (int k = 0; k < tries; ++k) {
      if (!preference_ || preference_->weight.empty()) {
        // Without weights the shuffle goes one step per try. Picking from place k onward means no
        // word is tried twice.
        int pick = k + rng.Below(static_cast<int>(choices.size()) - k);
        std::swap(choices[static_cast<size_t>(k)], choices[static_cast<size_t>(pick)]);
      }
      State next = st;
      uint64_t* nd = Dom(next, best);
      // Leaves the slot its one chosen word. Propagate then sees a count of 1, fixes the slot and
      // takes the word from the others.
      std::fill(nd, nd + words_.Blocks(Len(best)), 0);
      int w = choices[static_cast<size_t>(k)];
      nd[w / 64] = uint64_t{1} << (w % 64);
      if (!Propagate(next, {best})) continue;
      if (auto done = Search(next, rng)) return done;
      // Once the budget is spent, deeper calls return at once, so trying more words would only
      // copy and propagate states for nothing.
      if (nodes_ > limit_) return std::nullopt;
    }
    return std::nullopt;
  }

  const Grid& pattern_;
  const WordList& words_;
  // May be null; then no word is barred and the words are drawn evenly.
  const WordPreference* preference_;
  std::vector<Slot> slots_;
  std::vector<int> offset_;
  std::vector<std::vector<Crossing>> crossings_;
  long nodes_ = 0;
  long limit_ = 0;
};

}  // namespace

// The random choices all come from the seed, so the same inputs lead the search along the same
// path.
std::optional<Grid> Fill(const Grid& pattern, const WordList& words, uint64_t seed, const FillOptions& options,
                         FillStats* stats, const WordPreference* preference) {
  Filler f(pattern, words, preference);
  return f.Run(seed, options, stats);
}

// --- Using words across a set of grids ---

WordUse::WordUse(const WordList& words, int limit) : words_(words), limit_(limit) {
  // Both tables go by length and by the word's index in the list, as in WordPreference. Each word
  // starts with base weight 1 and no uses.
  base_.resize(MAX_WORD + 1);
  uses_.resize(MAX_WORD + 1);
  for (int len = MIN_WORD; len <= MAX_WORD; ++len) {
    base_[static_cast<size_t>(len)].assign(static_cast<size_t>(words.Count(len)), 1.0);
    uses_[static_cast<size_t>(len)].assign(static_cast<size_t>(words.Count(len)), 0);
  }
}

// The index is good only when this returns true; for an unknown word it is -1, which the callers
// must not use.
bool WordUse::Index(const std::string& word, int& length, int& index) const {
  length = static_cast<int>(word.size());
  index = words_.IndexOf(word);
  return index >= 0;
}

// A word outside the list is ignored, so a caller may pass weights for a larger set of words.
void WordUse::SetBase(const std::string& word, double weight) {
  int len = 0, i = 0;
  if (Index(word, len, i)) base_[static_cast<size_t>(len)][static_cast<size_t>(i)] = weight;
}

int WordUse::Uses(const std::string& word) const {
  int len = 0, i = 0;
  return Index(word, len, i) ? uses_[static_cast<size_t>(len)][static_cast<size_t>(i)] : 0;
}

// With a limit of 2, a word used once still fits and one used twice does not. Nothing is counted
// here; that is left to Add.
bool WordUse::Fits(const std::vector<std::string>& gridWords) const {
  for (const std::string& w : gridWords)
    if (Uses(w) + 1 > limit_) return false;
  return true;
}

// Counts one use for each word and skips words outside the list. True means that this call brought
// some word to the limit, so a preference made earlier does not bar it yet.
bool WordUse::Add(const std::vector<std::string>& gridWords) {
  bool reached = false;
  for (const std::string& w : gridWords) {
    int len = 0, i = 0;
    if (!Index(w, len, i)) continue;
    if (++uses_[static_cast<size_t>(len)][static_cast<size_t>(i)] == limit_) reached = true;
  }
  return reached;
}

// Makes a snapshot for Fill. Later calls to Add do not change it, so it must be asked for again to
// take new uses into account.
WordPreference WordUse::Preference() const {
  WordPreference p = WordPreference::For(words_);
  for (int len = MIN_WORD; len <= MAX_WORD; ++len)
    for (size_t i = 0; i < uses_[static_cast<size_t>(len)].size(); ++i) {
      // The weight falls with the square of uses plus one: a base of 1 gives 1 when unused, 1/4
      // after one use and 1/9 after two. Used words grow rare before the limit bars them.
      double n = 1.0 + uses_[static_cast<size_t>(len)][i];
      p.weight[static_cast<size_t>(len)][i] = base_[static_cast<size_t>(len)][i] / (n * n);
      p.barred[static_cast<size_t>(len)][i] = uses_[static_cast<size_t>(len)][i] >= limit_ ? 1 : 0;
    }
  return p;
}

}  // namespace crossword
