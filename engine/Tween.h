// Tweens: scale pulses of an object, with ease, loops (restart or yoyo) and a completion callback; engine time only.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace eng {

class GameObject;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, InOutSine };
enum class LoopType { Restart, Yoyo };

float Evaluate(Ease ease, float t);

class Tween {
public:
  Tween& SetEase(Ease e) { ease_ = e; return *this; }
  // loops: number of runs; -1 runs for ever. With yoyo every second run goes back.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart) { loops_ = loops; loopType_ = type; return *this; }
  Tween& OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }
  void Kill() { killed_ = true; }
  bool IsActive() const { return !killed_ && !done_; }

private:
  friend class TweenRunner;
  uint64_t target_ = 0;
  Vec3 from_, to_;
  float duration_ = 0, elapsed_ = 0;
  int loops_ = 1, run_ = 0;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  std::function<void()> onComplete_;
  bool killed_ = false, done_ = false, begun_ = false;
};

class TweenRunner {
public:
  // Pulses the object's local scale to target over duration seconds.
  Tween& ScaleTo(GameObject* obj, Vec3 target, float duration);
  void KillOf(GameObject* obj);
  void Update(float dt);
  size_t ActiveCount() const;
private:
  std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace eng
