// The quick placements of word search and the digit-search series against the record-by-record steps they stand
// for: the same seed must give the same placed words or numbers, the same grid and the same draws, on the shipped
// levels and on the lists and grids the quick walk leaves to the records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/testing/Harness.h"
#include "modes/search/CommonCFS.h"
#include "modes/search/CommonWS.h"

namespace {

// The draw after a placement: equal only when both made the same number of draws before it.
int NextDraw() { return eng::Random::Range(0, 1 << 30); }

// --- Word search ---

// GetCellsForWord as the four line families' candidate records and PickMostCrossing make it.
void PlaceByRecords(LetterGridWS& grid, WordListWS& placed, int side, const std::string& word, int threshold) {
  WordListWS candidates;
  CommonWS::AddDiagonalsUp(grid, placed, candidates, side, side, word);
  CommonWS::AddDiagonalsDown(grid, placed, candidates, side, side, word);
  CommonWS::AddRows(grid, placed, candidates, side, side, word);
  CommonWS::AddColumns(grid, placed, candidates, side, side, word);
  if (candidates.empty()) return;
  WordInfoWS chosen = static_cast<int>(placed.size()) < threshold
                          ? candidates[static_cast<size_t>(Common::RndInt(0, static_cast<int>(candidates.size())))]
                          : CommonWS::PickMostCrossing(placed, candidates);
  for (size_t k = 0; k < chosen.lst.size(); ++k)
    grid[static_cast<size_t>(chosen.lst[k].i)][static_cast<size_t>(chosen.lst[k].j)].letter =
        std::string(1, chosen.strInMap[k]);
  placed.push_back(chosen);
}

void ExpectSamePlacement(const WordListWS& a, const WordListWS& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t k = 0; k < a.size(); ++k) {
    EXPECT_EQ(a[k].lst, b[k].lst) << "word " << k;
    EXPECT_EQ(a[k].originalStr, b[k].originalStr);
    EXPECT_EQ(a[k].strInMap, b[k].strInMap);
    EXPECT_EQ(a[k].type, b[k].type);
  }
}

std::vector<std::vector<std::string>> Letters(const LetterGridWS& grid) {
  std::vector<std::vector<std::string>> out;
  for (const auto& row : grid) {
    out.emplace_back();
    for (const LetterInfoWS& cell : row) out.back().push_back(cell.letter);
  }
  return out;
}

TEST(PlacementWalkWS, ShippedLevelsPlaceAsTheRecordsUnderEverySeed) {
  eng::testing::Harness h;
  for (int level = 0; level < CommonWS::MAX_LEVEL; level += 7) {
    int difficulty = 0;
    std::vector<std::string> words = CommonWS::GetLevelInfo("Data/WS/lst_" + std::to_string(level), difficulty);
    ASSERT_FALSE(words.empty()) << level;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
      eng::Random::Seed(seed);
      std::vector<std::string> list = words;
      Common::MessAStrLst(list, 0.7f);
      LetterGridWS byRecords = CommonWS::MakeEmptyGrid(CommonWS::ROWS, CommonWS::COLS);
      WordListWS placedByRecords;
      int threshold = CommonWS::ThresholdFor(static_cast<int>(list.size()));
      for (const std::string& w : list) PlaceByRecords(byRecords, placedByRecords, CommonWS::ROWS, w, threshold);
      int drawAfterRecords = NextDraw();

      eng::Random::Seed(seed);
      list = words;
      LetterGridWS grid;
      WordListWS placed;
      CommonWS::PlaceLevelWords(list, grid, placed);
      ExpectSamePlacement(placed, placedByRecords);
      EXPECT_EQ(Letters(grid), Letters(byRecords));
      EXPECT_EQ(NextDraw(), drawAfterRecords);
    }
  }
}

// Words and grids off the shipped path: mixed case, a word that fits only reversed over letters already there, a
// threshold of zero (every word by crossings), placed words whose letters are not on the grid (so a free window may
// cross them), and a grid the walk leaves to the records (a cell that holds no letter).
TEST(PlacementWalkWS, OtherGridsAndListsPlaceAsTheRecords) {
  struct Case {
    const char* name;
    int side;
    std::vector<std::string> words;
    int threshold;
    bool foreignPlaced;  // placed starts with words of another grid
    const char* oddCell;  // written at (0, 0) before placing, when set
  };
  const Case cases[] = {
      {"mixed_case_crossings", 14, {"Window", "WIDOW", "wind", "downy", "nod", "Odd", "woody"}, 0, false, nullptr},
      {"reversed_over_letters", 6, {"abcdef", "fedcba", "fed", "cab", "bead", "face"}, 2, false, nullptr},
      {"small_threshold_many_words", 9,
       {"apple", "plum", "lemon", "melon", "pear", "grape", "peach", "lime", "kiwi", "date", "fig"}, 3, false, nullptr},
      {"placed_not_on_the_grid", 8, {"stone", "notes", "tones", "onset"}, 0, true, nullptr},
      {"a_cell_that_is_no_letter", 7, {"cat", "act", "tac", "at"}, 0, false, "-"},
  };
  for (const Case& c : cases) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(testing::Message() << c.name << " seed " << seed);
      auto start = [&](LetterGridWS& grid, WordListWS& placed) {
        eng::Random::Seed(seed);
        grid = CommonWS::MakeEmptyGrid(c.side, c.side);
        placed.clear();
        if (c.foreignPlaced) placed.emplace_back(std::vector<Coord>{{1, 1}, {1, 2}, {1, 3}}, "dog", "dog", Horizontal);
        if (c.oddCell) grid[0][0].letter = c.oddCell;
      };
      LetterGridWS byRecords, grid;
      WordListWS placedByRecords, placed;
      start(byRecords, placedByRecords);
      for (const std::string& w : c.words) PlaceByRecords(byRecords, placedByRecords, c.side, w, c.threshold);
      int drawAfterRecords = NextDraw();

      start(grid, placed);
      for (const std::string& w : c.words) CommonWS::GetCellsForWord(grid, placed, c.side, c.side, w, c.threshold);
      ExpectSamePlacement(placed, placedByRecords);
      EXPECT_EQ(Letters(grid), Letters(byRecords));
      EXPECT_EQ(NextDraw(), drawAfterRecords);
    }
  }
}

// --- Digit-search series ---

TEST(PlacementWalkCFS, ShippedLevelsPlaceAsTheBoardsStepsUnderEverySeed) {
  eng::testing::Harness h;
  for (int level = 0; level < CommonCFS::MAX_LEVEL; level += 9) {
    std::vector<std::string> nums = CommonCFS::LoadLevelNums("Data/CFS/lst_" + std::to_string(level));
    ASSERT_EQ(nums.size(), 24u) << level;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
      // The board's own steps: entries, sorted copy, grid, shuffled window lists, the loop.
      eng::Random::Seed(seed);
      std::vector<NumStrCFS> boardEntries;
      for (const std::string& s : nums) boardEntries.emplace_back(s);
      std::vector<std::string> sorted = nums;
      CommonCFS::SortLongestFirst(sorted);
      DigitGridCF boardGrid = CommonCFS::MakeEmptyGrid(CommonCFS::ROWS, CommonCFS::COLS);
      NumListCF boardPlaced;
      CandidatesCFS candidates = CommonCFS::BuildCandidates(CommonCFS::ROWS, CommonCFS::COLS);
      int boardUsed = CommonCFS::PlaceAll(sorted, boardGrid, boardEntries, boardPlaced, candidates, 3);
      int drawAfterBoard = NextDraw();

      eng::Random::Seed(seed);
      DigitGridCF grid;
      std::vector<NumStrCFS> entries;
      NumListCF placed;
      int used = CommonCFS::PlaceLevel(nums, grid, entries, placed, 3);
      EXPECT_EQ(used, boardUsed);
      ASSERT_EQ(entries.size(), boardEntries.size());
      for (size_t k = 0; k < entries.size(); ++k) {
        EXPECT_EQ(entries[k].str, boardEntries[k].str);
        EXPECT_EQ(entries[k].lst, boardEntries[k].lst) << entries[k].str;
      }
      ASSERT_EQ(placed.size(), boardPlaced.size());
      for (size_t k = 0; k < placed.size(); ++k) {
        EXPECT_EQ(placed[k].lst, boardPlaced[k].lst);
        EXPECT_EQ(placed[k].originalStr, boardPlaced[k].originalStr);
        EXPECT_EQ(placed[k].type, boardPlaced[k].type);
      }
      for (int r = 0; r < CommonCFS::ROWS; ++r)
        for (int c = 0; c < CommonCFS::COLS; ++c)
          EXPECT_EQ(grid[static_cast<size_t>(r)][static_cast<size_t>(c)].letter,
                    boardGrid[static_cast<size_t>(r)][static_cast<size_t>(c)].letter);
      EXPECT_EQ(NextDraw(), drawAfterBoard);
    }
  }
}

}  // namespace
