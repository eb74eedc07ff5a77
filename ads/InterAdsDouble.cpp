// The first ad network's two interstitial slots and their event forwarders.
#include "ads/InterAdsDouble.h"

#include "ads/AdsSetup.h"
#include "clients/NetRuntime.h"
#include "engine/Engine.h"
#include "engine/Log.h"

// Holds two interstitial slots, each with its own ad unit id taken from the settings at
// construction. Nothing is loaded at start: a caller requests a slot, asks whether it is loaded
// and then shows it. Events of both slots cross to the main thread and are raised on the same
// event lists, which carry neither the slot nor the error message. Slot numbers other than 0 and 1
// are refused before the arrays are indexed.
InterAdsDouble::InterAdsDouble() {
  const auto& s = clients::Runtime::Get().settings;
  adUnitIds = {s.interstitialUnitId0, s.interstitialUnitId1};
}

void InterAdsDouble::Awake() {
  if (!eng::ClaimInstance(Inst, this)) return;
  eng::Engine::Get().DontDestroyOnLoad(gameObject());
}

void InterAdsDouble::OnDestroy() { eng::ReleaseInstance(Inst, this); }

bool InterAdsDouble::IsThisInterAvailable(int slot) const {
  // A slot that was never requested holds null and counts as not available.
  return ValidSlot(slot) && interstitialAds[slot] && interstitialAds[slot]->IsLoaded();
}

void InterAdsDouble::ReRequest(int slot) { RequestInterstitial(slot); }

void InterAdsDouble::RequestInterstitial(int slot) {
  if (!ValidSlot(slot)) return;
  // Only this slot's earlier ad is destroyed; the other slot keeps its own.
  if (interstitialAds[slot]) interstitialAds[slot]->Destroy();
  auto ad = std::make_shared<firstnet::InterstitialAd>(adUnitIds[slot]);
  interstitialAds[slot] = ad;
  InterAdsDouble* self = this;
  // Queues the call and compares Inst when it runs, so an event that arrives after this component
  // has stopped being the instance is dropped.
  auto hop = [self](auto fn) {
    ads::OnMain([self, fn] {
      if (Inst == self) fn();
    })();
  };
  ad->OnAdLoaded += [hop, self] { hop([self] { self->ForwardAdLoaded(); }); };
  ad->OnAdFailedToLoad += [hop, self](std::string m) { hop([self, m] { self->ForwardAdFailedToLoad(m); }); };
  ad->OnAdOpening += [hop, self] { hop([self] { self->ForwardAdOpening(); }); };
  ad->OnAdClosed += [hop, self] { hop([self] { self->ForwardAdClosed(); }); };
  ad->OnAdLeavingApplication += [hop, self] { hop([self] { self->ForwardAdLeavingApplication(); }); };
  ad->LoadAd(CreateAdRequest());
}

void InterAdsDouble::ShowInterstitialAd(int slot) {
  if (!ValidSlot(slot) || !interstitialAds[slot]) return;
  auto& ad = interstitialAds[slot];
  if (ad->IsLoaded()) {
    ad->Show();
    ad->Destroy();
  } else {
    eng::Log::Debug("Interstitial ad is not ready yet");
  }
}

void InterAdsDouble::DestroyInterstitialAd() {
  for (auto& ad : interstitialAds)
    if (ad) ad->Destroy();
}

void InterAdsDouble::ForwardAdLoaded() { OnAdLoadedEvent.Raise(); }
void InterAdsDouble::ForwardAdFailedToLoad(const std::string&) { OnAdFailedToLoadEvent.Raise(); }
void InterAdsDouble::ForwardAdOpening() { OnAdOpeningEvent.Raise(); }
void InterAdsDouble::ForwardAdClosed() { OnAdClosedEvent.Raise(); }
void InterAdsDouble::ForwardAdLeavingApplication() { OnAdLeavingApplicationEvent.Raise(); }
