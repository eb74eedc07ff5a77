// The second video-ad network's stand-in client (clients layer): placements, listeners and shows.
#include "clients/SecondNet.h"

#include <algorithm>
#include <vector>

#include "clients/AdOverlay.h"
#include "clients/NetRuntime.h"

namespace secondnet {

using clients::Runtime;

namespace {
// The list is copied under the lock and handed back after it is released, so callers raise
// callbacks without holding secondMu. A callback may therefore call IsReady, AddListener or
// RemoveListener, each of which takes that same non-recursive mutex.
std::vector<Listener*> ListenersOf(Runtime& rt) {
  std::lock_guard lock(rt.secondMu);
  std::vector<Listener*> out;
  for (void* p : rt.secondListeners) out.push_back(static_cast<Listener*>(p));
  return out;
}

// Keeps each placement in the list at most once, so a single erase is enough to clear it; setting
// a state that already holds changes nothing.
void SetReady(Runtime& rt, const std::string& placement, bool ready) {
  std::lock_guard lock(rt.secondMu);
  auto& r = rt.secondReady;
  auto it = std::find(r.begin(), r.end(), placement);
  if (ready && it == r.end()) r.push_back(placement);
  if (!ready && it != r.end()) r.erase(it);
}
}  // namespace

bool VideoAds::IsSupported() { return Runtime::Get().settings.secondSupported; }

// Turns true when the scheduled load runs, not when Initialize returns, and does so even if that
// load found no ad.
bool VideoAds::IsInitialized() { return Runtime::Get().secondInitialized; }

void VideoAds::Initialize(const std::string& gameId, bool) {
  Runtime& rt = Runtime::Get();
  ++rt.secondInitCalls;
  // Nothing ever gets ready without a game id or on a platform the network does not support.
  if (gameId.empty() || !rt.settings.secondSupported) return;
  std::string placement = rt.settings.secondPlacement;
  // A placement that already holds an ad is not loaded again, and listeners get no callback for
  // this call.
  if (IsReady(placement)) return;
  // Chance belongs to the main thread, so the draw is made here and the job carries only its
  // result.
  bool filled = rt.Chance(rt.settings.fillRate);
  rt.Schedule(rt.settings.loadLatency, [&rt, placement, filled] {
    rt.secondInitialized = true;
    // Readiness is stored before the listeners are called, so IsReady already agrees inside
    // OnAdsReady.
    SetReady(rt, placement, filled);
    for (Listener* l : ListenersOf(rt)) {
      if (filled) l->OnAdsReady(placement);
      else l->OnAdsDidError("No fill for placement " + placement);
    }
  });
}

void VideoAds::AddListener(Listener* listener) {
  Runtime& rt = Runtime::Get();
  std::lock_guard lock(rt.secondMu);
  rt.secondListeners.push_back(listener);
}

void VideoAds::RemoveListener(Listener* listener) {
  Runtime& rt = Runtime::Get();
  std::lock_guard lock(rt.secondMu);
  // Erases every equal entry: a listener added twice is called twice per event, yet one removal
  // drops both.
  std::erase(rt.secondListeners, static_cast<void*>(listener));
}

bool VideoAds::IsReady(const std::string& placementId) {
  Runtime& rt = Runtime::Get();
  std::lock_guard lock(rt.secondMu);
  return std::find(rt.secondReady.begin(), rt.secondReady.end(), placementId) != rt.secondReady.end();
}

void VideoAds::Show(const std::string& placementId) {
  Runtime& rt = Runtime::Get();
  // Results go through Schedule even when known at once, so OnAdsDidFinish is not raised from
  // inside Show.
  auto finish = [&rt, placementId](ShowResult result) {
    rt.Schedule(0, [&rt, placementId, result] {
      for (Listener* l : ListenersOf(rt)) l->OnAdsDidFinish(placementId, result);
    });
  };
  if (!IsReady(placementId)) {
    finish(ShowResult::Failed);
    return;
  }
  // The ad is used up before the outcome is known, so a forced failure spends it too.
  SetReady(rt, placementId, false);
  if (rt.settings.showOutcome == "failed") {
    finish(ShowResult::Failed);
    return;
  }
  rt.Schedule(0, [&rt, placementId] {
    for (Listener* l : ListenersOf(rt)) l->OnAdsDidStart(placementId);
  });
  // "failed" has returned above, so only Finished or Skipped can come from the overlay.
  clients::AdOverlay::Open("Video", placementId, rt.settings.videoSeconds, true, rt.settings.showOutcome,
                           [finish](bool completed) { finish(completed ? ShowResult::Finished : ShowResult::Skipped); });
}

}  // namespace secondnet
