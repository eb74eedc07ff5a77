// Word search's level reader, placement generator and grid layout (see CommonWS.h).
#include "modes/search/CommonWS.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cctype>
#include <charconv>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <unordered_set>

#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Resources.h"

const std::array<eng::Color, 25> CommonWS::lineColors{{
    {215, 38, 49, 128},  {162, 213, 198, 128}, {7, 123, 138, 128},  {92, 60, 146, 128},  {226, 216, 16, 128},
    {217, 26, 138, 128}, {18, 164, 217, 128},  {50, 46, 47, 128},   {243, 202, 32, 128}, {207, 21, 120, 96},
    {232, 210, 29, 96},  {3, 159, 190, 96},    {178, 2, 56, 96},    {231, 88, 116, 96},  {190, 21, 88, 96},
    {251, 203, 201, 96}, {59, 77, 97, 96},     {107, 123, 141, 96}, {30, 61, 89, 96},    {245, 240, 225, 96},
    {255, 110, 64, 96},  {255, 193, 59, 96},   {236, 193, 156, 96}, {30, 132, 127, 96},  {217, 165, 179, 96},
}};

namespace {

char LowerAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

bool ParseDecimal(std::string_view s, int& out) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

// --- Reading ---

std::vector<std::string> CommonWS::ParseLevelText(std::string_view text, int& difficulty, std::string& fault) {
  fault.clear();
  difficulty = 0;
  std::vector<std::string> lines = Common::ReadAllLines(text);
  if (!ParseDecimal(lines.front(), difficulty)) {
    fault = "the first line \"" + eng::Excerpt(lines.front()) + "\" is not a number";
    difficulty = 0;
    return {};
  }
  std::vector<std::string> words(lines.begin() + 1, lines.end());
  if (words.empty()) {
    fault = "it holds no words";
    return {};
  }
  // Hashed, so a file of many words costs its length, not its length squared.
  std::unordered_set<std::string> seen;
  seen.reserve(words.size());
  for (size_t n = 0; n < words.size(); ++n) {
    const std::string& w = words[n];
    std::string where = "line " + std::to_string(n + 2);
    if (w.empty()) {
      fault = where + " is an empty word";
      return {};
    }
    auto bad = std::find_if(w.begin(), w.end(), [](char ch) {
      return !((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'));
    });
    if (bad != w.end()) {
      fault = where + ", word \"" + eng::Excerpt(w) + "\", holds a character other than a letter";
      return {};
    }
    if (w.size() < 2) {
      fault = where + ", word \"" + w + "\", has fewer than 2 letters";
      return {};
    }
    if (!seen.insert(Common::Lower(w)).second) {
      fault = where + ", word \"" + eng::Excerpt(w) + "\", repeats an earlier word";
      return {};
    }
  }
  return words;
}

std::vector<std::string> CommonWS::GetLevelInfo(const std::string& path, int& difficulty, std::string* fault) {
  difficulty = 0;
  // A missing file, or one over the bound, is already reported with its full path by the resource loader.
  std::optional<std::string> text = eng::Resources::LoadText(path, MAX_LEVEL_BYTES);
  if (!text) {
    if (fault) *fault = "the file is missing, unreadable or too large";
    return {};
  }
  std::string why;
  std::vector<std::string> words = ParseLevelText(*text, difficulty, why);
  if (!why.empty()) eng::Log::Error("word-search level \"" + eng::Excerpt(path, 120) + "\" is malformed: " + why);
  if (fault) *fault = why;
  return words;
}

// --- Placement ---

LetterGridWS CommonWS::MakeEmptyGrid(int rows, int cols) {
  return LetterGridWS(static_cast<size_t>(rows), std::vector<LetterInfoWS>(static_cast<size_t>(cols)));
}

// --- Placement on a grid of characters ---
//
// A board build and a level check place every word of a level under hundreds of seeds, and making each window a
// candidate record of its own (cells, strings) cost most of the time. The windows are walked here in the very
// order of AddDiagonalsUp, AddDiagonalsDown, AddRows and AddColumns with the same draws, each candidate kept as
// its first cell, step and direction; only the chosen one becomes a record. Its choice is the one
// PickMostCrossing makes. Grids, words and placed lists that this walk does not cover (an empty word, a word that
// is not letters alone, a grid that is not square or is over 16 x 16, over 64 words placed) take the
// record-by-record steps below.

namespace {

constexpr int kFastSide = 16;  // the largest square grid the walk on characters takes

struct WindowWS {
  int8_t r, c;    // the first cell
  int8_t dr, dc;  // the step to the next cell
  bool reversed;  // the word is written backwards
  bool letters;   // the window holds letters already (a free one crosses no placed word)
  int8_t type;
};

// Bits set in a mask of words crossed: few, so one step per bit.
int CountBits(uint64_t x) {
  int n = 0;
  for (; x; x &= x - 1) ++n;
  return n;
}

// The grid as characters, each line of the four families as a run of its own (first cell first), so that a line
// is one load; kept up to date as words are written, through all the words of a level.
class FastGridWS {
public:
  FastGridWS(const LetterGridWS& grid, int side) : side_(side) {
    // An empty letter reads as its terminating zero, a free cell.
    bool odd = false;
    for (int r = 0; r < side; ++r) {
      const std::vector<LetterInfoWS>& row = grid[static_cast<size_t>(r)];
      for (int c = 0; c < side; ++c) {
        const std::string& l = row[static_cast<size_t>(c)].letter;
        char ch = l.c_str()[0];
        odd |= !l.empty() & !IsPlain(ch);
        Write(r, c, LowerAscii(ch));
      }
    }
    plain_ = !odd;
  }
  // The walk folds case for ASCII letters alone, and '-' stands for a free cell in a window's pattern: a grid or
  // word with any other character takes the record-by-record steps.
  bool Plain() const { return plain_; }
  static bool IsPlain(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
  int side() const { return side_; }

  void Write(int r, int c, char ch) {
    cells_[static_cast<size_t>(r * kFastSide + c)] = ch;
    columns_[static_cast<size_t>(c * kFastSide + r)] = ch;
    int up = r + c;  // the line up and right through (r, c) starts on the left column or the bottom row
    ups_[static_cast<size_t>(up * kFastSide + (up <= side_ - 1 ? c : c - (up - side_ + 1)))] = ch;
    int down = c - r + side_ - 1;  // the line down and right starts on the left column or the top row
    downs_[static_cast<size_t>(down * kFastSide + (r >= c ? c : r))] = ch;
  }
  char At(int r, int c) const { return cells_[static_cast<size_t>(r * kFastSide + c)]; }
  const char* Row(int r) const { return &cells_[static_cast<size_t>(r * kFastSide)]; }
  const char* Column(int c) const { return &columns_[static_cast<size_t>(c * kFastSide)]; }
  const char* Up(int line) const { return &ups_[static_cast<size_t>(line * kFastSide)]; }
  const char* Down(int line) const { return &downs_[static_cast<size_t>(line * kFastSide)]; }

private:
  int side_;
  bool plain_ = true;
  std::array<char, kFastSide * kFastSide> cells_{};    // lower case, 0 for a free cell
  std::array<char, kFastSide * kFastSide> columns_{};  // column c from c * kFastSide, top first
  std::array<char, 2 * kFastSide * kFastSide> ups_{}, downs_{};  // the diagonal lines, kFastSide places each
};

class FastPlacerWS {
public:
  FastPlacerWS(const FastGridWS& grid, const WordListWS& placed, const std::string& word)
      : grid_(grid), side_(grid.side()), placed_(placed), word_(word), len_(static_cast<int>(word.size())) {
    for (int k = 0; k < len_; ++k) {
      forward_[static_cast<size_t>(k)] = LowerAscii(word[static_cast<size_t>(k)]);
      backward_[static_cast<size_t>(len_ - 1 - k)] = forward_[static_cast<size_t>(k)];
    }
    candidates_.reserve(static_cast<size_t>(4 * side_ * side_));
  }

  // Every candidate window, in the order and with the draws of the four line families: line after line, each
  // line's windows from its first cell on.
  void Walk() {
    const int n = side_, len = len_;
    // Diagonals up: lines from (s, 0) and from (n - 1, s), each cell one row up and one column right.
    for (int s = len - 1; s <= n - 1; ++s) Line(grid_.Up(s), s, 0, -1, 1, s + 1, Diagonal);
    for (int s = 1; s <= n - len; ++s) Line(grid_.Up(n - 1 + s), n - 1, s, -1, 1, n - s, Diagonal);
    // Diagonals down: lines from (s, 0) and from (0, s).
    for (int s = 0; s <= n - len; ++s) Line(grid_.Down(n - 1 - s), s, 0, 1, 1, n - s, Diagonal);
    for (int s = 1; s <= n - len; ++s) Line(grid_.Down(n - 1 + s), 0, s, 1, 1, n - s, Diagonal);
    if (len > n) return;
    for (int r = 0; r < n; ++r) Line(grid_.Row(r), r, 0, 0, 1, n, Horizontal);
    for (int c = 0; c < n; ++c) Line(grid_.Column(c), 0, c, 1, 0, n, Vertical);
  }

  const std::vector<WindowWS>& Candidates() const { return candidates_; }

  // The candidate PickMostCrossing takes: the most words of placed crossed, a draw among the ties.
  size_t MostCrossing() const {
    if (placed_.empty()) return static_cast<size_t>(Common::RndInt(0, static_cast<int>(candidates_.size())));
    std::array<uint64_t, kFastSide * kFastSide> over{};
    // A free window crosses no placed word when every placed cell on the grid holds its letter, as the board
    // keeps them: then only the windows with letters need counting.
    bool written = true;
    for (size_t w = 0; w < placed_.size(); ++w)
      for (const Coord& c : placed_[w].lst)
        if (c.i >= 0 && c.i < side_ && c.j >= 0 && c.j < side_) {
          over[static_cast<size_t>(c.i * kFastSide + c.j)] |= uint64_t{1} << w;
          written = written && grid_.At(c.i, c.j) != 0;
        }
    std::vector<int> counts(candidates_.size(), 0);
    int best = 0;
    for (size_t k = 0; k < candidates_.size(); ++k) {
      const WindowWS& w = candidates_[k];
      if (written && !w.letters) continue;
      uint64_t crossed = 0;
      for (int n = 0, r = w.r, c = w.c; n < len_; ++n, r += w.dr, c += w.dc)
        crossed |= over[static_cast<size_t>(r * kFastSide + c)];
      counts[k] = CountBits(crossed);
      best = std::max(best, counts[k]);
    }
    std::vector<size_t> bestOnes;
    for (size_t k = 0; k < candidates_.size(); ++k)
      if (counts[k] == best) bestOnes.push_back(k);
    return bestOnes[static_cast<size_t>(Common::RndInt(0, static_cast<int>(bestOnes.size())))];
  }

  WordInfoWS Record(const WindowWS& w) const {
    std::vector<Coord> cells;
    cells.reserve(static_cast<size_t>(len_));
    for (int n = 0, r = w.r, c = w.c; n < len_; ++n, r += w.dr, c += w.dc) cells.emplace_back(r, c);
    return WordInfoWS(std::move(cells), word_, w.reversed ? Common::GetReverseStr(word_) : word_, w.type);
  }

private:
  // ScanLine over the count cells from (r, c), held in line (zeros past its end): TestWindow on each window of the
  // word's length, in order. The windows are sorted out a whole line at a time in bit masks, without branches a
  // processor could guess wrong: bit s of a mask stands for the window from cell s. A window is free when none of
  // its cells holds a letter; it fits the word when each of its cells k is free or holds the word's letter k. Only
  // the candidates are then visited, a free one drawing its direction as TestWindow does.
  void Line(const char* line, int r, int c, int dr, int dc, int count, int type) {
    const int len = len_;
    if (count < len) return;
    const uint32_t open = EqualBytes(line, 0);  // the free cells, and every place past the line's end
    const uint32_t taken = ~open & ((uint32_t{1} << count) - 1);
    const uint32_t valid = (uint32_t{1} << (count - len + 1)) - 1;
    uint32_t touched = 0, fitsForward = valid, fitsBackward = valid;
    for (int k = 0; k < len; ++k) {
      touched |= taken >> k;
      fitsForward &= (open | EqualBytes(line, forward_[static_cast<size_t>(k)])) >> k;
      fitsBackward &= (open | EqualBytes(line, backward_[static_cast<size_t>(k)])) >> k;
    }
    const uint32_t free = ~touched & valid;
    const uint32_t fitting = (fitsForward | fitsBackward) & touched & valid;
    for (uint32_t rest = free | fitting; rest; rest &= rest - 1) {
      int start = std::countr_zero(rest);
      const int8_t wr = static_cast<int8_t>(r + start * dr), wc = static_cast<int8_t>(c + start * dc);
      if (free >> start & 1) {
        bool reversed = Common::RndInt(0, 2) == 1;
        candidates_.push_back({wr, wc, static_cast<int8_t>(dr), static_cast<int8_t>(dc), reversed, false,
                               static_cast<int8_t>(type)});
        continue;
      }
      if (SamePlace(wr, wc, dr, dc, type)) continue;
      candidates_.push_back({wr, wc, static_cast<int8_t>(dr), static_cast<int8_t>(dc), (fitsForward >> start & 1) == 0,
                             true, static_cast<int8_t>(type)});
    }
  }

  // Bit k set where the k-th of the sixteen characters from p is ch.
  static uint32_t EqualBytes(const char* p, char ch) {
#if defined(__SSE2__)
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(ch))));
#else
    uint32_t m = 0;
    for (int k = 0; k < kFastSide; ++k) m |= static_cast<uint32_t>(p[k] == ch) << k;
    return m;
#endif
  }

  // IsSamePlace: a placed word of the family whose leading cells are the window's.
  bool SamePlace(int r, int c, int dr, int dc, int type) const {
    for (const WordInfoWS& w : placed_) {
      if (w.type != type) continue;
      size_t n = std::min(w.lst.size(), static_cast<size_t>(len_));
      bool same = true;
      for (size_t k = 0; k < n && same; ++k)
        same = w.lst[k].i == r + static_cast<int>(k) * dr && w.lst[k].j == c + static_cast<int>(k) * dc;
      if (same) return true;
    }
    return false;
  }

  const FastGridWS& grid_;
  int side_;
  const WordListWS& placed_;
  const std::string& word_;
  int len_;
  std::array<char, kFastSide> forward_{}, backward_{};
  std::vector<WindowWS> candidates_;
};

// The grid shapes and placed lists the walk on characters covers.
bool FitsFastPlacer(const LetterGridWS& grid, const WordListWS& placed, int rows, int cols, const std::string& word) {
  // The diagonal families keep to the grid on a square one only.
  if (rows <= 0 || rows != cols || rows > kFastSide || word.empty() || word.size() > static_cast<size_t>(kFastSide) ||
      placed.size() > 64)
    return false;
  if (grid.size() < static_cast<size_t>(rows)) return false;
  for (int r = 0; r < rows; ++r)
    if (grid[static_cast<size_t>(r)].size() < static_cast<size_t>(cols)) return false;
  return true;
}

// GetCellsForWord through the walk on g, which is written as grid is; false, before any draw, when the walk does not
// take the word.
bool PlaceByWalk(FastGridWS& g, LetterGridWS& grid, WordListWS& placed, const std::string& word, int threshold) {
  if (!g.Plain() || !std::all_of(word.begin(), word.end(), FastGridWS::IsPlain)) return false;
  FastPlacerWS placer(g, placed, word);
  placer.Walk();
  const std::vector<WindowWS>& candidates = placer.Candidates();
  if (candidates.empty()) return true;
  size_t pick = static_cast<int>(placed.size()) < threshold
                    ? static_cast<size_t>(Common::RndInt(0, static_cast<int>(candidates.size())))
                    : placer.MostCrossing();
  WordInfoWS chosen = placer.Record(candidates[pick]);
  for (size_t k = 0; k < chosen.lst.size(); ++k) {
    const Coord& c = chosen.lst[k];
    grid[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)].letter = std::string(1, chosen.strInMap[k]);
    g.Write(c.i, c.j, LowerAscii(chosen.strInMap[k]));
  }
  placed.push_back(std::move(chosen));
  return true;
}

}  // namespace

void CommonWS::PlaceLevelWords(std::vector<std::string>& words, LetterGridWS& grid, WordListWS& placed) {
  Common::MessAStrLst(words, 0.7f);
  grid = MakeEmptyGrid(ROWS, COLS);
  placed.clear();
  int threshold = ThresholdFor(static_cast<int>(words.size()));
  // One grid of characters for the whole level, written as the words go in.
  FastGridWS chars(grid, ROWS);
  for (const std::string& w : words) {
    if (FitsFastPlacer(grid, placed, ROWS, COLS, w) && PlaceByWalk(chars, grid, placed, w, threshold)) continue;
    GetCellsRecordByRecord(grid, placed, ROWS, COLS, w, threshold);
    chars = FastGridWS(grid, ROWS);
  }
}

void CommonWS::GetCellsForWord(LetterGridWS& grid, WordListWS& placed, int rows, int cols, const std::string& word,
                               int threshold) {
  if (FitsFastPlacer(grid, placed, rows, cols, word)) {
    FastGridWS g(grid, rows);
    if (PlaceByWalk(g, grid, placed, word, threshold)) return;
  }
  GetCellsRecordByRecord(grid, placed, rows, cols, word, threshold);
}

void CommonWS::GetCellsRecordByRecord(LetterGridWS& grid, WordListWS& placed, int rows, int cols,
                                      const std::string& word, int threshold) {
  WordListWS candidates;
  candidates.reserve(static_cast<size_t>(4 * rows * cols));
  AddDiagonalsUp(grid, placed, candidates, rows, cols, word);
  AddDiagonalsDown(grid, placed, candidates, rows, cols, word);
  AddRows(grid, placed, candidates, rows, cols, word);
  AddColumns(grid, placed, candidates, rows, cols, word);
  if (candidates.empty()) return;

  WordInfoWS chosen =
      static_cast<int>(placed.size()) < threshold
          ? std::move(candidates[static_cast<size_t>(Common::RndInt(0, static_cast<int>(candidates.size())))])
          : PickMostCrossing(placed, candidates);
  for (size_t k = 0; k < chosen.lst.size(); ++k) {
    const Coord& c = chosen.lst[k];
    grid[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)].letter = std::string(1, chosen.strInMap[k]);
  }
  placed.push_back(std::move(chosen));
}

void CommonWS::AddDiagonalsUp(const LetterGridWS& grid, const WordListWS& placed, WordListWS& candidates, int rows,
                              int cols, const std::string& word) {
  int len = static_cast<int>(word.size());
  std::vector<Coord> line;
  for (int s = len - 1; s <= rows - 1; ++s) {
    line.clear();
    for (int k = 0; k <= s; ++k) line.emplace_back(s - k, k);
    ScanLine(grid, placed, candidates, line, word, Diagonal);
  }
  for (int s = 1; s <= cols - len; ++s) {
    line.clear();
    for (int k = 0; s + k <= cols - 1; ++k) line.emplace_back(rows - 1 - k, s + k);
    ScanLine(grid, placed, candidates, line, word, Diagonal);
  }
}

void CommonWS::AddDiagonalsDown(const LetterGridWS& grid, const WordListWS& placed, WordListWS& candidates, int rows,
                                int cols, const std::string& word) {
  int len = static_cast<int>(word.size());
  std::vector<Coord> line;
  for (int s = 0; s <= rows - len; ++s) {
    line.clear();
    for (int k = 0; k < cols - s; ++k) line.emplace_back(s + k, k);
    ScanLine(grid, placed, candidates, line, word, Diagonal);
  }
  for (int s = 1; s <= cols - len; ++s) {
    line.clear();
    for (int k = 0; s + k <= cols - 1; ++k) line.emplace_back(k, s + k);
    ScanLine(grid, placed, candidates, line, word, Diagonal);
  }
}

void CommonWS::AddRows(const LetterGridWS& grid, const WordListWS& placed, WordListWS& candidates, int rows, int cols,
                       const std::string& word) {
  int len = static_cast<int>(word.size());
  std::vector<Coord> cells(static_cast<size_t>(std::max(len, 0)));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c <= cols - len; ++c) {
      for (int k = 0; k < len; ++k) cells[static_cast<size_t>(k)] = {r, c + k};
      TestWindow(grid, placed, candidates, cells.data(), cells.size(), word, Horizontal);
    }
}

void CommonWS::AddColumns(const LetterGridWS& grid, const WordListWS& placed, WordListWS& candidates, int rows,
                          int cols, const std::string& word) {
  int len = static_cast<int>(word.size());
  std::vector<Coord> cells(static_cast<size_t>(std::max(len, 0)));
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r <= rows - len; ++r) {
      for (int k = 0; k < len; ++k) cells[static_cast<size_t>(k)] = {r + k, c};
      TestWindow(grid, placed, candidates, cells.data(), cells.size(), word, Vertical);
    }
}

void CommonWS::ScanLine(const LetterGridWS& grid, const WordListWS& placed, WordListWS& candidates,
                        const std::vector<Coord>& line, const std::string& word, int type) {
  int len = static_cast<int>(word.size());
  int count = static_cast<int>(line.size());
  if (len == 0) return;
  for (int start = 0; start <= count - len; ++start)
    TestWindow(grid, placed, candidates, line.data() + start, static_cast<size_t>(len), word, type);
}

void CommonWS::TestWindow(const LetterGridWS& grid, const WordListWS& placed, WordListWS& candidates,
                          const Coord* cells, size_t count, const std::string& word, int type) {
  // Words longer than 15 letters never get here (the grid has 14 cells a line), so the pattern stays in place.
  std::string pattern(count, '-');
  bool allEmpty = true;
  for (size_t k = 0; k < count; ++k) {
    const std::string& l = grid[static_cast<size_t>(cells[k].i)][static_cast<size_t>(cells[k].j)].letter;
    if (!l.empty()) {
      pattern[k] = l.front();
      allEmpty = false;
    }
  }
  std::string inMap;
  std::vector<Coord> window;
  if (allEmpty) {
    window.assign(cells, cells + count);
    inMap = Common::RndInt(0, 2) == 1 ? Common::GetReverseStr(word) : word;
  } else {
    int r = MatchPattern(pattern, word);
    if (r == -1) return;
    window.assign(cells, cells + count);
    if (IsSamePlace(placed, window, type)) return;
    inMap = r == 1 ? Common::GetReverseStr(word) : word;
  }
  candidates.emplace_back(std::move(window), word, std::move(inMap), type);
}

int CommonWS::MatchPattern(std::string_view pattern, std::string_view word) {
  auto fits = [&](bool reversed) {
    size_t n = word.size();
    if (pattern.size() != n) return false;
    for (size_t p = 0; p < n; ++p) {
      if (pattern[p] == '-') continue;
      char w = reversed ? word[n - 1 - p] : word[p];
      if (LowerAscii(pattern[p]) != LowerAscii(w)) return false;
    }
    return true;
  };
  if (fits(false)) return 0;
  if (fits(true)) return 1;
  return -1;
}

bool CommonWS::IsSamePlace(const WordListWS& placed, const std::vector<Coord>& cells, int type) {
  for (const WordInfoWS& w : placed) {
    if (w.type != type) continue;
    size_t n = std::min(w.lst.size(), cells.size());
    bool same = true;
    for (size_t k = 0; k < n && same; ++k) same = Common::IsSameCoord(w.lst[k], cells[k]);
    if (same) return true;
  }
  return false;
}

WordInfoWS CommonWS::PickMostCrossing(const WordListWS& placed, const WordListWS& candidates) {
  if (placed.empty()) return candidates[static_cast<size_t>(Common::RndInt(0, static_cast<int>(candidates.size())))];
  // Counting crossings is the hot loop of a board build: with up to 64 placed words each cell keeps the set of
  // words over it as a bit mask, which counts the same words Common::Do2LstsCross would.
  std::vector<int> counts;
  counts.reserve(candidates.size());
  if (placed.size() <= 64) {
    int rowsSeen = 0, colsSeen = 0;
    for (const WordInfoWS& w : placed)
      for (const Coord& c : w.lst) rowsSeen = std::max(rowsSeen, c.i + 1), colsSeen = std::max(colsSeen, c.j + 1);
    std::vector<uint64_t> over(static_cast<size_t>(rowsSeen * colsSeen), 0);
    for (size_t w = 0; w < placed.size(); ++w)
      for (const Coord& c : placed[w].lst) over[static_cast<size_t>(c.i * colsSeen + c.j)] |= uint64_t{1} << w;
    for (const WordInfoWS& cand : candidates) {
      uint64_t crossed = 0;
      for (const Coord& c : cand.lst)
        if (c.i >= 0 && c.i < rowsSeen && c.j >= 0 && c.j < colsSeen)
          crossed |= over[static_cast<size_t>(c.i * colsSeen + c.j)];
      counts.push_back(std::popcount(crossed));
    }
  } else {
    for (const WordInfoWS& cand : candidates) {
      int n = 0;
      for (const WordInfoWS& w : placed)
        if (Common::Do2LstsCross(cand.lst, w.lst)) ++n;
      counts.push_back(n);
    }
  }
  int best = 0;
  for (int n : counts) best = std::max(best, n);
  std::vector<size_t> bestOnes;
  for (size_t k = 0; k < candidates.size(); ++k)
    if (counts[k] == best) bestOnes.push_back(k);
  return candidates[bestOnes[static_cast<size_t>(Common::RndInt(0, static_cast<int>(bestOnes.size())))]];
}

// --- Layout and objects ---

std::vector<std::vector<eng::Vec3>> CommonWS::GetGridInfo2DPos(int rows, int cols, float top, float bottom,
                                                               float widthRatio, float& cellSize) {
  eng::Engine& e = eng::Engine::Get();
  float W = static_cast<float>(e.screen().width);
  float n = static_cast<float>(std::max({rows, cols, 7}));
  float cell = W * widthRatio / n;
  if (cell * static_cast<float>(rows) > top - bottom) cell = (top - bottom) / n;
  cellSize = cell;
  float x0 = (W - cell * static_cast<float>(cols)) * 0.5f - cell * 0.5f;
  float y = top - (top - bottom - cell * static_cast<float>(rows)) * 0.5f;
  std::vector<std::vector<eng::Vec3>> out(static_cast<size_t>(rows), std::vector<eng::Vec3>(static_cast<size_t>(cols)));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      eng::Vec3 p = e.mainCamera().ScreenToWorldPoint({x0 + static_cast<float>(c + 1) * cell, y, 0});
      out[static_cast<size_t>(r)][static_cast<size_t>(c)] = {p.x, p.y, 0};
    }
    y -= cell;
  }
  return out;
}

eng::GameObject* CommonWS::InstGO(const eng::Template* tpl, float x, float y, float size, int order) {
  return Common::InstGO(tpl, x, y, size, order);
}

eng::GameObject* CommonWS::InstGO(const eng::Template* tpl, float x, float y, float size, const std::string& text,
                                  int order) {
  eng::GameObject* obj = Common::InstGO(tpl, x, y, size, order);
  if (obj)
    if (auto* t = obj->GetComponentInChildren<eng::TextMesh>(true)) t->text = text;
  return obj;
}
