// Applying queued pointer events to the per-frame input state: primary pointer, touches, phases and tap counts.
#include "engine/Input.h"

#include <algorithm>

namespace eng {

// Turns a queue of raw pointer events into the state that game code reads during one frame.
// BeginFrame ages the fingers left from the frame before, applies events in order, and then copies
// fingers_ into touches_, which the getters read. Tap history outlives the fingers in lastTaps_,
// so a later press can continue a run of taps. Reset drops all of this but leaves the pointer
// position as it was.
void Input::Reset() {
  queue_.clear();
  touches_.clear();
  fingers_.clear();
  lastTaps_.clear();
  wentDown_ = wentUp_ = held_ = false;
}

void Input::BeginFrame(double now) {
  // These two flags last one frame, while held_ stays set until finger 0 goes up.
  wentDown_ = wentUp_ = false;
  // Touches that ended last frame are gone; the rest stand still unless an event moves them.
  std::erase_if(fingers_, [](const Finger& f) {
    return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
  });
  for (auto& f : fingers_) {
    f.touch.phase = TouchPhase::Stationary;
    f.touch.deltaPosition = {0, 0};
  }
  std::vector<int> changed;  // fingers that went down or up this frame
  while (!queue_.empty()) {
    PointerEvent e = queue_.front();
    bool isPhaseChange = e.kind == PointerKind::Down || e.kind == PointerKind::Up;
    // The event is still at the front here, so stopping leaves it and everything behind it for the
    // next frame. Skipping past it instead would apply later events out of order.
    if (isPhaseChange && std::find(changed.begin(), changed.end(), e.fingerId) != changed.end()) break;
    queue_.pop_front();
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.touch.fingerId == e.fingerId; });
    switch (e.kind) {
      case PointerKind::Hover:
        if (e.fingerId == 0 && it == fingers_.end()) mouse_ = e.position;
        break;
      case PointerKind::Down: {
        // A second down for a finger already tracked is dropped, keeping one entry per id.
        if (it != fingers_.end()) break;
        changed.push_back(e.fingerId);
        Finger f;
        f.touch.fingerId = e.fingerId;
        f.touch.position = e.position;
        f.touch.phase = TouchPhase::Began;
        f.beganAt = now;
        f.beganPos = e.position;
        f.touch.tapCount = 1;
        // With a tap ended at 1.00 s, a press at 1.30 s and 40 pixels away gets count 2; one at
        // 1.40 s starts again at 1.
        for (auto& t : lastTaps_)
          if (t.fingerId == e.fingerId && now - t.endedAt <= kTapInterval && (e.position - t.pos).Length() <= kTapSlop)
            f.touch.tapCount = t.count + 1;
        fingers_.push_back(f);
        if (e.fingerId == 0) {
          wentDown_ = held_ = true;
          mouse_ = e.position;
        }
        break;
      }
      case PointerKind::Move:
        if (it == fingers_.end()) {
          if (e.fingerId == 0) mouse_ = e.position;
          break;
        }
        // Several moves in one frame add up: x going from 10 to 15 to 22 leaves a delta of 12, not
        // 7.
        it->touch.deltaPosition = it->touch.deltaPosition + (e.position - it->touch.position);
        it->touch.position = e.position;
        // A finger that lands and moves in the same frame still reports Began, so its start is not
        // hidden.
        if (it->touch.phase != TouchPhase::Began) it->touch.phase = TouchPhase::Moved;
        if (e.fingerId == 0) mouse_ = e.position;
        break;
      case PointerKind::Up: {
        if (it == fingers_.end()) break;
        changed.push_back(e.fingerId);
        it->touch.deltaPosition = it->touch.deltaPosition + (e.position - it->touch.position);
        it->touch.position = e.position;
        // The finger stays in the list for this frame so that readers see the end; the next
        // BeginFrame erases it.
        it->touch.phase = TouchPhase::Ended;
        // A short press that stayed in place counts towards the next touch's tap count.
        bool isTap = now - it->beganAt <= kTapInterval && (e.position - it->beganPos).Length() <= kTapSlop;
        // The old entry goes even when this press was no tap, so a long press or a drag breaks the
        // run.
        std::erase_if(lastTaps_, [&](const LastTap& t) { return t.fingerId == e.fingerId; });
        if (isTap) lastTaps_.push_back({e.fingerId, now, e.position, it->touch.tapCount});
        if (e.fingerId == 0) {
          wentUp_ = true;
          held_ = false;
          mouse_ = e.position;
        }
        break;
      }
    }
  }
  touches_.clear();
  for (auto& f : fingers_) touches_.push_back(f.touch);
}

}  // namespace eng
