// The machinery shared by the network stand-ins: their settings (assets/ads.json), a network thread on which
// loads complete and events are raised, and the main-thread queue through which work comes back to the game.
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Object.h"

namespace eng {
class JsonConfig;
}

namespace clients {

// How the stand-in networks behave. Everything a test needs to force a path is here.
struct NetSettings {
  double fillRate = 1.0;          // chance that a load finds an ad, 0..1
  double loadLatency = 1.0;       // engine seconds from a load (or initialisation) to its result
  std::string showOutcome = "player";  // player: the player closes or skips; finished, skipped, failed: forced
  double videoSeconds = 5.0;      // countdown of a rewarded video
  double interstitialSeconds = 3.0;
  double rewardAmount = 10.0;     // what the first network reports with an earned reward
  std::string rewardType = "coins";
  std::string bannerUnitId = "first-net-banner-unit";
  std::string interstitialUnitId0 = "first-net-interstitial-unit-0";
  std::string interstitialUnitId1 = "first-net-interstitial-unit-1";
  std::string rewardedUnitId = "first-net-rewarded-unit";
  std::string secondGameId = "second-net-game";
  std::string secondPlacement = "rewardedVideo";  // the placement the second network serves
  bool secondSupported = true;
  unsigned seed = 7;              // of the fill-rate draws, apart from the game's random range

  // Values from a parsed file; a wrong kind or an out-of-range value keeps its default, and all such keys are
  // named in one error line.
  static NetSettings FromConfig(const eng::JsonConfig& config, std::string_view nameForErrors);
  // A missing or malformed file: one error line, all defaults.
  static NetSettings Load(const std::filesystem::path& file);
  static NetSettings LoadFromString(std::string_view text, std::string_view nameForErrors);
};

// One per engine, on an object that survives scene loads; created on first use. Network work is scheduled in
// engine seconds and run on the network thread in the frame it falls due; the frame waits for that batch, so
// a result lands in a known frame, yet every event really is raised off the main thread.
class Runtime : public eng::Component {
public:
  static Runtime& Get();
  ~Runtime() override;

  NetSettings settings;

  // Per-run state of the networks (a fresh engine starts them afresh).
  std::atomic<bool> firstInitialized{false};
  std::atomic<bool> secondInitialized{false};
  std::mutex secondMu;
  std::vector<std::string> secondReady;  // placements with an ad ready
  std::vector<void*> secondListeners;    // secondnet::Listener*, raised on the network thread
  int secondInitCalls = 0;

  // Any thread: runs fn on the main thread during the next frame.
  void PostToMain(std::function<void()> fn);
  // Main thread: runs fn on the network thread once delaySeconds of engine time have passed.
  void Schedule(double delaySeconds, std::function<void()> fn);
  // Main thread: true with the given chance (fill-rate draws; never the game's random range).
  bool Chance(double p);
  // Whether the calling thread is the network thread (tests check where events are raised).
  bool OnNetworkThread() const;
  size_t PendingJobs() const { return timed_.size(); }

  void Update() override;
  // Runs due network work and then the main-thread queue; Update calls it, tests may too.
  void Pump();

private:
  struct Timed {
    double at;
    unsigned long long seq;
    std::function<void()> fn;
  };
  void Worker();
  void RunOnWorker(std::vector<std::function<void()>> batch);

  std::vector<Timed> timed_;
  unsigned long long seq_ = 0;
  std::mt19937 rng_;

  std::mutex mainMu_;
  std::vector<std::function<void()>> mainQueue_;

  std::mutex workMu_;
  std::condition_variable workCv_, doneCv_;
  std::deque<std::function<void()>> work_;
  size_t busy_ = 0;
  bool stop_ = false;
  std::thread worker_;
  std::thread::id workerId_;
};

// A list of handlers raised by the network; handlers added on the main thread, raised on the network thread.
template <class... Args> class Event {
public:
  void operator+=(std::function<void(Args...)> fn) {
    std::lock_guard lock(mu_);
    handlers_.push_back(std::move(fn));
  }
  void Raise(Args... args) {
    std::vector<std::function<void(Args...)>> copy;
    {
      std::lock_guard lock(mu_);
      copy = handlers_;
    }
    for (auto& h : copy) h(args...);
  }
  void Clear() {
    std::lock_guard lock(mu_);
    handlers_.clear();
  }
  size_t Count() const {
    std::lock_guard lock(mu_);
    return handlers_.size();
  }

private:
  mutable std::mutex mu_;
  std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace clients
