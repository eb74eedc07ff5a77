// The codeword's static holder and records: constants, colours, the level reader and the layout of the grid, the
// option row and the board rectangle. Pure functions of their inputs, so the board, the tests and the level tools
// call the same code; random draws go through Common::RndInt.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "shell/Common.h"

// The reveal state of a letter cell. A level marks each letter cell HIDDEN or REVEAL_INITIALLY; the other two
// arise during play.
struct RevealStateCW {
  static constexpr int HIDDEN = 0;            // shows its code number
  static constexpr int REVEAL_INITIALLY = 1;  // given by the level, shows its letter
  static constexpr int REVEAL_BY_HINT = 2;    // letter shown by a hint
  static constexpr int REVEAL_BY_PLAYER = 3;  // letter chosen by the player
};

// One grid position as the level file gives it.
struct CellDataCW {
  int existVal = -1;   // 1: a letter cell; any other value: no cell here
  std::string letter;  // the solution letter as written in the file (empty for no cell)
  int num = -1;        // the code number
  int revealVal = -1;  // a RevealStateCW value
  CellDataCW() = default;
  CellDataCW(int existVal_, std::string letter_, int num_, int revealVal_)
      : existVal(existVal_), letter(std::move(letter_)), num(num_), revealVal(revealVal_) {}
  bool IsLetterCell() const { return existVal == 1; }
};

// The letters offered for one code, in display order.
struct CodeLettersCW {
  int code = 0;
  std::vector<std::string> letterLst;
  CodeLettersCW() = default;
  CodeLettersCW(int code_, std::vector<std::string> letterLst_) : code(code_), letterLst(std::move(letterLst_)) {}
};

// A grid position of the codeword board; (-1, -1) is no cell.
using CellPosCW = CellPos;

using CellGridCW = std::vector<std::vector<CellDataCW>>;

// A level as read: the grid size and a record for every position.
struct LevelCW {
  int rows = 13;
  int cols = 13;
  CellGridCW cellData;
  const CellDataCW& At(int i, int j) const { return cellData[static_cast<size_t>(i)][static_cast<size_t>(j)]; }
};

// Where the grid goes, in screen pixels (y upwards): the centre of every position, row by row, the pitch and the
// height under the last row.
struct GridLayoutCW {
  std::vector<std::vector<eng::Vec2>> centres;
  float pitch = 0;
  float yBelow = 0;
};

// The option row, in screen pixels: the centres left to right, the option size, and the height left below it.
struct OptionLayoutCW {
  std::vector<eng::Vec2> centres;
  float size = 0;
  float yAfter = 0;
};

class CommonCW {
public:
  CommonCW() = delete;

  // --- Constants ---
  static constexpr float CELL_R = 0.96f;
  static constexpr int OPTION_COUNT = 8;
  // A code stands for one letter of the alphabet: the codes are 1 to 26.
  static constexpr int MAX_CODE = 26;
  // No shipped level comes near this (a 13 x 13 grid is under 3 KB); anything larger is not a level.
  static constexpr uintmax_t MAX_LEVEL_BYTES = 64 * 1024;

  // --- Colours ---
  static constexpr eng::Color cellDefaultColor{255, 255, 255, 255};
  static constexpr eng::Color cellHighLightColor{245, 190, 65, 255};
  static constexpr eng::Color fillingColor{139, 0, 139, 255};
  static constexpr eng::Color revealingColor{245, 37, 73, 255};
  static constexpr eng::Color blackColor{0, 0, 0, 255};

  // --- Reading ---
  // The level at a resource path ("Data/CW/EASIEST/lst_0"). A missing, oversized or malformed file gives false
  // after one error line naming the file and the fault; fault, when given, receives the fault.
  static bool ReadLevelFile(const std::string& path, LevelCW& level, std::string* fault = nullptr);
  // The same on a text already loaded: false with the fault set when the text is not a level. Every position is
  // listed exactly once; a 6-part token's exist field is 0 or 1; a letter cell holds one letter a-z, a code 1 to
  // 26 and a reveal state 0 or 1; one code is one letter and one letter one code. Work is linear in the text: the
  // grid is never larger than the number of tokens that must list it.
  static bool ParseLevelText(std::string_view text, LevelCW& level, std::string& fault);
  // Why a level that reads cannot be played, or "" when it can: it needs a letter cell whose code is to be found.
  static std::string PlayFault(const LevelCW& level);

  // --- Layout (screen pixels, y upwards; W the screen width) ---
  // The grid between top and bottom: pitch 0.96 W / max(rows, cols, 7), lowered to (top - bottom) / that when the
  // rows would not fit; centred horizontally, a tenth of the free height above the grid.
  static GridLayoutCW GetGridPos(int rows, int cols, float W, float top, float bottom);
  // n options in one row under the height y.
  static OptionLayoutCW GetOptPos(int n, float W, float y);
  // The grid's area without the background's margin, and the background's centre height.
  static eng::Rect BoardRectOf(const GridLayoutCW& grid, float W, float* centreY = nullptr);

  // --- Candidates ---
  // The n candidate letters of a code: its letter as stored and n - 1 other lower-case letters, shuffled.
  static std::vector<std::string> MakeCandidates(const std::string& letter, int n);
};
