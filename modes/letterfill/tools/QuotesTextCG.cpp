// The quote tools' shared text pieces (see QuotesTextCG.h).
#include "modes/letterfill/tools/QuotesTextCG.h"

#include <utility>

namespace quotescg {

std::vector<std::string> BlankTokens(std::string_view s) {
  std::vector<std::string> out;
  for (size_t a = 0; a < s.size();) {
    size_t b = s.find(' ', a);
    // With no further blank, the last piece runs to the end; a then becomes size + 1 and ends the
    // loop.
    if (b == std::string_view::npos) b = s.size();
    if (b > a) out.emplace_back(s.substr(a, b - a));
    a = b + 1;
  }
  return out;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The test is "<=" because start equals the size after a final newline, and that last pass adds
  // the empty line: "a\n" gives "a" and "".
  while (start <= text.size()) {
    size_t lf = text.find('\n', start);
    std::string_view line = text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return lines;
}

// The views point into text, so they hold only while its characters live.
std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < text.size();) {
    size_t lf = text.find('\n', start);
    lines.push_back(text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start));
    start = lf == std::string_view::npos ? text.size() : lf + 1;
  }
  return lines;
}

std::string LeadingRun(const std::vector<std::string>& sentences, size_t maxLength) {
  std::string run;
  for (const std::string& s : sentences) {
    // The joining blank counts toward maxLength, and a sentence that does not fit ends the run
    // even if a later one would.
    std::string next = run.empty() ? s : run + " " + s;
    if (next.size() > maxLength) break;
    run = std::move(next);
  }
  return run;
}

}  // namespace quotescg
