// Fill-in's placement solver against a brute force over every assignment of the listed words to the slots, and
// its difficulty measure.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "modes/letterfill/tools/PlacementSolverFI.h"
#include "modes/letterfill/tests/LevelKitFI.h"

namespace {

using levelkitfi::Level;

// Every permutation of the words over the slots that agrees with the given letters and at every crossing.
int BruteForce(const PlacementProblemFI& p) {
  std::vector<int> order(p.words.size());
  std::iota(order.begin(), order.end(), 0);
  int count = 0;
  do {
    std::vector<std::vector<std::string>> cells = p.shown;
    bool ok = true;
    for (size_t s = 0; s < p.slots.size() && ok; ++s) {
      const std::string& w = p.words[static_cast<size_t>(order[s])];
      if (w.size() != p.slots[s].lst.size()) ok = false;
      for (size_t i = 0; ok && i < w.size(); ++i) {
        std::string& cell = cells[static_cast<size_t>(p.slots[s].lst[i].i)][static_cast<size_t>(p.slots[s].lst[i].j)];
        if (!cell.empty() && cell[0] != w[i]) ok = false;
        cell = std::string(1, w[i]);
      }
    }
    count += ok ? 1 : 0;
  } while (std::next_permutation(order.begin(), order.end()));
  return count;
}

TEST(PlacementSolverFI, CountsWhatABruteForceCounts) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"square of four, no letters given", {"cat", "a#o", "rye"}},
      {"square of four, one given", {"Cat", "a#o", "rye"}},
      {"two words that swap", {"tan#", "###n", "ten#"}},
      {"two words that swap, told apart", {"tAn#", "###n", "ten#"}},
      {"six words", {"stop#", "t#a#p", "eagle", "m#e#n", "#bass"}},
      {"six words, some given", {"Stop#", "t#a#p", "eaGle", "m#e#n", "#basS"}},
  };
  for (const Case& c : cases) {
    PlacementProblemFI p = PlacementProblemFI::FromLevel(Level(c.rows));
    ASSERT_LE(p.words.size(), 8u) << c.name;
    int expected = BruteForce(p);
    std::vector<std::vector<std::string>> placements;
    EXPECT_EQ(PlacementSolverFI::CountPlacements(p, 1000, &placements), expected) << c.name;
    EXPECT_EQ(static_cast<int>(placements.size()), expected) << c.name;
    EXPECT_NE(std::find(placements.begin(), placements.end(), p.words), placements.end())
        << c.name << ": the solution is one of them";
    EXPECT_EQ(PlacementSolverFI::CountPlacements(p, 1), 1) << c.name << ": the count stops at the limit";
  }
}

TEST(PlacementSolverFI, DifficultyFallsAsLettersAreGiven) {
  long none = PlacementSolverFI::Difficulty(PlacementProblemFI::FromLevel(Level({"stop#", "t#a#p", "eagle", "m#e#n", "#bass"})));
  long some = PlacementSolverFI::Difficulty(PlacementProblemFI::FromLevel(Level({"Stop#", "t#a#p", "eaGle", "m#e#n", "#basS"})));
  EXPECT_GT(none, some);
  // Every step forced: one fitting word for each of the slots still empty, summed over the steps.
  long forced = PlacementSolverFI::Difficulty(PlacementProblemFI::FromLevel(Level({"CAt", "A#o", "rYE"})));
  EXPECT_GE(forced, 4);
}

// The slots one listed word fits at the start, by length and given letters alone: a lone length settles its slot,
// two words of a length settle neither slot until a given letter tells them apart.
TEST(PlacementSolverFI, SettledAtStartCountsSlotsOneWordFits) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int slots, settled;
  };
  const Case cases[] = {
      {"square of four words of one length", {"cat", "a#o", "rye"}, 4, 0},
      {"a given letter only one word has there", {"cat", "a#o", "rYe"}, 4, 1},
      {"a given letter two words share there", {"Cat", "a#o", "rye"}, 4, 0},
      {"two words that swap", {"tan#", "###n", "ten#"}, 2, 0},
      {"lone lengths", {"cat", "a##", "r##", "t##"}, 2, 2},
      {"every slot settled by its givens", {"caT", "a#o", "Rye"}, 4, 4},
  };
  for (const Case& c : cases) {
    PlacementProblemFI p = PlacementProblemFI::FromLevel(Level(c.rows));
    EXPECT_EQ(static_cast<int>(p.slots.size()), c.slots) << c.name;
    EXPECT_EQ(PlacementSolverFI::SettledAtStart(p), c.settled) << c.name;
  }
}

}  // namespace
