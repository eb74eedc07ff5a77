// The full-screen overlay in which the stand-in networks "play" an ad: a countdown and a close button
// (`adClose`) that skips before the end and closes after it. Main thread only; survives scene loads.
#pragma once
#include <functional>
#include <string>

#include "engine/Object.h"

namespace eng {
class Text;
}

namespace clients {

class AdOverlay : public eng::Component {
public:
  // forced: "player" waits for the close button; "finished" or "skipped" close by themselves at the end.
  // onClosed(completed) runs on the main thread; completed = the countdown ran out before the close.
  static AdOverlay* Open(const std::string& title, const std::string& detail, double seconds, bool rewarded,
                         const std::string& forced, std::function<void(bool completed)> onClosed);
  // The overlay on screen, or none.
  static AdOverlay* Current();

  void Update() override;
  void OnDestroy() override;
  ~AdOverlay() override;
  void Close();
  double Remaining() const { return remaining_; }

private:
  void Refresh();
  double remaining_ = 0;
  bool rewarded_ = false;
  bool closed_ = false;
  std::string forced_;
  std::function<void(bool)> onClosed_;
  eng::Text* countdown_ = nullptr;
  eng::Text* closeLabel_ = nullptr;
};

}  // namespace clients
