// The first ad network's rewarded-video component and its six event handlers.
#include "ads/FirstNetRewardAds.h"

#include <sstream>

#include "ads/AdsSetup.h"
#include "clients/NetRuntime.h"
#include "engine/Engine.h"
#include "engine/Log.h"

void FirstNetRewardAds::Awake() {
  if (!eng::ClaimInstance(Inst, this)) return;
  eng::Engine::Get().DontDestroyOnLoad(gameObject());
}

void FirstNetRewardAds::OnDestroy() { eng::ReleaseInstance(Inst, this); }

void FirstNetRewardAds::Start() {
  if (Inst == this) CreateAndLoad();
}

void FirstNetRewardAds::CreateAndLoad() {
  // An earlier client is dropped without further calls: it may still finish a load or a show on its own, but its
  // events are ignored below, so it reaches neither the log nor the shell.
  auto ad = std::make_shared<firstnet::RewardedAd>(clients::Runtime::Get().settings.rewardedUnitId);
  rewardedAd = ad;
  FirstNetRewardAds* self = this;
  std::weak_ptr<firstnet::RewardedAd> raised = ad;
  // Every handler runs on the main thread (two of them write the store and the game scene), and only while this
  // component is the instance and the raising client is still its client.
  auto hop = [self, raised](auto fn) {
    ads::OnMain([self, raised, fn] {
      if (Inst == self && self->IsCurrentClient(raised)) fn();
    })();
  };
  ad->OnAdLoaded += [hop, self] { hop([self] { self->HandleRewardedAdLoaded(); }); };
  ad->OnAdFailedToLoad += [hop, self](std::string m) { hop([self, m] { self->HandleRewardedAdFailedToLoad(m); }); };
  ad->OnAdOpening += [hop, self] { hop([self] { self->HandleRewardedAdOpening(); }); };
  ad->OnAdFailedToShow += [hop, self](std::string m) { hop([self, m] { self->HandleRewardedAdFailedToShow(m); }); };
  ad->OnUserEarnedReward += [hop, self](firstnet::Reward r) {
    hop([self, r] { self->HandleUserEarnedReward(r.amount, r.type); });
  };
  ad->OnAdClosed += [hop, self] { hop([self] { self->HandleRewardedAdClosed(); }); };
  ad->LoadAd(firstnet::AdRequest::Empty());
}

bool FirstNetRewardAds::IsCurrentClient(const std::weak_ptr<firstnet::RewardedAd>& client) const {
  // Compared by owner, so a later client that happens to reuse a dropped one's address is not taken for it.
  return rewardedAd && !client.owner_before(rewardedAd) && !rewardedAd.owner_before(client);
}

void FirstNetRewardAds::WatchRewardAd() {
  if (rewardedAd && rewardedAd->IsLoaded()) rewardedAd->Show();
}

void FirstNetRewardAds::HandleRewardedAdLoaded() { eng::Log::Debug("HandleRewardedAdLoaded event received"); }

void FirstNetRewardAds::HandleRewardedAdFailedToLoad(const std::string& message) {
  eng::Log::Debug("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void FirstNetRewardAds::HandleRewardedAdOpening() { eng::Log::Debug("HandleRewardedAdOpening event received"); }

void FirstNetRewardAds::HandleRewardedAdFailedToShow(const std::string& message) {
  eng::Log::Debug("HandleRewardedAdFailedToShow event received with message: " + message);
  ads::ReportRewardFail();
}

void FirstNetRewardAds::HandleUserEarnedReward(double amount, const std::string& type) {
  std::ostringstream s;
  s << amount;
  eng::Log::Debug("HandleRewardedAdRewarded event received for " + s.str() + " " + type);
  ads::ReportRewardSuccess();
}

void FirstNetRewardAds::HandleRewardedAdClosed() { eng::Log::Debug("HandleRewardedAdClosed event received"); }
