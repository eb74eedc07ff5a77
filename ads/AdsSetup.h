// Creating the four persistent ad components, and the hop that brings network events to the main thread.
#pragma once
#include <functional>

namespace eng {
class Engine;
}

namespace ads {

// Where the outcome of a rewarded video goes: the layer above (the shell's bookkeeping) names it when it creates
// the ad objects, so that the ad layer depends on nothing above it. Both run on the main thread.
struct RewardReport {
  std::function<void()> success;
  std::function<void()> fail;
};

// Puts BannerAds, InterAdsDouble, FirstNetRewardAds and RewardAds each on an object that survives scene loads,
// reporting rewarded videos to report. Calling it again (a reloaded start scene) leaves the running ones in
// place: the new copies remove themselves.
void CreatePersistentAdObjects(eng::Engine& e, RewardReport report);

// The outcome of a rewarded video, from either network's component.
void ReportRewardSuccess();
void ReportRewardFail();

// Wraps a handler so that, from whatever thread the network raises it, it runs on the main thread.
std::function<void()> OnMain(std::function<void()> fn);

}  // namespace ads
