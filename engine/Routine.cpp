// Stepping routines: waits in engine seconds, frames, conditions and nested routines.
#include "engine/Routine.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
  // No exception leaves a routine: it ends, and its owner reports the fault (Component::TickRoutines).
  error = std::current_exception();
}

void Routine::Begin() {
  if (handle_ && !handle_.done()) handle_.resume();
}

static bool Ready(Routine::promise_type& p, double now, long long frame) {
  if (p.until) {
    if (!p.until()) return false;
    p.until = nullptr;
    return true;
  }
  if (p.wakeFrame >= 0) {
    if (frame < p.wakeFrame) return false;
    p.wakeFrame = -1;
    return true;
  }
  return now + 1e-6 >= p.wakeAt;
}

static bool TickHandle(Routine::Handle h, double now, long long frame) {
  if (!h || h.done()) return false;
  auto& p = h.promise();
  if (p.error) return false;
  if (p.inner) {
    if (TickHandle(p.inner, now, frame)) return true;
    // A nested routine ended by an exception ends the routine that waited for it, with the same fault.
    if (auto e = p.inner.promise().error) {
      p.error = e;
      return false;
    }
    p.inner.destroy();
    p.inner = nullptr;
    h.resume();
    return !h.done();
  }
  if (!Ready(p, now, frame)) return true;
  h.resume();
  return !h.done();
}

bool Routine::Tick(double now, long long frame) { return TickHandle(handle_, now, frame); }

bool Routine::await_suspend(Handle outer) noexcept {
  // The outer routine takes the inner one over and starts it at once; one that ends without waiting lets the
  // outer one go straight on.
  Handle inner = handle_;
  handle_ = nullptr;
  inner.resume();
  if (auto e = inner.promise().error) {
    // The outer routine stays suspended and counts as ended by the same fault.
    outer.promise().error = e;
    inner.destroy();
    return true;
  }
  if (inner.done()) {
    inner.destroy();
    return false;
  }
  outer.promise().inner = inner;
  return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wakeAt = Engine::Get().time() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wakeFrame = Engine::Get().frameCount() + 1;
}

}  // namespace eng
