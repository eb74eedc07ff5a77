// The first ad network's two interstitial slots: requested, tested and shown only when the shell asks, with
// event lists that scene objects may listen to. Survives scene loads.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "clients/FirstNet.h"
#include "engine/Object.h"

class InterAdsDouble : public eng::Component {
public:
  static inline InterAdsDouble* Inst = nullptr;
  std::array<std::shared_ptr<firstnet::InterstitialAd>, 2> interstitialAds{};
  std::array<std::string, 2> adUnitIds{};

  // Raised on the main thread, without arguments.
  clients::Event<> OnAdLoadedEvent;
  clients::Event<> OnAdFailedToLoadEvent;
  clients::Event<> OnAdOpeningEvent;
  clients::Event<> OnAdClosedEvent;
  clients::Event<> OnAdLeavingApplicationEvent;

  InterAdsDouble();
  void Awake() override;
  void OnDestroy() override;

  int GetTotalInterAds() const { return static_cast<int>(interstitialAds.size()); }
  bool IsThisInterAvailable(int slot) const;
  void ReRequest(int slot);
  void RequestInterstitial(int slot);
  firstnet::AdRequest CreateAdRequest() const { return firstnet::AdRequest::Empty(); }
  void ShowInterstitialAd(int slot);
  void DestroyInterstitialAd();

  void ForwardAdLoaded();
  void ForwardAdFailedToLoad(const std::string& message);
  void ForwardAdOpening();
  void ForwardAdClosed();
  void ForwardAdLeavingApplication();

private:
  static bool ValidSlot(int slot) { return slot >= 0 && slot < 2; }
};
