// Fill-in's static holder: the constants the board reads, the word slot record, and the pure rules of the mode
// (the level reader, slot finding and order, the layout of the word list and the grid, cell names, the banner test
// and the letter checks of a placement), which the controller, the tests and the level tools call alike.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "shell/Common.h"

// One word slot: its cells in reading order, the solution word and the word the player placed ("" while empty).
struct WordSlotFI {
  std::vector<CellPos> lst;
  std::string initialStr;
  std::string filledStr;
  WordSlotFI(std::vector<CellPos> lst_, std::string initialStr_) : lst(std::move(lst_)), initialStr(std::move(initialStr_)) {}
  bool Holds(CellPos c) const;
};

// A level as read: size, solution letters ("a".."z", "-" for a block) and the given flags, row by row.
struct GridLevelFI {
  int rows = 5;
  int cols = 5;
  std::vector<std::vector<std::string>> solutionLetters;
  std::vector<std::vector<int>> givenMap;
};

// Where the word list and the grid go, in screen pixels (y upwards).
struct BoardLayoutFI {
  int perRow = 0;
  float itemW = 0, itemH = 0;
  std::vector<eng::Vec2> itemCentres;  // one per slot, row by row
  float listBottom = 0;
  float cellSize = 0;
  std::vector<std::vector<eng::Vec2>> cellCentres;  // [row][col]
  float gridBottom = 0;
};

class CommonFI {
public:
  CommonFI() = delete;

  static constexpr float WIDTH_W_R = 0.98f;
  static constexpr float FILLING_STR_R = 0.94f;
  static constexpr float CELL_R = 0.96f;
  static constexpr const char* BG_NAME = "bg_black";
  static constexpr eng::Color normalColor{255, 255, 255, 255};
  static constexpr eng::Color candidateColor{229, 186, 34, 255};
  static constexpr eng::Color doneColor{143, 134, 137, 170};
  static constexpr eng::Color fillColor{0, 0, 255, 255};
  static constexpr eng::Color hintColor{255, 0, 0, 255};
  // The word entry sprite's pixels: its shape sets the height of a row of the word list.
  static constexpr int ENTRY_W = 360;
  static constexpr int ENTRY_H = 120;
  static constexpr float ENTRY_TEXT_SIZE = 0.6f;
  // The text size of a word's entry, in the entry sprite's world units (100 pixels a unit): long words shrink to
  // stay inside it (bold glyphs run about 0.62 of the size wide).
  static float EntryTextSize(size_t letters, float templateSize);

  // A level file is a header and at most 31 lines of 31 fields of 10 characters: far below this bound.
  static constexpr size_t MAX_LEVEL_BYTES = 64 * 1024;
  static constexpr int MAX_SIDE = 31;
  static constexpr int MAX_SLOTS_ORDERED = 200;

  // --- Reading ---
  // The level text in the base-2 format: header (rows at 5..9, cols at 15..19), then one line of cols fields of 10
  // characters per row (letter code at 3..8 = letter index + LetterNumShift, above 25 after the shift a block; given
  // flag at 9). nullopt with *fault naming the first fault: a short header or line, a character other than 0 or 1
  // where a number is read, rows or cols of 0, fewer lines than rows, a letter code below the shift. Linear time.
  static std::optional<GridLevelFI> ParseGridLevel(std::string_view text, std::string* fault);
  // The resource at path through the bounded loader; one error line naming the file and the fault when it fails.
  static std::optional<GridLevelFI> ReadGridLevel(const std::string& path);
  // The inverse, for the level tools: the same format, zeros in the unread positions, no line end after the last.
  static std::string WriteGridLevel(const GridLevelFI& level);

  // --- Slots ---
  // openMap [r][c]: 1 letter cell, -1 block. Across slots first (rows top to bottom, left to right), then down.
  static std::vector<WordSlotFI> FindWordSlots(const std::vector<std::vector<int>>& openMap,
                                               const std::vector<std::vector<std::string>>& solutionLetters);
  static std::vector<std::vector<int>> MakeOpenMap(const std::vector<std::vector<std::string>>& solutionLetters);
  // Shortest, longest, next shortest, ... (first found first among equals), at most 101 turns; more than 200 slots
  // log "Abnormal !!!" and leave the ones not taken in front.
  static void OrderSlots(std::vector<WordSlotFI>& list);

  // --- Layout ---
  // spriteAspect: height / width of the word entry sprite; topY: GetTopYInGame; botExtra: GetBotYExtraInGame (24).
  static BoardLayoutFI Layout(int slotCount, int rows, int cols, float W, float H, float spriteAspect, float topY,
                              float botExtra);

  // --- Playability ---
  // The pitch the layout gives the largest grid a level file can hold (MAX_SIDE x MAX_SIDE) under an empty word
  // list on this screen: the smallest cell the layout is made for. Same arguments as Layout.
  static float SmallestCell(float W, float H, float spriteAspect, float topY, float botExtra);
  // Why a laid-out level cannot be played, or "" when it can: it needs a word slot, and the grid must fit the board
  // at the layout's smallest cell; a grid whose word list squeezes its pitch below smallest does not.
  static std::string PlayFault(size_t slotCount, int rows, int cols, const BoardLayoutFI& layout, float smallest);

  // --- Names ---
  static std::string CellNameFI(int row, int col, const std::string& letter);
  // The row and column of a cell name, when it splits into exactly three parts at "_" and the first two are numbers.
  static std::optional<CellPos> ParseCellName(std::string_view name);

  // --- Play rules ---
  // The slots (indices, slot order) whose cells hold the cell.
  static std::vector<int> SlotsAt(const std::vector<WordSlotFI>& slots, CellPos cell);
  // Of the two slots through a crossing: both empty, the one draw (0 or 1) picks; else the first when it is empty,
  // else the second.
  static int ChooseSlot(const std::vector<WordSlotFI>& slots, const std::vector<int>& candidates, int draw);
  // For every other filled slot, the first cell of slot s that it also holds.
  static std::vector<CellPos> FilledCrossings(const std::vector<WordSlotFI>& slots, int s);
  // The positions of slot s at which word clashes with a shown letter (given, or revealed by a hint), then with a
  // crossing filled slot's letter; a position can be listed twice. shown(cell) is the cell's text, lower case.
  template <class Shown, class Given>
  static std::vector<int> Clashes(const std::vector<WordSlotFI>& slots, int s, const std::string& word, Shown shown,
                                  Given given) {
    std::vector<int> out;
    const WordSlotFI& slot = slots[static_cast<size_t>(s)];
    for (size_t i = 0; i < slot.lst.size() && i < word.size(); ++i)
      if (given(slot.lst[i]) && LowerLetter(word[i]) != shown(slot.lst[i])) out.push_back(static_cast<int>(i));
    std::vector<CellPos> crossed = FilledCrossings(slots, s);
    for (size_t i = 0; i < slot.lst.size() && i < word.size(); ++i)
      for (const CellPos& c : crossed)
        if (c == slot.lst[i] && LowerLetter(word[i]) != shown(slot.lst[i])) out.push_back(static_cast<int>(i));
    return out;
  }
  static std::string LowerLetter(char c);
};
