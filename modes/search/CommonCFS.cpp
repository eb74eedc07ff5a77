// The digit-search series' level reader, window lists and placement loop (see CommonCFS.h).
#include "modes/search/CommonCFS.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Resources.h"

namespace {

bool IsDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// --- Reading ---

std::vector<std::string> CommonCFS::ParseLevelText(std::string_view text, std::string& fault) {
  fault.clear();
  // Only the first line counts; the rest of the text is never split or copied.
  std::string first;
  for (char ch : text.substr(0, text.find('\n')))
    if (ch != '\r') first.push_back(ch);
  size_t count = static_cast<size_t>(std::count(first.begin(), first.end(), ',')) + 1;
  if (count != static_cast<size_t>(NUM_COUNT)) {
    fault = "the first line holds " + std::to_string(count) + " entries, not " + std::to_string(NUM_COUNT);
    return {};
  }
  std::vector<std::string> nums = Common::Split(first, ',');
  for (size_t k = 0; k < nums.size(); ++k) {
    const std::string& s = nums[k];
    std::string where = "entry " + std::to_string(k + 1) + " \"" + eng::Excerpt(s) + "\"";
    if (!IsDigits(s)) {
      fault = where + " holds a character other than a digit";
      return {};
    }
    if (static_cast<int>(s.size()) < MIN_LEN || static_cast<int>(s.size()) > MAX_LEN) {
      fault = where + " is not " + std::to_string(MIN_LEN) + " to " + std::to_string(MAX_LEN) + " digits long";
      return {};
    }
    if (std::find(nums.begin(), nums.begin() + static_cast<long>(k), s) != nums.begin() + static_cast<long>(k)) {
      fault = where + " repeats an earlier entry";
      return {};
    }
  }
  return nums;
}

std::vector<std::string> CommonCFS::LoadLevelNums(const std::string& path, std::string* fault) {
  // A missing file, or one over the bound, is already reported with its full path by the resource loader.
  std::optional<std::string> text = eng::Resources::LoadText(path, MAX_LEVEL_BYTES);
  if (!text) {
    if (fault) *fault = "the file is missing, unreadable or too large";
    return {};
  }
  std::string why;
  std::vector<std::string> nums = ParseLevelText(*text, why);
  if (!why.empty()) eng::Log::Error("digit-search series level \"" + eng::Excerpt(path, 120) + "\" is malformed: " + why);
  if (fault) *fault = why;
  return nums;
}

void CommonCFS::SortLongestFirst(std::vector<std::string>& numbers) {
  for (size_t p = 0; p + 1 < numbers.size(); ++p) {
    size_t kept = p;
    for (size_t q = p; q < numbers.size(); ++q)
      if (numbers[q].size() > numbers[kept].size()) kept = q;
    std::swap(numbers[p], numbers[kept]);
  }
}

// --- Window lists ---

std::vector<Coord> CommonCFS::ReversedCells(const std::vector<Coord>& cells) { return {cells.rbegin(), cells.rend()}; }

void CommonCFS::AppendAll(WindowListCFS& list, const WindowListCFS& more) {
  list.insert(list.end(), more.begin(), more.end());
}

void CommonCFS::AddWindows(WindowListCFS& list, const std::vector<Coord>& line, int n) {
  int len = static_cast<int>(line.size());
  if (n <= 0 || len < n) return;
  for (int p = 0; p + n <= len; ++p) list.emplace_back(line.begin() + p, line.begin() + p + n);
}

WindowListCFS CommonCFS::RowWindows(int n, int rows, int cols) {
  WindowListCFS out;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c + n <= cols; ++c) {
      WindowCFS w;
      for (int k = 0; k < n; ++k) w.emplace_back(r, c + k);
      WindowCFS back = ReversedCells(w);
      out.push_back(std::move(w));
      out.push_back(std::move(back));
    }
  return out;
}

WindowListCFS CommonCFS::ColumnWindows(int n, int rows, int cols) {
  WindowListCFS out;
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r + n <= rows; ++r) {
      WindowCFS w;
      for (int k = 0; k < n; ++k) w.emplace_back(r + k, c);
      WindowCFS back = ReversedCells(w);
      out.push_back(std::move(w));
      out.push_back(std::move(back));
    }
  return out;
}

WindowListCFS CommonCFS::DownDiagonalWindows(int n, int rows, int cols) {
  WindowListCFS out;
  auto addLine = [&](int r, int c) {
    std::vector<Coord> line;
    for (; r < rows && c < cols; ++r, ++c) line.emplace_back(r, c);
    AddWindows(out, line, n);
    AddWindows(out, ReversedCells(line), n);
  };
  for (int c = 0; c <= cols - n; ++c) addLine(0, c);
  for (int r = 1; r <= rows - n; ++r) addLine(r, 0);
  return out;
}

WindowListCFS CommonCFS::UpDiagonalWindows(int n, int rows, int cols) {
  WindowListCFS out;
  auto addLine = [&](int r, int c) {
    std::vector<Coord> line;
    for (; r >= 0 && c < cols; --r, ++c) line.emplace_back(r, c);
    AddWindows(out, line, n);
    AddWindows(out, ReversedCells(line), n);
  };
  for (int r = n - 1; r <= rows - 1; ++r) addLine(r, 0);
  for (int c = 1; c <= cols - n; ++c) addLine(rows - 1, c);
  return out;
}

CandidatesCFS CommonCFS::BuildCandidates(int rows, int cols) {
  CandidatesCFS out;
  for (int n = MIN_LEN; n <= MAX_LEN; ++n) {
    WindowListCFS& list = out[static_cast<size_t>(n - MIN_LEN)];
    AppendAll(list, RowWindows(n, rows, cols));
    AppendAll(list, ColumnWindows(n, rows, cols));
    AppendAll(list, DownDiagonalWindows(n, rows, cols));
    AppendAll(list, UpDiagonalWindows(n, rows, cols));
    Common::MessLst(list, 0.4f);
  }
  return out;
}

// --- Placement ---

DigitGridCF CommonCFS::MakeEmptyGrid(int rows, int cols) {
  return DigitGridCF(static_cast<size_t>(rows), std::vector<LetterInfoCF>(static_cast<size_t>(cols), LetterInfoCF("")));
}

std::string CommonCFS::ReadWindow(const DigitGridCF& grid, const WindowCFS& w, bool& allEmpty) {
  std::string text;
  for (const Coord& c : w) {
    const std::string& l = grid[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)].letter;
    if (l.empty()) {
      text += "-";
    } else {
      text += l;
      allEmpty = false;
    }
  }
  return text;
}

bool CommonCFS::MatchPattern(std::string_view text, std::string_view number) {
  if (text.size() != number.size()) return false;
  for (size_t k = 0; k < text.size(); ++k)
    if (text[k] != '-' && text[k] != number[k]) return false;
  return true;
}

int CommonCFS::CountShared(const std::vector<Coord>& a, const std::vector<Coord>& b) {
  int n = 0;
  for (const Coord& x : a)
    if (std::any_of(b.begin(), b.end(), [&](const Coord& y) { return Common::IsSameCoord(x, y); })) ++n;
  return n;
}

bool CommonCFS::IsLowOverlap(const std::vector<NumStrCFS>& levelNums, const WindowCFS& w) {
  return std::all_of(levelNums.begin(), levelNums.end(),
                     [&](const NumStrCFS& e) { return !e.lst || CountShared(*e.lst, w) <= 3; });
}

void CommonCFS::AssignNumCells(std::vector<NumStrCFS>& levelNums, const std::string& number, const WindowCFS& w) {
  for (NumStrCFS& e : levelNums)
    if (e.str == number) {
      e.lst = w;
      return;
    }
}

void CommonCFS::WriteNum(DigitGridCF& grid, const WindowCFS& w, const std::string& number) {
  for (size_t k = 0; k < w.size() && k < number.size(); ++k) {
    char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(number[k])));
    grid[static_cast<size_t>(w[k].i)][static_cast<size_t>(w[k].j)].letter = std::string(1, ch);
  }
}

int CommonCFS::LineType(const WindowCFS& w) {
  if (w.size() < 2) return static_cast<int>(NumDirCF::Diagonal);
  int r0 = w[0].i, c0 = w[0].j, r1 = w[1].i, c1 = w[1].j;
  if (std::abs(r0 - r1) == 1) return static_cast<int>(c0 == c1 ? NumDirCF::Vertical : NumDirCF::Diagonal);
  if (r0 == r1 && std::abs(c0 - c1) == 1) return static_cast<int>(NumDirCF::Horizontal);
  return static_cast<int>(NumDirCF::Diagonal);
}

namespace {

// The windows an attempt draws from, for each length: a list, and the order its windows stand in (the list's own
// when there is none). The board shuffles its lists themselves; a whole placement of a level shuffles the order of
// one list of every window that all placements share, with the same draws, and so copies no window.
struct WindowSourceCFS {
  const CandidatesCFS* lists = nullptr;
  const std::array<std::vector<int>, 4>* orders = nullptr;
};

// For each byte: its set bits, and the place of its n-th set bit.
struct ByteBitsCFS {
  std::array<uint8_t, 256> count{};
  std::array<std::array<uint8_t, 8>, 256> select{};
  constexpr ByteBitsCFS() {
    for (unsigned b = 0; b < 256; ++b) {
      uint8_t n = 0;
      for (uint8_t k = 0; k < 8; ++k)
        if (b >> k & 1) select[b][n++] = k;
      count[b] = n;
    }
  }
};
constexpr ByteBitsCFS kByteBits{};

// What is left of a length's windows while a number draws from them: the order, less the places drawn so far. A
// draw names the i-th window left, found through a bit per place, 32 places a word, and a count per word; the
// order itself is never copied.
class WindowsLeftCFS {
public:
  WindowsLeftCFS(const std::vector<int>* order, size_t size) : order_(order), size_(size) {
    words_.assign((size + 31) / 32, ~uint32_t{0});
    counts_.assign(words_.size(), 32);
    if (size % 32) {
      words_.back() = (uint32_t{1} << (size % 32)) - 1;
      counts_.back() = static_cast<int>(size % 32);
    }
  }
  size_t Size() const { return size_ - taken_; }
  // Takes the i-th window left out: its place in the list of windows.
  int Take(size_t i) {
    size_t w = 0;
    while (i >= static_cast<size_t>(counts_[w])) i -= static_cast<size_t>(counts_[w++]);
    uint32_t bits = words_[w];
    size_t at = w * 32;
    for (int byte = 0; byte < 4; ++byte, bits >>= 8, at += 8) {
      unsigned low = bits & 0xff;
      size_t n = static_cast<size_t>(kByteBits.count[low]);
      if (i < n) {
        at += kByteBits.select[low][i];
        break;
      }
      i -= n;
    }
    words_[w] &= ~(uint32_t{1} << (at % 32));
    --counts_[w];
    ++taken_;
    return order_ ? (*order_)[at] : static_cast<int>(at);
  }

private:
  const std::vector<int>* order_;
  size_t size_;
  size_t taken_ = 0;
  std::vector<uint32_t> words_;  // bit k of word w: place 32 w + k is left
  std::vector<int> counts_;      // the places left in each word
};

// The cells each placed entry holds, as a mask of entries per cell, for IsLowOverlap's count of shared cells.
class OverlapCFS {
public:
  // Usable for at most 64 entries on a grid of its rows and columns.
  OverlapCFS(const DigitGridCF& grid, size_t entries)
      : rows_(static_cast<int>(grid.size())), cols_(grid.empty() ? 0 : static_cast<int>(grid[0].size())),
        usable_(entries <= 64), owners_(static_cast<size_t>(rows_ * cols_), 0) {}
  // Entries' cells as levelNums holds them now.
  void Update(const std::vector<NumStrCFS>& levelNums) {
    if (!usable_) return;
    std::fill(owners_.begin(), owners_.end(), 0);
    for (size_t e = 0; e < levelNums.size(); ++e)
      if (levelNums[e].lst)
        for (const Coord& c : *levelNums[e].lst) {
          if (!Inside(c)) {
            usable_ = false;
            return;
          }
          owners_[static_cast<size_t>(c.i * cols_ + c.j)] |= uint64_t{1} << e;
        }
  }
  bool IsLowOverlap(const std::vector<NumStrCFS>& levelNums, const WindowCFS& w) const {
    if (!usable_) return CommonCFS::IsLowOverlap(levelNums, w);
    std::array<uint8_t, 64> shared{};
    for (const Coord& c : w) {
      if (!Inside(c)) return CommonCFS::IsLowOverlap(levelNums, w);
      for (uint64_t m = owners_[static_cast<size_t>(c.i * cols_ + c.j)]; m; m &= m - 1)
        if (++shared[static_cast<size_t>(std::countr_zero(m))] > 3) return false;
    }
    return true;
  }

private:
  bool Inside(const Coord& c) const { return c.i >= 0 && c.i < rows_ && c.j >= 0 && c.j < cols_; }
  int rows_, cols_;
  bool usable_;
  std::vector<uint64_t> owners_;
};

// The grid's cells as characters, kept beside it through an attempt: ReadWindow and MatchPattern at once on a
// window. A grid with a cell of more than one character, or a "-", is read the long way.
class CharGridCFS {
public:
  explicit CharGridCFS(const DigitGridCF& grid)
      : rows_(static_cast<int>(grid.size())), cols_(grid.empty() ? 0 : static_cast<int>(grid[0].size())) {
    chars_.assign(static_cast<size_t>(rows_ * cols_), 0);
    for (int r = 0; r < rows_ && plain_; ++r) {
      if (grid[static_cast<size_t>(r)].size() != static_cast<size_t>(cols_)) plain_ = false;
      for (int c = 0; c < cols_ && plain_; ++c) {
        const std::string& l = grid[static_cast<size_t>(r)][static_cast<size_t>(c)].letter;
        plain_ = l.size() == 0 || (l.size() == 1 && l[0] != '-' && l[0] != 0);
        chars_[static_cast<size_t>(r * cols_ + c)] = l.empty() ? 0 : l[0];
      }
    }
  }
  // As CommonCFS::WriteNum writes it.
  void Write(const WindowCFS& w, const std::string& number) {
    for (size_t k = 0; k < w.size() && k < number.size(); ++k) {
      char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(number[k])));
      plain_ = plain_ && ch != '-' && ch != 0 && Inside(w[k]);
      if (Inside(w[k])) chars_[static_cast<size_t>(w[k].i * cols_ + w[k].j)] = ch;
    }
  }
  // False when the window takes the number neither empty nor matching.
  bool Takes(const DigitGridCF& grid, const WindowCFS& w, const std::string& number) const {
    bool allEmpty = true;
    if (!plain_ || w.size() != number.size()) {
      std::string text = CommonCFS::ReadWindow(grid, w, allEmpty);
      return allEmpty || CommonCFS::MatchPattern(text, number);
    }
    bool fits = true;
    for (size_t k = 0; k < w.size(); ++k) {
      char ch = chars_[static_cast<size_t>(w[k].i * cols_ + w[k].j)];
      allEmpty = allEmpty && ch == 0;
      fits = fits && (ch == 0 || ch == number[k]);
    }
    return allEmpty || fits;
  }
  // Windows of the grid's own lists keep to it; any other goes the long way.
  bool Covers(const WindowCFS& w) const {
    return std::all_of(w.begin(), w.end(), [&](const Coord& c) { return Inside(c); });
  }

private:
  bool Inside(const Coord& c) const { return c.i >= 0 && c.i < rows_ && c.j >= 0 && c.j < cols_; }
  int rows_, cols_;
  bool plain_ = true;
  std::vector<char> chars_;
};

// One attempt (PlaceNums): a number draws windows from what is left of its length's windows, in the list's order,
// until one takes it.
void PlaceNumsFrom(const std::vector<std::string>& sorted, DigitGridCF& grid, std::vector<NumStrCFS>& levelNums,
                   NumListCF& placed, const WindowSourceCFS& source) {
  OverlapCFS overlap(grid, levelNums.size());
  overlap.Update(levelNums);
  CharGridCFS chars(grid);
  for (const std::string& s : sorted) {
    int len = static_cast<int>(s.size());
    if (len < CommonCFS::MIN_LEN || len > CommonCFS::MAX_LEN) continue;
    const size_t at = static_cast<size_t>(len - CommonCFS::MIN_LEN);
    const WindowListCFS& list = (*source.lists)[at];
    WindowsLeftCFS left(source.orders ? &(*source.orders)[at] : nullptr, list.size());
    while (left.Size() > 0) {
      int i = Common::RndInt(0, static_cast<int>(left.Size()));
      const WindowCFS& w = list[static_cast<size_t>(left.Take(static_cast<size_t>(i)))];
      if (!chars.Covers(w)) {
        bool allEmpty = true;
        std::string text = CommonCFS::ReadWindow(grid, w, allEmpty);
        if (!allEmpty && !CommonCFS::MatchPattern(text, s)) continue;
      } else if (!chars.Takes(grid, w, s)) {
        continue;
      }
      if (!overlap.IsLowOverlap(levelNums, w)) continue;
      CommonCFS::AssignNumCells(levelNums, s, w);
      CommonCFS::WriteNum(grid, w, s);
      chars.Write(w, s);
      overlap.Update(levelNums);
      int type = CommonCFS::LineType(w);
      placed.emplace_back(w, s, type);
      break;
    }
  }
}

// PlaceAll over a source of windows.
int PlaceAllFrom(const std::vector<std::string>& sorted, DigitGridCF& grid, std::vector<NumStrCFS>& levelNums,
                 NumListCF& placed, const WindowSourceCFS& source, int maxAttempts) {
  for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
    PlaceNumsFrom(sorted, grid, levelNums, placed, source);
    if (CommonCFS::IsAllPlaced(levelNums)) return attempt;
    // The last failed attempt stays for the caller to inspect.
    if (attempt < maxAttempts) CommonCFS::Reset(grid, levelNums, placed);
  }
  return 0;
}

// BuildCandidates' lists before their shuffle, for the series' grid: the same for every placement.
const CandidatesCFS& UnshuffledWindows() {
  static const CandidatesCFS lists = [] {
    CandidatesCFS out;
    for (int n = CommonCFS::MIN_LEN; n <= CommonCFS::MAX_LEN; ++n) {
      WindowListCFS& list = out[static_cast<size_t>(n - CommonCFS::MIN_LEN)];
      CommonCFS::AppendAll(list, CommonCFS::RowWindows(n, CommonCFS::ROWS, CommonCFS::COLS));
      CommonCFS::AppendAll(list, CommonCFS::ColumnWindows(n, CommonCFS::ROWS, CommonCFS::COLS));
      CommonCFS::AppendAll(list, CommonCFS::DownDiagonalWindows(n, CommonCFS::ROWS, CommonCFS::COLS));
      CommonCFS::AppendAll(list, CommonCFS::UpDiagonalWindows(n, CommonCFS::ROWS, CommonCFS::COLS));
    }
    return out;
  }();
  return lists;
}

}  // namespace

void CommonCFS::PlaceNums(const std::vector<std::string>& sorted, DigitGridCF& grid, std::vector<NumStrCFS>& levelNums,
                          NumListCF& placed, const CandidatesCFS& candidates) {
  PlaceNumsFrom(sorted, grid, levelNums, placed, {&candidates, nullptr});
}

bool CommonCFS::IsAllPlaced(const std::vector<NumStrCFS>& levelNums) {
  int n = static_cast<int>(std::count_if(levelNums.begin(), levelNums.end(), [](const NumStrCFS& e) { return e.lst.has_value(); }));
  if (n < static_cast<int>(levelNums.size())) {
    eng::Log::Debug(std::to_string(n));
    return false;
  }
  return true;
}

void CommonCFS::Reset(DigitGridCF& grid, std::vector<NumStrCFS>& levelNums, NumListCF& placed) {
  for (NumStrCFS& e : levelNums) e.lst.reset();
  for (auto& row : grid)
    for (LetterInfoCF& cell : row) cell.letter.clear();
  placed.clear();
}

int CommonCFS::PlaceAll(const std::vector<std::string>& sorted, DigitGridCF& grid, std::vector<NumStrCFS>& levelNums,
                        NumListCF& placed, const CandidatesCFS& candidates, int maxAttempts) {
  return PlaceAllFrom(sorted, grid, levelNums, placed, {&candidates, nullptr}, maxAttempts);
}

int CommonCFS::PlaceLevel(const std::vector<std::string>& numbers, DigitGridCF& grid, std::vector<NumStrCFS>& levelNums,
                          NumListCF& placed, int maxAttempts) {
  levelNums.clear();
  for (const std::string& s : numbers) levelNums.emplace_back(s);
  std::vector<std::string> sorted = numbers;
  SortLongestFirst(sorted);
  grid = MakeEmptyGrid(ROWS, COLS);
  placed.clear();
  // BuildCandidates(ROWS, COLS) and PlaceAll, with the shuffle of each list made on its windows' places.
  const CandidatesCFS& lists = UnshuffledWindows();
  std::array<std::vector<int>, 4> orders;
  for (size_t n = 0; n < orders.size(); ++n) {
    orders[n].resize(lists[n].size());
    for (size_t k = 0; k < orders[n].size(); ++k) orders[n][k] = static_cast<int>(k);
    Common::MessAILst(orders[n], 0.4f);
  }
  return PlaceAllFrom(sorted, grid, levelNums, placed, {&lists, &orders}, maxAttempts);
}

// --- Objects ---

eng::GameObject* CommonCFS::InstGO(const eng::Template* tpl, float x, float y, float size, int order) {
  return Common::InstGO(tpl, x, y, size, order);
}

eng::GameObject* CommonCFS::InstGO(const eng::Template* tpl, float x, float y, float size, const std::string& text,
                                   int order) {
  eng::GameObject* obj = Common::InstGO(tpl, x, y, size, order);
  if (obj)
    if (auto* t = obj->GetComponentInChildren<eng::TextMesh>(true)) t->text = text;
  return obj;
}
