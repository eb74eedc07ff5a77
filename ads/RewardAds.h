// The second video-ad network's rewarded video: initialises the network with the game id, listens to its show
// results for the placement "rewardedVideo", shows it on request and initialises again after failures.
// Survives scene loads; the network's callbacks come in on its thread and are handed to the main thread.
#pragma once
#include <memory>
#include <string>

#include "clients/SecondNet.h"
#include "engine/Object.h"

class RewardAds : public eng::Component {
public:
  static inline RewardAds* Inst = nullptr;
  std::string androidGameId;
  bool testMode = false;
  std::string placementId = "rewardedVideo";
  std::string gameId;

  RewardAds();
  ~RewardAds() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitializeAds();
  void ReInit();
  bool IsRewardAvailable() const;
  void WatchReward();

  void OnAdsReady(const std::string& placement);
  void OnAdsDidError(const std::string& message);
  void OnAdsDidStart(const std::string& placement);
  void OnAdsDidFinish(const std::string& placement, secondnet::ShowResult result);

private:
  std::unique_ptr<secondnet::Listener> listener_;
};
