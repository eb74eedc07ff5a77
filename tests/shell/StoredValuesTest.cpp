// Numbers the frame reads from the store are outside input: no value there, however large or small, makes its
// arithmetic overflow (level texts, pack progress, coins, counters).
#include <climits>

#include "tests/frame/GameFixture.h"

namespace frame_test {
namespace {

class StoredValuesTest : public GameFixture {};

TEST_F(StoredValuesTest, PackLevelOutOfRangeIsThePacksLastAndFinishesThePack) {
  StartAds();
  std::string key = Common::GetKeyCurrLevel(0, 0);
  Common::SetInt(key, INT_MAX);
  OpenMode(0, 0);
  int last = Common::maxLevels[0][0] - 1;
  EXPECT_EQ(Text("txtLevel"), "LEVEL " + std::to_string(last + 1));
  EXPECT_EQ(Common::GetInt(key), last);
  GameScene::Inst->StartCoroutine(GameScene::Inst->GameSuccess(0.0f, "", ""));
  h.Frames(2);
  EXPECT_EQ(Common::GetInt(Common::GetKeyPackDoneAll(0, 0)), 1);
  EXPECT_EQ(Common::GetInt(key), last);
}

TEST_F(StoredValuesTest, ExtremeNumbersGiveNoOverflow) {
  StartAds();
  // The colour-knot texts take any stored pack and level: a level past the file reads as its last one.
  Common::SetKeyStr("ZB_DES_STR", "6x6");
  Common::SetInt("ZB_CURR_PACK", INT_MAX);
  Common::SetInt("6x6_PACK_" + std::to_string(INT_MAX), INT_MAX);
  OpenMode(3);
  EXPECT_EQ(Text("txtLevel"), "LEVEL 200");
  EXPECT_EQ(Text("txtDetail"), "6x6 P2147483648");

  // Counters and coins at the ends of the range stay there.
  Common::SetInt(Common::KEY_COUNT_NEW_GAME, INT_MAX);
  Common::SetInt(Common::KEY_TOTAL_COIN, INT_MAX);
  OpenMode(5);
  EXPECT_EQ(Common::GetInt(Common::KEY_COUNT_NEW_GAME), 0);
  GameScene::Inst->StartCoroutine(GameScene::Inst->GameSuccess(0.0f, "", ""));
  h.Frames(2);
  EXPECT_EQ(Coins(), INT_MAX);
  GameScene::Inst->RewardSuccess();
  EXPECT_EQ(Coins(), INT_MAX);
  Common::SetInt(Common::KEY_REWARD_COUNT, INT_MAX);
  Common::RewardSuccess();
  EXPECT_EQ(Common::GetInt(Common::KEY_REWARD_COUNT), INT_MAX);
  Common::SetInt(Common::KEY_TOTAL_COIN, INT_MIN);
  GameScene::Inst->ShowHint();
  EXPECT_EQ(Coins(), INT_MIN);
}

}  // namespace
}  // namespace frame_test
