// The random digit-search mode's static holder and the board records both digit-search modes share: constants and
// colours, the target chooser that picks numbers among the digit runs of a filled board, the square grid layout
// and the sprite instantiation. Pure functions of their inputs; random draws go through Common::RndInt.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "modes/search/SearchBoard.h"
#include "shell/Common.h"

// One board cell's text: a single digit, or "" for a cell no number has taken yet (series boards).
struct LetterInfoCF {
  std::string letter;
  LetterInfoCF() = default;
  explicit LetterInfoCF(std::string letter_) : letter(std::move(letter_)) {}
};

// A board cell: its digit record (the same object the digit grid holds) and its sprite object with a text child.
struct CellCF {
  LetterInfoCF* cellInfo = nullptr;
  eng::GameObject* inst = nullptr;
  CellCF() = default;
  CellCF(LetterInfoCF* cellInfo_, eng::GameObject* inst_) : cellInfo(cellInfo_), inst(inst_) {}
};

// Line families of a placed number. Scoped so it does not clash with word search's enumerators; the records
// keep the family as a plain int.
enum class NumDirCF : int { Horizontal = 0, Vertical = 1, Diagonal = 2 };

// One number placed on the board.
struct NumInfoCF {
  std::vector<Coord> lst;   // its cells
  std::string originalStr;  // the digits a slide must spell
  int type = 0;             // a NumDirCF value
  NumInfoCF() = default;
  NumInfoCF(std::vector<Coord> lst_, std::string originalStr_, int type_)
      : lst(std::move(lst_)), originalStr(std::move(originalStr_)), type(type_) {}
};

// The digit grid, [rows][cols], row 0 at the top.
using DigitGridCF = std::vector<std::vector<LetterInfoCF>>;
using NumListCF = std::vector<NumInfoCF>;

class CommonCF {
public:
  CommonCF() = delete;

  // --- Constants ---
  static constexpr float WIDTH_R = SearchBoard::WIDTH_R;
  static constexpr float CELL_R = SearchBoard::CELL_R;
  static constexpr float GUDING_STR_R = SearchBoard::GUDING_STR_R;
  static constexpr int ZORDER = Common::Z_ORDER;
  static constexpr int MAX_LEVEL = 1001;
  static constexpr const char* KEY_CURR_LEVEL = "CF_CURR_LEVEL";
  static constexpr eng::Color colorHint{215, 54, 33, 255};
  static constexpr eng::Color originalColor{87, 87, 87, 255};
  static constexpr eng::Color colorDoneBlur{240, 240, 240, 71};
  static const std::array<eng::Color, 25> lineColors;

  // --- Choosing targets ---
  // Appends one new number of n digits, chosen among the admissible windows of the four line families; appends
  // nothing when there is none. Reads the grid, never changes it.
  static void GetCellsForStrs(const DigitGridCF& grid, NumListCF& placed, int rows, int cols, int n);
  static void AddDiagonalsUp(const DigitGridCF& grid, const NumListCF& placed, NumListCF& candidates, int rows,
                             int cols, int n);
  static void AddDiagonalsDown(const DigitGridCF& grid, const NumListCF& placed, NumListCF& candidates, int rows,
                               int cols, int n);
  static void AddRows(const DigitGridCF& grid, const NumListCF& placed, NumListCF& candidates, int rows, int cols,
                      int n);
  static void AddColumns(const DigitGridCF& grid, const NumListCF& placed, NumListCF& candidates, int rows, int cols,
                         int n);
  // The windows of n cells along one line, in line order.
  static void ScanLine(const DigitGridCF& grid, const NumListCF& placed, NumListCF& candidates,
                       const std::vector<Coord>& line, int n, int type);
  // Some placed number of the same length reads text or reversed (letter case ignored).
  static bool IsDupNum(const NumListCF& placed, const std::string& text, const std::string& reversed);
  // Some placed number of the same family starts with the same cells, over the shorter of the two lengths.
  static bool IsSamePlace(const NumListCF& placed, const std::vector<Coord>& cells, int type);

  // --- Layout and objects ---
  // Cell centres as world points, [rows][cols]; top and bottom are screen y values (pixels, y upwards), ratio the
  // share of the screen width to use. cellSize receives the pitch in screen pixels, bottomY the screen y one pitch
  // below the centre of the last row.
  static std::vector<std::vector<eng::Vec3>> GetGridInfo2DPos(int rows, int cols, float top, float bottom,
                                                              float ratio, float& cellSize, float& bottomY);
  static eng::GameObject* InstGO(const eng::Template* tpl, float x, float y, float size, int order);
  static eng::GameObject* InstGO(const eng::Template* tpl, float x, float y, float size, const std::string& text,
                                 int order);

  // --- Small helpers ---
  static bool IsValidCoord(int row, int col, int rows, int cols) { return Common::IsValidCoord(row, col, rows, cols); }
  static bool IsSameCoord(const Coord& a, const Coord& b) { return Common::IsSameCoord(a, b); }
  static std::string GetReverseStr(const std::string& s) { return Common::GetReverseStr(s); }
};
