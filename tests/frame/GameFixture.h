// Shared set-up of the frame and ad tests: a headless engine with the game scene registered, the four ad
// components created as the start scene does, stand-in networks set for the test, and helpers to open a mode.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsSetup.h"
#include "ads/BannerAds.h"
#include "ads/FirstNetRewardAds.h"
#include "ads/InterAdsDouble.h"
#include "ads/RewardAds.h"
#include "clients/AdOverlay.h"
#include "clients/NetRuntime.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/testing/Harness.h"
#include "modes/Modes.h"
#include "shell/Alert.h"
#include "shell/Common.h"
#include "shell/GameFace.h"
#include "shell/GameScene.h"
#include "shell/ModeRow.h"
#include "shell/scenes/GameSceneBuilder.h"

namespace frame_test {

// Stands in for the list scenes the back, home and next buttons open.
inline void RegisterListScenes() {
  for (const char* name : {"GameLstScene", "LevelPackScene", "ZBPackScene"})
    eng::Engine::RegisterScene(name, [name](eng::Engine& e) { e.CreateObject(std::string("list_") + name); });
}

// The real rows of every mode without their controllers: the frame's texts, routing and pacing are the modes'
// own, and no board is built.
inline void EnrolFrameRows() {
  EnrolModes();
  for (int m = 0; m < Common::ModeCount(); ++m) {
    const ModeRow* real = ModeRows::Of(m);
    if (!real) continue;
    ModeRow row = *real;
    row.build = nullptr;
    row.hint = nullptr;
    row.clear = nullptr;
    row.done = nullptr;
    ModeRows::Enrol(std::move(row));
  }
}

// Replaces one part of a mode's row for a test.
template <class Edit> void EditRow(int mode, Edit edit) {
  ModeRow row = *ModeRows::Of(mode);
  edit(row);
  ModeRows::Enrol(std::move(row));
}

class GameFixture : public ::testing::Test {
public:
  explicit GameFixture(eng::testing::HarnessOptions options = {}) : h(options) {}

  void SetUp() override {
    RegisterGameScene();
    RegisterListScenes();
    EnrolFrameRows();
    auto& s = net().settings;
    s.loadLatency = 0.5;
    s.fillRate = 1.0;
    s.showOutcome = "player";
    s.videoSeconds = 2.0;
    s.interstitialSeconds = 1.0;
  }
  void TearDown() override { EnrolModes(); }

  clients::Runtime& net() { return clients::Runtime::Get(); }

  // The ad components as the start scene makes them, with their first loads done.
  void StartAds(bool preloadInterstitials = true) {
    ads::CreatePersistentAdObjects(h.engine(), {&Common::RewardSuccess, &Common::RewardFail});
    h.Frames(1);
    if (preloadInterstitials) Common::CreateAds();
    h.Seconds(net().settings.loadLatency + 0.1);
  }

  // Opens "GameScene" for a mode as the lists leave the store; played = its first-play mark is set.
  void OpenMode(int mode, int pack = 0, bool played = true) {
    Common::SetInt(Common::KEY_CURRENT_GAME_ID, mode);
    Common::SetInt(Common::KEY_CURRENT_PACK, pack);
    if (played) Common::SetInt(Common::GetKeyFirstPlayStr(mode), 1);
    h.LoadScene("GameScene");
    h.Frames(1);
  }

  bool Shown(const std::string& path) {
    eng::GameObject* o = h.Find(path);
    return o && o->activeInHierarchy();
  }
  std::string Text(const std::string& path) { return h.TextOf(path).value_or("<none>"); }
  int Coins() { return Common::GetInt(Common::KEY_TOTAL_COIN); }
  bool AdOnScreen() { return clients::AdOverlay::Current() != nullptr; }
  void CloseAd() {
    ASSERT_TRUE(AdOnScreen());
    ASSERT_TRUE(h.TapObject("adOverlay/adClose"));
    h.Frames(2);
  }
  bool TouchAllowed() { return GameScene::Inst && GameScene::Inst->touchAllowedState; }

  eng::testing::Harness h;
};

}  // namespace frame_test
