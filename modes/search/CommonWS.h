// Word search's static holder and records: constants, colours, the storage key, the level reader, the word
// placement generator and the grid layout. Pure functions of their inputs, so the board, the tests and the level
// tools all call the same code; random draws go through Common::RndInt.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "modes/search/SearchBoard.h"
#include "shell/Common.h"

// One grid cell as the generator sees it: the character written there, or "" while the cell is free.
struct LetterInfoWS {
  std::string letter;
};

// Line families of a placed word.
enum WordDirWS : int { Horizontal = 0, Vertical = 1, Diagonal = 2 };

// A placement candidate, and once chosen a placed word.
struct WordInfoWS {
  std::vector<Coord> lst;   // cells in line order, one per character
  std::string originalStr;  // as read from the level file
  std::string strInMap;     // the characters written into lst: originalStr or its reverse
  std::string strShown;     // label text, set by the board
  int type = Horizontal;    // a WordDirWS value
  WordInfoWS() = default;
  WordInfoWS(std::vector<Coord> lst_, std::string originalStr_, std::string strInMap_, int type_)
      : lst(std::move(lst_)), originalStr(std::move(originalStr_)), strInMap(std::move(strInMap_)), type(type_) {}
};

using LetterGridWS = std::vector<std::vector<LetterInfoWS>>;
using WordListWS = std::vector<WordInfoWS>;

class CommonWS {
public:
  CommonWS() = delete;

  // --- Constants ---
  static constexpr float WIDTH_R = SearchBoard::WIDTH_R;
  static constexpr float CELL_R = SearchBoard::CELL_R;
  static constexpr float GUDING_STR_R = SearchBoard::GUDING_STR_R;
  static constexpr int MAX_LEVEL = 301;
  static constexpr int ROWS = 14;
  static constexpr int COLS = 14;
  static constexpr const char* KEY_CURR_LEVEL = "WS_CURR_LEVEL";
  static constexpr eng::Color colorDoneBlur{240, 240, 240, 119};
  static constexpr eng::Color colorHint{215, 54, 33, 255};
  static constexpr eng::Color originalColor{87, 87, 87, 255};
  static const std::array<eng::Color, 25> lineColors;

  // --- Reading ---
  // A level file larger than this is refused unread: the shipped ones hold under 200 bytes.
  static constexpr uintmax_t MAX_LEVEL_BYTES = 16 * 1024;
  // The words of the level at a resource path ("Data/WS/lst_0"), the first line going into difficulty. A missing
  // file, one over MAX_LEVEL_BYTES, or a malformed one (first line not a number, an empty word, a word with other
  // characters than letters, a repeated word) gives an empty list after one error line naming the file and the
  // fault, quoting bad input only as a short printable excerpt; fault, when given, receives the fault.
  static std::vector<std::string> GetLevelInfo(const std::string& path, int& difficulty, std::string* fault = nullptr);
  // The same on a text already loaded; the fault text is empty when the level reads well.
  static std::vector<std::string> ParseLevelText(std::string_view text, int& difficulty, std::string& fault);

  // --- Placement ---
  static LetterGridWS MakeEmptyGrid(int rows, int cols);
  static int ThresholdFor(int wordCount) { return static_cast<int>(static_cast<float>(wordCount) * 0.22f); }
  static void GetCellsForWord(LetterGridWS& grid, WordListWS& placed, int rows, int cols, const std::string& word,
                              int threshold);
  // The board's placement of a level: the words shuffled in place, then each hidden on a fresh grid with the
  // threshold of their count. The level tools run the same steps under their seeds.
  static void PlaceLevelWords(std::vector<std::string>& words, LetterGridWS& grid, WordListWS& placed);
  // The four line families, each appending its candidate windows in loop order.
  static void AddDiagonalsUp(const LetterGridWS& grid, const WordListWS& placed, WordListWS& candidates, int rows,
                             int cols, const std::string& word);
  static void AddDiagonalsDown(const LetterGridWS& grid, const WordListWS& placed, WordListWS& candidates, int rows,
                               int cols, const std::string& word);
  static void AddRows(const LetterGridWS& grid, const WordListWS& placed, WordListWS& candidates, int rows, int cols,
                      const std::string& word);
  static void AddColumns(const LetterGridWS& grid, const WordListWS& placed, WordListWS& candidates, int rows,
                         int cols, const std::string& word);
  // The windows of one line of cells.
  static void ScanLine(const LetterGridWS& grid, const WordListWS& placed, WordListWS& candidates,
                       const std::vector<Coord>& line, const std::string& word, int type);
  // 0: the word fits the pattern forward, 1: only reversed, -1: neither ("-" is a free cell).
  static int MatchPattern(std::string_view pattern, std::string_view word);
  static bool IsSamePlace(const WordListWS& placed, const std::vector<Coord>& cells, int type);
  static WordInfoWS PickMostCrossing(const WordListWS& placed, const WordListWS& candidates);

  // --- Layout and objects ---
  // Cell centres as world points, row by row; cellSize receives the pitch in screen pixels.
  static std::vector<std::vector<eng::Vec3>> GetGridInfo2DPos(int rows, int cols, float top, float bottom,
                                                              float widthRatio, float& cellSize);
  static eng::GameObject* InstGO(const eng::Template* tpl, float x, float y, float size, int order);
  static eng::GameObject* InstGO(const eng::Template* tpl, float x, float y, float size, const std::string& text,
                                 int order);

private:
  // GetCellsForWord through the four line families' candidate records and PickMostCrossing: for the grids and
  // words its faster walk leaves to them.
  static void GetCellsRecordByRecord(LetterGridWS& grid, WordListWS& placed, int rows, int cols,
                                     const std::string& word, int threshold);
  static void TestWindow(const LetterGridWS& grid, const WordListWS& placed, WordListWS& candidates,
                         const Coord* cells, size_t count, const std::string& word, int type);
};
