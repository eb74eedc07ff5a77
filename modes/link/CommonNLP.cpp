// Number link's level reader, layout and entry rules (see CommonNLP.h).
#include "modes/link/CommonNLP.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/Resources.h"

// Turns one line of a pack file into a checked board, and works out where that board and its key
// pad stand on the screen. ReadLevelNLP loads the file, ParseLevelText cuts out the wanted line,
// and ParseLevelLine checks it entry by entry before building the cell grid. A fault found at the
// lowest step travels back up through a string, gaining its line number on the way. The methods
// keep no state between calls; the table here supplies the directory names, and its size bounds
// the pack numbers LevelPath accepts.
const std::array<std::string, 5> CommonNLP::dirNames{"Pack0", "Pack1", "Pack2", "Pack3", "Pack4"};

namespace {

// A decimal integer, the whole of s (a sign allowed, so that a negative row reads as one and is refused as such).
bool ParseInt(std::string_view s, int& out) {
  // Nine characters at most, a minus sign included, keep the value within a 32-bit int. The test
  // of end refuses trailing text such as "3x".
  if (s.empty() || s.size() > 9) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

std::string Quoted(std::string_view s) { return "\"" + eng::Excerpt(s) + "\""; }

}  // namespace

// --- Reading ---

std::string CommonNLP::LevelPath(int pack) {
  if (pack < 0 || pack >= static_cast<int>(dirNames.size())) return "";
  return std::string(DATA_DIR) + dirNames[static_cast<size_t>(pack)] + "/lst_pack" + std::to_string(pack);
}

std::optional<LevelNLP> CommonNLP::ParseLevelLine(std::string_view line, std::string& fault) {
  fault.clear();
  LevelNLP out;
  // Which entry took each cell of the largest board, 0 for none: the duplicate test stays linear.
  std::array<std::array<int, MAX_SIDE>, MAX_SIDE> owner{};
  std::vector<bool> shown;
  size_t start = 0;
  for (int k = 1;; ++k) {
    size_t bar = line.find('|', start);
    // A '|' at the end of the line leaves one more entry, an empty one, which is refused below.
    std::string_view entry = line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    std::string where = "entry " + std::to_string(k) + " " + Quoted(entry);
    if (entry.empty()) {
      fault = line.empty() ? "the line is empty" : "entry " + std::to_string(k) + " is empty";
      return std::nullopt;
    }
    int f[3] = {0, 0, 0};
    size_t from = 0;
    int n = 0;
    bool integers = true;
    while (true) {
      size_t comma = entry.find(',', from);
      std::string_view field =
          entry.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
      // Fields past the third are counted but not parsed, as f has room for three. For "1,2,0,5" n
      // reaches 4, which ends the loop and fails the test for three fields.
      if (n < 3 && !ParseInt(field, f[n])) integers = false;
      ++n;
      if (comma == std::string_view::npos || n > 3) break;
      from = comma + 1;
    }
    if (n != 3 || !integers) {
      fault = where + " has not three integer fields";
      return std::nullopt;
    }
    int r = f[0], c = f[1], s = f[2];
    if (r < 0 || c < 0) {
      fault = where + " has a negative row or column";
      return std::nullopt;
    }
    // Both range tests must come before owner is indexed with r and c.
    if (r >= MAX_SIDE || c >= MAX_SIDE) {
      fault = where + " lies outside the " + std::to_string(MAX_SIDE) + " x " + std::to_string(MAX_SIDE) + " board";
      return std::nullopt;
    }
    if (s != 0 && s != 1) {
      fault = where + " has the shown field " + std::to_string(s) + ", not 0 or 1";
      return std::nullopt;
    }
    int& own = owner[static_cast<size_t>(r)][static_cast<size_t>(c)];
    if (own != 0) {
      fault = where + " names the cell of entry " + std::to_string(own) + " again";
      return std::nullopt;
    }
    own = k;
    CellPos cell(r, c);
    // IsNeighbour would accept the same cell twice in a row, but the duplicate test above has
    // already refused that.
    if (!out.chain.empty() && !IsNeighbour(out.chain.back(), cell)) {
      fault = where + " is not next to entry " + std::to_string(k - 1);
      return std::nullopt;
    }
    out.chain.push_back(cell);
    shown.push_back(s == 1);
    // The board's size follows from the furthest row and column named: entries reaching row 4 and
    // column 6 give 5 x 7.
    out.rows = std::max(out.rows, r + 1);
    out.cols = std::max(out.cols, c + 1);
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  // A board whose every number is shown has no cell to fill: it could never be finished, though hints are sold.
  if (std::find(shown.begin(), shown.end(), false) == shown.end()) {
    fault = "every number is shown: no cell to fill";
    return std::nullopt;
  }
  out.maxVal = static_cast<int>(out.chain.size());
  // Every cell starts as (-1, -1) and the chain then overwrites its own, so a cell that no entry
  // names keeps that mark.
  out.numberCells.assign(static_cast<size_t>(out.rows),
                         std::vector<NumberCellNLP>(static_cast<size_t>(out.cols), NumberCellNLP(-1, -1)));
  for (size_t k = 0; k < out.chain.size(); ++k) {
    const CellPos& p = out.chain[k];
    out.numberCells[static_cast<size_t>(p.i)][static_cast<size_t>(p.j)] =
        NumberCellNLP(static_cast<int>(k) + 1, shown[k] ? 1 : 0);
  }
  return out;
}

std::optional<LevelNLP> CommonNLP::ParseLevelText(std::string_view text, int level, std::string& fault) {
  fault.clear();
  if (level < 0) {
    fault = "level " + std::to_string(level) + " is no level";
    return std::nullopt;
  }
  // Walks to the wanted line without splitting the rest, counting the lines for a level past the end.
  size_t start = 0;
  int index = 0;
  // When the line breaks run out, index holds how many were found, so index + 1 is the line count
  // for the message. A final line break counts as opening one more, empty line.
  while (index < level) {
    size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) break;
    start = lf + 1;
    ++index;
  }
  if (index < level) {
    fault = "level " + std::to_string(level) + " is past the end: the file holds " + std::to_string(index + 1) +
            (index == 0 ? " line" : " lines");
    return std::nullopt;
  }
  size_t lf = text.find('\n', start);
  std::string_view piece = text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
  std::string line;
  line.reserve(piece.size());
  // The carriage return of a CRLF file would otherwise cling to the last field and stop it from
  // reading as an integer.
  for (char ch : piece)
    if (ch != '\r' && ch != '\n') line.push_back(ch);
  std::optional<LevelNLP> out = ParseLevelLine(line, fault);
  if (!out) fault = "line " + std::to_string(level + 1) + ": " + fault;
  return out;
}

std::optional<LevelNLP> CommonNLP::ReadLevelNLP(const std::string& path, int level, std::string* fault) {
  // A missing or oversized file is already reported, with its full path, by the resource loader.
  std::optional<std::string> text = eng::Resources::LoadText(path, MAX_FILE_BYTES);
  if (!text) {
    if (fault) *fault = "the file is missing, unreadable or too large";
    return std::nullopt;
  }
  std::string why;
  std::optional<LevelNLP> out = ParseLevelText(*text, level, why);
  if (!out) eng::Log::Error("number link level \"" + path + "\" is malformed: " + why);
  // why is empty after a good read, so a fault left in the caller's string is cleared.
  if (fault) *fault = why;
  return out;
}

std::string CommonNLP::FormatLevelLine(const std::vector<CellPos>& chain, const std::vector<bool>& shown) {
  std::string s;
  for (size_t k = 0; k < chain.size(); ++k) {
    if (k) s += '|';
    // A shown list shorter than the chain is allowed: the cells past its end are written as 0.
    s += std::to_string(chain[k].i) + "," + std::to_string(chain[k].j) + "," + (k < shown.size() && shown[k] ? "1" : "0");
  }
  return s;
}

// --- Layout ---

GridLayoutNLP CommonNLP::GridLayout(int rows, int cols, float W, float H, float topY) {
  GridLayoutNLP out;
  float band = topY - BOT * H;
  float side = std::min(0.98f * W, band);
  // With W 500, H 1000 and topY 900 the band is 900 - 330 = 570 high, the side is 490, and a 5 x 7
  // grid gets a pitch of 70. The 1 keeps an empty grid from dividing by zero.
  float pitch = side / static_cast<float>(std::max({rows, cols, 1}));
  out.pitch = pitch;
  out.centres.assign(static_cast<size_t>(std::max(rows, 0)), std::vector<eng::Vec2>(static_cast<size_t>(std::max(cols, 0))));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // Half a pitch is taken off because c + 1 counts whole pitches: in the example above, column
      // 0 stands at 5 - 35 + 70 = 40.
      float x = (W - pitch * static_cast<float>(cols)) / 2 - pitch / 2 + static_cast<float>(c + 1) * pitch;
      float y = topY - (band - side) / 2 - pitch / 2 - static_cast<float>(r) * pitch;
      out.centres[static_cast<size_t>(r)][static_cast<size_t>(c)] = {x, y};
    }
  return out;
}

PadLayoutNLP CommonNLP::PadLayout(float W, float H, float botY) {
  PadLayoutNLP out;
  float room = BOT * H - botY;
  float k = W / 7;
  // Keys too large for the height shrink: W 700 with a room of 150 gives 100, above 75, so k
  // becomes 60.
  if (W / 7 > room * 0.5f) k = room * 0.4f;
  // Five keys and six equal gaps fill the width, the outer gaps included.
  float g = (W - 5 * k) / 6;
  float y0 = BOT * H - 0.7f * k;
  for (int row = 0; row < 2; ++row)
    for (int m = 0; m < 5; ++m)
      out.centres[static_cast<size_t>(row)][static_cast<size_t>(m)] = {
          -k / 2 + static_cast<float>(m + 1) * (k + g), y0 - static_cast<float>(row) * 1.1f * k};
  out.keySize = k;
  return out;
}

// --- Rules ---

std::string CommonNLP::CellNameNLP(int row, int col, const std::string& tag) {
  return std::to_string(row) + "_" + std::to_string(col) + "_" + tag;
}

// Diagonal steps count: (2, 3) and (3, 4) are neighbours, (2, 3) and (2, 5) are not.
bool CommonNLP::IsNeighbour(CellPos a, CellPos b) { return std::abs(a.i - b.i) < 2 && std::abs(a.j - b.j) < 2; }

CellPos CommonNLP::FindValue(const std::vector<std::vector<int>>& grid, int n) {
  for (size_t r = 0; r < grid.size(); ++r)
    for (size_t c = 0; c < grid[r].size(); ++c)
      if (grid[r][c] == n) return CellPos(static_cast<int>(r), static_cast<int>(c));
  return CellPos();
}

int CommonNLP::DigitsFor(int maxVal) { return maxVal < 10 ? 1 : (maxVal < 100 ? 2 : 3); }

std::string CommonNLP::NextTypedDigits(const std::string& typed, const std::string& digit, int maxVal) {
  // With maxVal 25, typing 2 and 5 gives "25", and a following 7 starts again as "7".
  if (static_cast<int>(typed.size()) >= DigitsFor(maxVal)) return digit;
  return typed + digit;
}
