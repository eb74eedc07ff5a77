// The codeword's level reader, layout and candidate letters (see CommonCW.h).
#include "modes/letterfill/CommonCW.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// The whole of s has to be consumed, so "3x", "+3" and " 3" fail while "-3" passes. out may
// already hold the leading digits when the result is false, so callers test the result before they
// use it.
bool ParseDecimal(std::string_view s, int& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Whether s is written as a decimal integer at all, whatever its size: a field too large for an int is out of
// range, not a word.
bool LooksDecimal(std::string_view s) {
  // One leading minus sign is dropped, so a lone "-" leaves nothing and does not count as a
  // number.
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Quote(std::string_view s) { return "\"" + eng::Excerpt(s) + "\""; }

// The pieces of s between the separators, as views into s.
void SplitInto(std::string_view s, char sep, std::vector<std::string_view>& out) {
  out.clear();
  size_t start = 0;
  while (true) {
    size_t at = s.find(sep, start);
    if (at == std::string_view::npos) {
      out.push_back(s.substr(start));
      return;
    }
    out.push_back(s.substr(start, at - start));
    start = at + 1;
  }
}

// Carriage returns go as well, so files with either style of line ending give the same lines.
std::string StripLineEnds(std::string_view piece) {
  std::string line;
  line.reserve(piece.size());
  for (char ch : piece)
    if (ch != '\r' && ch != '\n') line.push_back(ch);
  return line;
}

}  // namespace

// --- Reading ---

bool CommonCW::ParseLevelText(std::string_view text, LevelCW& level, std::string& fault) {
  fault.clear();
  level = LevelCW{};
  level.cellData.clear();

  std::vector<std::string> lines;
  {
    size_t start = 0;
    while (true) {
      size_t lf = text.find('\n', start);
      if (lf == std::string_view::npos) {
        lines.push_back(StripLineEnds(text.substr(start)));
        break;
      }
      lines.push_back(StripLineEnds(text.substr(start, lf - start)));
      start = lf + 1;
    }
  }
  // The piece after the last line feed is never read, so a level that does not end with one would lose its last
  // line without a word.
  if (!lines.back().empty()) {
    fault = "it does not end with a line feed (last line " + Quote(lines.back()) + ")";
    return false;
  }

  std::vector<std::string_view> fields;
  SplitInto(lines.front(), ',', fields);
  int rows = 0, cols = 0;
  if (fields.size() != 2 || !ParseDecimal(fields[0], rows) || !ParseDecimal(fields[1], cols)) {
    fault = "the first line " + Quote(lines.front()) + " is not two integers \"rows,cols\"";
    return false;
  }
  if (rows < 1 || cols < 1) {
    fault = "the grid " + std::to_string(rows) + " x " + std::to_string(cols) + " has no cells";
    return false;
  }
  // Every position needs a token of its own, so a grid larger than the token count can never be complete; refusing
  // it before allocating keeps the work linear in the text.
  size_t tokenCount = 0;
  // The loop leaves out the size line and the empty piece after the last line feed. A line has one
  // token more than it has commas, so a blank line in between counts as one token and is refused
  // later for its single part.
  for (size_t n = 1; n + 1 < lines.size(); ++n) tokenCount += 1 + static_cast<size_t>(std::count(lines[n].begin(), lines[n].end(), ','));
  // The product is taken in 64 bits because two large int values could overflow an int. A first
  // line "3,4" needs at least 12 tokens to go on.
  if (static_cast<uint64_t>(rows) * static_cast<uint64_t>(cols) > tokenCount) {
    fault = "the grid " + std::to_string(rows) + " x " + std::to_string(cols) + " has more positions than the file has tokens (" +
            std::to_string(tokenCount) + ")";
    return false;
  }

  level.rows = rows;
  level.cols = cols;
  level.cellData.assign(static_cast<size_t>(rows), std::vector<CellDataCW>(static_cast<size_t>(cols)));
  // One flag per position, row after row: with 4 columns the position 2_1 is at index 2 x 4 + 1 =
  // 9. The flags tell a listed empty cell from one that was not listed, which the cells themselves
  // could not show.
  std::vector<char> listed(static_cast<size_t>(rows) * static_cast<size_t>(cols), 0);

  std::vector<std::string_view> tokens, parts;
  for (size_t n = 1; n + 1 < lines.size(); ++n) {
    SplitInto(lines[n], ',', tokens);
    std::string where = "line " + std::to_string(n + 1);
    for (std::string_view tok : tokens) {
      SplitInto(tok, '_', parts);
      // A token is either row_column_exist, which leaves a default cell, or those three fields
      // followed by letter, code and reveal state.
      if (parts.size() != 3 && parts.size() != 6) {
        fault = where + ", token " + Quote(tok) + ", has " + std::to_string(parts.size()) + " parts, not 3 or 6";
        return false;
      }
      int i = 0, j = 0, exist = -1, num = -1, reveal = -1;
      bool numeric = ParseDecimal(parts[0], i) && ParseDecimal(parts[1], j) && ParseDecimal(parts[2], exist);
      if (parts.size() == 6) numeric = numeric && ParseDecimal(parts[4], num) && ParseDecimal(parts[5], reveal);
      if (!numeric) {
        // This second look only picks the message: 99999999999 is decimal but does not fit an int,
        // so it is reported as out of range, while "x" is reported as no integer.
        bool decimal = LooksDecimal(parts[0]) && LooksDecimal(parts[1]) && LooksDecimal(parts[2]) &&
                       (parts.size() == 3 || (LooksDecimal(parts[4]) && LooksDecimal(parts[5])));
        fault = where + ", token " + Quote(tok) +
                (decimal ? ", has a field out of range" : ", has a field that is not an integer");
        return false;
      }
      // This test has to come before the flag and the cell are indexed, since i and j come
      // straight from the file.
      if (i < 0 || i >= rows || j < 0 || j >= cols) {
        fault = where + ", token " + Quote(tok) + ", lies outside the " + std::to_string(rows) + " x " +
                std::to_string(cols) + " grid";
        return false;
      }
      // Two tokens for one position leave the board to whichever comes last: a file that does so was not made
      // for this board.
      char& seen = listed[static_cast<size_t>(i) * static_cast<size_t>(cols) + static_cast<size_t>(j)];
      if (seen) {
        fault = where + ", token " + Quote(tok) + ", lists the position " + std::to_string(i) + "_" +
                std::to_string(j) + " a second time";
        return false;
      }
      seen = 1;
      CellDataCW cell;
      if (parts.size() == 6) {
        std::string_view letter = parts[3];
        if (exist != 0 && exist != 1) {
          fault = where + ", token " + Quote(tok) + ", has the exist field " + std::to_string(exist) + ", not 0 or 1";
          return false;
        }
        // With exist 0 the letter, code and reveal state are not checked for range, only the two
        // numbers for being integers.
        if (exist == 1) {
          if (letter.size() != 1 || !IsAsciiLetter(letter[0])) {
            fault = where + ", token " + Quote(tok) + ", has the letter " + Quote(letter) + ", not one letter a-z";
            return false;
          }
          if (num < 1 || num > MAX_CODE) {
            fault = where + ", token " + Quote(tok) + ", has the code " + std::to_string(num) + ", not 1 to " +
                    std::to_string(MAX_CODE);
            return false;
          }
          if (reveal != RevealStateCW::HIDDEN && reveal != RevealStateCW::REVEAL_INITIALLY) {
            fault = where + ", token " + Quote(tok) + ", has the reveal state " + std::to_string(reveal) + ", not 0 or 1";
            return false;
          }
        }
        // The letter keeps the case it has in the file; the comparisons below lower it for
        // themselves.
        cell = CellDataCW(exist, std::string(letter), num, reveal);
      }
      level.cellData[static_cast<size_t>(i)][static_cast<size_t>(j)] = std::move(cell);
    }
  }

  // One letter per code and one code per letter, whatever the case a letter is written in: the code is the letter.
  std::unordered_map<int, char> codeLetter;
  // Both directions are needed: the map catches one code with two letters, this array one letter
  // with two codes. 0 can mark a letter without a code because accepted codes start at 1.
  std::array<int, 26> letterCode{};
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) {
      if (!listed[static_cast<size_t>(i) * static_cast<size_t>(cols) + static_cast<size_t>(j)]) {
        fault = "the position " + std::to_string(i) + "_" + std::to_string(j) + " is not listed";
        return false;
      }
      const CellDataCW& c = level.At(i, j);
      if (!c.IsLetterCell()) continue;
      char low = LowerAscii(c.letter[0]);
      std::string at = " (at " + std::to_string(i) + "_" + std::to_string(j) + ")";
      // emplace keeps an entry that is already there, so the first letter seen for a code is the
      // reference: code 5 with "A" and then "a" passes, with "A" and then "b" fails.
      auto [it, fresh] = codeLetter.emplace(c.num, low);
      if (!fresh && it->second != low) {
        fault = "the code " + std::to_string(c.num) + " has two letters, " + std::string(1, it->second) + " and " +
                std::string(1, low) + at;
        return false;
      }
      int& code = letterCode[static_cast<size_t>(low - 'a')];
      if (code != 0 && code != c.num) {
        fault = "the letter " + std::string(1, low) + " has two codes, " + std::to_string(code) + " and " +
                std::to_string(c.num) + at;
        return false;
      }
      code = c.num;
    }
  return true;
}

// Separate from parsing, since a well-formed level may still have nothing to solve. One hidden
// letter cell is enough for the empty result, which means playable.
std::string CommonCW::PlayFault(const LevelCW& level) {
  bool anyCell = false;
  for (const auto& row : level.cellData)
    for (const CellDataCW& c : row) {
      if (!c.IsLetterCell()) continue;
      if (c.revealVal == RevealStateCW::HIDDEN) return "";
      anyCell = true;
    }
  return anyCell ? "every letter cell is given, so there is no code to find" : "it has no letter cell";
}

bool CommonCW::ReadLevelFile(const std::string& path, LevelCW& level, std::string* fault) {
  level = LevelCW{};
  // A missing or oversized file is already reported, with its full path, by the resource loader.
  std::optional<std::string> text = eng::Resources::LoadText(path, MAX_LEVEL_BYTES);
  if (!text) {
    if (fault) *fault = "the file is missing, unreadable or too large";
    return false;
  }
  // ParseLevelText clears this text first, so after a successful read the caller's fault is empty.
  std::string why;
  bool ok = ParseLevelText(*text, level, why);
  if (!ok) eng::Log::Error("codeword level \"" + path + "\" is malformed: " + why);
  if (fault) *fault = why;
  return ok;
}

// --- Layout ---

GridLayoutCW CommonCW::GetGridPos(int rows, int cols, float W, float top, float bottom) {
  GridLayoutCW out;
  // Counting at least 7 cells keeps a small board from getting oversized ones: a 5 x 5 board on a
  // width of 750 has a pitch of 720 / 7, about 103, not 144.
  float a = static_cast<float>(std::max({rows, cols, 7}));
  float pitch = 0.96f * W / a;
  // Dividing by a, which is no less than rows, makes the height fit, and the pitch only shrinks
  // here, so the width still fits. For 10 x 10 on a width of 750 with 600 of height, 72 x 10 = 720
  // is too tall and the pitch becomes 60.
  if (pitch * static_cast<float>(rows) > top - bottom) pitch = (top - bottom) / a;
  // x0 is the centre of an imagined column before the first, hence the c + 1 below. With 10
  // columns at pitch 60 on a width of 750 it is 75 - 30 = 45, and the first column is at 105.
  float x0 = (W - pitch * static_cast<float>(cols)) / 2.0f - pitch / 2.0f;
  // y grows upwards, so the negative factor moves the board down by a tenth of the spare height:
  // 200 spare pixels leave 20 above the board and 180 below.
  float y0 = top - pitch / 2.0f + (top - bottom - pitch * static_cast<float>(rows)) * 0.5f * -0.2f;
  out.centres.assign(static_cast<size_t>(rows), std::vector<eng::Vec2>(static_cast<size_t>(cols)));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      out.centres[static_cast<size_t>(r)][static_cast<size_t>(c)] = {x0 + static_cast<float>(c + 1) * pitch,
                                                                     y0 - static_cast<float>(r) * pitch};
  out.pitch = pitch;
  // This is where the centre of one more row would be, half a pitch under the board's lower edge.
  out.yBelow = y0 - static_cast<float>(rows) * pitch;
  return out;
}

// Lays the options in a single row one size below y. The row is centred for b slots, so fewer than
// seven options take the first slots of a seven-slot row. For n = 7 and a width of 750 the size is
// 720 / 7.5 = 96 and the first centre is at 39 - 48 + 96 = 87.
OptionLayoutCW CommonCW::GetOptPos(int n, float W, float y) {
  OptionLayoutCW out;
  float b = static_cast<float>(std::max(n, 7));
  float s = 0.96f * W / (b + 0.5f);
  for (int k = 0; k < n; ++k) out.centres.push_back({(W - s * b) / 2.0f - s / 2.0f + static_cast<float>(k + 1) * s, y - s});
  out.size = s;
  out.yAfter = y - 2.0f * s;
  return out;
}

eng::Rect CommonCW::BoardRectOf(const GridLayoutCW& grid, float W, float* centreY) {
  // An empty grid has no corner centres to read; centreY is left untouched in that case.
  if (grid.centres.empty() || grid.centres.front().empty()) return {};
  eng::Vec2 first = grid.centres.front().front();
  float x1 = grid.centres.front().back().x;
  float y1 = grid.centres.back().front().y;
  // The centres span one pitch less than the board, half a cell at either end: 10 rows at pitch 60
  // span 540 and give a height of 600.
  float height = grid.pitch + (first.y - y1);
  float width = grid.pitch + (x1 - first.x);
  float cy = y1 - grid.pitch / 2.0f + height / 2.0f;
  if (centreY) *centreY = cy;
  // The rectangle starts at its lower left corner, as y grows upwards.
  return {W / 2.0f - width / 2.0f, cy - height / 2.0f, width, height};
}

// --- Candidates ---

std::vector<std::string> CommonCW::MakeCandidates(const std::string& letter, int n) {
  std::vector<std::string> list{letter};
  std::vector<std::string> pool = Common::MakeCopyOfAlphabet();
  std::string low = Common::Lower(letter);
  // Removing the letter in lower case keeps it from being drawn as a second candidate, even when
  // the level writes it as a capital.
  pool.erase(std::remove(pool.begin(), pool.end(), low), pool.end());
  for (int k = 0; k < n - 1 && !pool.empty(); ++k) {
    // The draw is used directly as an index, so it relies on RndInt leaving out its upper bound.
    int at = Common::RndInt(0, static_cast<int>(pool.size()));
    // Adding at either end moves the letter away from the front even before the final mixing:
    // three front and two back insertions put it at index 3.
    if (Common::RndInt(0, 2) != 0)
      list.insert(list.begin(), pool[static_cast<size_t>(at)]);
    else
      list.push_back(pool[static_cast<size_t>(at)]);
    // A drawn letter leaves the pool, so no candidate comes up twice.
    pool.erase(pool.begin() + at);
  }
  Common::MessAStrLst(list, 0.8f);
  return list;
}
