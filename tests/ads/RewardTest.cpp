// Rewarded videos end to end: which network CallReward picks, what a finished, skipped or failed video does, and
// that network events, raised on the network thread, reach the store and the scene only on the main thread.
#include <algorithm>
#include <ostream>
#include <string_view>
#include <thread>

#include "engine/Random.h"
#include "tests/frame/GameFixture.h"

namespace frame_test {
namespace {

class RewardTest : public GameFixture {
public:
  // Which network's video is on screen: the second network plays its placement, the first its unit.
  std::string Playing() {
    if (!AdOnScreen()) return "none";
    std::string detail = Text("adOverlay/adCard/adDetail");
    if (detail == "rewardedVideo") return "second";
    if (detail == net().settings.rewardedUnitId) return "first";
    return "other: " + detail;
  }
  void WatchToTheEnd() {
    h.Seconds(net().settings.videoSeconds + 0.05);
    CloseAd();
  }
  // Log lines from the index on (as Log::Count counts) that contain part.
  static int CountSince(std::string_view part, size_t from) {
    std::vector<eng::LogLine> lines = eng::Log::Lines();
    size_t first = lines.size() - std::min(lines.size(), eng::Log::Count() - from);
    int n = 0;
    for (size_t i = first; i < lines.size(); ++i) n += lines[i].text.find(part) != std::string::npos;
    return n;
  }
};

struct ReadyCase {
  bool secondSupported;  // off: the second network never gets ready
  bool firstLoading;     // a fresh first-network load is under way: not loaded
  const char* expected;
  friend void PrintTo(const ReadyCase& c, std::ostream* os) { *os << c.expected; }
};

class CallRewardTest : public RewardTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(CallRewardTest, PicksByReadiness) {
  const ReadyCase& c = GetParam();
  net().settings.secondSupported = c.secondSupported;
  StartAds();
  if (c.firstLoading) FirstNetRewardAds::Inst->CreateAndLoad();
  size_t before = eng::Log::Count();
  Common::CallReward();
  h.Frames(2);
  EXPECT_EQ(Playing(), c.expected);
  EXPECT_EQ(eng::Log::Contains("No RewardAds available.", before), std::string(c.expected) == "none");
}

INSTANTIATE_TEST_SUITE_P(Networks, CallRewardTest,
                         ::testing::Values(ReadyCase{true, true, "second"}, ReadyCase{false, false, "first"},
                                           ReadyCase{false, true, "none"}),
                         [](const ::testing::TestParamInfo<ReadyCase>& info) { return std::string(info.param.expected); });

// With both ready the draw decides, and a draw of 0 goes to the second network.
TEST_F(RewardTest, WithBothReadyADrawOfZeroGoesToTheSecondNetwork) {
  StartAds();
  OpenMode(5);
  int seen[2] = {0, 0};
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    eng::Random::Seed(seed);
    int draw = Common::RndInt(0, 2);
    eng::Random::Seed(seed);
    Common::CallReward();
    h.Frames(2);
    EXPECT_EQ(Playing(), draw == 0 ? "second" : "first");
    ++seen[draw];
    CloseAd();
    Common::CheckRewards();  // the shown network loads again, as at the next game start
    h.Seconds(0.6);
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
}

TEST_F(RewardTest, AWatchedVideoPays400CountsItAndClosesTheOffer) {
  net().settings.secondSupported = false;  // the first network, whose reward the log names
  StartAds();
  OpenMode(5);
  ASSERT_TRUE(h.TapObject("btnControl"));
  h.Seconds(0.12);
  ASSERT_TRUE(h.TapObject("canvasControl/btnMoreCoin"));
  h.Seconds(0.25);
  ASSERT_TRUE(Shown("canvasAlert"));
  EXPECT_EQ(Text("canvasAlert/txtTitle"), "NEED MORE COIN ?");
  EXPECT_EQ(Text("canvasAlert/txtContent"), "LET WATCH A QUICK VIDEO TO HAVE +400 COINS IN REWARD.");
  ASSERT_TRUE(h.TapObject("canvasAlert/btnOk"));
  h.Seconds(0.15);
  ASSERT_EQ(Playing(), "first");
  h.Seconds(1.0);
  EXPECT_EQ(Coins(), 0);
  WatchToTheEnd();
  EXPECT_EQ(Coins(), 400);
  EXPECT_EQ(Text("txtTotalCoin"), "400");
  EXPECT_EQ(Common::GetInt(Common::KEY_REWARD_COUNT), 1);
  EXPECT_FALSE(Shown("canvasAlert"));
  EXPECT_TRUE(TouchAllowed());
  EXPECT_TRUE(h.LogContains("HandleRewardedAdRewarded event received for 10 coins"));
}

TEST_F(RewardTest, RewardSuccessCountsEveryPaidVideo) {
  StartAds();
  OpenMode(5);
  for (int i = 1; i <= 5; ++i) {
    Common::RewardSuccess();
    EXPECT_EQ(Common::GetInt(Common::KEY_REWARD_COUNT), i);
    EXPECT_EQ(Coins(), 400 * i);
  }
}

class UnpaidVideoTest : public RewardTest, public ::testing::WithParamInterface<bool> {};

// A video skipped with the close button, or one that fails to show: no coins, no count, the offer stays open.
TEST_P(UnpaidVideoTest, PaysNothingAndLeavesTheOfferOpen) {
  bool failed = GetParam();
  if (failed) net().settings.showOutcome = "failed";
  net().settings.secondSupported = false;
  StartAds();
  OpenMode(5);
  GameFace::Inst->MoreCoin();
  h.Seconds(0.12);
  size_t before = eng::Log::Count();
  ASSERT_TRUE(h.TapObject("canvasAlert/btnOk"));
  h.Seconds(0.3);
  if (!failed) {
    ASSERT_TRUE(AdOnScreen());
    CloseAd();  // before the countdown ends: a skip
  }
  EXPECT_FALSE(AdOnScreen());
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(h.store().HasKey(Common::KEY_REWARD_COUNT));
  EXPECT_EQ(eng::Log::Contains("Reward failed.", before), failed);
  EXPECT_TRUE(Shown("canvasAlert"));
}

INSTANTIATE_TEST_SUITE_P(SkipOrFail, UnpaidVideoTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "FailedToShow" : "Skipped"); });

TEST_F(RewardTest, SecondNetworkFinishedPaysOnceSkippedReinitialises) {
  StartAds();
  OpenMode(5);
  int inits = net().secondInitCalls;
  RewardAds::Inst->WatchReward();
  h.Frames(2);
  ASSERT_EQ(Playing(), "second");
  WatchToTheEnd();
  EXPECT_EQ(Coins(), 400);
  EXPECT_EQ(net().secondInitCalls, inits);

  RewardAds::Inst->ReInit();
  h.Seconds(0.6);
  inits = net().secondInitCalls;
  size_t before = eng::Log::Count();
  RewardAds::Inst->WatchReward();
  h.Frames(2);
  CloseAd();  // at once: skipped
  EXPECT_EQ(Coins(), 400);
  EXPECT_TRUE(eng::Log::Contains("Reward failed.", before));
  EXPECT_EQ(net().secondInitCalls, inits + 1);
}

// The mended fault: the network raises the reward on its own thread; the store and the scene change only when the
// main thread runs the handed-over handler.
TEST_F(RewardTest, RewardRaisedOnTheNetworkThreadPaysOnTheMainThread) {
  net().settings.secondSupported = false;
  StartAds();
  OpenMode(5);
  bool raisedOffMain = false;
  int coinsWhenRaised = -1;
  std::thread::id mainThread = std::this_thread::get_id();
  FirstNetRewardAds::Inst->rewardedAd->OnUserEarnedReward += [&](firstnet::Reward) {
    raisedOffMain = std::this_thread::get_id() != mainThread && net().OnNetworkThread();
    coinsWhenRaised = h.engine().store().GetInt(Common::KEY_TOTAL_COIN, 0);
  };
  bool loadedOnMain = false;
  InterAdsDouble::Inst->OnAdLoadedEvent += [&] { loadedOnMain = std::this_thread::get_id() == mainThread; };
  Common::CallReward();
  h.Frames(2);
  WatchToTheEnd();
  EXPECT_TRUE(raisedOffMain);
  EXPECT_EQ(coinsWhenRaised, 0);
  EXPECT_EQ(Coins(), 400);
  InterAdsDouble::Inst->ReRequest(1);
  h.Seconds(0.6);
  EXPECT_TRUE(loadedOnMain);
}

TEST_F(RewardTest, FirstNetworkWatchOnAClientNoLongerLoadedDoesNothing) {
  net().settings.secondSupported = false;
  StartAds();
  FirstNetRewardAds::Inst->WatchRewardAd();
  h.Frames(2);
  CloseAd();
  FirstNetRewardAds::Inst->WatchRewardAd();  // the shown client reports not loaded
  h.Frames(2);
  EXPECT_FALSE(AdOnScreen());
  Common::CheckRewards();  // finds it not loaded and replaces it
  h.Seconds(0.6);
  EXPECT_TRUE(FirstNetRewardAds::Inst->IsRewardAdAvailable());
}

// A client that CheckRewards replaces is only let go: it gets no further call and may still finish on its own (held
// here as the network could hold it), but nothing it raises afterwards reaches the log, the store or the scene.
TEST_F(RewardTest, AReplacedFirstNetworkClientIsDroppedAndItsLateEventsChangeNothing) {
  net().settings.secondSupported = false;
  StartAds();
  OpenMode(5);
  FirstNetRewardAds::Inst->CreateAndLoad();
  auto replaced = FirstNetRewardAds::Inst->rewardedAd;
  ASSERT_TRUE(replaced->IsLoading());
  size_t before = eng::Log::Count();
  Common::CheckRewards();
  auto current = FirstNetRewardAds::Inst->rewardedAd;
  EXPECT_NE(current, replaced);
  EXPECT_FALSE(replaced->IsDestroyed());

  h.Seconds(net().settings.loadLatency + 0.1);
  EXPECT_TRUE(replaced->IsLoaded());  // its own load ran to the end
  EXPECT_TRUE(current->IsLoaded());
  EXPECT_EQ(CountSince("HandleRewardedAdLoaded event received", before), 1);  // the current client's alone

  // A late show of the replaced client, watched to the end: no handler line, no coins, no count.
  before = eng::Log::Count();
  replaced->Show();
  h.Frames(2);
  ASSERT_TRUE(AdOnScreen());
  WatchToTheEnd();
  h.Frames(2);
  for (const char* line : {"HandleRewardedAdOpening", "HandleRewardedAdRewarded", "HandleRewardedAdClosed"})
    EXPECT_EQ(CountSince(line, before), 0) << line;
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(h.store().HasKey(Common::KEY_REWARD_COUNT));

  // The current client still reports and pays.
  FirstNetRewardAds::Inst->WatchRewardAd();
  h.Frames(2);
  WatchToTheEnd();
  EXPECT_EQ(Coins(), 400);
  EXPECT_EQ(CountSince("HandleRewardedAdRewarded event received", before), 1);

  // A ready client is kept.
  Common::CheckRewards();
  h.Seconds(net().settings.loadLatency + 0.1);
  auto ready = FirstNetRewardAds::Inst->rewardedAd;
  ASSERT_TRUE(ready->IsLoaded());
  Common::CheckRewards();
  EXPECT_EQ(FirstNetRewardAds::Inst->rewardedAd, ready);
}

}  // namespace
}  // namespace frame_test
