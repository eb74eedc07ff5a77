// The top bar's coins against the store through a played level: a bought hint and a colour-knot level drawn
// to its end on the shipped files, each change shown at once rather than when the next level opens.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/Harness.h"
#include "modes/link/tests/ZBPlayKit.h"
#include "tests/common/PlayKit.h"

namespace {

using namespace zbplay;

std::string Bar(eng::testing::Harness& h) { return h.TextOf("txtTotalCoin").value_or("(none)"); }
std::string Stored(eng::testing::Harness& h) { return std::to_string(h.store().GetInt("TOTAL_COIN", -1)); }

TEST(CoinText, FollowsTheStoreThroughAHintAndAWonLevel) {
  eng::testing::Harness h;
  RegisterGame();
  ChoosePack(h, "5x5_9x9", 0);
  h.store().SetInt("TOTAL_COIN", 300);
  h.LoadScene("GameScene");
  h.Seconds(0.5);
  EXPECT_EQ(Bar(h), "300");

  ASSERT_NO_FATAL_FAILURE(playkit::BuyHint(h, 0.3, 0.3, 0.3));
  EXPECT_EQ(Stored(h), "150");
  EXPECT_EQ(Bar(h), "150");

  for (const auto& path : GameSceneZB::Inst->solutionPaths) {
    Stroke(h, path);
    h.Seconds(1.1);
  }
  h.Seconds(2.0);
  ASSERT_NO_FATAL_FAILURE(playkit::ExpectFinishedPanel(h, "Zumbrel", "LEVEL 1-5x5 P1"));
  EXPECT_EQ(Stored(h), "155");
  EXPECT_EQ(Bar(h), "155");
}

}  // namespace
