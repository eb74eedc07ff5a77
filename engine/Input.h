// Pointer and multi-touch input: drivers queue raw events, the engine applies them at the start of each frame.
#pragma once
#include <deque>
#include <vector>

#include "engine/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;        // screen pixels, origin bottom left
  Vec2 deltaPosition;   // movement this frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

enum class PointerKind { Down, Move, Up, Hover };

// A raw event from a driver. Finger 0 is the primary pointer (the left mouse button or the first finger).
struct PointerEvent {
  PointerKind kind;
  int fingerId;
  Vec2 position;  // screen pixels, origin bottom left
};

class Input {
public:
  // --- Reading ---
  bool GetMouseButtonDown(int button = 0) const { return button == 0 && wentDown_; }
  bool GetMouseButtonUp(int button = 0) const { return button == 0 && wentUp_; }
  bool GetMouseButton(int button = 0) const { return button == 0 && held_; }
  Vec2 mousePosition() const { return mouse_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Touches still down: those that ended this frame are counted by touchCount, not here.
  int FingersDown() const {
    int n = 0;
    for (const Touch& t : touches_) n += t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    return n;
  }
  Touch GetTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }

  // --- Feeding (drivers and the test harness) ---
  void Queue(PointerEvent e) { queue_.push_back(e); }
  bool HasQueued() const { return !queue_.empty(); }
  // Applies the queued events. A finger changes phase at most once a frame: a down and an up of the same finger
  // queued together are spread over two frames, so every press is seen.
  void BeginFrame(double now);
  void Reset();

  // Two taps count as one double tap when the second begins within this time and distance of the first.
  static constexpr double kTapInterval = 0.35;
  static constexpr float kTapSlop = 60.0f;

private:
  struct Finger {
    Touch touch;
    double beganAt = 0;
    Vec2 beganPos;
  };
  std::deque<PointerEvent> queue_;
  std::vector<Touch> touches_;
  std::vector<Finger> fingers_;
  bool wentDown_ = false, wentUp_ = false, held_ = false;
  Vec2 mouse_;
  // last short tap per finger id, for tap counts
  struct LastTap { int fingerId; double endedAt; Vec2 pos; int count; };
  std::vector<LastTap> lastTaps_;
};

}  // namespace eng
