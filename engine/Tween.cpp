// Stepping scale tweens on engine time; a tween ends with its object.
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"

namespace eng {

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    // Rises past 1 before settling: t = 0.5 gives about 1.09, so the scale briefly overshoots its
    // target.
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    }
    case Ease::InOutSine: return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
  }
  return t;
}

// The reference stays valid as tweens_ grows, because each tween has its own allocation, but not
// after Update erases the ended tween.
Tween& TweenRunner::ScaleTo(GameObject* obj, Vec3 target, float duration) {
  auto t = std::make_unique<Tween>();
  t->target_ = obj ? obj->Id() : 0;
  t->to_ = target;
  t->duration_ = duration;
  tweens_.push_back(std::move(t));
  return *tweens_.back();
}

// Only marks the tweens; Update removes them later, and their completion callbacks do not run.
void TweenRunner::KillOf(GameObject* obj) {
  for (auto& t : tweens_)
    if (t->target_ == obj->Id()) t->killed_ = true;
}

size_t TweenRunner::ActiveCount() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->IsActive(); }));
}

static GameObject* Live(uint64_t id) { return Engine::Get().ObjectById(id); }

void TweenRunner::Update(float dt) {
  // Completion callbacks may start new tweens: step only those that existed before.
  size_t n = tweens_.size();
  std::vector<std::function<void()>> completed;
  for (size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];
    if (!t.IsActive()) continue;
    GameObject* obj = Live(t.target_);
    if (!obj) {
      t.killed_ = true;
      continue;
    }
    // The start scale is read at the first step, not in ScaleTo, so changes made in between count.
    if (!t.begun_) {
      t.begun_ = true;
      t.from_ = obj->transform.localScale;
    }
    t.elapsed_ += dt;
    // A long frame can finish several runs: duration 0.5 with elapsed 1.25 counts two and leaves
    // 0.25. Negative loops_ repeats without end.
    while (t.elapsed_ >= t.duration_ && !t.done_) {
      t.elapsed_ = t.duration_ <= 0 ? 0 : t.elapsed_ - t.duration_;
      ++t.run_;
      if (t.loops_ >= 0 && t.run_ >= t.loops_) {
        t.done_ = true;
        // A Yoyo tween with an even number of runs ends where it began, with an odd number at to_.
        bool back = t.loopType_ == LoopType::Yoyo && t.run_ % 2 == 0;
        obj->transform.localScale = back ? t.from_ : t.to_;
        if (t.onComplete_) completed.push_back(t.onComplete_);
      }
      // With no duration elapsed_ never drops below it, so one run is counted per Update.
      if (t.duration_ <= 0) break;
    }
    if (t.done_) continue;
    float k = Evaluate(t.ease_, t.duration_ <= 0 ? 1 : t.elapsed_ / t.duration_);
    // run_ counts finished runs, so the second, with run_ at 1, goes back: k 0.25 becomes 0.75.
    bool backwards = t.loopType_ == LoopType::Yoyo && t.run_ % 2 == 1;
    if (backwards) k = 1 - k;
    obj->transform.localScale = t.from_ + (t.to_ - t.from_) * k;
  }
  std::erase_if(tweens_, [](auto& t) { return !t->IsActive(); });
  // Called last, on copies, since a callback may add to tweens_ and its own tween is already
  // erased.
  for (auto& fn : completed) fn();
}

}  // namespace eng
