// The second ad network's rewarded-video component, with the listener that replays its callbacks on the main thread.
#include "ads/RewardAds.h"

#include "ads/AdsSetup.h"
#include "clients/NetRuntime.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {
// Receives the network's callbacks on its thread and replays them on the main thread.
class MainThreadListener : public secondnet::Listener {
public:
  // The listener is owned by the component it points back to, so owner_ is a plain pointer.
  explicit MainThreadListener(RewardAds* owner) : owner_(owner) {}
  void OnAdsReady(const std::string& p) override {
    // The string is copied into the closure, because the reference need not outlive this callback
    // while the replay runs later.
    Hop([p](RewardAds* o) { o->OnAdsReady(p); });
  }
  void OnAdsDidError(const std::string& m) override {
    Hop([m](RewardAds* o) { o->OnAdsDidError(m); });
  }
  void OnAdsDidStart(const std::string& p) override {
    Hop([p](RewardAds* o) { o->OnAdsDidStart(p); });
  }
  void OnAdsDidFinish(const std::string& p, secondnet::ShowResult r) override {
    Hop([p, r](RewardAds* o) { o->OnAdsDidFinish(p, r); });
  }

private:
  // The owner is copied to a local so that the closure does not refer to the listener, which dies
  // with its component while a call may still be queued. The Inst check then drops such a call
  // without touching the owner.
  template <class F> void Hop(F fn) {
    RewardAds* owner = owner_;
    ads::OnMain([owner, fn] {
      if (RewardAds::Inst == owner) fn(owner);
    })();
  }
  RewardAds* owner_;
};
}  // namespace

RewardAds::RewardAds() : androidGameId(clients::Runtime::Get().settings.secondGameId) {}

RewardAds::~RewardAds() = default;

void RewardAds::Awake() {
  if (!eng::ClaimInstance(Inst, this)) return;
  eng::Engine::Get().DontDestroyOnLoad(gameObject());
}

void RewardAds::OnDestroy() {
  // The network was given a bare pointer, so it is taken back before listener_ is freed with the
  // component. A copy that never got as far as listening has none to remove.
  if (listener_) secondnet::VideoAds::RemoveListener(listener_.get());
  eng::ReleaseInstance(Inst, this);
}

void RewardAds::Start() {
  // A copy that lost the claim in Awake stops here, so it never registers a listener.
  if (Inst != this) return;
  gameId = androidGameId;
  InitializeAds();
}

void RewardAds::InitializeAds() {
  if (gameId.empty()) {
    eng::Log::Error("Initializing the second network's rewarded ads failed: the game id is null or empty.");
    return;
  }
  if (!secondnet::VideoAds::IsSupported()) {
    eng::Log::Warning("The second network's rewarded ads cannot be initialized: the platform is not supported.");
    return;
  }
  if (secondnet::VideoAds::IsInitialized()) {
    eng::Log::Debug("The second network's rewarded ads are already initialized.");
    return;
  }
  eng::Log::Debug("Initializing the second network's rewarded ads with game id " + gameId + ", test mode " +
                  (testMode ? "enabled" : "disabled") + ".");
  // Made once and kept, so a further call registers the same object.
  if (!listener_) listener_ = std::make_unique<MainThreadListener>(this);
  // Registered before Initialize, so that callbacks raised during initialisation reach it.
  secondnet::VideoAds::AddListener(listener_.get());
  secondnet::VideoAds::Initialize(gameId, testMode);
}

// Repeats only the network call, with the same id and mode; the checks and the listener
// registration of InitializeAds are not run again.
void RewardAds::ReInit() { secondnet::VideoAds::Initialize(gameId, testMode); }

bool RewardAds::IsRewardAvailable() const { return secondnet::VideoAds::IsReady(placementId); }

void RewardAds::WatchReward() {
  if (secondnet::VideoAds::IsReady(placementId)) {
    secondnet::VideoAds::Show(placementId);
  } else {
    eng::Log::Debug("The second network's rewarded ads are not ready.");
    // Nothing is shown or reported for this request; a later call tests readiness afresh.
    ReInit();
  }
}

void RewardAds::OnAdsReady(const std::string& placement) {
  if (placement == placementId) eng::Log::Debug("The second network's rewarded ads are ready.");
  else eng::Log::Debug("The second network's rewarded ads are not ready for placement " + placement + ".");
}

void RewardAds::OnAdsDidError(const std::string&) {}

void RewardAds::OnAdsDidStart(const std::string&) {}

void RewardAds::OnAdsDidFinish(const std::string&, secondnet::ShowResult result) {
  // Only a video watched to its end is a success. A skipped one is reported as a failure, just
  // like one that could not be shown, and both initialise again.
  switch (result) {
    case secondnet::ShowResult::Failed:
    case secondnet::ShowResult::Skipped:
      ads::ReportRewardFail();
      ReInit();
      break;
    case secondnet::ShowResult::Finished:
      ads::ReportRewardSuccess();
      break;
  }
}
