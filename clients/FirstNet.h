// Stand-in client of the first ad network: initialisation with a completion callback, the main-thread queue,
// a banner view, interstitial and rewarded ads with their events, and empty requests. Loads complete on the
// network thread after the configured latency, and every event is raised there: callers hop to the main
// thread through MainThreadQueue themselves.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "clients/NetRuntime.h"

namespace firstnet {

struct InitializationStatus {
  bool ready = true;
};

class Network {
public:
  // Completes on the network thread after the load latency.
  static void Initialize(std::function<void(InitializationStatus)> onComplete);
  static bool IsInitialized();
};

// Runs an action on the engine's main thread during a frame.
class MainThreadQueue {
public:
  static void ExecuteInUpdate(std::function<void()> action);
};

// A request that carries nothing: no keywords, no test devices, no extras.
struct AdRequest {
  static AdRequest Empty() { return {}; }
};

struct AdSize {
  int width = 0;   // screen pixels
  int height = 0;
  // The full screen width; 50 density-independent units high, 90 on screens taller than 720 of them.
  static AdSize SmartBanner();
};

enum class AdPosition { Bottom };

struct Reward {
  double amount = 0;
  std::string type;
};

// What every ad object shares: its unit, load state and the fill-rate outcome of its load.
class AdObject : public std::enable_shared_from_this<AdObject> {
public:
  explicit AdObject(std::string unitId) : unitId_(std::move(unitId)) {}
  virtual ~AdObject() = default;
  const std::string& unitId() const { return unitId_; }
  bool IsLoaded() const { return loaded_ && !destroyed_; }
  bool IsLoading() const { return loading_ && !destroyed_; }
  bool IsDestroyed() const { return destroyed_; }
  void Destroy() { destroyed_ = true; }
  int loadsStarted() const { return loadsStarted_; }

protected:
  // Main thread: schedules the result of a load; onDone(ok) is called on the network thread.
  void StartLoad(std::function<void(bool ok)> onDone);
  std::string unitId_;
  std::atomic<bool> loaded_{false}, loading_{false}, destroyed_{false};
  int loadsStarted_ = 0;
};

class BannerView : public AdObject {
public:
  BannerView(std::string unitId, AdSize size, AdPosition position);
  ~BannerView() override;
  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  bool IsShown() const { return shown_; }
  AdSize size() const { return size_; }

  clients::Event<> OnAdLoaded;
  clients::Event<std::string> OnAdFailedToLoad;
  clients::Event<> OnAdOpening;
  clients::Event<> OnAdClosed;
  clients::Event<> OnAdLeavingApplication;

private:
  void SyncView();
  AdSize size_;
  bool shown_ = true;  // a new view shows at once, as the network's do
  uint64_t viewId_ = 0;
};

class InterstitialAd : public AdObject {
public:
  explicit InterstitialAd(std::string unitId) : AdObject(std::move(unitId)) {}
  void LoadAd(const AdRequest& request);
  void Show();

  clients::Event<> OnAdLoaded;
  clients::Event<std::string> OnAdFailedToLoad;
  clients::Event<> OnAdOpening;
  clients::Event<> OnAdClosed;
  clients::Event<> OnAdLeavingApplication;
};

class RewardedAd : public AdObject {
public:
  explicit RewardedAd(std::string unitId) : AdObject(std::move(unitId)) {}
  void LoadAd(const AdRequest& request);
  void Show();

  clients::Event<> OnAdLoaded;
  clients::Event<std::string> OnAdFailedToLoad;
  clients::Event<> OnAdOpening;
  clients::Event<std::string> OnAdFailedToShow;
  clients::Event<Reward> OnUserEarnedReward;
  clients::Event<> OnAdClosed;
};

}  // namespace firstnet
