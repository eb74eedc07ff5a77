// The colour-knot mode's tables, keys, reader, layout and board rules (see CommonZB.h).
#include "modes/link/CommonZB.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"

// Supplies the size-set and colour tables, builds storage keys and file paths from the stored set
// name and a pack number, and reads, lays out and judges boards. ReadLevelZB fetches a file's
// lines, has ParseLevelLine check the wanted one and IsPlayableBoard judge its shape, and gives
// out either a whole level or an empty one with a fault. The board rules work on the drawn paths,
// pair states and cells the caller passes in and change none of them. Set name and progress are
// read through Common, so the keys and paths follow whatever set is stored at the time of the
// call.
const std::array<std::string, CommonZB::SIZE_COUNT> CommonZB::gameSizeNames{
    "5x5_9x9", "6x6_10x10", "7x7_11x11", "8x8_12x12", "6x6", "7x7", "8x8", "9x9", "10x10", "11x11", "12x12"};
// The three string tables run in parallel: index 4 is the 6 x 6 set in each, so an entry must be
// added or moved at the same place in all of them.
const std::array<std::string, CommonZB::SIZE_COUNT> CommonZB::gameSizeStrs{
    "SIZE : 5X5 TO 9X9", "SIZE : 6X6 TO 10X10", "SIZE : 7X7 TO 11X11", "SIZE : 8X8 TO 12X12",
    "SIZE : 6X6",        "SIZE : 7X7",          "SIZE : 8X8",          "SIZE : 9X9",
    "SIZE : 10X10",      "SIZE : 11X11",        "SIZE : 12X12"};
const std::array<std::string, CommonZB::SIZE_COUNT> CommonZB::gameSizeDes{
    "5x5 To 9x9 Boards",      "6x6 To 10x10 Boards",    "7x7 To 11x11 Boards",    "8x8 To 12x12 Boards",
    "All 6x6, all the time!", "All 7x7, all the time!", "All 8x8, all the time!", "All 9x9, all the time!",
    "All 10x10",              "All 11x11",              "All 12x12, all the time!"};

// There are as many colours as MAX_PATHS allows paths, so a path index of a level that has been
// read stays inside the table.
const std::array<eng::Color, 17> CommonZB::lineColorArr{{{255, 0, 0, 255},
                                                         {240, 139, 51, 255},
                                                         {255, 255, 0, 255},
                                                         {0, 255, 0, 255},
                                                         {0, 0, 255, 255},
                                                         {0, 255, 255, 255},
                                                         {255, 0, 255, 255},
                                                         {92, 60, 146, 255},
                                                         {215, 91, 102, 255},
                                                         {7, 123, 138, 255},
                                                         {190, 21, 88, 255},
                                                         {160, 78, 246, 255},
                                                         {18, 164, 217, 255},
                                                         {121, 203, 184, 255},
                                                         {123, 137, 55, 255},
                                                         {210, 96, 26, 255},
                                                         {148, 153, 166, 255}}};

// --- Keys ---

namespace {
std::string Des() { return Common::GetKeyStr(CommonZB::KEY_DES_STR).value_or(""); }
}  // namespace

// With the set "6x6" and pack 2 stored, this gives "6x6_PACK_2". GetCurrLevel builds the same form
// for its own pack argument, so the two must change together.
std::string CommonZB::GetCurrLevelKeyStr() { return Des() + "_PACK_" + std::to_string(Common::GetInt(KEY_CURR_PACK)); }

int CommonZB::GetCurrLevel(int pack) {
  // A finished pack's key holds one past its last line; anything else outside the file, or a text, is damage from
  // outside, set back into range and stored with one warning.
  bool finished = GetPackFinishVal(pack) == 1;
  // The limit passed is one past the highest level accepted: 200 admits 0 to 199, and 201 also
  // admits the 200 of a finished pack.
  return Common::GetStoredLevel(Des() + "_PACK_" + std::to_string(pack), finished ? MAX_LEVELS + 1 : MAX_LEVELS);
}

std::string CommonZB::GetPackFinishKeyStr(int pack) { return Des() + "_PACK_" + std::to_string(pack) + "_FINISHED"; }

// GetCurrLevel takes the value 1 as finished and any other as unfinished.
int CommonZB::GetPackFinishVal(int pack) { return Common::GetInt(GetPackFinishKeyStr(pack)); }

std::string CommonZB::GetCurrDataDir(int pack) {
  std::string des = Des();
  return "Data/ZB/" + des + "/f_" + des + "_" + std::to_string(pack);
}

int CommonZB::GetPlayLevel(int pack) { return std::min(GetCurrLevel(pack), MAX_LEVELS - 1); }

// --- Reading ---

std::vector<std::string> CommonZB::LoadLevelLines(const std::string& path, std::string* fault) {
  // The loader writes the error line itself, naming the file and why it was not read.
  std::optional<std::string> text = eng::Resources::LoadText(path, MAX_FILE_BYTES);
  if (!text) {
    if (fault) *fault = "the file is missing, unreadable or too large";
    return {};
  }
  // ReadLevelZB tells a loaded file from a failed one by an empty fault, not by the number of
  // lines returned.
  if (fault) fault->clear();
  return Common::ReadAllLines(*text);
}

namespace {

bool ParseSmallInt(std::string_view s, int& out) {
  // The limit of nine characters keeps the number within a 32-bit int, and the whole piece must be
  // used up, so "3a" fails.
  if (s.empty() || s.size() > 9) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool ParseCell(std::string_view text, CellPos& out) {
  size_t dash = text.find('-');
  // The first dash divides row from column, so a row cannot be negative, but a column can: "3--1"
  // reads as row 3, column -1. ParseLevelLine refuses that by its range test.
  if (dash == std::string_view::npos || dash == 0) return false;
  return ParseSmallInt(text.substr(0, dash), out.i) && ParseSmallInt(text.substr(dash + 1), out.j);
}

}  // namespace

bool CommonZB::ParsePathZB(std::string_view text, std::vector<CellPos>& out) {
  // Only the form of each cell is checked here, not its range, its neighbours or repeats. On
  // false, out keeps the cells read before the bad one.
  out.clear();
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    std::string_view piece = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    CellPos c;
    if (!ParseCell(piece, c)) return false;
    out.push_back(c);
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

bool CommonZB::ParseLevelLine(std::string_view line, LevelZB& out, std::string& fault) {
  out = LevelZB{};
  fault.clear();
  // Each refusal in this method passes through here, which empties out again, so the caller never
  // receives a half-read level.
  auto fail = [&](std::string why) {
    fault = std::move(why);
    out = LevelZB{};
    return false;
  };
  if (line.empty()) return fail("the line is empty");
  // owner[r][c]: the path on a cell, -1 for none; every cell is checked against the largest board.
  std::array<std::array<int, MAX_SIDE>, MAX_SIDE> owner;
  // The fill is needed because 0 is the index of the first path and cannot mark a free cell.
  for (auto& row : owner) row.fill(-1);
  size_t start = 0;
  while (true) {
    size_t bar = line.find('|', start);
    std::string_view text = line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    int k = static_cast<int>(out.paths.size());
    std::string name = "path " + std::to_string(k + 1);
    // Tested before the text is read: with 17 paths stored k is 17, and another is refused
    // whatever it holds.
    if (k >= MAX_PATHS) return fail("more than " + std::to_string(MAX_PATHS) + " paths");
    if (text.empty()) return fail(name + " is empty");
    std::vector<CellPos> path;
    size_t cellStart = 0;
    while (true) {
      size_t comma = text.find(',', cellStart);
      std::string_view piece =
          text.substr(cellStart, comma == std::string_view::npos ? std::string_view::npos : comma - cellStart);
      std::string cellName = name + ", cell " + std::to_string(path.size() + 1);
      CellPos c;
      if (piece.empty()) return fail(cellName + " is empty");
      if (!ParseCell(piece, c)) return fail(cellName + " \"" + eng::Excerpt(piece) + "\" is not a row-column pair");
      // This must stand before owner is indexed, as ParseCell lets through numbers of up to nine
      // digits.
      if (c.i < 0 || c.j < 0 || c.i >= MAX_SIDE || c.j >= MAX_SIDE)
        return fail(cellName + " \"" + eng::Excerpt(piece) + "\" lies off a 12 x 12 board");
      if (!path.empty() && !IsNeighbourCell(path.back(), c))
        return fail(cellName + " \"" + eng::Excerpt(piece) + "\" is no neighbour of the cell before it");
      int& o = owner[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)];
      // This catches a path that returns to its own cell as well as one that crosses another; in
      // the first case the message names the path itself.
      if (o >= 0) return fail(cellName + " \"" + eng::Excerpt(piece) + "\" is already on path " + std::to_string(o + 1));
      o = k;
      out.rows = std::max(out.rows, c.i + 1);
      out.cols = std::max(out.cols, c.j + 1);
      path.push_back(c);
      if (comma == std::string_view::npos) break;
      cellStart = comma + 1;
    }
    if (path.size() < 2) return fail(name + " has one cell");
    out.paths.push_back(std::move(path));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  // The count covers the rectangle the paths span, not the whole 12 x 12 table. For
  // "0-0,0-1|1-0,2-0" that is 3 x 2, and two of its six cells lie on no path, so the line is
  // refused.
  int empty = 0;
  for (int r = 0; r < out.rows; ++r)
    for (int c = 0; c < out.cols; ++c) empty += owner[static_cast<size_t>(r)][static_cast<size_t>(c)] < 0 ? 1 : 0;
  if (empty > 0) {
    int rows = out.rows, cols = out.cols;
    return fail(std::to_string(empty) + " cells of the " + std::to_string(rows) + " x " + std::to_string(cols) +
                " board lie on no path");
  }
  return true;
}

bool CommonZB::ReadLevelZB(const std::string& path, int level, LevelZB& out, std::string* fault) {
  out = LevelZB{};
  std::string why;
  std::vector<std::string> lines = LoadLevelLines(path, &why);
  if (!why.empty()) {
    if (fault) *fault = why;
    return false;
  }
  // A file that ends with a line break holds an empty last line that is no level.
  int count = static_cast<int>(lines.size());
  if (count > 0 && lines.back().empty()) --count;
  // The order matters: the index is checked before lines is indexed, and IsPlayableBoard sees out
  // only once ParseLevelLine has filled it. Each failing branch leaves text in why, and the return
  // value rests on that.
  if (level < 0 || level >= count) {
    why = "it holds " + std::to_string(count) + " levels, none at index " + std::to_string(level);
    eng::Log::Error("colour-knot level file \"" + path + "\": " + why);
  } else if (!ParseLevelLine(lines[static_cast<size_t>(level)], out, why) || !IsPlayableBoard(out, why)) {
    // ParseLevelLine empties out when it refuses a line, but IsPlayableBoard cannot change it, so
    // a well-formed board of the wrong shape is dropped here.
    out = LevelZB{};
    eng::Log::Error("colour-knot level file \"" + path + "\", line " + std::to_string(level + 1) + ": " + why);
  }
  if (fault) *fault = why;
  return why.empty();
}

bool CommonZB::IsPlayableBoard(const LevelZB& level, std::string& fault) {
  // As the sides are equal, testing the rows against both limits covers the columns too.
  if (level.rows == level.cols && level.rows >= MIN_SIDE && level.rows <= MAX_SIDE) return true;
  fault = "a " + std::to_string(level.rows) + " x " + std::to_string(level.cols) + " board, not a square of " +
          std::to_string(MIN_SIDE) + " to " + std::to_string(MAX_SIDE) + " cells a side";
  return false;
}

// --- Layout ---

std::vector<std::vector<eng::Vec2>> CommonZB::LayoutCellsScreen(int rows, int cols, float W, float H, float& pitch) {
  float p = W * 0.98f / static_cast<float>(cols);
  // The grid's width is the smaller of 0.98 W and 0.64 H: a 1000 x 2000 screen with 7 columns
  // gives 980 / 7 = 140. cols must be above zero, since it divides here and in the line before.
  pitch = std::min(p * static_cast<float>(cols), H * 0.64f) / static_cast<float>(cols);
  std::vector<std::vector<eng::Vec2>> out(static_cast<size_t>(rows), std::vector<eng::Vec2>(static_cast<size_t>(cols)));
  // This lies half a pitch outside the grid's left edge, so that c + 1 pitches end on a centre. In
  // the same example it is 10 - 70 = -60, which puts column 0 at 80.
  float left = (W - pitch * static_cast<float>(cols)) * 0.5f - pitch * 0.5f;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      out[static_cast<size_t>(r)][static_cast<size_t>(c)] = {left + static_cast<float>(c + 1) * pitch,
                                                             H * 0.8f - static_cast<float>(r + 1) * pitch};
  return out;
}

// --- Rules ---

bool CommonZB::IsNeighbourCell(CellPos a, CellPos b) { return std::abs(a.i - b.i) + std::abs(a.j - b.j) == 1; }

int CommonZB::IndexOfCell(CellPos cell, const std::vector<CellPos>& list) {
  auto it = std::find(list.begin(), list.end(), cell);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

bool CommonZB::IsSamePathEitherWay(const std::vector<CellPos>& a, const std::vector<CellPos>& b) {
  // The lengths must match first, because std::equal reads as many cells from b as a holds.
  if (a.size() != b.size()) return false;
  return std::equal(a.begin(), a.end(), b.begin()) || std::equal(a.begin(), a.end(), b.rbegin());
}

bool CommonZB::IsPathsConsistent(const PathsZB& drawnPaths, const std::vector<std::vector<CellStateZB>>& cells) {
  // The lookup has no range check: every cell of a drawn path of two or more cells must lie inside
  // cells.
  auto at = [&](CellPos c) -> const CellStateZB& { return cells[static_cast<size_t>(c.i)][static_cast<size_t>(c.j)]; };
  for (const auto& p : drawnPaths) {
    // Skipping short paths also keeps front() from being called on an empty one.
    if (p.size() < 2) continue;
    // The index comes from the first cell's own state and is not compared with the path's place in
    // drawnPaths. A path fails once one of its cells carries another index.
    int k = at(p.front()).pathIndex;
    for (const CellPos& c : p)
      if (at(c).pathIndex != k) return false;
  }
  return true;
}

bool CommonZB::IsBoardCovered(const std::vector<std::vector<CellStateZB>>& cells) {
  for (const auto& row : cells)
    for (const CellStateZB& c : row)
      if (c.pathIndex == -1) return false;
  return true;
}

bool CommonZB::IsSolved(const std::vector<PairState>& states, const PathsZB& drawnPaths,
                        const std::vector<std::vector<CellStateZB>>& cells) {
  if (std::any_of(states.begin(), states.end(), [](const PairState& s) { return !s.bFinish; })) return false;
  // Paths that all equal the stored solution settle it without a look at the cells. Otherwise a
  // different solution still counts, provided that it is consistent and fills the board.
  if (std::all_of(states.begin(), states.end(), [](const PairState& s) { return s.bRight; })) return true;
  return IsPathsConsistent(drawnPaths, cells) && IsBoardCovered(cells);
}

int CommonZB::PickHintPair(const std::vector<PairState>& states) {
  // The unfinished pairs need a pass of their own: if pair 0 is finished but wrong and pair 2
  // unfinished, a single pass would return 0 instead of 2.
  for (size_t k = 0; k < states.size(); ++k)
    if (!states[k].bFinish) return static_cast<int>(k);
  for (size_t k = 0; k < states.size(); ++k)
    if (states[k].bFinish && !states[k].bRight) return static_cast<int>(k);
  return -1;
}

std::string CommonZB::FinishedText(int level, int rows, int cols, int pack) {
  // Level and pack are counted from 0 and shown from 1, while the board's sides appear as they
  // are.
  return "LEVEL " + std::to_string(level + 1) + "-" + std::to_string(rows) + "x" + std::to_string(cols) + " P" +
         std::to_string(pack + 1);
}
