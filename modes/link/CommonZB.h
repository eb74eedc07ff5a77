// The colour-knot mode's static holder and records: the size-set tables, the storage keys and their builders,
// the board scales and colours, the level reader, the cell layout and the pure rules of the board (the solved
// test, the hint's pair). The board (GameSceneZB), the menus (LevelSceneZB, LevelPackZB) and the level tools all
// call the same code.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "shell/Common.h"

using PathsZB = std::vector<std::vector<CellPos>>;

// --- Records ---

// The two knots of pair num: the first and last cells of its solution path (the same cell for a one-cell path).
struct KnotPair {
  CellPos head;
  CellPos end;
  int num = 0;
  KnotPair() = default;
  KnotPair(CellPos head_, CellPos end_, int num_) : head(head_), end(end_), num(num_) {}
};

// bFinish: the drawn path reaches the pair's other knot; bRight: it equals the solution, either way.
struct PairState {
  bool bFinish = false;
  bool bRight = false;
  PairState() = default;
  PairState(bool bFinish_, bool bRight_) : bFinish(bFinish_), bRight(bRight_) {}
};

struct CellStateZB {
  bool isKnot = false;
  int pathIndex = -1;  // the drawn path that holds the cell, -1 for none
  int pairIndex = -1;  // a knot's pair
};

// A level as read from its line: the solution paths in line order and the board they span.
struct LevelZB {
  PathsZB paths;
  int rows = 0;
  int cols = 0;
};

class CommonZB {
public:
  CommonZB() = delete;

  // --- Sizes, packs and keys ---
  static constexpr int MAX_LEVELS = 200;
  static constexpr int SIZE_COUNT = 11;
  static constexpr const char* KEY_DES_STR = "ZB_DES_STR";
  static constexpr const char* KEY_CURR_DATA_DIR = "ZB_CURR_DATA_DIR";
  static constexpr const char* KEY_CURR_PACK = "ZB_CURR_PACK";
  static const std::array<std::string, SIZE_COUNT> gameSizeNames;
  static const std::array<std::string, SIZE_COUNT> gameSizeStrs;
  static const std::array<std::string, SIZE_COUNT> gameSizeDes;

  // des is the set name stored under "ZB_DES_STR" (the empty string when absent), read at each call.
  static std::string GetCurrLevelKeyStr();
  // The level key of a pack, through Common::GetStoredLevel: 0 to MAX_LEVELS - 1, or to MAX_LEVELS for a finished
  // pack, whose key holds one past its last line. A value outside or a text is set back and stored, warned once.
  static int GetCurrLevel(int pack);
  static std::string GetPackFinishKeyStr(int pack);
  static int GetPackFinishVal(int pack);
  static std::string GetCurrDataDir(int pack);
  // The level the board opens for a pack: its level key, except that a finished pack plays its last level again.
  static int GetPlayLevel(int pack);

  // --- Board scales and colours ---
  static constexpr float KNOT_SCALE = 0.9f;
  static constexpr float LINE_SIZE_SCALE = 0.35f;
  static constexpr float BORDER_LINE_SIZE_SCALE = 0.02f;
  static constexpr float KNOT_SMALL_SCALE = 0.6f;
  static constexpr eng::Color borderColor{255, 255, 255, 255};
  static const std::array<eng::Color, 17> lineColorArr;

  // --- Reading ---
  // Limits of a level the board can show: a file larger than MAX_FILE_BYTES is refused unread (a shipped file of
  // 200 levels of 12 x 12 holds under 200 kB).
  static constexpr int MAX_PATHS = 17;
  static constexpr int MIN_SIDE = 5;
  static constexpr int MAX_SIDE = 12;
  static constexpr uintmax_t MAX_FILE_BYTES = 1 << 20;
  // The lines of a level file at a resource path ("Data/ZB/6x6/f_6x6_2"); empty, with the fault set and one
  // error line naming the file, when it is missing, too large or unreadable.
  static std::vector<std::string> LoadLevelLines(const std::string& path, std::string* fault = nullptr);
  // One level line: paths by "|", cells by ",", a cell as row "-" column. False with the fault (quoting at most
  // a short printable piece of the line) when it is malformed: an empty path or cell, a cell that is not two
  // numbers, a cell off a 12 x 12 board, a path of one cell, cells along a path that are not neighbours, a cell
  // on two paths, a cell of the board on no path, more than 17 paths.
  static bool ParseLevelLine(std::string_view line, LevelZB& out, std::string& fault);
  // The cells of one path text, in text order; false when a cell does not read as row "-" column.
  static bool ParsePathZB(std::string_view text, std::vector<CellPos>& out);
  // Whether the board can be shown and played: square, of the size sets' sides (5 x 5 to 12 x 12). The layout
  // sizes the cells by the columns alone, so a tall narrow board would run off the screen.
  static bool IsPlayableBoard(const LevelZB& level, std::string& fault);
  // Line `level` of the file at path, a well-formed line of a playable board; false, after one error line naming
  // the file, the line and the fault.
  static bool ReadLevelZB(const std::string& path, int level, LevelZB& out, std::string* fault = nullptr);

  // --- Layout ---
  // Cell centres in screen pixels (y upwards) for a W x H screen, [row][column]; pitch receives the cell pitch.
  static std::vector<std::vector<eng::Vec2>> LayoutCellsScreen(int rows, int cols, float W, float H, float& pitch);

  // --- Rules of the board ---
  static bool IsNeighbourCell(CellPos a, CellPos b);
  static int IndexOfCell(CellPos cell, const std::vector<CellPos>& list);
  static bool IsSamePathEitherWay(const std::vector<CellPos>& a, const std::vector<CellPos>& b);
  // Every cell of each drawn path of two or more cells carries the path index of the path's first cell.
  static bool IsPathsConsistent(const PathsZB& drawnPaths, const std::vector<std::vector<CellStateZB>>& cells);
  static bool IsBoardCovered(const std::vector<std::vector<CellStateZB>>& cells);
  // Every pair finished, and either every path right or the paths consistent and the board covered.
  static bool IsSolved(const std::vector<PairState>& states, const PathsZB& drawnPaths,
                       const std::vector<std::vector<CellStateZB>>& cells);
  // The pair a hint shows: the first unfinished one, else the first finished but wrong one; -1 when none.
  static int PickHintPair(const std::vector<PairState>& states);
  // "LEVEL 5-7x7 P1": the level-finished text of level index `level` on a rows x cols board of pack `pack`.
  static std::string FinishedText(int level, int rows, int cols, int pack);
};
