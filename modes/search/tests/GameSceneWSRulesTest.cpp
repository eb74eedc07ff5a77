// Word search's board rules without a board: which labels hide letters, how letters are hidden, and where the
// word list goes on a phone and on a tablet.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Random.h"
#include "modes/search/GameSceneWS.h"

namespace {

// Each word is five letters with its own last letter, and its cell list is empty because only the
// label text matters here. Keep n at 26 or less, or the last character runs past 'z'.
WordListWS Placed(int n) {
  WordListWS out;
  for (int k = 0; k < n; ++k) {
    std::string w = "word" + std::string(1, static_cast<char>('a' + k));
    out.push_back({{}, w, w, Horizontal});
  }
  return out;
}

// A dash stands for a hidden letter, so this count holds only for words that contain no dash
// themselves.
int Hidden(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '-')); }

TEST(GameSceneWSShownTexts, ShareOfLabelsWithHiddenLettersPerDifficulty) {
  struct Case {
    int difficulty, words, hiddenLabels;
  };
  // The expected counts fit shares of 0.4, 0.7 and 0.85 of the words, rounded down: 11 words at
  // difficulty 1 give 7.7, so 7, and a single word at difficulty 2 gives 0.85, so none. Difficulty
  // 7 expects the same count as 2.
  const Case cases[] = {{0, 20, 8}, {1, 20, 14}, {2, 20, 17}, {7, 20, 17}, {0, 8, 3}, {1, 11, 7}, {2, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", " << c.words << " words");
    // The count must come out the same under each seed; the draws may change which labels are hit,
    // not how many.
    for (uint32_t seed = 1; seed <= 10; ++seed) {
      eng::Random::Seed(seed);
      WordListWS placed = Placed(c.words);
      GameSceneWS::MakeShownTexts(placed, c.difficulty);
      int labels = 0;
      for (const WordInfoWS& w : placed) {
        // Equal lengths are asserted first because the loop below indexes both strings with the
        // same position.
        ASSERT_EQ(w.strShown.size(), w.originalStr.size());
        int h = Hidden(w.strShown);
        EXPECT_LE(h, 2);
        labels += h > 0 ? 1 : 0;
        for (size_t p = 0; p < w.strShown.size(); ++p) {
          if (w.strShown[p] != '-') {
            EXPECT_EQ(w.strShown[p], w.originalStr[p]);
          }
        }
      }
      EXPECT_EQ(labels, c.hiddenLabels);
    }
  }
}

TEST(GameSceneWSShownTexts, TwoHiddenLettersHappenAndAreDistinct) {
  int twos = 0, ones = 0;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    eng::Random::Seed(seed);
    std::string s = GameSceneWS::HideLetters("ab", 2);
    EXPECT_EQ(s, "--");  // two hidden letters always take two different positions
    // Seeding again keeps the draws made by HideLetters above from shifting those of the labels.
    eng::Random::Seed(seed);
    WordListWS placed = Placed(20);
    GameSceneWS::MakeShownTexts(placed, 2);
    for (const auto& w : placed) {
      twos += Hidden(w.strShown) == 2 ? 1 : 0;
      ones += Hidden(w.strShown) == 1 ? 1 : 0;
    }
  }
  // Difficulty 2 hides two letters with odds 1 in 3.
  double share = static_cast<double>(twos) / (twos + ones);
  // With 17 labels from each of 200 seeds the share rests on 3400 labels, a standard deviation of
  // about 0.008, so 0.05 leaves wide room. The seeds are fixed, so the result repeats from run to
  // run.
  EXPECT_NEAR(share, 1.0 / 3.0, 0.05);
}

TEST(GameSceneWSLayout, PhoneRowsOfFourWithACentredLastRow) {
  const float W = 750, H = 1334, top = 1200;
  // Worked through: labels are 720 / 4 = 180 wide and 60 high, the row centres lie at 1170, 1110
  // and 1050, and the grid starts at 1050 - 96 = 954.
  WordListLayoutWS lay = GameSceneWS::ComputeWordListLayout(11, W, H, 80.0f / 240.0f, top);
  ASSERT_EQ(lay.perRow, 4);
  ASSERT_EQ(lay.rows.size(), 3u);
  EXPECT_EQ(lay.rows[0].size(), 4u);
  EXPECT_EQ(lay.rows[1].size(), 4u);
  EXPECT_EQ(lay.rows[2].size(), 3u);
  EXPECT_FLOAT_EQ(lay.labelW, 0.96f * 750 / 4);
  EXPECT_FLOAT_EQ(lay.rowH, lay.labelW / 3);
  EXPECT_FLOAT_EQ(lay.rows[0][0].y, top - lay.rowH * 0.5f);
  EXPECT_FLOAT_EQ(lay.rows[1][0].y, top - lay.rowH * 1.5f);
  // The last row: equal gaps between the margins and the labels.
  float margin = (W - 0.96f * W) * 0.5f;
  const auto& last = lay.rows[2];
  // Three labels take 540 of the 720 band, and the 180 left over makes four gaps of 45.
  float gapLeft = last[0].x - lay.labelW * 0.5f - margin;
  float gapMid = (last[1].x - lay.labelW * 0.5f) - (last[0].x + lay.labelW * 0.5f);
  float gapRight = (W - margin) - (last[2].x + lay.labelW * 0.5f);
  EXPECT_GT(gapLeft, 0);
  EXPECT_NEAR(gapLeft, gapMid, 0.01f);
  EXPECT_NEAR(gapRight, gapMid, 0.01f);
  EXPECT_FLOAT_EQ(lay.gridTop, last[0].y - lay.rowH * 1.6f);
}

TEST(GameSceneWSLayout, TabletRowsOfFiveAndNoExtraRow) {
  const float W = 1536, H = 2048, top = 1900;
  WordListLayoutWS lay = GameSceneWS::ComputeWordListLayout(10, W, H, 80.0f / 240.0f, top);
  ASSERT_EQ(lay.perRow, 5);
  // Ten words fill two rows exactly; an empty third row would push the grid down for nothing.
  ASSERT_EQ(lay.rows.size(), 2u);
  EXPECT_EQ(lay.rows[0].size(), 5u);
  EXPECT_EQ(lay.rows[1].size(), 5u);
  float margin = (W - 0.96f * W) * 0.5f;
  // Five labels fill the band edge to edge, so a full row has no gaps and its centres are one
  // label width apart.
  EXPECT_FLOAT_EQ(lay.rows[0][0].x, margin + lay.labelW * 0.5f);
  EXPECT_FLOAT_EQ(lay.rows[0][4].x, margin + lay.labelW * 4.5f);
  // Exactly two full rows: the grid starts 1.6 rows below the last row's centre.
  EXPECT_FLOAT_EQ(lay.gridTop, lay.rows[1][0].y - 1.6f * lay.rowH);
}

TEST(GameSceneWSLayout, LineColoursStartAgainAfterTheLast) {
  EXPECT_EQ(GameSceneWS::LineColorOf(0), CommonWS::lineColors[0]);
  EXPECT_EQ(GameSceneWS::LineColorOf(24), CommonWS::lineColors[24]);
  EXPECT_EQ(GameSceneWS::LineColorOf(25), CommonWS::lineColors[0]);
  // Index 51 passes the end of the 25 colours twice (51 - 2 * 25 = 1), so wrapping once is not
  // enough.
  EXPECT_EQ(GameSceneWS::LineColorOf(51), CommonWS::lineColors[1]);
}

}  // namespace
