// Common's ad and reward bookkeeping: the one road between the shell and the persistent ad components.
// Every operation runs on the main thread; the ad components hand network events over before calling in.
#include "shell/CommonAds.h"

#include "ads/BannerAds.h"
#include "ads/FirstNetRewardAds.h"
#include "ads/InterAdsDouble.h"
#include "ads/RewardAds.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "shell/Common.h"
#include "shell/GameScene.h"

namespace {
bool FirstNetReady() {
  auto* f = FirstNetRewardAds::Inst;
  return f && f->rewardedAd && f->rewardedAd->IsLoaded();
}
bool SecondNetReady() { return RewardAds::Inst && RewardAds::Inst->IsRewardAvailable(); }
}  // namespace

void Common::CheckRewards() {
  // A component that is missing (a scene run without the start scene) is skipped rather than dereferenced.
  if (FirstNetRewardAds::Inst && !FirstNetReady()) FirstNetRewardAds::Inst->CreateAndLoad();
  if (RewardAds::Inst && !RewardAds::Inst->IsRewardAvailable()) RewardAds::Inst->ReInit();
}

void Common::CreateAds() {
  auto* inter = InterAdsDouble::Inst;
  if (!inter) return;
  for (int s = 0; s < inter->GetTotalInterAds(); ++s)
    if (!inter->IsThisInterAvailable(s)) inter->ReRequest(s);
}

void Common::ShowAds() {
  auto* inter = InterAdsDouble::Inst;
  if (!inter) return;
  for (int s = 0; s < inter->GetTotalInterAds(); ++s) {
    if (inter->IsThisInterAvailable(s)) {
      inter->ShowInterstitialAd(s);
      return;
    }
  }
  CreateAds();
}

void Common::CallReward() {
  bool second = SecondNetReady();
  bool first = FirstNetReady();
  if (second && first) {
    if (Common::RndInt(0, 2) == 0) RewardAds::Inst->WatchReward();
    else FirstNetRewardAds::Inst->WatchRewardAd();
  } else if (second) {
    RewardAds::Inst->WatchReward();
  } else if (first) {
    FirstNetRewardAds::Inst->WatchRewardAd();
  } else {
    eng::Log::Debug("No RewardAds available.");
  }
}

void Common::ShowBanner() {
  if (BannerAds::Inst && BannerAds::Inst->bannerView) BannerAds::Inst->bannerView->Show();
}

void Common::HideBanner() {
  if (BannerAds::Inst && BannerAds::Inst->bannerView) BannerAds::Inst->bannerView->Hide();
}

void Common::RewardSuccess() {
  auto& store = eng::Engine::Get().store();
  int count =
      store.HasKey(Common::KEY_REWARD_COUNT) ? Common::AddSaturated(Common::GetInt(Common::KEY_REWARD_COUNT), 1) : 1;
  Common::SetInt(Common::KEY_REWARD_COUNT, count);
  if (GameScene::Inst) GameScene::Inst->RewardSuccess();
}

void Common::RewardFail() { eng::Log::Debug("Reward failed."); }
