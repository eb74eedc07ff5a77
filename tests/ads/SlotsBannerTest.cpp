// Interstitial slots and the banner of the first network, the single-instance rule of the ad components, the
// second network's start-up checks, and the stand-ins' settings file.
#include <fstream>

#include "tests/frame/GameFixture.h"

namespace frame_test {
namespace {

// Drives the ad components through the game fixture: a test starts them, lets frames or seconds
// pass, then reads the result from the Inst objects, the card on screen and the log. Settings that
// shape a load are changed before the ads start or the request goes out. The settings file tests
// at the end need no game and compare the loaded values and the log lines written meanwhile.
class SlotsTest : public GameFixture {};

// With the preload off both slots exist but hold no client; opening a mode is what fills them,
// each with the unit id of its own index.
TEST_F(SlotsTest, NothingIsRequestedBeforeTheFirstGameScene) {
  StartAds(/*preloadInterstitials=*/false);
  for (int s = 0; s < InterAdsDouble::Inst->GetTotalInterAds(); ++s) EXPECT_FALSE(InterAdsDouble::Inst->interstitialAds[s]);
  EXPECT_EQ(InterAdsDouble::Inst->GetTotalInterAds(), 2);
  OpenMode(0);
  ASSERT_TRUE(InterAdsDouble::Inst->interstitialAds[0]);
  EXPECT_EQ(InterAdsDouble::Inst->interstitialAds[0]->unitId(), net().settings.interstitialUnitId0);
  EXPECT_EQ(InterAdsDouble::Inst->interstitialAds[1]->unitId(), net().settings.interstitialUnitId1);
}

TEST_F(SlotsTest, ShowAdsShowsSlotZeroFirstAndKeepsSlotOneForLater) {
  StartAds();
  ASSERT_TRUE(InterAdsDouble::Inst->IsThisInterAvailable(0));
  ASSERT_TRUE(InterAdsDouble::Inst->IsThisInterAvailable(1));
  Common::ShowAds();
  h.Frames(1);
  ASSERT_TRUE(AdOnScreen());
  EXPECT_EQ(Text("adOverlay/adCard/adDetail"), net().settings.interstitialUnitId0);
  // A slot counts as used as soon as its ad is on screen, not only once it is closed.
  EXPECT_FALSE(InterAdsDouble::Inst->IsThisInterAvailable(0));
  EXPECT_TRUE(InterAdsDouble::Inst->IsThisInterAvailable(1));
  CloseAd();
  // Slot 0 is spent, so this second call falls through to slot 1.
  Common::ShowAds();
  h.Frames(1);
  EXPECT_EQ(Text("adOverlay/adCard/adDetail"), net().settings.interstitialUnitId1);
}

TEST_F(SlotsTest, ShowAdsWithNoSlotReadyRequestsBothAgainAlsoOneStillLoading) {
  StartAds(false);
  InterAdsDouble::Inst->ReRequest(1);  // slot 1 loading, slot 0 empty
  h.Frames(2);
  // Kept to tell the old client from its replacement and to ask it afterwards whether it was
  // destroyed. A replaced interstitial is destroyed even in mid-load, unlike a replaced rewarded
  // client, which is only let go.
  auto loading = InterAdsDouble::Inst->interstitialAds[1];
  Common::ShowAds();
  h.Frames(1);
  EXPECT_FALSE(AdOnScreen());
  ASSERT_TRUE(InterAdsDouble::Inst->interstitialAds[0]);
  EXPECT_NE(InterAdsDouble::Inst->interstitialAds[1], loading);
  EXPECT_TRUE(loading->IsDestroyed());
  // The wait must outlast the load latency, or the new clients would still be loading.
  h.Seconds(0.6);
  EXPECT_TRUE(InterAdsDouble::Inst->IsThisInterAvailable(0));
  EXPECT_TRUE(InterAdsDouble::Inst->IsThisInterAvailable(1));
}

TEST_F(SlotsTest, ALoadWithoutFillLeavesTheSlotNotLoadedAndRaisesTheFailureList) {
  // At a fill rate of 0 no request gets an ad, so both slots fail and the handler below counts 2.
  net().settings.fillRate = 0;
  StartAds(false);
  int failures = 0;
  // Added before CreateAds sends the requests, so that neither failure is missed.
  InterAdsDouble::Inst->OnAdFailedToLoadEvent += [&] { ++failures; };
  Common::CreateAds();
  h.Seconds(0.6);
  EXPECT_EQ(failures, 2);
  EXPECT_FALSE(InterAdsDouble::Inst->IsThisInterAvailable(0));
  // Showing a slot that is not loaded only writes a log line; no ad opens and nothing is requested
  // on screen.
  InterAdsDouble::Inst->ShowInterstitialAd(0);
  EXPECT_TRUE(h.LogContains("Interstitial ad is not ready yet"));
  EXPECT_FALSE(AdOnScreen());
}

TEST_F(SlotsTest, BannerIsCreatedHiddenAndShowsOnlyWhileAllowed) {
  // The objects are created directly here, because the test needs to look at the short time before
  // the network is initialised.
  ads::CreatePersistentAdObjects(h.engine(), {&Common::RewardSuccess, &Common::RewardFail});
  h.Frames(1);
  Common::ShowBanner();  // before the network's initialisation: no view yet, nothing happens
  EXPECT_FALSE(BannerAds::Inst->bannerView);
  // Long enough for the initialisation and the banner's own load, which the log line below
  // confirms.
  h.Seconds(1.2);
  ASSERT_TRUE(BannerAds::Inst->bannerView);
  EXPECT_TRUE(h.LogContains("HandleAdLoaded event received"));
  EXPECT_FALSE(BannerAds::Inst->bannerView->IsShown());
  EXPECT_FALSE(Shown("adBanner/adBannerStrip"));

  OpenMode(0);
  // The scene's ShowBanner has no effect until the allowed state is set, although the view is
  // already loaded; the same call works after it.
  GameScene::Inst->ShowBanner();
  h.Frames(1);
  EXPECT_FALSE(Shown("adBanner/adBannerStrip"));
  GameScene::Inst->SetBannerAllowedState(true);
  GameScene::Inst->ShowBanner();
  h.Frames(1);
  EXPECT_TRUE(Shown("adBanner/adBannerStrip"));
  // The option button hides it; the view keeps that state across a scene load.
  ASSERT_TRUE(h.TapObject("btnControl"));
  h.Frames(2);
  EXPECT_FALSE(Shown("adBanner/adBannerStrip"));
  OpenMode(0);
  h.Frames(1);
  EXPECT_FALSE(Shown("adBanner/adBannerStrip"));
}

TEST_F(SlotsTest, ASecondCopyOfTheAdComponentsRemovesItself) {
  StartAds();
  // Both are remembered so that the checks can show the first copy stayed in place and kept its
  // loaded client.
  auto* banner = BannerAds::Inst;
  auto slot0 = InterAdsDouble::Inst->interstitialAds[0];
  ads::CreatePersistentAdObjects(h.engine(), {&Common::RewardSuccess, &Common::RewardFail});
  // Gives the extra copies time to remove themselves; the scene load after it shows that the
  // surviving objects outlive a scene.
  h.Frames(2);
  OpenMode(0);
  EXPECT_EQ(BannerAds::Inst, banner);
  EXPECT_EQ(InterAdsDouble::Inst->interstitialAds[0], slot0);
  int count = 0;
  for (size_t i = 0; i < h.engine().RootCount(); ++i)
    if (h.engine().Root(i)->name == "RewardAds") ++count;
  EXPECT_EQ(count, 1);
}

TEST_F(SlotsTest, EmptyGameIdGivesOnlyTheErrorLineAndNoListener) {
  // Set before StartAds, since the id is checked while the component starts up. The error line
  // then replaces the usual start line, and no listener is registered with the network.
  net().settings.secondGameId = "";
  size_t before = eng::Log::Count();
  StartAds();
  EXPECT_TRUE(eng::Log::Contains("game id is null or empty", before));
  EXPECT_FALSE(eng::Log::Contains("rewarded ads with game id", before));
  EXPECT_TRUE(net().secondListeners.empty());
}

TEST_F(SlotsTest, ReadyForAnotherPlacementWritesTheNotReadyLine) {
  StartAds();
  // Calls the listener method by hand with a placement that is not the rewarded one, which must be
  // answered with a log line only.
  RewardAds::Inst->OnAdsReady("banner");
  EXPECT_TRUE(h.LogContains("rewarded ads are not ready for placement banner."));
}

// --- The stand-ins' settings ---

struct SettingsCase {
  const char* name;
  const char* text;
  // True when the file must produce exactly one error line, however many of its values are bad.
  bool errorLine;
  // The values expected after loading; 1.0 and "player" are the defaults a rejected file falls
  // back to.
  double fillRate;
  const char* outcome;
  friend void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }
};

class NetSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(NetSettingsTest, MalformedOrOutOfRangeFallsBackWithOneErrorLine) {
  const SettingsCase& c = GetParam();
  auto dir = eng::testing::Harness::MakeTempDir("netsettings");
  auto file = dir / "ads.json";
  std::ofstream(file) << c.text;
  size_t before = eng::Log::Count();
  clients::NetSettings s = clients::NetSettings::Load(file);
  size_t errors = 0;
  auto lines = eng::Log::Lines();
  for (size_t i = before; i < lines.size(); ++i)
    if (lines[i].level == eng::LogLevel::Error) ++errors;
  EXPECT_EQ(errors, c.errorLine ? 1u : 0u);
  EXPECT_DOUBLE_EQ(s.fillRate, c.fillRate);
  EXPECT_EQ(s.showOutcome, c.outcome);
  // None of the files names this unit id, so it keeps its default, also when the good file sets
  // only two of the settings.
  EXPECT_EQ(s.interstitialUnitId0, clients::NetSettings{}.interstitialUnitId0);
  std::filesystem::remove_all(dir);
}

// The cut_short file has a readable fillRate of 0.25 before the break, yet 1.0 is expected: a file
// that does not parse is dropped as a whole. The out_of_range file holds three bad values and
// still gives a single error line.
INSTANTIATE_TEST_SUITE_P(
    Files, NetSettingsTest,
    ::testing::Values(SettingsCase{"good", "{\"fillRate\": 0.25, \"showOutcome\": \"skipped\"}", false, 0.25, "skipped"},
                      SettingsCase{"cut_short", "{\"fillRate\": 0.25, \"showOutcome\": ", true, 1.0, "player"},
                      SettingsCase{"not_json", "not json at all", true, 1.0, "player"},
                      SettingsCase{"out_of_range", "{\"fillRate\": 2, \"showOutcome\": \"maybe\", \"loadLatency\": -1}",
                                   true, 1.0, "player"},
                      SettingsCase{"wrong_type", "{\"fillRate\": \"half\"}", true, 1.0, "player"}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

TEST(NetSettingsFileTest, MissingFileGivesTheDefaultsWithOneErrorLine) {
  size_t before = eng::Log::Count();
  clients::NetSettings s = clients::NetSettings::Load("/nonexistent/ads.json");
  EXPECT_TRUE(eng::Log::Contains("ads.json", before));
  // Counts lines of every level, so the one naming the file must be the only one written.
  EXPECT_EQ(eng::Log::Count(), before + 1);
  EXPECT_DOUBLE_EQ(s.loadLatency, 1.0);
}

TEST(NetSettingsFileTest, ShippedFileIsReadWithoutErrors) {
  size_t before = eng::Log::Count();
  // The path is built from the source directory given by the build, so the test does not depend on
  // the directory it is run from.
  clients::NetSettings s = clients::NetSettings::Load(std::filesystem::path(PUZZLES_SOURCE_DIR) / "assets" / "ads.json");
  EXPECT_EQ(eng::Log::Count(), before);
  EXPECT_EQ(s.secondPlacement, "rewardedVideo");
  // An empty id here would keep the second network from registering its listener, as the test for
  // the empty game id shows.
  EXPECT_FALSE(s.secondGameId.empty());
}

}  // namespace
}  // namespace frame_test
