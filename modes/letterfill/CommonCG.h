// The cryptogram's static holder and records: constants, the cell states, the level reader, the cipher alphabet,
// the word wrap, the letter cells with their option lists, the board layout and the answer tests. Pure functions
// of their inputs (random draws go through Common::RndInt), so the board, the tests and the level tools all run
// the same code; GameSceneCG wires them to objects, input and the frame.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "shell/Common.h"

namespace eng {
class GameObject;
}

// A quote level as read from its text resource.
struct QuoteInfoCG {
  std::string topic;    // line 0
  std::string author;   // line 1
  std::string content;  // line 2, words between single blanks
  std::vector<std::string> codeStrLst;  // line 4 split at '/', one per word
};

// One character or space of the wrapped quote.
struct LetterCellCG {
  int i = 0;                    // row
  int j = 0;                    // index within the row (spaces included), also its column
  std::string letter;           // as stored in the level; " " for a space
  std::string cipherLetter;     // for a letter a-z in either case, else empty
  std::string fillingLetter;    // "" empty box, the character of a non-letter, "-" a space, or the chosen letter
  int state = 0;                // a CommonCG::LetterStateCG value
  std::vector<std::string> optLst;  // the options of a Hide cell, the same list for every Hide cell of one letter
  eng::GameObject* box = nullptr;   // given-letter object or fill box; none for a space
};

using LetterRowsCG = std::vector<std::vector<LetterCellCG>>;
// A wrapped row: its words with a " " token between neighbours.
using QuoteRowCG = std::vector<std::string>;

// What the layout passes settled on, in screen pixels (y upwards).
struct BoardLayoutCG {
  int rows = 0;
  int cols = 16;
  float cellSize = 1;
  float rowPitch = 1;
  std::vector<std::vector<eng::Vec2>> boxPos;  // [rows][cols], box centres
  int passes = 0;
  bool fits = false;          // a pass fitted above the bottom limit
  bool wrapAbnormal = false;  // a word wrap ran out of steps ("Abnormal !!! - ")
  bool passAbnormal = false;  // the sixteenth pass was reached ("Break. Abnormal at counting row !")
};

// The screen a board is laid out on: its size in pixels, the height-to-width ratio of the given-letter box sprite
// and the two vertical limits (screen y of the first row and of the bottom limit above the option frame).
struct LayoutFrameCG {
  float W = 750;
  float H = 1334;
  float ratio = 1.2f;
  float topY = 0;
  float bottomY = 0;
};

class CommonCG {
public:
  CommonCG() = delete;

  enum LetterStateCG : int { Hide = 0, Show = 1, Space = 2, RevealedByHint = 3, FilledByPlayer = 4 };

  // --- Constants ---
  static constexpr int ZORDER = 10;
  static constexpr float L_SCALE = 0.92f;
  static constexpr eng::Color hintColor{255, 0, 0, 255};
  static constexpr int OPTION_COUNT = 16;
  static constexpr int START_COLS = 16;
  static constexpr int MAX_PASSES = 16;
  static constexpr int MAX_WORD = 31;
  static constexpr int WRAP_STEPS = 1001;
  static constexpr float MESS_RATIO = 0.7f;
  // No level comes near this; a file over it is refused before it is read.
  static constexpr uintmax_t MAX_LEVEL_BYTES = 16 * 1024;
  // Reference-pixel margins of the layout: below the top bar, and above the option frame's centre.
  static constexpr float TOP_MARGIN = 54;
  static constexpr float BOTTOM_MARGIN = 90;

  // --- Scene data the layout depends on (the level tools lay boards out without a scene) ---
  // Texture pixels of the box sprites (given, empty and highlighted boxes share the shape) and the cipher label.
  static constexpr int BOX_SPRITE_W = 100;
  static constexpr int BOX_SPRITE_H = 120;
  static constexpr int CIPHER_SPRITE_W = 100;
  static constexpr int CIPHER_SPRITE_H = 56;
  static constexpr int OPTION_SPRITE_SIZE = 100;
  // The option frame in reference units of the 1334-pixel height: its centre above the bottom edge, its size, and
  // its 2 rows of 8 buttons.
  static constexpr float OPT_FRAME_Y = 112;
  static constexpr float OPT_FRAME_W = 740;
  static constexpr float OPT_FRAME_H = 196;
  static constexpr int OPT_COLUMNS = 8;
  static constexpr float OPT_BUTTON = 84;
  static constexpr float OPT_PITCH_X = 90;
  static constexpr float OPT_PITCH_Y = 92;

  // --- Reading ---
  // The record of a level text. fault receives what breaks the level format (empty when the text reads well):
  // fewer than 5 lines, a quote character outside printable ASCII, fewer code strings than words, a word over
  // 31 characters, a code string with an odd number of pieces, a bit other than 0 or 1, or characters that differ
  // from its word. Linear in the text.
  static QuoteInfoCG ParseQuoteText(std::string_view text, std::string& fault);
  // The level at a resource path ("Data/CG/EASY/lst_0"); a missing, oversized or malformed file gives one error
  // line naming it and the fault, and fault (when given) receives the fault.
  static QuoteInfoCG ReadQuoteLevel(const std::string& path, std::string* fault = nullptr);
  // "@author: " author "; Topic: " topic.
  static std::string CreditOf(const QuoteInfoCG& q);
  // The words of a quote: the pieces between single blanks (two blanks enclose an empty word).
  static std::vector<std::string> WordsOf(std::string_view content);

  // --- Cipher alphabet ---
  // ceil(count x ratio) random transpositions, the product taken in single precision.
  static void MessLst(std::vector<std::string>& list, float ratio);
  static int MessSwapCount(size_t count, float ratio);
  // A shuffle of letters in which no entry stands for itself.
  static std::vector<std::string> MakeCipherAlphabet(const std::vector<std::string>& letters);
  static bool IsAlphabetLetter(const std::vector<std::string>& letters, const std::string& letter);
  // The cipher of a letter (in either case), "" for anything that is no letter of the alphabet.
  static std::string CipherOf(const std::vector<std::string>& alphabet, const std::vector<std::string>& cipher,
                              const std::string& letter);
  static std::vector<std::string> Alphabet();

  // --- Rows and cells ---
  // Greedy wrap into rows of at most width characters; abnormal (when given) is set when the steps run out.
  static std::vector<QuoteRowCG> WrapQuoteRows(const std::string& text, int width, bool* abnormal = nullptr);
  // The cells of the wrapped quote and the Hide cells' option lists; rowCount receives the number of rows.
  static void BuildLetterCells(LetterRowsCG& target, const QuoteInfoCG& quote, int& rowCount, int width,
                               const std::vector<std::string>& alphabet, const std::vector<std::string>& cipher,
                               bool* wrapAbnormal = nullptr);
  // The option list of an earlier Hide cell of the same letter (either case), or nullptr.
  static const std::vector<std::string>* FindOptionList(const LetterRowsCG& rows, const std::string& letter, int row,
                                                        int index);
  // The letter as stored and count - 1 other letters of the alphabet (never the cipher), shuffled.
  static std::vector<std::string> MakeOptionList(const std::vector<std::string>& letters, const std::string& letter,
                                                 const std::string& cipherLetter, int count);

  // --- Layout ---
  // Screen y of the first row: GetTopYExtraInGame(54) for a screen height.
  static float TopLimitY(float H);
  // The bottom limit for an option frame whose centre is at frameY screen pixels.
  static float BottomLimitY(float H, float frameY);
  // The frame of the scene's own option frame on a screen of W x H pixels.
  static LayoutFrameCG FrameFor(float W, float H);
  // Box centres for a width of cols, rows centred on the screen; cellSize and rowPitch receive the pitches.
  static std::vector<std::vector<eng::Vec2>> ComputeBoxPositions(int rows, int cols, float& cellSize, float& rowPitch,
                                                                 float ratio, float topY, int bandMultiple,
                                                                 const LetterRowsCG& cells, float W);
  static void ShiftBoxesDown(std::vector<std::vector<eng::Vec2>>& points, float distance);
  // The layout passes: cells built and laid out at 16 columns, then one more column a pass until the rows fit
  // above the bottom limit or sixteen passes are done. cells receives the last pass's cells.
  static BoardLayoutCG LayoutPasses(const QuoteInfoCG& quote, const LayoutFrameCG& frame,
                                    const std::vector<std::string>& alphabet, const std::vector<std::string>& cipher,
                                    LetterRowsCG& cells);
  // Screen centre of the cipher label under a box centre.
  static eng::Vec2 CipherPosOf(eng::Vec2 box, float cellSize, float rowPitch);

  // --- Play rules (cells only; the board mirrors them on its objects) ---
  static bool SameLetter(const std::string& a, const std::string& b);
  static bool IsOpen(const LetterCellCG& c) { return c.state == Hide || c.state == FilledByPlayer; }
  // Empty Hide boxes.
  static int CountBlanks(const LetterRowsCG& rows);
  // Every box the player filled holds its letter (compared without regard to case).
  static bool IsAllCorrect(const LetterRowsCG& rows);
  // Boxes the player filled with another letter.
  static int CountWrong(const LetterRowsCG& rows);
  // Empty Hide cells, row by row.
  static std::vector<CellPos> ListOpenCells(const LetterRowsCG& rows);
  // "There is 1 letter filled wrong !" or "There are N letters filled wrong !".
  static std::string WrongMessage(int wrong);
  // The player's choice ch for every open cell of a letter; the cells it filled.
  static std::vector<CellPos> FillLetter(LetterRowsCG& rows, int cols, const std::string& letter,
                                         const std::string& ch);
  // The cells of a letter in any of the given states become RevealedByHint with no filling letter; the cells.
  static std::vector<CellPos> RevealCells(LetterRowsCG& rows, int cols, const std::string& letter,
                                          bool overPlayerLetters);
  // The player's letters of a letter go; the cells emptied.
  static std::vector<CellPos> ClearCells(LetterRowsCG& rows, int cols, const std::string& letter);
};
