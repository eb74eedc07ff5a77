// The cryptogram's reader, cipher alphabet, wrap, cells, layout and answer tests (see CommonCG.h).
#include "modes/letterfill/CommonCG.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// Reads a quote level, gives its letters cipher letters, lays the quote out in rows of cells and
// applies the rules of play to them. Splitting keeps empty pieces, so words and code strings can
// be matched by position. ParseQuoteText checks that match, and BuildLetterCells then takes the
// cells from the code strings alone. LayoutPasses repeats wrapping and placing with more columns
// until the board fits. After that the game lives in the cells' state and fillingLetter, which the
// counting, filling, revealing and clearing methods share.
std::vector<std::string> SplitAt(std::string_view s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t at = s.find(sep, start);
    if (at == std::string_view::npos) {
      out.emplace_back(s.substr(start));
      return out;
    }
    out.emplace_back(s.substr(start, at - start));
    start = at + 1;
  }
}

std::string Quoted(std::string_view s) { return "\"" + eng::Excerpt(s) + "\""; }

}  // namespace

// --- Reading ---

std::vector<std::string> CommonCG::WordsOf(std::string_view content) { return SplitAt(content, ' '); }

// Takes topic, author and quote from the first three lines and the codes from the fifth; the
// fourth is not read. For the word "the" a code string may be t_0_h_1_e_0, a letter and a bit in
// turn. On a fault the quote returned is only partly checked, so callers must look at fault.
QuoteInfoCG CommonCG::ParseQuoteText(std::string_view text, std::string& fault) {
  fault.clear();
  QuoteInfoCG q;
  std::vector<std::string> lines = Common::ReadAllLines(text);
  if (lines.size() < 5) {
    fault = "it has " + std::to_string(lines.size()) + " lines, fewer than 5";
    return q;
  }
  q.topic = lines[0];
  q.author = lines[1];
  q.content = lines[2];
  q.codeStrLst = SplitAt(lines[4], '/');

  // Each character gets a box drawn from its one byte, so the quote holds printable ASCII only.
  auto bad = std::find_if(q.content.begin(), q.content.end(), [](char ch) { return ch < 32 || ch > 126; });
  if (bad != q.content.end()) {
    fault = "the quote " + Quoted(q.content) + " holds a character outside printable ASCII";
    return q;
  }
  std::vector<std::string> words = WordsOf(q.content);
  // Surplus code strings are accepted and never looked at.
  if (q.codeStrLst.size() < words.size()) {
    fault = "the code line holds " + std::to_string(q.codeStrLst.size()) + " code strings for " +
            std::to_string(words.size()) + " words";
    return q;
  }
  for (size_t w = 0; w < words.size(); ++w) {
    const std::string& word = words[w];
    std::string which = "word " + std::to_string(w + 1) + " " + Quoted(word);
    if (word.size() > static_cast<size_t>(MAX_WORD)) {
      fault = which + " has " + std::to_string(word.size()) + " characters, more than " + std::to_string(MAX_WORD);
      return q;
    }
    std::vector<std::string> pieces = SplitAt(q.codeStrLst[w], '_');
    std::string code = "code string " + std::to_string(w + 1) + " " + Quoted(q.codeStrLst[w]);
    // Letters and bits come in pairs, so an odd count means one of them is missing.
    if (pieces.size() % 2 != 0) {
      fault = code + " has an odd number of pieces";
      return q;
    }
    std::string spelled;
    bool oneEach = true;
    for (size_t k = 0; k + 1 < pieces.size(); k += 2) {
      const std::string& bit = pieces[k + 1];
      if (bit != "0" && bit != "1") {
        fault = code + " has the bit " + Quoted(bit) + ", not 0 or 1";
        return q;
      }
      // Two spaces in a row make an empty word, whose code string can be written _0; it spells
      // nothing and adds no cell.
      if (pieces[k].empty()) continue;
      // Since a cell holds one character, th_0_e_1 is refused although it spells "the".
      oneEach = oneEach && pieces[k].size() == 1;
      spelled += pieces[k];
    }
    if (!oneEach || spelled != word) {
      fault = code + " does not spell " + which;
      return q;
    }
  }
  return q;
}

// A missing file gives an empty quote. A malformed one is logged and returned as far as it was
// read, with the reason in fault when the caller passes one.
QuoteInfoCG CommonCG::ReadQuoteLevel(const std::string& path, std::string* fault) {
  // A missing or oversized file is already reported, with its full path, by the resource loader.
  std::optional<std::string> text = eng::Resources::LoadText(path, MAX_LEVEL_BYTES);
  if (!text) {
    if (fault) *fault = "the file is missing, unreadable or too large";
    return {};
  }
  std::string why;
  QuoteInfoCG q = ParseQuoteText(*text, why);
  if (!why.empty()) eng::Log::Error("cryptogram level \"" + path + "\" is malformed: " + why);
  if (fault) *fault = why;
  return q;
}

std::string CommonCG::CreditOf(const QuoteInfoCG& q) { return "@author: " + q.author + "; Topic: " + q.topic; }

// --- Cipher alphabet ---

int CommonCG::MessSwapCount(size_t count, float ratio) {
  // The loop rounds up: 5 items at a ratio of 0.5 give 2.5 and so 3 swaps. A product of zero or
  // less gives none.
  float product = static_cast<float>(count) * ratio;
  int n = 0;
  while (static_cast<float>(n) < product) ++n;
  return n;
}

// Swaps random pairs of positions. Both may be the same, so an item can end where it began;
// MakeCipherAlphabet has to correct for that.
void CommonCG::MessLst(std::vector<std::string>& list, float ratio) {
  int count = static_cast<int>(list.size());
  if (count == 0) return;
  int swaps = MessSwapCount(list.size(), ratio);
  for (int m = 0; m < swaps; ++m) {
    int p = Common::RndInt(0, count);
    int q = Common::RndInt(0, count);
    std::swap(list[static_cast<size_t>(p)], list[static_cast<size_t>(q)]);
  }
}

// Shuffles the letters and then moves those still in their own place, so that no letter stands for
// itself. It needs distinct letters, and at least two of them. The result pairs with the input by
// position.
std::vector<std::string> CommonCG::MakeCipherAlphabet(const std::vector<std::string>& letters) {
  std::vector<std::string> L = letters;
  MessLst(L, MESS_RATIO);
  size_t n = letters.size();
  for (size_t a = 0; a < n; ++a) {
    if (L[a] != letters[a]) continue;
    // Two letters both at home are put right by one swap, as each lands in the other's place.
    size_t u = a + 1;
    while (u < n && L[u] != letters[u]) ++u;
    if (u < n) {
      std::swap(L[a], L[u]);
      continue;
    }
    // Here one letter is left at home, so it trades with one already moved. A B C shuffled to A C
    // B becomes C A B.
    for (size_t j = 0; j < n; ++j)
      if (L[j] != letters[j] && letters[j] != L[a]) {
        std::swap(L[a], L[j]);
        break;
      }
  }
  return L;
}

bool CommonCG::IsAlphabetLetter(const std::vector<std::string>& letters, const std::string& letter) {
  std::string low = Common::Lower(letter);
  return std::any_of(letters.begin(), letters.end(), [&](const std::string& l) { return Common::Lower(l) == low; });
}

// Finds the letter's position, ignoring case, and returns what the cipher holds there; an empty
// string means the letter is not in the alphabet.
std::string CommonCG::CipherOf(const std::vector<std::string>& alphabet, const std::vector<std::string>& cipher,
                               const std::string& letter) {
  std::string low = Common::Lower(letter);
  for (size_t k = 0; k < alphabet.size() && k < cipher.size(); ++k)
    if (Common::Lower(alphabet[k]) == low) return cipher[k];
  return "";
}

std::vector<std::string> CommonCG::Alphabet() { return Common::MakeCopyOfAlphabet(); }

// --- Rows and cells ---

std::vector<QuoteRowCG> CommonCG::WrapQuoteRows(const std::string& text, int width, bool* abnormal) {
  std::vector<std::string> words = WordsOf(text);
  int count = static_cast<int>(words.size());
  std::vector<QuoteRowCG> rows;
  // With to below from this adds an empty row.
  auto emit = [&](int from, int to) {
    QuoteRowCG row;
    for (int w = from; w <= to; ++w) {
      if (w > from) row.push_back(" ");
      row.push_back(words[static_cast<size_t>(w)]);
    }
    rows.push_back(std::move(row));
  };
  int start = 0, cur = 0, sum = 0;
  bool fresh = true;
  if (abnormal) *abnormal = false;
  // A word longer than the width never fits and cur would stay on it, so the step limit is what
  // ends the loop.
  for (int step = 0; step < WRAP_STEPS; ++step) {
    if (cur >= count) return rows;
    // The first word of a row has no space before it, the others count one more.
    sum += static_cast<int>(words[static_cast<size_t>(cur)].size()) + (fresh ? 0 : 1);
    if (fresh) start = cur;
    // The word that does not fit is not consumed; the next step counts it again as the first of a
    // new row. At width 10, "the quick fox" reaches 3, 9 and 13, which gives the rows "the quick"
    // and "fox".
    if (sum > width) {
      emit(start, cur - 1);
      sum = 0;
      fresh = true;
    } else if (sum == width || cur == count - 1) {
      emit(start, cur);
      sum = 0;
      fresh = true;
      ++cur;
    } else {
      fresh = false;
      ++cur;
    }
  }
  // The last word may have been placed in the very last step, which is still a normal end.
  if (cur >= count) return rows;
  eng::Log::Debug("Abnormal !!! - " + std::to_string(count));
  if (abnormal) *abnormal = true;
  return rows;
}

// Replaces the target with fresh cells. w runs on across the rows, because wrapping keeps the
// words in order and the code string of a word is found by its number.
void CommonCG::BuildLetterCells(LetterRowsCG& target, const QuoteInfoCG& quote, int& rowCount, int width,
                                const std::vector<std::string>& alphabet, const std::vector<std::string>& cipher,
                                bool* wrapAbnormal) {
  target.clear();
  std::vector<QuoteRowCG> wrapped = WrapQuoteRows(quote.content, width, wrapAbnormal);
  size_t w = 0;
  for (size_t r = 0; r < wrapped.size(); ++r) {
    std::vector<LetterCellCG> row;
    for (const std::string& token : wrapped[r]) {
      if (token == " ") {
        LetterCellCG c;
        c.i = static_cast<int>(r);
        c.j = static_cast<int>(row.size());
        c.letter = " ";
        c.fillingLetter = "-";
        c.state = Space;
        row.push_back(std::move(c));
        continue;
      }
      std::vector<std::string> pieces =
          w < quote.codeStrLst.size() ? SplitAt(quote.codeStrLst[w], '_') : std::vector<std::string>{};
      for (size_t k = 0; k + 1 < pieces.size(); k += 2) {
        if (pieces[k].empty()) continue;
        LetterCellCG c;
        c.i = static_cast<int>(r);
        c.j = static_cast<int>(row.size());
        c.letter = pieces[k];
        // The bit from the file becomes the state unchanged, so the state values must stay in step
        // with the level files.
        c.state = std::atoi(pieces[k + 1].c_str());
        // Letters get a cipher letter and an empty filling. Other characters, such as a comma,
        // show themselves from the start.
        if (IsAlphabetLetter(alphabet, c.letter))
          c.cipherLetter = CipherOf(alphabet, cipher, c.letter);
        else
          c.fillingLetter = c.letter;
        row.push_back(std::move(c));
      }
      ++w;
    }
    target.push_back(std::move(row));
  }
  rowCount = static_cast<int>(target.size());

  // Each letter's first Hide cell makes the list; the later ones of the letter take it over.
  std::map<std::string, std::vector<std::string>> made;
  for (auto& row : target)
    for (LetterCellCG& c : row) {
      if (c.state != Hide) continue;
      // Lower case makes "T" and "t" share one list, so every hidden cell of a letter offers the
      // same choice.
      std::string key = Common::Lower(c.letter);
      auto it = made.find(key);
      if (it == made.end())
        it = made.emplace(key, MakeOptionList(alphabet, c.letter, c.cipherLetter, OPTION_COUNT)).first;
      c.optLst = it->second;
    }
}

// Looks in reading order through the cells before the given position, that cell excluded. Cells no
// longer hidden are passed over. The pointer leads into rows and must not outlive a rebuild of
// them.
const std::vector<std::string>* CommonCG::FindOptionList(const LetterRowsCG& rows, const std::string& letter, int row,
                                                         int index) {
  for (int r = 0; r <= row && r < static_cast<int>(rows.size()); ++r) {
    const auto& cells = rows[static_cast<size_t>(r)];
    int end = r < row ? static_cast<int>(cells.size()) : std::min(index, static_cast<int>(cells.size()));
    for (int k = 0; k < end; ++k) {
      const LetterCellCG& c = cells[static_cast<size_t>(k)];
      if (c.state == Hide && SameLetter(c.letter, letter) && !c.optLst.empty()) return &c.optLst;
    }
  }
  return nullptr;
}

// Offers the right letter plus count - 1 wrong ones, fewer if the pool runs out. The cipher letter
// is taken out too, so it is not drawn as a wrong option. The names to remove are in lower case,
// so the alphabet has to be as well.
std::vector<std::string> CommonCG::MakeOptionList(const std::vector<std::string>& letters, const std::string& letter,
                                                  const std::string& cipherLetter, int count) {
  std::vector<std::string> pool = letters;
  for (const std::string& gone : {Common::Lower(letter), Common::Lower(cipherLetter)}) {
    auto it = std::find(pool.begin(), pool.end(), gone);
    if (it != pool.end()) pool.erase(it);
  }
  std::vector<std::string> list{letter};
  for (int m = 0; m < count - 1 && !pool.empty(); ++m) {
    int k = Common::RndInt(0, static_cast<int>(pool.size()));
    if (Common::RndInt(0, 2) == 1)
      list.insert(list.begin(), pool[static_cast<size_t>(k)]);
    else
      list.push_back(pool[static_cast<size_t>(k)]);
    // Erasing the drawn letter rules out a duplicate option.
    pool.erase(pool.begin() + k);
  }
  MessLst(list, MESS_RATIO);
  return list;
}

// --- Layout ---

float CommonCG::TopLimitY(float H) { return H + (H / -1334.0f) * (Common::TOP_BAR_HEIGHT + TOP_MARGIN); }

float CommonCG::BottomLimitY(float H, float frameY) { return frameY + H / 1334.0f * BOTTOM_MARGIN; }

// Lengths are designed for a height of 1334 and scaled by H / 1334, so at 2668 the margins double.
LayoutFrameCG CommonCG::FrameFor(float W, float H) {
  LayoutFrameCG f;
  f.W = W;
  f.H = H;
  f.ratio = static_cast<float>(BOX_SPRITE_H) / static_cast<float>(BOX_SPRITE_W);
  f.topY = TopLimitY(H);
  f.bottomY = BottomLimitY(H, H / 1334.0f * OPT_FRAME_Y);
  return f;
}

// Centres each row by the number of its cells. For W 750 and 10 columns a cell is 72 wide; a full
// row starts at x 51, and one of 8 cells a cell further right, at 123. Positions are made for all
// columns, also those past a row's end, so the row length has to come from the cells.
std::vector<std::vector<eng::Vec2>> CommonCG::ComputeBoxPositions(int rows, int cols, float& cellSize, float& rowPitch,
                                                                  float ratio, float topY, int bandMultiple,
                                                                  const LetterRowsCG& cells, float W) {
  cellSize = 0.96f * W / static_cast<float>(cols);
  rowPitch = cellSize * ratio;
  // Half a cell less than the margin, because k + 1 below adds a whole cell and x is the box's
  // centre.
  float left = (W - cellSize * static_cast<float>(cols)) / 2 - cellSize / 2;
  std::vector<std::vector<eng::Vec2>> pos(static_cast<size_t>(rows), std::vector<eng::Vec2>(static_cast<size_t>(cols)));
  for (int r = 0; r < rows; ++r) {
    int n = r < static_cast<int>(cells.size()) ? static_cast<int>(cells[static_cast<size_t>(r)].size()) : 0;
    float y = topY - static_cast<float>(r) * static_cast<float>(bandMultiple) * rowPitch;
    for (int k = 0; k < cols; ++k) {
      float x = left + cellSize * static_cast<float>(cols - n) / 2 + cellSize * static_cast<float>(k + 1);
      pos[static_cast<size_t>(r)][static_cast<size_t>(k)] = {x, y};
    }
  }
  return pos;
}

void CommonCG::ShiftBoxesDown(std::vector<std::vector<eng::Vec2>>& points, float distance) {
  for (auto& row : points)
    for (eng::Vec2& p : row) p.y -= distance;
}

// Adds a column per pass: cells shrink and rows hold more text, until the board is lower than the
// band between topY and bottomY. The cells are rebuilt in each pass, option lists included, so
// only those of the last pass belong to the returned positions.
BoardLayoutCG CommonCG::LayoutPasses(const QuoteInfoCG& quote, const LayoutFrameCG& frame,
                                     const std::vector<std::string>& alphabet, const std::vector<std::string>& cipher,
                                     LetterRowsCG& cells) {
  BoardLayoutCG out;
  out.cols = START_COLS;
  for (int pass = 1; pass <= MAX_PASSES; ++pass) {
    out.passes = pass;
    bool abnormal = false;
    BuildLetterCells(cells, quote, out.rows, out.cols, alphabet, cipher, &abnormal);
    out.wrapAbnormal = out.wrapAbnormal || abnormal;
    out.boxPos =
        ComputeBoxPositions(out.rows, out.cols, out.cellSize, out.rowPitch, frame.ratio, frame.topY, 2, cells, frame.W);
    // A row of text takes two pitches, one for the boxes and one for the cipher letters below.
    // With a pitch of 80, 5 rows need 800; in a band of 900 that gives -100, and the board moves
    // down by 50 to the middle.
    float over = out.rowPitch * 2 * static_cast<float>(out.rows) - (frame.topY - frame.bottomY);
    if (pass == MAX_PASSES) {
      eng::Log::Debug("Break. Abnormal at counting row !");
      // Set on reaching the last pass even if that one fits, so read fits to learn whether there
      // was room.
      out.passAbnormal = true;
    }
    if (over < 0) {
      ShiftBoxesDown(out.boxPos, std::fabs(over) * 0.5f);
      out.fits = true;
      break;
    }
    if (pass == MAX_PASSES) break;
    out.cols += 1;
  }
  return out;
}

eng::Vec2 CommonCG::CipherPosOf(eng::Vec2 box, float cellSize, float rowPitch) {
  float hc = static_cast<float>(CIPHER_SPRITE_H), wc = static_cast<float>(CIPHER_SPRITE_W);
  // Half a pitch leads from the box's centre to its lower edge; the rest is 0.6 of the cipher
  // sprite's height at cell width.
  return {box.x, box.y - (hc / wc * cellSize * 0.6f + rowPitch * 0.5f)};
}

// --- Play rules ---

bool CommonCG::SameLetter(const std::string& a, const std::string& b) { return Common::Lower(a) == Common::Lower(b); }

int CommonCG::CountBlanks(const LetterRowsCG& rows) {
  int n = 0;
  for (const auto& row : rows)
    for (const LetterCellCG& c : row) n += c.fillingLetter.empty() && c.state == Hide ? 1 : 0;
  return n;
}

// Also true while blanks remain, since only letters filled by the player are judged. A solved
// board needs CountBlanks to be zero as well.
bool CommonCG::IsAllCorrect(const LetterRowsCG& rows) { return CountWrong(rows) == 0; }

int CommonCG::CountWrong(const LetterRowsCG& rows) {
  int n = 0;
  for (const auto& row : rows)
    for (const LetterCellCG& c : row) n += c.state == FilledByPlayer && !SameLetter(c.fillingLetter, c.letter) ? 1 : 0;
  return n;
}

std::vector<CellPos> CommonCG::ListOpenCells(const LetterRowsCG& rows) {
  std::vector<CellPos> out;
  for (const auto& row : rows)
    for (const LetterCellCG& c : row)
      if (c.fillingLetter.empty() && c.state == Hide) out.emplace_back(c.i, c.j);
  return out;
}

std::string CommonCG::WrongMessage(int wrong) {
  if (wrong == 1) return "There is 1 letter filled wrong !";
  return "There are " + std::to_string(wrong) + " letters filled wrong !";
}

// Here letter is the solution that picks the cells and ch is what the player chose, right or
// wrong. One choice fills the open cells of that letter across the board, and the positions
// returned are the cells that changed.
std::vector<CellPos> CommonCG::FillLetter(LetterRowsCG& rows, int, const std::string& letter, const std::string& ch) {
  std::vector<CellPos> out;
  for (auto& row : rows)
    for (LetterCellCG& c : row)
      if (IsOpen(c) && SameLetter(c.letter, letter)) {
        c.state = FilledByPlayer;
        c.fillingLetter = ch;
        out.emplace_back(c.i, c.j);
      }
  return out;
}

// Turns the letter's hidden cells into hint cells, and the player's own too if asked. The filling
// is emptied, yet such cells count neither as blank nor as wrong, because both counts test the
// state.
std::vector<CellPos> CommonCG::RevealCells(LetterRowsCG& rows, int cols, const std::string& letter,
                                           bool overPlayerLetters) {
  std::vector<CellPos> out;
  for (auto& row : rows)
    for (int k = 0; k < cols && k < static_cast<int>(row.size()); ++k) {
      LetterCellCG& c = row[static_cast<size_t>(k)];
      bool take = c.state == Hide || (overPlayerLetters && c.state == FilledByPlayer);
      if (!take || !SameLetter(c.letter, letter)) continue;
      c.state = RevealedByHint;
      c.fillingLetter.clear();
      out.emplace_back(c.i, c.j);
    }
  return out;
}

// Undoes FillLetter for one solution letter. Hint cells keep their state, while the player's
// become hidden and empty and so count as blanks again.
std::vector<CellPos> CommonCG::ClearCells(LetterRowsCG& rows, int cols, const std::string& letter) {
  std::vector<CellPos> out;
  for (auto& row : rows)
    for (int k = 0; k < cols && k < static_cast<int>(row.size()); ++k) {
      LetterCellCG& c = row[static_cast<size_t>(k)];
      if (c.state != FilledByPlayer || !SameLetter(c.letter, letter)) continue;
      c.state = Hide;
      c.fillingLetter.clear();
      out.emplace_back(c.i, c.j);
    }
  return out;
}
