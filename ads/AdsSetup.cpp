// Setup of the ad layer: the four persistent components, and the hop of network events to the main thread.
#include "ads/AdsSetup.h"

#include "ads/BannerAds.h"
#include "ads/FirstNetRewardAds.h"
#include "ads/InterAdsDouble.h"
#include "ads/RewardAds.h"
#include "clients/FirstNet.h"
#include "engine/Engine.h"

namespace ads {

namespace {
RewardReport& Report() {
  static RewardReport report;
  return report;
}
}  // namespace

void CreatePersistentAdObjects(eng::Engine& e, RewardReport report) {
  Report() = std::move(report);
  e.CreateObject("BannerAds")->AddComponent<BannerAds>();
  e.CreateObject("InterAdsDouble")->AddComponent<InterAdsDouble>();
  e.CreateObject("FirstNetRewardAds")->AddComponent<FirstNetRewardAds>();
  e.CreateObject("RewardAds")->AddComponent<RewardAds>();
}

void ReportRewardSuccess() {
  if (Report().success) Report().success();
}

void ReportRewardFail() {
  if (Report().fail) Report().fail();
}

std::function<void()> OnMain(std::function<void()> fn) {
  return [fn = std::move(fn)] { firstnet::MainThreadQueue::ExecuteInUpdate(fn); };
}

}  // namespace ads
