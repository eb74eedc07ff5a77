// Fill-in's pure rules (see CommonFI.h).
#include "modes/letterfill/CommonFI.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/Log.h"
#include "engine/Resources.h"

// Turns fill-in level text into a grid, finds the words in it, lays out the word list and the
// grid, and answers the board's questions about slots. Text passes through ParseGridLevel into
// solution letters and given flags; MakeOpenMap turns the letters into the map that FindWordSlots
// scans, and OrderSlots rearranges the slots by length. Layout needs just the slot count and the
// grid size, and PlayFault compares its cell size with SmallestCell. The play rules name slots by
// index, so indices taken before OrderSlots do not fit the list after it. Nothing here keeps state
// between calls.
bool WordSlotFI::Holds(CellPos c) const { return std::find(lst.begin(), lst.end(), c) != lst.end(); }

// --- Reading ---

namespace {

// The base-2 value of text[from, from + n); -1 when the text is too short or holds another character there.
int Base2(std::string_view text, size_t from, size_t n) {
  // The length test comes first, so the loop can index text freely. "00101" gives 5; the widest
  // field read here is 6 characters, so the value stays at 63 or below.
  if (from + n > text.size()) return -1;
  int v = 0;
  for (size_t k = from; k < from + n; ++k) {
    if (text[k] != '0' && text[k] != '1') return -1;
    v = v * 2 + (text[k] - '0');
  }
  return v;
}

// The line-ends rule of the game's readers (Common::ReadAllLines): split at line feeds, and every carriage return
// dropped from each line, wherever it stands in it. Only the first wanted lines are made, so the work stays within
// what the reader reads.
std::vector<std::string> SplitLines(std::string_view text, size_t wanted) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (lines.size() < wanted) {
    // start never exceeds the text's size, which substr requires, because it is one past a line
    // feed that was found. A text ending in a line feed therefore yields one more, empty line, and
    // an empty text yields a single empty line.
    size_t end = text.find('\n', start);
    std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    std::string line;
    line.reserve(piece.size());
    for (char ch : piece)
      if (ch != '\r') line.push_back(ch);
    lines.push_back(std::move(line));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::optional<GridLevelFI> CommonFI::ParseGridLevel(std::string_view text, std::string* fault) {
  auto fail = [&](std::string why) -> std::optional<GridLevelFI> {
    if (fault) *fault = std::move(why);
    return std::nullopt;
  };
  // The header is split off alone because the number of lines to make is not known until its row
  // count has been read.
  std::vector<std::string> head = SplitLines(text, 1);
  std::string_view header = head.empty() ? std::string_view{} : std::string_view(head[0]);
  if (header.size() < 20) return fail("the header is shorter than 20 characters: \"" + eng::Excerpt(header) + "\"");
  // Five binary digits limit each side to 31. "00000011010000000111" reads as 13 rows and 7
  // columns; the digits at 0 to 4 and 10 to 14 are never looked at.
  int rows = Base2(header, 5, 5), cols = Base2(header, 15, 5);
  if (rows < 0 || cols < 0)
    return fail("the header's size is not in base 2 (0 and 1): \"" + eng::Excerpt(header.substr(0, 20)) + "\"");
  if (rows < 1 || cols < 1) return fail(std::to_string(rows) + " rows and " + std::to_string(cols) + " columns");
  std::vector<std::string> lines = SplitLines(text, static_cast<size_t>(rows) + 1);
  if (static_cast<int>(lines.size()) < rows + 1)
    return fail("only " + std::to_string(lines.size() - 1) + " grid lines for " + std::to_string(rows) + " rows");
  GridLevelFI level;
  level.rows = rows;
  level.cols = cols;
  level.solutionLetters.assign(static_cast<size_t>(rows), std::vector<std::string>(static_cast<size_t>(cols)));
  level.givenMap.assign(static_cast<size_t>(rows), std::vector<int>(static_cast<size_t>(cols), 0));
  for (int r = 0; r < rows; ++r) {
    std::string_view line = lines[static_cast<size_t>(r) + 1];
    // A longer line is accepted and its tail ignored; 13 columns need at least 130 characters.
    // With this check passed, a -1 from Base2 below can only mean a wrong character, which is what
    // the message says.
    if (line.size() < static_cast<size_t>(cols) * 10)
      return fail("grid line " + std::to_string(r + 1) + " has " + std::to_string(line.size()) +
                  " characters, shorter than its " + std::to_string(cols) + " fields of 10");
    for (int c = 0; c < cols; ++c) {
      size_t at = static_cast<size_t>(c) * 10;
      int code = Base2(line, at + 3, 6), given = Base2(line, at + 9, 1);
      if (code < 0 || given < 0)
        return fail("field " + std::to_string(c) + " of grid line " + std::to_string(r + 1) +
                    " is not in base 2 (0 and 1): \"" + eng::Excerpt(line.substr(at, 10)) + "\"");
      // Once the shift is removed, 0 to 25 index the alphabet and anything above is a block. The
      // negative case has to be refused before the lookup, where it would become a huge unsigned
      // index.
      code -= Common::LetterNumShift;
      if (code < 0)
        return fail("field " + std::to_string(c) + " of grid line " + std::to_string(r + 1) +
                    " holds a letter code below the shift");
      level.solutionLetters[static_cast<size_t>(r)][static_cast<size_t>(c)] =
          code > 25 ? "-" : Common::alphabets[static_cast<size_t>(code)];
      level.givenMap[static_cast<size_t>(r)][static_cast<size_t>(c)] = given;
    }
  }
  return level;
}

std::optional<GridLevelFI> CommonFI::ReadGridLevel(const std::string& path) {
  // A missing or oversized file is reported, with its path, by the loader itself.
  std::optional<std::string> text = eng::Resources::LoadText(path, MAX_LEVEL_BYTES);
  if (!text) return std::nullopt;
  std::string fault;
  std::optional<GridLevelFI> level = ParseGridLevel(*text, &fault);
  if (!level) eng::Log::Error("fill-in level \"" + path + "\" is malformed: " + fault);
  return level;
}

std::string CommonFI::WriteGridLevel(const GridLevelFI& level) {
  // Digits are filled in from the lowest up, so bits(5, 5) gives "00101". Just the low n bits are
  // written, so a side above 31 would not survive the round trip.
  auto bits = [](int v, int n) {
    std::string s(static_cast<size_t>(n), '0');
    for (int k = n - 1; k >= 0; --k, v >>= 1) s[static_cast<size_t>(k)] = static_cast<char>('0' + (v & 1));
    return s;
  };
  std::string out = "00000" + bits(level.rows, 5) + "00000" + bits(level.cols, 5);
  for (int r = 0; r < level.rows; ++r) {
    out += "\n";
    for (int c = 0; c < level.cols; ++c) {
      const std::string& l = level.solutionLetters[static_cast<size_t>(r)][static_cast<size_t>(c)];
      // Anything but a single lower-case letter, "-" included, is written as index 26, which
      // ParseGridLevel reads back as a block.
      int index = l.size() == 1 && l[0] >= 'a' && l[0] <= 'z' ? l[0] - 'a' : 26;
      out += "000" + bits(index + Common::LetterNumShift, 6) +
             bits(level.givenMap[static_cast<size_t>(r)][static_cast<size_t>(c)] ? 1 : 0, 1);
    }
  }
  return out;
}

// --- Slots ---

std::vector<std::vector<int>> CommonFI::MakeOpenMap(const std::vector<std::vector<std::string>>& letters) {
  std::vector<std::vector<int>> open;
  for (const auto& row : letters) {
    std::vector<int> line;
    for (const std::string& l : row) line.push_back(l == "-" ? -1 : 1);
    open.push_back(std::move(line));
  }
  return open;
}

// Both maps must be rectangular and of the same size, since the column count is taken from the
// first row alone. A cell lies in at most one across and one down slot, which is why ChooseSlot
// looks at no more than two candidates.
std::vector<WordSlotFI> CommonFI::FindWordSlots(const std::vector<std::vector<int>>& openMap,
                                                const std::vector<std::vector<std::string>>& letters) {
  std::vector<WordSlotFI> slots;
  int rows = static_cast<int>(openMap.size());
  int cols = rows > 0 ? static_cast<int>(openMap[0].size()) : 0;
  auto open = [&](int r, int c) { return openMap[static_cast<size_t>(r)][static_cast<size_t>(c)] >= 1; };
  // Ends a run: three or more cells become a slot, and shorter runs are dropped. The run is
  // cleared in either case, because both scans share the same vector. In a row of two letters, a
  // block and three letters, only the last three form a slot.
  auto addRun = [&](std::vector<CellPos>& run) {
    if (run.size() >= 3) {
      std::string word;
      for (const CellPos& p : run) word += letters[static_cast<size_t>(p.i)][static_cast<size_t>(p.j)];
      slots.emplace_back(run, word);
    }
    run.clear();
  };
  std::vector<CellPos> run;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (open(r, c))
        run.emplace_back(r, c);
      else
        addRun(run);
    }
    // The edge of the grid ends a run as a block does; without this call a run would carry on into
    // the next row.
    addRun(run);
  }
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) {
      if (open(r, c))
        run.emplace_back(r, c);
      else
        addRun(run);
    }
    addRun(run);
  }
  return slots;
}

void CommonFI::OrderSlots(std::vector<WordSlotFI>& list) {
  if (list.empty()) return;
  std::vector<WordSlotFI> result;
  auto take = [&](bool shortest) {
    // Strict comparisons keep the earliest slot among equal lengths, and erasing keeps the rest in
    // order. Lengths 5, 3, 7, 4 come out as 3, 7, 4, 5. The list must not be empty when this is
    // called.
    size_t pick = 0;
    for (size_t k = 1; k < list.size(); ++k) {
      size_t len = list[k].initialStr.size(), best = list[pick].initialStr.size();
      if (shortest ? len < best : len > best) pick = k;
    }
    result.push_back(std::move(list[pick]));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(pick));
  };
  int turns = 0;
  while (turns < 101 && !list.empty()) {
    ++turns;
    take(true);
    if (!list.empty()) take(false);
  }
  // Each turn takes up to two slots, so 201 or 202 slots also reach turn 101 and log, although
  // none is left over.
  if (turns == 101) eng::Log::Debug("Abnormal !!!");
  for (WordSlotFI& s : result) list.push_back(std::move(s));
}

// --- Layout ---

BoardLayoutFI CommonFI::Layout(int n, int rows, int cols, float W, float H, float spriteAspect, float topY,
                               float botExtra) {
  BoardLayoutFI out;
  // A tall screen gets four entries a row and a squarer one five: 750 x 1334 has a ratio of 1.78
  // and gets 4, 768 x 1024 has 1.33 and gets 5.
  out.perRow = H / W > 1.5f ? 4 : 5;
  int fullRows = n / out.perRow, rest = n - fullRows * out.perRow;
  out.itemW = WIDTH_W_R * W / static_cast<float>(out.perRow);
  out.itemH = out.itemW * spriteAspect;
  float margin = (W - WIDTH_W_R * W) / 2;
  float y = topY - out.itemH;
  for (int r = 0; r < fullRows; ++r) {
    for (int k = 0; k < out.perRow; ++k)
      out.itemCentres.push_back({margin + out.itemW / 2 + static_cast<float>(k) * out.itemW, y});
    y -= out.itemH;
  }
  if (rest > 0) {
    // The last, partly filled row is spread with equal gaps before, between and after its entries.
    // With W 750 and four per row, an entry is 183.75 wide; two left over get gaps of 122.5 and
    // centres at 221.875 and 528.125, symmetric about the middle.
    float gap = (W - 2 * margin - static_cast<float>(rest) * out.itemW) / static_cast<float>(rest + 1);
    for (int i = 0; i < rest; ++i)
      out.itemCentres.push_back({margin + static_cast<float>(i + 1) * (out.itemW + gap) - out.itemW / 2, y});
    y -= out.itemH;
  }
  // y has already moved one row past the last one, so this lies a full entry height below the last
  // row's lower edge.
  out.listBottom = y - out.itemH / 2;

  float listBottom = out.listBottom;
  // The floor of 7 keeps small grids from getting oversized cells: at W 750 a 5 x 5 grid gets
  // cells of 105, not 147.
  int side = std::max({rows, cols, 7});
  float cell = W * 0.98f / static_cast<float>(side);
  float space = listBottom - (cell * 0.35f + botExtra);
  // The division is by side, not rows, so a grid wider than it is tall shrinks further than its
  // height needs. With 10 rows, 13 columns and a space of 390 the cell is 30, and the rows take up
  // 300.
  if (cell * static_cast<float>(rows) > space) cell = space / static_cast<float>(side);
  // This is one cell left of the first centre, because the loop below adds a cell before it places
  // anything.
  float x0 = (W - cell * static_cast<float>(cols)) * 0.5f - cell * 0.5f;
  // The first row's centre lies a tenth of the spare height plus 0.3 of a cell under the list.
  // With a space of 600 and five rows of 100, that is 10 + 30 = 40 pixels.
  float gy = listBottom + (space - cell * static_cast<float>(rows)) * (-0.5f) * 0.2f + cell * (-0.3f);
  out.cellCentres.assign(static_cast<size_t>(rows), std::vector<eng::Vec2>(static_cast<size_t>(cols)));
  for (int r = 0; r < rows; ++r) {
    float x = x0;
    for (int c = 0; c < cols; ++c) {
      x += cell;
      out.cellCentres[static_cast<size_t>(r)][static_cast<size_t>(c)] = {x, gy};
    }
    gy -= cell;
  }
  out.cellSize = cell;
  out.gridBottom = gy;
  return out;
}

float CommonFI::EntryTextSize(size_t letters, float templateSize) {
  // The room is 90% of the entry's 3.6 units, or 3.24. Eight letters would allow 0.65, so a
  // template size of 0.6 stands; ten letters bring it down to about 0.52. An empty word counts as
  // one letter to avoid dividing by zero.
  float room = static_cast<float>(ENTRY_W) / 100.0f * 0.9f;
  return std::min(templateSize, room / (0.62f * static_cast<float>(std::max<size_t>(letters, 1))));
}

// --- Playability ---

float CommonFI::SmallestCell(float W, float H, float spriteAspect, float topY, float botExtra) {
  return Layout(0, MAX_SIDE, MAX_SIDE, W, H, spriteAspect, topY, botExtra).cellSize;
}

std::string CommonFI::PlayFault(size_t slotCount, int rows, int cols, const BoardLayoutFI& layout, float smallest) {
  auto pixels = [](float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return std::string(buf);
  };
  if (slotCount == 0) return "it has no word slot (no run of 3 or more letter cells), so there is no word to place";
  // A hair of slack, so that the largest grid under an empty list is not refused by a rounding.
  if (layout.cellSize < smallest * 0.999f)
    return "its " + std::to_string(rows) + " x " + std::to_string(cols) + " grid under " + std::to_string(slotCount) +
           " words gets cells of " + pixels(layout.cellSize) + " pixels, below the layout's smallest cell of " +
           pixels(smallest);
  return "";
}

// --- Names ---

std::string CommonFI::CellNameFI(int row, int col, const std::string& letter) {
  return std::to_string(row) + "_" + std::to_string(col) + "_" + letter;
}

// The third part is not checked and may be empty. A minus sign passes, so "-1_0_a" gives row -1,
// and the caller has to test the position against the grid.
std::optional<CellPos> CommonFI::ParseCellName(std::string_view name) {
  size_t a = name.find('_');
  if (a == std::string_view::npos) return std::nullopt;
  size_t b = name.find('_', a + 1);
  if (b == std::string_view::npos || name.find('_', b + 1) != std::string_view::npos) return std::nullopt;
  auto number = [](std::string_view s, int& v) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole part must be consumed, so "3x" fails, and a number too large for an int fails
    // through ec.
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
  };
  int r = 0, c = 0;
  if (!number(name.substr(0, a), r) || !number(name.substr(a + 1, b - a - 1), c)) return std::nullopt;
  return CellPos(r, c);
}

// --- Play rules ---

std::vector<int> CommonFI::SlotsAt(const std::vector<WordSlotFI>& slots, CellPos cell) {
  std::vector<int> out;
  for (size_t k = 0; k < slots.size(); ++k)
    if (slots[k].Holds(cell)) out.push_back(static_cast<int>(k));
  return out;
}

// The candidates are indices into slots, as SlotsAt returns them, and -1 means there is none. When
// both slots are filled, the second is chosen.
int CommonFI::ChooseSlot(const std::vector<WordSlotFI>& slots, const std::vector<int>& candidates, int draw) {
  if (candidates.empty()) return -1;
  if (candidates.size() == 1) return candidates[0];
  const WordSlotFI& a = slots[static_cast<size_t>(candidates[0])];
  const WordSlotFI& b = slots[static_cast<size_t>(candidates[1])];
  if (a.filledStr.empty() && b.filledStr.empty()) return candidates[draw == 0 ? 0 : 1];
  return a.filledStr.empty() ? candidates[0] : candidates[1];
}

std::vector<CellPos> CommonFI::FilledCrossings(const std::vector<WordSlotFI>& slots, int s) {
  std::vector<CellPos> out;
  const WordSlotFI& slot = slots[static_cast<size_t>(s)];
  for (size_t k = 0; k < slots.size(); ++k) {
    if (static_cast<int>(k) == s || slots[k].filledStr.empty()) continue;
    for (const CellPos& c : slot.lst)
      if (slots[k].Holds(c)) {
        out.push_back(c);
        // One cell per other slot is enough, since an across and a down slot share at most one
        // cell.
        break;
      }
  }
  return out;
}

// Only ASCII A to Z change; any other character comes back as it is.
std::string CommonFI::LowerLetter(char c) {
  return std::string(1, c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
}
