// The small text pieces the cryptogram's quote tools share (QuotesCG.cpp, QuotesWebsterCG.cpp, QuotesRankCG.cpp,
// LevelToolCG.cpp): ASCII letter classes, blank-separated tokens, the lines of a package's text, the first run of
// letters that a test picks out and the leading run of sentences that fits a length. Lower case is Common::Lower
// (shell/CommonStrings.h).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace quotescg {

// ASCII only: the packages' texts are read byte by byte, and a byte outside a-z and A-Z is no letter.
inline bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
inline bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
inline bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }

// The pieces of s between blanks (' ' only; a tab is part of a piece), empty ones left out: " a  b " gives "a", "b".
std::vector<std::string> BlankTokens(std::string_view s);

// The lines of a text, a '\r' at the end of each dropped; a text that ends in a newline ends in an empty line, and ""
// is one empty line.
std::vector<std::string> SplitLines(std::string_view text);
// The lines of a text as they stand (a '\r' kept), without the empty piece after a last newline: "" has none.
std::vector<std::string_view> LinesOf(std::string_view text);

// The first run of letters of text for which found(run) holds, or "". With innerApostrophes an apostrophe after a
// letter of the run and before a letter belongs to it ("world's"); without, it ends the run.
template <class Found>
std::string FirstLetterRun(std::string_view text, bool innerApostrophes, Found found) {
  std::string run;
  for (size_t k = 0; k <= text.size(); ++k) {
    char c = k < text.size() ? text[k] : ' ';
    bool inner = innerApostrophes && c == '\'' && !run.empty() && k + 1 < text.size() && IsLetter(text[k + 1]);
    if (IsLetter(c) || inner) {
      run.push_back(c);
      continue;
    }
    if (!run.empty() && found(run)) return run;
    run.clear();
  }
  return "";
}

// The longest run of sentences from the first, joined by blanks, that keeps to maxLength characters; "" when the
// first alone is longer.
std::string LeadingRun(const std::vector<std::string>& sentences, size_t maxLength);

}  // namespace quotescg
