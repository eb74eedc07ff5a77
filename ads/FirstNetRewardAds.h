// The first ad network's rewarded video: one client, created and loaded at start and whenever the shell finds
// none ready, shown on request; an earned reward or a failed show is reported to the shell on the main thread.
#pragma once
#include <memory>
#include <string>

#include "clients/FirstNet.h"
#include "engine/Object.h"

class FirstNetRewardAds : public eng::Component {
public:
  static inline FirstNetRewardAds* Inst = nullptr;
  std::shared_ptr<firstnet::RewardedAd> rewardedAd;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void CreateAndLoad();
  void WatchRewardAd();
  bool IsRewardAdAvailable() const { return rewardedAd && rewardedAd->IsLoaded(); }
  // True while client is the one in rewardedAd: the events of a replaced client go nowhere.
  bool IsCurrentClient(const std::weak_ptr<firstnet::RewardedAd>& client) const;

  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleUserEarnedReward(double amount, const std::string& type);
  void HandleRewardedAdClosed();
};
