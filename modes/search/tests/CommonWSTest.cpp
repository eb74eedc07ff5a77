// Word search's pure rules: reading a level text, matching a window, the same-place rule, the most-crossing pick,
// the threshold, the windows of each line family and the placement of whole levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/Random.h"
#include "engine/Resources.h"
#include "modes/search/CommonWS.h"

namespace {

std::vector<Coord> Cells(std::initializer_list<Coord> c) { return c; }

TEST(CommonWSRead, ReadsDifficultyAndWordsWithEitherLineEnd) {
  struct Case {
    const char* text;
    int difficulty;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"0\ncat\ndog", 0, {"cat", "dog"}},
      {"2\r\nCat\r\nDOG\r\nowl", 2, {"Cat", "DOG", "owl"}},
      {"1\nzebra", 1, {"zebra"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Both start values are ones a good parse must replace: -1 is no difficulty in the table, and
    // "x" shows that the parser clears the fault text on success instead of leaving it untouched.
    int d = -1;
    std::string fault = "x";
    EXPECT_EQ(CommonWS::ParseLevelText(c.text, d, fault), c.words);
    EXPECT_EQ(d, c.difficulty);
    EXPECT_EQ(fault, "");
  }
}

TEST(CommonWSRead, NamesTheFaultOfAMalformedLevel) {
  struct Case {
    const char* text;
    const char* fault;
  };
  const Case cases[] = {
      {"easy\ncat\ndog", "the first line \"easy\" is not a number"},
      {"", "the first line \"\" is not a number"},
      {"1x\ncat", "the first line \"1x\" is not a number"},
      {"0\ncat\n\ndog", "line 3 is an empty word"},
      {"0\ncat\ndog\n", "line 4 is an empty word"},  // a trailing line break reads as an empty word
      {"0\ncat\nice-cream", "line 3, word \"ice-cream\", holds a character other than a letter"},
      {"0\ncaf\xc3\xa9", "line 2, word \"caf\\xc3\\xa9\", holds a character other than a letter"},
      {"0\na\ncat", "line 2, word \"a\", has fewer than 2 letters"},
      {"0\ncat\nCAT", "line 3, word \"CAT\", repeats an earlier word"},
      {"0", "it holds no words"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The 7 is only a place to write to: nothing is claimed about the difficulty after a malformed
    // text.
    int d = 7;
    std::string fault;
    // One bad line spoils the whole level. "0\ncat\n\ndog" gives an empty list although "cat" was
    // already acceptable, so callers can take an empty list as the sign of failure.
    EXPECT_TRUE(CommonWS::ParseLevelText(c.text, d, fault).empty());
    EXPECT_EQ(fault, c.fault);
  }
}

TEST(CommonWSRead, EveryShippedLevelReadsWithRisingDifficulty) {
  // The root has to be set before the first GetLevelInfo, because the level names are relative
  // paths such as Data/WS/lst_0.
  eng::Resources::SetRoot(PUZZLES_SOURCE_DIR);
  // Starting at 0 makes the first level prove that its difficulty was read: a d left at -1 would
  // fail the comparison with last.
  int last = 0;
  for (int level = 0; level < CommonWS::MAX_LEVEL; ++level) {
    SCOPED_TRACE(level);
    int d = -1;
    std::string fault = "unread";
    std::vector<std::string> words = CommonWS::GetLevelInfo("Data/WS/lst_" + std::to_string(level), d, &fault);
    EXPECT_EQ(fault, "");
    EXPECT_GE(words.size(), 8u);
    EXPECT_LE(words.size(), 20u);
    EXPECT_GE(d, last);
    EXPECT_LE(d, 2);
    last = d;
  }
  // Difficulties may repeat but not fall, and none exceeds 2, so this says that the final level
  // has the hardest value.
  EXPECT_EQ(last, 2);
}

TEST(CommonWSMatch, MatchPattern) {
  struct Case {
    const char* pattern;
    const char* word;
    int want;
  };
  // A dash is a free cell and letters match in either case. The result is 0 for a forward fit, 1
  // for a fit of the reversed word and -1 for neither. For "ca-" and "tac", forward fails at t
  // against c, while the reverse "cat" fits, which gives 1.
  const Case cases[] = {
      {"---", "cat", 0},   {"c--", "cat", 0},   {"C-T", "cat", 0},   {"t--", "cat", 1},
      {"--c", "CAT", 1},   {"x--", "cat", -1},  {"ca-", "tac", 1},   {"-a-", "cat", 0},  // fits both: forward
      {"l-v-l", "level", 0}, {"cat", "cat", 0}, {"tac", "cat", 1},   {"ct-", "cat", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + c.word);
    EXPECT_EQ(CommonWS::MatchPattern(c.pattern, c.word), c.want);
  }
}

TEST(CommonWSMatch, IsSamePlace) {
  WordListWS placed{{Cells({{0, 0}, {0, 1}, {0, 2}}), "cat", "cat", Horizontal}};
  struct Case {
    const char* name;
    std::vector<Coord> cells;
    int type;
    bool want;
  };
  // The wanted answer hangs on two things, the first cell and the family. With the placed word
  // starting at (0, 0), a window of two or four cells from there still counts as the same place,
  // while {0, 1}, {0, 2} does not, though it lies wholly inside the placed word.
  const Case cases[] = {
      {"the same cells and family", Cells({{0, 0}, {0, 1}, {0, 2}}), Horizontal, true},
      {"the same start, longer", Cells({{0, 0}, {0, 1}, {0, 2}, {0, 3}}), Horizontal, true},
      {"the same start, shorter", Cells({{0, 0}, {0, 1}}), Horizontal, true},
      {"inside from a later start", Cells({{0, 1}, {0, 2}}), Horizontal, false},
      {"the same cells, another family", Cells({{0, 0}, {0, 1}, {0, 2}}), Vertical, false},
      {"crossing only", Cells({{0, 1}, {1, 1}, {2, 1}}), Vertical, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CommonWS::IsSamePlace(placed, c.cells, c.type), c.want);
  }
}

TEST(CommonWSPick, MostCrossingWinsAndTiesAreUniform) {
  WordListWS placed{{Cells({{0, 0}, {0, 1}, {0, 2}}), "cat", "cat", Horizontal},
                    {Cells({{0, 2}, {1, 2}, {2, 2}}), "tin", "tin", Vertical}};
  // Crossings count per placed word, not per shared cell. "tea" touches only (0, 2), but both
  // placed words own that cell, so it scores 2. "ape" meets "cat" at (0, 1) and "tin" at (1, 2)
  // and scores 2 as well, which makes the tie.
  WordListWS candidates{
      {Cells({{3, 0}, {3, 1}, {3, 2}}), "dog", "dog", Horizontal},  // crosses none
      {Cells({{0, 0}, {1, 0}, {2, 0}}), "cow", "cow", Vertical},    // crosses one
      {Cells({{0, 2}, {1, 1}, {2, 0}}), "tea", "tea", Diagonal},    // crosses both at (0, 2)
      {Cells({{2, 0}, {2, 1}, {2, 2}}), "ran", "ran", Horizontal},  // crosses one
      {Cells({{0, 1}, {1, 2}, {2, 3}}), "ape", "ape", Diagonal},    // crosses both
  };
  std::set<std::string> seen;
  // Many seeds are needed because one pick shows only one side of the tie. A pick that took the
  // first best candidate each time would leave "tea" alone in the set, and one that ignored
  // crossings would soon let "dog" in.
  for (uint32_t seed = 1; seed <= 64; ++seed) {
    eng::Random::Seed(seed);
    seen.insert(CommonWS::PickMostCrossing(placed, candidates).originalStr);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"tea", "ape"}));

  // With nothing placed the choice is uniform over all candidates.
  seen.clear();
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    eng::Random::Seed(seed);
    seen.insert(CommonWS::PickMostCrossing({}, candidates).originalStr);
  }
  // Each of the five candidates must turn up at least once. With a uniform choice the chance of
  // missing a given one in 200 draws is (4/5)^200, far too small to matter.
  EXPECT_EQ(seen.size(), candidates.size());
}

TEST(CommonWSPlace, ThresholdTable) {
  struct Case {
    int from, to, want;
  };
  // Both ends of a range are included. The steps are four and five counts wide in turn and agree
  // with ceil(2n / 9) - 1: for 9 words 18 / 9 = 2 gives 1, for 10 words 20 / 9 rounds up to 3 and
  // gives 2.
  const Case cases[] = {{1, 4, 0}, {5, 9, 1}, {10, 13, 2}, {14, 18, 3}, {19, 22, 4}, {23, 27, 5}};
  for (const Case& c : cases)
    for (int n = c.from; n <= c.to; ++n) EXPECT_EQ(CommonWS::ThresholdFor(n), c.want) << n << " words";
}

TEST(CommonWSPlace, WindowCountsOfTheFourFamiliesOnASmallGrid) {
  // On an empty 5 x 5 grid: 3 windows per row and column, and 1 + 2 + 3 + 2 + 1 along each diagonal direction.
  struct Case {
    const char* word;
    size_t up, down, rows, cols;
  };
  // A word of length L has 5 - L + 1 starts per line and the square of that per diagonal
  // direction. So "ox" has 4 starts, 20 windows in rows and 16 on each diagonal; "fives" fills a
  // line exactly, and "sixsix" is too long for any.
  const Case cases[] = {
      {"cat", 9, 9, 15, 15}, {"fives", 1, 1, 5, 5}, {"sixsix", 0, 0, 0, 0}, {"ox", 16, 16, 20, 20}};
  LetterGridWS grid = CommonWS::MakeEmptyGrid(5, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    WordListWS up, down, rows, cols;
    // The empty placed list keeps the same-place rule from dropping anything, so the sizes are the
    // full window counts. An empty window fits a word both ways but is added once: "cat" gives 15
    // rows, not 30.
    CommonWS::AddDiagonalsUp(grid, {}, up, 5, 5, c.word);
    CommonWS::AddDiagonalsDown(grid, {}, down, 5, 5, c.word);
    CommonWS::AddRows(grid, {}, rows, 5, 5, c.word);
    CommonWS::AddColumns(grid, {}, cols, 5, 5, c.word);
    EXPECT_EQ(up.size(), c.up);
    EXPECT_EQ(down.size(), c.down);
    EXPECT_EQ(rows.size(), c.rows);
    EXPECT_EQ(cols.size(), c.cols);
    for (const auto& w : up) EXPECT_EQ(w.type, Diagonal);
    for (const auto& w : rows) EXPECT_EQ(w.type, Horizontal);
    for (const auto& w : cols) EXPECT_EQ(w.type, Vertical);
  }
}

TEST(CommonWSPlace, CornerDiagonalsOfAFourteenGrid) {
  LetterGridWS grid = CommonWS::MakeEmptyGrid(14, 14);
  WordListWS up, down;
  CommonWS::AddDiagonalsUp(grid, {}, up, 14, 14, "fives");
  CommonWS::AddDiagonalsDown(grid, {}, down, 14, 14, "fives");
  // The cells are compared in order, so a window listed from its other end would not match. Up
  // windows are expected from the lower left to the upper right, with the row falling as the
  // column rises.
  auto has = [](const WordListWS& l, std::vector<Coord> cells) {
    return std::any_of(l.begin(), l.end(), [&](const WordInfoWS& w) { return w.lst == cells; });
  };
  // This line near the bottom right corner has exactly five cells and so holds a single window for
  // a five-letter word. A loop bound short by one would lose it without changing the longer
  // diagonals near the middle.
  EXPECT_TRUE(has(up, Cells({{13, 9}, {12, 10}, {11, 11}, {10, 12}, {9, 13}})));
  EXPECT_TRUE(has(up, Cells({{4, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}})));
  EXPECT_TRUE(has(down, Cells({{0, 9}, {1, 10}, {2, 11}, {3, 12}, {4, 13}})));
  // Windows come in loop order: the first up-right line is the corner line of exactly five cells.
  EXPECT_EQ(up.front().lst.front(), Coord(4, 0));
}

TEST(CommonWSPlace, FixedLettersDecideTheDirectionAndTheSamePlaceIsDropped) {
  LetterGridWS grid = CommonWS::MakeEmptyGrid(3, 3);
  WordListWS placed;
  grid[0][0].letter = "t";
  grid[0][1].letter = "a";
  grid[0][2].letter = "c";
  // The third field is the text as it lies along the cells, the second the word itself. They
  // differ here because the word was laid reversed, and the letters set by hand above must agree
  // with "tac".
  placed.push_back({Cells({{0, 0}, {0, 1}, {0, 2}}), "cat", "tac", Horizontal});
  WordListWS rows;
  CommonWS::AddRows(grid, placed, rows, 3, 3, "cat");
  // Row 0 holds "cat" reversed on the placed word's own cells: dropped. Rows 1 and 2 are free.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].lst.front(), Coord(1, 0));

  // Column 0 starts on (0, 0), just like the placed word, yet stays a candidate because its family
  // is Vertical and the placed one is Horizontal.
  WordListWS cols;
  CommonWS::AddColumns(grid, placed, cols, 3, 3, "tin");
  // Column 0 starts with "t": forward. Column 2 starts with "c": no fit. Column 1 starts with "a": no fit.
  ASSERT_EQ(cols.size(), 1u);
  EXPECT_EQ(cols[0].strInMap, "tin");
  // The list is passed in again uncleared: AddColumns appends, so the earlier "tin" stays at index
  // 0 and the new window lands at index 1.
  CommonWS::AddColumns(grid, placed, cols, 3, 3, "nit");
  ASSERT_EQ(cols.size(), 2u);
  EXPECT_EQ(cols[1].strInMap, "tin");  // "nit" fits column 0 only reversed
}

TEST(CommonWSPlace, GetCellsForWordWritesTheChosenWindow) {
  eng::Random::Seed(99);
  LetterGridWS grid = CommonWS::MakeEmptyGrid(14, 14);
  WordListWS placed;
  // Fifteen letters are one more than the side of 14, so no window exists. The count of six
  // written cells at the end also shows that this call left the grid alone.
  CommonWS::GetCellsForWord(grid, placed, 14, 14, "fifteenletterss", 0);
  EXPECT_TRUE(placed.empty());  // longer than the grid: left out
  CommonWS::GetCellsForWord(grid, placed, 14, 14, "Window", 0);
  ASSERT_EQ(placed.size(), 1u);
  const WordInfoWS& w = placed[0];
  EXPECT_EQ(w.originalStr, "Window");
  EXPECT_TRUE(w.strInMap == "Window" || w.strInMap == "wodniW");
  ASSERT_EQ(w.lst.size(), 6u);
  // Cell k of the window holds letter k of strInMap, whichever direction was drawn. Checking
  // against originalStr would fail for a reversed word.
  for (size_t k = 0; k < 6; ++k) EXPECT_EQ(grid[w.lst[k].i][w.lst[k].j].letter, std::string(1, w.strInMap[k]));
  int written = 0;
  for (auto& row : grid)
    for (auto& cell : row) written += cell.letter.empty() ? 0 : 1;
  EXPECT_EQ(written, 6);
}

TEST(CommonWSPlace, TwentyWordLevelsPlaceEveryWordAndEveryLetterAgrees) {
  const std::vector<std::string> words{"anchor", "basket", "candle", "donkey", "engine", "falcon", "garden",
                                       "hammer", "island", "jacket", "kettle", "ladder", "magnet", "napkin",
                                       "orange", "pillow", "rabbit", "saddle", "tunnel", "violin"};
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    eng::Random::Seed(seed);
    LetterGridWS grid = CommonWS::MakeEmptyGrid(14, 14);
    WordListWS placed;
    // The order matters: every call sees the letters left by the words before it, so the grid gets
    // tighter towards "violin". ThresholdFor(20) is 4 by the table tested above.
    for (const auto& w : words) CommonWS::GetCellsForWord(grid, placed, 14, 14, w, CommonWS::ThresholdFor(20));
    EXPECT_EQ(placed.size(), words.size()) << "seed " << seed;
    // The letters are checked only after all words are in. If a later word had written a different
    // letter over a shared cell, the earlier word would no longer read correctly here.
    for (const auto& w : placed)
      for (size_t k = 0; k < w.lst.size(); ++k)
        EXPECT_EQ(grid[w.lst[k].i][w.lst[k].j].letter, std::string(1, w.strInMap[k]));
  }
}

}  // namespace
