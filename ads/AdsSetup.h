// Creating the four persistent ad components, and the hop that brings network events to the main thread.
#pragma once
#include <functional>

namespace eng {
class Engine;
}

namespace ads {

// Puts BannerAds, InterAdsDouble, FirstNetRewardAds and RewardAds each on an object that survives scene loads.
// Calling it again (a reloaded start scene) leaves the running ones in place: the new copies remove themselves.
void CreatePersistentAdObjects(eng::Engine& e);

// Wraps a handler so that, from whatever thread the network raises it, it runs on the main thread.
std::function<void()> OnMain(std::function<void()> fn);

}  // namespace ads
