// The first ad network's banner: initialises the network once per run, then creates one banner view at the
// bottom of the screen, loads it and keeps it hidden until the shell shows it. Survives scene loads.
#pragma once
#include <memory>
#include <string>

#include "clients/FirstNet.h"
#include "engine/Object.h"

class BannerAds : public eng::Component {
public:
  static inline BannerAds* Inst = nullptr;
  std::shared_ptr<firstnet::BannerView> bannerView;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnInitComplete(firstnet::InitializationStatus status);
  void RequestAndHideBanner();
  void RequestBanner();
  void ShowBanner();
  void HideBanner();

  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLeavingApplication();
};
