// The codeword's answer solver against a brute force that tries every one-to-one assignment, on small grids, and
// on a few hand-made grids whose answers can be read off.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "modes/letterfill/tools/CodewordSolverCW.h"
#include "tools/leveltool/LevelTool.h"

using codeword::Assignment;
using codeword::Dictionary;
using codeword::Puzzle;

namespace {

// A puzzle from lines of letters ('#' a block): each letter becomes the code of its place in the alphabet, so the
// intended answer is the identity; givenLetters are shown.
Puzzle PuzzleOf(const std::vector<std::string>& lines, const std::string& givenLetters = "") {
  Puzzle p;
  p.rows = static_cast<int>(lines.size());
  p.cols = static_cast<int>(lines.front().size());
  for (const std::string& line : lines)
    for (char ch : line) p.codes.push_back(ch == '#' ? 0 : ch - 'a' + 1);
  for (char g : givenLetters) p.given[static_cast<size_t>(g - 'a' + 1)] = g;
  return p;
}

std::string Spell(const Assignment& a, const Puzzle& p) {
  std::string out;
  for (int code : p.codes) out.push_back(code == 0 ? '#' : a[static_cast<size_t>(code)]);
  return out;
}

struct HandCase {
  const char* name;
  std::vector<std::string> grid;
  std::string given;
  std::vector<std::string> words;
  std::set<std::string> answers;  // the grids spelled by every answer
};

void PrintTo(const HandCase& c, std::ostream* os) { *os << c.name; }

class CodewordSolverHand : public ::testing::TestWithParam<HandCase> {};

TEST_P(CodewordSolverHand, FindsExactlyTheAnswers) {
  const HandCase& c = GetParam();
  Puzzle p = PuzzleOf(c.grid, c.given);
  Dictionary d(c.words);
  codeword::SolveResult r = codeword::Solve(p, d, {100, 1'000'000});
  EXPECT_TRUE(r.complete);
  std::set<std::string> got;
  for (const Assignment& a : r.answers) got.insert(Spell(a, p));
  EXPECT_EQ(got, c.answers);
  EXPECT_EQ(r.answers.size(), got.size()) << "an answer was found twice";
}

INSTANTIATE_TEST_SUITE_P(
    Grids, CodewordSolverHand,
    ::testing::Values(
        // bat / ace / tea read the same down: one answer, the words themselves.
        HandCase{"word_square", {"bat", "ace", "tea"}, "", {"bat", "ace", "tea", "cab", "eat"},
                 {"batacetea"}},
        // "cat" and "hat" both fit the one run: the code of its first letter is not decided...
        HandCase{"two_words_one_run", {"cat"}, "", {"cat", "hat"}, {"cat", "hat"}},
        // ...until a given code decides it.
        HandCase{"a_given_code_decides", {"cat"}, "c", {"cat", "hat"}, {"cat"}},
        // One-to-one: "tot" cannot fill a run of three different codes, nor "cat" the pattern of "tot".
        HandCase{"patterns_must_agree", {"tot"}, "", {"cat", "tot", "dad"}, {"tot", "dad"}},
        // No word of the list fits the down run.
        HandCase{"no_answer", {"bat", "o##", "y##"}, "", {"bat"}, {}},
        // A given letter is taken from every other code: "tab" would need t for the third code too.
        HandCase{"a_given_letter_is_taken", {"bat"}, "t", {"bat", "tab"}, {"bat"}}),
    [](const ::testing::TestParamInfo<HandCase>& i) { return std::string(i.param.name); });

TEST(CodewordSolver, ACodeInNoRunIsFreeSoTheAnswerIsNotUnique) {
  // The corner cell z lies only in runs of two; any letter the grid does not use fits it.
  Puzzle p = PuzzleOf({"bat", "a#z", "t##"});
  Dictionary d({"bat"});
  codeword::SolveResult r = codeword::Solve(p, d);
  EXPECT_EQ(r.answers.size(), 2u);
  EXPECT_TRUE(r.complete);
}

TEST(CodewordSolver, TheNodeLimitLeavesTheCountUndecided) {
  Puzzle p = PuzzleOf({"cat"});
  Dictionary d({"cat", "hat", "bat", "mat", "rat"});
  codeword::SolveResult r = codeword::Solve(p, d, {10, 2});
  EXPECT_FALSE(r.complete);
  EXPECT_LT(r.answers.size(), 5u);
}

// --- Against a brute force ---

// Every one-to-one assignment of the puzzle's codes to the alphabet's letters that makes every run a word.
std::set<std::string> BruteForce(const Puzzle& p, const std::set<std::string>& words, const std::string& alphabet) {
  std::vector<int> codes;
  for (int code : p.codes)
    if (code > 0 && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  std::vector<std::vector<int>> runs = codeword::RunsOf(p);
  std::set<std::string> answers;
  Assignment a{};
  std::vector<bool> used(alphabet.size(), false);
  auto rec = [&](auto&& self, size_t k) -> void {
    if (k == codes.size()) {
      for (const auto& run : runs) {
        std::string w;
        for (int code : run) w.push_back(a[static_cast<size_t>(code)]);
        if (!words.count(w)) return;
      }
      answers.insert(Spell(a, p));
      return;
    }
    int code = codes[k];
    for (size_t l = 0; l < alphabet.size(); ++l) {
      if (used[l]) continue;
      char g = p.given[static_cast<size_t>(code)];
      if (g && g != alphabet[l]) continue;
      used[l] = true;
      a[static_cast<size_t>(code)] = alphabet[l];
      self(self, k + 1);
      used[l] = false;
    }
  };
  rec(rec, 0);
  return answers;
}

// Every letter cell in some run, so that no code is free and the brute force over the word list's letters counts
// the same answers as a search over the whole alphabet.
bool EveryCellInARun(const std::vector<std::string>& lines) {
  int rows = static_cast<int>(lines.size()), cols = static_cast<int>(lines[0].size());
  auto open = [&](int r, int c) { return r >= 0 && c >= 0 && r < rows && c < cols && lines[r][c] != '#'; };
  bool anyRun = false;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      if (!open(r, c)) continue;
      int a = 1, d = 1;
      for (int k = c - 1; open(r, k); --k) ++a;
      for (int k = c + 1; open(r, k); ++k) ++a;
      for (int k = r - 1; open(k, c); --k) ++d;
      for (int k = r + 1; open(k, c); ++k) ++d;
      if (a < 3 && d < 3) return false;
      anyRun = true;
    }
  return anyRun;
}

TEST(CodewordSolver, CountsTheSameAnswersAsABruteForceOnSmallGrids) {
  const std::string alphabet = "abcdef";
  leveltool::SplitMix rng{20240611};
  int tried = 0, unique = 0, several = 0;
  while (tried < 300) {
    int rows = 3 + rng.Below(2), cols = 3 + rng.Below(3);
    std::vector<std::string> cells(static_cast<size_t>(rows), std::string(static_cast<size_t>(cols), '#'));
    for (auto& line : cells)
      for (char& ch : line)
        if (rng.Below(5) != 0) ch = alphabet[static_cast<size_t>(rng.Below(static_cast<int>(alphabet.size())))];
    if (!EveryCellInARun(cells)) continue;
    ++tried;
    // Codes: a random permutation of the letters onto 1..26, as the generator makes them.
    std::vector<int> perm(26);
    for (int k = 0; k < 26; ++k) perm[static_cast<size_t>(k)] = k + 1;
    for (int k = 25; k > 0; --k) std::swap(perm[static_cast<size_t>(k)], perm[static_cast<size_t>(rng.Below(k + 1))]);
    Puzzle p;
    p.rows = rows;
    p.cols = cols;
    for (const auto& line : cells)
      for (char ch : line) p.codes.push_back(ch == '#' ? 0 : perm[static_cast<size_t>(ch - 'a')]);
    for (char ch : alphabet)
      if (rng.Below(10) == 0) p.given[static_cast<size_t>(perm[static_cast<size_t>(ch - 'a')])] = ch;
    // The grid's own runs (repeats of a letter within a run are allowed; the codes repeat with them) and words
    // of the same letters that may or may not make other answers.
    Assignment identity{};
    for (char ch : alphabet) identity[static_cast<size_t>(perm[static_cast<size_t>(ch - 'a')])] = ch;
    std::set<std::string> words;
    for (const auto& run : codeword::RunsOf(p)) {
      std::string w;
      for (int code : run) w.push_back(identity[static_cast<size_t>(code)]);
      words.insert(w);
    }
    for (int k = 0; k < 120; ++k) {
      std::string w(static_cast<size_t>(3 + rng.Below(3)), 'a');
      for (char& ch : w) ch = alphabet[static_cast<size_t>(rng.Below(static_cast<int>(alphabet.size())))];
      words.insert(w);
    }

    std::set<std::string> want = BruteForce(p, words, alphabet);
    codeword::SolveResult r = codeword::Solve(p, Dictionary({words.begin(), words.end()}), {100000, 10'000'000});
    ASSERT_TRUE(r.complete);
    std::set<std::string> got;
    for (const Assignment& a : r.answers) got.insert(Spell(a, p));
    ASSERT_EQ(got, want) << "grid " << rows << " x " << cols << ": " << Spell(identity, p);
    ASSERT_EQ(r.answers.size(), want.size());
    ASSERT_TRUE(want.count(Spell(identity, p))) << "the grid's own letters are an answer";
    (want.size() == 1 ? unique : several) += 1;
  }
  // The random grids reach both outcomes, so the comparison covers a proof of uniqueness and a second answer.
  RecordProperty("unique", unique);
  RecordProperty("several", several);
  EXPECT_GT(unique, 20);
  EXPECT_GT(several, 20);
}

}  // namespace
