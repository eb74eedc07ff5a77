// Stand-in client of the second video-ad network: platform and initialisation tests, initialisation with a game
// id and a test flag, a listener with four callbacks, and readiness and show by placement name. Callbacks are
// raised on the network thread.
#pragma once
#include <string>

namespace secondnet {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class Listener {
public:
  virtual ~Listener() = default;
  virtual void OnAdsReady(const std::string& placementId) = 0;
  virtual void OnAdsDidError(const std::string& message) = 0;
  virtual void OnAdsDidStart(const std::string& placementId) = 0;
  virtual void OnAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

class VideoAds {
public:
  static bool IsSupported();
  static bool IsInitialized();
  // Loads the served placement; after the latency it is ready (or not, by the fill rate) and listeners hear so.
  static void Initialize(const std::string& gameId, bool testMode);
  static void AddListener(Listener* listener);
  static void RemoveListener(Listener* listener);
  static bool IsReady(const std::string& placementId);
  static void Show(const std::string& placementId);
};

}  // namespace secondnet
