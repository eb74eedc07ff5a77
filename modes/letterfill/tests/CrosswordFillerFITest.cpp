// The crossword filler on small grids: slots, the pattern rules, the drawn patterns and the fill itself, against a
// brute force over every assignment of a small word list.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "modes/letterfill/tools/CrosswordFiller.h"

using crossword::Grid;

namespace {

// Reads the words back from the letters in the grid, so the tests judge the fill by its cells and
// not by what the filler reports.
std::vector<std::string> Words(const Grid& g) {
  std::vector<std::string> out;
  for (const crossword::Slot& s : crossword::FindSlots(g)) out.push_back(crossword::WordOf(g, s));
  return out;
}

TEST(CrosswordFillerFI, SlotsAreAcrossRunsThenDownRunsInReadingOrder) {
  Grid g = Grid::FromLines({"cat#a",
                            "a#ore",
                            "rye#x"});
  // Single letters between blocks or edges, such as the a that starts row two, give no word. Down
  // slots come after all across slots, from the left column to the right.
  EXPECT_EQ(Words(g), (std::vector<std::string>{"cat", "ore", "rye", "car", "toe", "aex"}));
  auto slots = crossword::FindSlots(g);
  EXPECT_TRUE(slots[0].across);
  EXPECT_FALSE(slots[3].across);
  // Cells are indexes into one row-by-row array, row times width plus column. In a grid 5 wide,
  // "car" in the left column is 0, 5 and 10.
  EXPECT_EQ(slots[3].cells, (std::vector<int>{0, 5, 10}));
}

TEST(CrosswordFillerFI, PatternRulesNameTheFault) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    bool open, dense;
    const char* fault;
  };
  // The two flags are the expected answers of the open and the dense check. The lattice and the
  // lopsided grid pass the first and fail the second, so they show which rules are dense ones
  // alone.
  const Case cases[] = {
      {"lattice", {".....", ".#.#.", ".....", ".#.#.", "....."}, true, false, "not in an across and a down"},
      {"full", {"...", "...", "..."}, true, true, ""},
      {"two-letter run", {"..#..", ".#.#.", ".....", ".#.#.", "....."}, false, false, "run of two"},
      {"cell in no slot", {"...#."}, false, false, "in no slot"},
      {"apart", {"...#...", "#######", "...#..."}, false, false, "not connected"},
      {"too long", {std::string(14, '.')}, false, false, "longer than"},
      {"lopsided", {"#....", ".....", ".....", ".....", "....."}, true, false, "symmetric"},
      {"no slot", {"#"}, false, false, "no slot"},
  };
  for (const Case& c : cases) {
    std::string openWhy, denseWhy;
    Grid g = Grid::FromLines(c.lines);
    EXPECT_EQ(crossword::IsOpenPattern(g, &openWhy), c.open) << c.name << ": " << openWhy;
    EXPECT_EQ(crossword::IsDensePattern(g, &denseWhy), c.dense) << c.name << ": " << denseWhy;
    // A pattern that is open but not dense has its reason in the dense check; one that is not open
    // is judged by the open check's reason. The full square breaks no rule, so its text is not
    // looked at.
    const std::string& why = c.open ? denseWhy : openWhy;
    if (!c.dense) {
      EXPECT_NE(why.find(c.fault), std::string::npos) << c.name << ": " << why;
    }
  }
}

TEST(CrosswordFillerFI, DrawnPatternsKeepTheirRulesAndFollowTheSeed) {
  for (int size : {5, 7, 8, 12, 15}) {
    // Two generators in the same state. The second serves just to draw the open pattern again, so
    // equality shows that the pattern depends on the seed and the options alone.
    leveltool::SplitMix a{size * 7u}, b{size * 7u};
    crossword::OpenPatternOptions o;
    o.minSlots = 2;
    // One side is a cell longer than the other, so a mix-up of rows and columns can show.
    Grid open = crossword::OpenPattern(size, size + 1, a, o);
    std::string why;
    EXPECT_TRUE(crossword::IsOpenPattern(open, &why)) << size << ": " << why;
    EXPECT_EQ(open, crossword::OpenPattern(size, size + 1, b, o));
    // Goes on with the first generator, which has already moved past the open pattern. The second
    // has not drawn this one, so here the rules are checked but not the repeat.
    Grid dense = crossword::DensePattern(size, size, a);
    EXPECT_TRUE(crossword::IsDensePattern(dense, &why)) << size << ": " << why;
  }
}

// Every fill of the pattern by the words, each at most once, found by trying every word in every slot.
int BruteForceFills(const Grid& pattern, const std::vector<std::string>& words) {
  // The recursion below fills these slots in this order, one slot per level.
  auto slots = crossword::FindSlots(pattern);
  int fills = 0;
  std::vector<char> used(words.size(), 0);
  std::function<void(size_t, Grid&)> go = [&](size_t k, Grid& g) {
    // All slots hold a word, so this is one complete fill. The search goes on, as the count covers
    // all of them.
    if (k == slots.size()) {
      ++fills;
      return;
    }
    for (size_t w = 0; w < words.size(); ++w) {
      // A word already placed is passed over, which keeps it from standing twice in one grid.
      if (used[w] || static_cast<int>(words[w].size()) != slots[k].Length()) continue;
      // Works on a copy, so a word that fails halfway leaves no letters behind for the next one.
      Grid next = g;
      bool fits = true;
      for (int p = 0; p < slots[k].Length() && fits; ++p) {
        char& cell = next.cells[static_cast<size_t>(slots[k].cells[static_cast<size_t>(p)])];
        // The cell must be open or already hold the same letter, whether from the pattern or from
        // a crossing word. The write that follows may spoil the copy on a mismatch, but that copy
        // is then dropped.
        fits = cell == crossword::OPEN || cell == words[w][static_cast<size_t>(p)];
        cell = words[w][static_cast<size_t>(p)];
      }
      if (!fits) continue;
      used[w] = 1;
      go(k + 1, next);
      // Frees the word again once the deeper levels are done, so that other branches can use it.
      used[w] = 0;
    }
  };
  Grid start = pattern;
  go(0, start);
  return fills;
}

TEST(CrosswordFillerFI, FindsAFillExactlyWhenOneExists) {
  const std::vector<std::string> square{"bat", "ate", "ten"};  // a square that reads the same both ways
  const std::vector<std::string> more{"bat", "ate", "ten", "bee", "tan", "oat", "ant", "eat", "net", "bit", "ice",
                                      "tee", "ban", "ear", "toe", "one", "tie", "arc", "can"};
  struct Case {
    const char* name;
    std::vector<std::string> pattern;
    std::vector<std::string> words;
  };
  // The small square needs six different words, three across and three down, and its list has
  // three, so no fill exists. No word starts with z, and none has four letters. The fitting
  // letters allow bat over tan, with bit and ten going down.
  const Case cases[] = {
      {"square, each word twice", {"...", "...", "..."}, square},
      {"square", {"...", "...", "..."}, more},
      {"lattice", {"...", ".#.", "..."}, more},
      {"a given letter", {"z..", ".#.", "..."}, more},
      {"given letters that fit", {"b..", ".#.", "..n"}, more},
      {"words too short", {"....", ".#.#", "...."}, more},
  };
  for (const Case& c : cases) {
    Grid pattern = Grid::FromLines(c.pattern);
    crossword::WordList list(c.words);
    int fills = BruteForceFills(pattern, c.words);
    for (uint64_t seed : {1u, 2u, 3u}) {
      auto grid = crossword::Fill(pattern, list, seed);
      // The filler must agree with the count both ways: a grid where a fill exists, and none where
      // the count is 0. The assertion also guards the reading of the grid below.
      ASSERT_EQ(grid.has_value(), fills > 0) << c.name << " seed " << seed;
      if (!grid) continue;
      std::set<std::string> seen;
      for (const std::string& w : Words(*grid)) {
        EXPECT_TRUE(list.Contains(w)) << c.name << ": " << w;
        // The insertion fails when the word was seen before, which would break the rule that a
        // word stands once in a grid.
        EXPECT_TRUE(seen.insert(w).second) << c.name << ": " << w << " twice";
      }
      // Blocks and given letters must come through unchanged; just the open cells may differ from
      // the pattern.
      for (size_t k = 0; k < pattern.cells.size(); ++k)
        if (pattern.cells[k] != crossword::OPEN) {
          EXPECT_EQ(grid->cells[k], pattern.cells[k]) << c.name;
        }
      EXPECT_EQ(grid, crossword::Fill(pattern, list, seed)) << c.name << ": the same seed, the same fill";
    }
  }
}

TEST(CrosswordFillerFI, WordListKeepsPlainWordsOfFillableLengths) {
  // The doubled "cat" counts once, so with "zoo" there are two words of three letters. "at" is too
  // short, "Dog" has a capital, and of the long ones 13 letters stay while 14 go.
  crossword::WordList list({"cat", "cat", "at", "Dog", "fourteenlettrs", "thirteenlettr", "zoo"});
  EXPECT_EQ(list.Count(3), 2);
  EXPECT_TRUE(list.Contains("zoo"));
  EXPECT_FALSE(list.Contains("at"));
  EXPECT_FALSE(list.Contains("Dog"));
  EXPECT_TRUE(list.Contains("thirteenlettr"));
  // Asking for a length beyond the longest that is kept gives 0.
  EXPECT_EQ(list.Count(14), 0);
}

// A preference bars words from every slot and orders the rest by weight; with every word barred but one fill's,
// that fill is the only one left, and a fill the barred words make impossible is not found at all.
TEST(CrosswordFillerFI, PreferenceBarsWordsAndWeighsTheRest) {
  const std::vector<std::string> more{"bat", "ate", "ten", "bee", "tan", "oat", "ant", "eat", "net", "bit", "ice",
                                      "tee", "ban", "ear", "toe", "one", "tie", "arc", "can"};
  crossword::WordList list(more);
  Grid lattice = Grid::FromLines({"...", ".#.", "..."});
  auto bar = [&](crossword::WordPreference& p, const std::string& w) {
    // The table goes by word length first, then by the word's index in the list. The fixed 3 means
    // this helper serves three-letter words of the list and no others.
    p.barred[3][static_cast<size_t>(list.IndexOf(w))] = 1;
  };
  std::vector<std::string> rest;
  for (const std::string& w : more)
    if (w != "bat" && w != "ten" && w != "tan" && w != "ant") rest.push_back(w);
  // Proves first that the words left can fill the lattice, so a missing grid below is the filler's
  // failure and not an impossible task.
  ASSERT_GT(BruteForceFills(lattice, rest), 0);
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    // Starts from a new preference for each seed, so no bar is carried over from the run before.
    crossword::WordPreference p = crossword::WordPreference::For(list);
    for (const char* w : {"bat", "ten", "tan", "ant"}) bar(p, w);
    auto grid = crossword::Fill(lattice, list, seed, {}, nullptr, &p);
    ASSERT_TRUE(grid.has_value()) << "seed " << seed;
    for (const std::string& w : Words(*grid))
      for (const char* barred : {"bat", "ten", "tan", "ant"}) EXPECT_NE(w, barred) << "seed " << seed;
  }
  // A lone slot takes the one word left; with none left there is no fill.
  crossword::WordList two({"cat", "dog"});
  crossword::WordPreference p = crossword::WordPreference::For(two);
  p.barred[3][static_cast<size_t>(two.IndexOf("cat"))] = 1;
  for (uint64_t seed = 1; seed <= 5; ++seed)
    EXPECT_EQ(Words(*crossword::Fill(Grid::FromLines({"..."}), two, seed, {}, nullptr, &p)), std::vector<std::string>{"dog"});
  // Adds to the bar on "cat" above, so the lone slot has no candidate left and the result must be
  // empty.
  p.barred[3][static_cast<size_t>(two.IndexOf("dog"))] = 1;
  EXPECT_FALSE(crossword::Fill(Grid::FromLines({"..."}), two, 1, {}, nullptr, &p).has_value());

  // A heavy word is drawn first far more often than a light one in a lone slot.
  crossword::WordList three({"cat", "dog", "owl", "elk"});
  crossword::WordPreference heavy = crossword::WordPreference::For(three);
  heavy.weight[3][static_cast<size_t>(three.IndexOf("owl"))] = 50;
  int owls = 0;
  // The comparison counts as 1 when the drawn word is "owl". The seeds are fixed, so the total is
  // the same in each run.
  for (uint64_t seed = 1; seed <= 200; ++seed) owls += Words(*crossword::Fill(Grid::FromLines({"..."}), three, seed, {}, nullptr, &heavy))[0] == "owl";
  EXPECT_GT(owls, 150);
  // Staying under 200 asks for at least one other word among the draws: weight favours a word but
  // does not shut out the rest.
  EXPECT_LT(owls, 200);
}

// A set's word use: weights fall with the grids that hold a word, everyday words start heavier, and a word in limit
// grids is barred and keeps the next grid that holds it out.
TEST(CrosswordFillerFI, WordUseSpreadsTheFillAndHoldsTheLimit) {
  crossword::WordList list({"cat", "dog", "owl", "tiger"});
  // The limit is two grids per word, small enough to be reached by the two calls of Add below.
  crossword::WordUse use(list, 2);
  use.SetBase("owl", 4);
  use.SetBase("absent", 9);  // not in the list: nothing happens
  auto weight = [&](const crossword::WordPreference& p, const std::string& w) {
    // The length picks the table row, so "tiger" is looked up among the five-letter words. The
    // word must be in the list for its index to be of use.
    return p.weight[w.size()][static_cast<size_t>(list.IndexOf(w))];
  };
  auto barred = [&](const crossword::WordPreference& p, const std::string& w) {
    return p.barred[w.size()][static_cast<size_t>(list.IndexOf(w))] != 0;
  };
  // A preference is a picture of the moment. It has to be asked for again after each Add, or the
  // old weights and bars stay in use.
  crossword::WordPreference p = use.Preference();
  EXPECT_DOUBLE_EQ(weight(p, "cat"), 1.0);
  EXPECT_DOUBLE_EQ(weight(p, "owl"), 4.0);
  EXPECT_TRUE(use.Fits({"cat", "owl"}));
  EXPECT_FALSE(use.Add({"cat", "owl"})) << "no word at the limit yet";
  p = use.Preference();
  // One grid divides the weight by four: cat falls from 1 to 0.25 and owl from 4 to 1. A used owl
  // is then as likely as an unused plain word.
  EXPECT_DOUBLE_EQ(weight(p, "cat"), 0.25);
  EXPECT_DOUBLE_EQ(weight(p, "owl"), 1.0);
  EXPECT_FALSE(barred(p, "cat"));
  // Add answers true when a word reaches the limit through this grid. Tiger is at one use and
  // stays open.
  EXPECT_TRUE(use.Add({"cat", "tiger"})) << "cat reaches the limit of 2";
  p = use.Preference();
  EXPECT_EQ(use.Uses("cat"), 2);
  EXPECT_TRUE(barred(p, "cat"));
  EXPECT_FALSE(barred(p, "tiger"));
  // One word at the limit is enough to refuse the grid, though "dog" has not been used at all.
  EXPECT_FALSE(use.Fits({"dog", "cat"}));
  EXPECT_TRUE(use.Fits({"dog", "tiger"}));
  EXPECT_EQ(use.Uses("absent"), 0);
}

// A dense pattern keeps its short slots within the share asked for, and still keeps the dense rules.
TEST(CrosswordFillerFI, DensePatternsHoldTheirShareOfShortSlots) {
  for (double share : {0.25, 0.35}) {
    // Made anew for each share, then carried through the five patterns, so they are drawn from
    // different states of the generator.
    leveltool::SplitMix rng{11};
    crossword::DensePatternOptions o;
    // The block share and the longest word are inputs here; the checks below cover the dense rules
    // and the share of short slots.
    o.blockShare = 0.24;
    o.maxWord = 8;
    o.maxShortShare = share;
    for (int k = 0; k < 5; ++k) {
      Grid g = crossword::DensePattern(11, 11, rng, o);
      std::string why;
      EXPECT_TRUE(crossword::IsDensePattern(g, &why)) << why;
      auto slots = crossword::FindSlots(g);
      int shortSlots = 0;
      // Short means exactly the shortest length a slot may have, as the dense rules checked above
      // allow nothing below it.
      for (const crossword::Slot& s : slots) shortSlots += s.Length() == crossword::MIN_WORD ? 1 : 0;
      // Multiplies instead of dividing, so whole numbers are not cut off: with 40 slots, a share
      // of 0.25 allows at most 10 short ones.
      EXPECT_LE(shortSlots, share * static_cast<double>(slots.size())) << share;
    }
  }
}

}  // namespace
