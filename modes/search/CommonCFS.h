// The digit-search series' static holder: constants and colours, the level reader, the window lists and the
// placement loop that writes a level's 24 numbers into an empty 12 x 12 grid. Pure functions of their inputs, so
// the board, the tests and the level tools run the same code; random draws go through Common::RndInt.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "modes/search/CommonCF.h"
#include "modes/search/SearchBoard.h"
#include "shell/Common.h"

// One number of the level line, in file order.
struct NumStrCFS {
  std::string str;                         // as written in the file
  std::optional<std::vector<Coord>> lst;   // its cells in the current placement attempt; none until placed
  bool bFound = false;
  NumStrCFS() = default;
  explicit NumStrCFS(std::string str_) : str(std::move(str_)) {}
};

// A run of cells in writing order: the number's first digit goes into the first cell.
using WindowCFS = std::vector<Coord>;
using WindowListCFS = std::vector<WindowCFS>;
// Window lists for the lengths 4, 5, 6 and 7, in that order.
using CandidatesCFS = std::array<WindowListCFS, 4>;

class CommonCFS {
public:
  CommonCFS() = delete;

  // --- Constants ---
  static constexpr const char* KEY_CURR_LEVEL = "CFS_CURR_LEVEL";
  static constexpr eng::Color slideColor{255, 255, 255, 112};
  static constexpr eng::Color colorHint{255, 0, 0, 255};
  static constexpr eng::Color colorDoneBlur{255, 255, 255, 64};
  static constexpr eng::Color originalColor{255, 255, 255, 255};
  static constexpr float CELL_R = SearchBoard::CELL_R;
  static constexpr int ZORDER = Common::Z_ORDER;
  static constexpr int MAX_LEVEL = 250;
  static constexpr int ROWS = 12;
  static constexpr int COLS = 12;
  static constexpr int NUM_COUNT = 24;
  static constexpr int MIN_LEN = 4;
  static constexpr int MAX_LEN = 7;
  static constexpr const char* TITLE = "CIFREL SERRIES";
  static constexpr const char* DATA_PATH = "Data/CFS/lst_";
  // Placement attempts the board allows before it gives a level up. An attempt takes a few milliseconds and the
  // shipped levels need a handful at worst (levelcheck reports it), so the bound is a fraction of a second; a level
  // that reaches it is treated like a malformed file.
  static constexpr int MAX_ATTEMPTS = 200;

  // --- Reading ---
  // A level file larger than this is refused unread: the shipped ones hold under 200 bytes.
  static constexpr uintmax_t MAX_LEVEL_BYTES = 16 * 1024;
  // The numbers of the level at a resource path ("Data/CFS/lst_0"). A missing file, one over MAX_LEVEL_BYTES, or
  // a malformed first line (not exactly 24 entries, an entry that is not 4 to 7 digits, a repeated entry) gives
  // an empty list after one error line naming the file and the fault, quoting bad input only as a short printable
  // excerpt. fault, when given, receives the fault.
  static std::vector<std::string> LoadLevelNums(const std::string& path, std::string* fault = nullptr);
  // The same on a text already loaded; the fault text is empty when the level reads well.
  static std::vector<std::string> ParseLevelText(std::string_view text, std::string& fault);
  // Longest first, by the keep-the-first-strictly-longer selection the board has always used.
  static void SortLongestFirst(std::vector<std::string>& numbers);

  // --- Window lists ---
  static WindowListCFS RowWindows(int n, int rows, int cols);
  static WindowListCFS ColumnWindows(int n, int rows, int cols);
  static WindowListCFS DownDiagonalWindows(int n, int rows, int cols);
  static WindowListCFS UpDiagonalWindows(int n, int rows, int cols);
  static void AddWindows(WindowListCFS& list, const std::vector<Coord>& line, int n);
  static std::vector<Coord> ReversedCells(const std::vector<Coord>& cells);
  static void AppendAll(WindowListCFS& list, const WindowListCFS& more);
  // The four families appended (rows, columns, down-right, up-right) and shuffled, for each length 4 to 7.
  static CandidatesCFS BuildCandidates(int rows, int cols);

  // --- Placement ---
  static DigitGridCF MakeEmptyGrid(int rows, int cols);
  // One attempt over the sorted numbers; a number with no admissible window stays without cells.
  static void PlaceNums(const std::vector<std::string>& sorted, DigitGridCF& grid, std::vector<NumStrCFS>& levelNums,
                        NumListCF& placed, const CandidatesCFS& candidates);
  static bool IsAllPlaced(const std::vector<NumStrCFS>& levelNums);
  static void Reset(DigitGridCF& grid, std::vector<NumStrCFS>& levelNums, NumListCF& placed);
  // The placement loop: attempts until every number has cells. Returns the attempts used, or 0 when maxAttempts
  // were not enough (the grid and lists then hold the last failed attempt).
  static int PlaceAll(const std::vector<std::string>& sorted, DigitGridCF& grid, std::vector<NumStrCFS>& levelNums,
                      NumListCF& placed, const CandidatesCFS& candidates, int maxAttempts = MAX_ATTEMPTS);
  // The board's whole placement of a level's numbers, as the board runs it: entries, sorted copy, empty grid,
  // window lists, loop. Returns what PlaceAll returns.
  static int PlaceLevel(const std::vector<std::string>& numbers, DigitGridCF& grid, std::vector<NumStrCFS>& levelNums,
                        NumListCF& placed, int maxAttempts = MAX_ATTEMPTS);

  // The steps of an attempt.
  static WindowListCFS CopyWindows(const WindowListCFS& list) { return list; }
  // The window's text, "-" for an empty cell; allEmpty stays set only when every cell is empty.
  static std::string ReadWindow(const DigitGridCF& grid, const WindowCFS& w, bool& allEmpty);
  static bool MatchPattern(std::string_view text, std::string_view number);
  static bool IsLowOverlap(const std::vector<NumStrCFS>& levelNums, const WindowCFS& w);
  static int CountShared(const std::vector<Coord>& a, const std::vector<Coord>& b);
  static void AssignNumCells(std::vector<NumStrCFS>& levelNums, const std::string& number, const WindowCFS& w);
  static void WriteNum(DigitGridCF& grid, const WindowCFS& w, const std::string& number);
  static int LineType(const WindowCFS& w);

  // --- Objects ---
  static eng::GameObject* InstGO(const eng::Template* tpl, float x, float y, float size, int order);
  static eng::GameObject* InstGO(const eng::Template* tpl, float x, float y, float size, const std::string& text,
                                 int order);
};
