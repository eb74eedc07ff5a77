// Number link's static holder: constants, the level reader, the layout of the grid and of the ten-key pad, and
// the small rules of entry and linking. Pure functions of their inputs, so the board, the tests and the level
// tools (which prove every shipped level) all read and lay out a level through the same code.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "modes/ModeIndex.h"
#include "modes/link/NumberCellNLP.h"
#include "shell/Common.h"

// A level as the reader gives it.
struct LevelNLP {
  int rows = 0;
  int cols = 0;
  int maxVal = 0;                                    // the number of entries of the level line
  std::vector<std::vector<NumberCellNLP>> numberCells;  // [rows][cols]
  std::vector<CellPos> chain;                        // chain[k - 1]: the cell of the number k
};

// The grid's cell centres in screen pixels (y upwards) and the pitch.
struct GridLayoutNLP {
  std::vector<std::vector<eng::Vec2>> centres;  // [rows][cols]
  float pitch = 0;
};

// The key centres in screen pixels, row 0 above row 1, and the key size.
struct PadLayoutNLP {
  std::array<std::array<eng::Vec2, 5>, 2> centres{};
  float keySize = 1;
};

class CommonNLP {
public:
  CommonNLP() = delete;

  // --- Constants ---
  static constexpr int MODE = kModeNLP;  // its index in the mode list
  static constexpr int L_ZOrder = 20;
  static constexpr eng::Color lineColor{211, 211, 211, 240};
  static constexpr float BOT = 0.33f;
  static constexpr float CELL_R = 0.97f;
  static constexpr int LIMIT_REP = 50;
  static constexpr int EMPTY_VAL = 10000;
  static const std::array<std::string, 5> dirNames;
  static constexpr const char* DATA_DIR = "Data/NLP/";
  // The largest board a level may name, and so the most link lines a level can need: every cell but one has a
  // link to its successor.
  static constexpr int MAX_SIDE = 10;
  static constexpr int LINE_SLOTS = MAX_SIDE * MAX_SIDE - 1;
  // A pack's file of 300 full 10 x 10 levels stays under 200 KB; anything past this bound is not a level file.
  static constexpr uintmax_t MAX_FILE_BYTES = 1u << 20;

  // --- Reading ---
  // "Data/NLP/Pack0/lst_pack0" for pack 0; empty for a pack outside dirNames.
  static std::string LevelPath(int pack);
  // The level with the 0-based index level of the pack file at a resource path. A missing file, a level past the
  // end or a malformed line gives no value after one error line naming the file, the line and the fault; fault,
  // when given, receives the fault.
  static std::optional<LevelNLP> ReadLevelNLP(const std::string& path, int level, std::string* fault = nullptr);
  // The same on a text already loaded; the fault ("line 4: entry 2 ... ") is empty when the level reads well.
  static std::optional<LevelNLP> ParseLevelText(std::string_view text, int level, std::string& fault);
  // One level line: entries "row,column,shown" joined by '|', entry k holding the cell of the number k. Refused:
  // an empty entry, an entry without three integer fields, a cell outside the 10 x 10 board, a shown field other
  // than 0 or 1, a cell named twice, consecutive entries that are not neighbours, a line whose every number is
  // shown (nothing to fill).
  static std::optional<LevelNLP> ParseLevelLine(std::string_view line, std::string& fault);
  // The level line of a chain with its shown marks (what the level tools write).
  static std::string FormatLevelLine(const std::vector<CellPos>& chain, const std::vector<bool>& shown);

  // --- Layout (screen pixels, y upwards) ---
  // The grid in the band between topY and BOT of the screen height: a square of the band's height (at most
  // 0.98 of the width) centred in it, the pitch set by the longer side, the rows from the square's top edge.
  static GridLayoutNLP GridLayout(int rows, int cols, float W, float H, float topY);
  // The ten keys in two rows of five between the bottom bar (its top at botY) and BOT of the screen height.
  static PadLayoutNLP PadLayout(float W, float H, float botY);

  // --- Rules ---
  static std::string CellNameNLP(int row, int col, const std::string& tag);
  static bool IsNeighbour(CellPos a, CellPos b);
  // The first cell in row-major order holding n, or (-1, -1).
  static CellPos FindValue(const std::vector<std::vector<int>>& grid, int n);
  // How many digits a number takes: 1 below 10, 2 below 100, else 3.
  static int DigitsFor(int maxVal);
  // The digits after a key press: appended until the number is full, then a fresh number with the key's digit.
  static std::string NextTypedDigits(const std::string& typed, const std::string& digit, int maxVal);
};
