// Routines: C++20 coroutines that wait in engine seconds or frames, owned and stepped by a component.
#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace eng {

class Routine {
public:
  struct promise_type {
    double wakeAt = 0;                    // engine time at which the routine may go on
    long long wakeFrame = -1;             // or the frame it may go on in
    std::function<bool()> until;          // or the condition it waits for
    std::coroutine_handle<promise_type> inner;  // a nested routine it waits for
    std::exception_ptr error;             // what ended it, when an exception did (its own or a nested one's)
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    ~promise_type() {
      if (inner) inner.destroy();
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = o.handle_;
      o.handle_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  // Done when it returned or an exception ended it.
  bool Done() const { return !handle_ || handle_.done() || handle_.promise().error; }
  // What ended it, when an exception did; the owner reports it and is switched off.
  std::exception_ptr Error() const { return handle_ ? handle_.promise().error : nullptr; }
  // Goes on when what it waits for has come; returns true while it is still running.
  bool Tick(double now, long long frame);
  // Runs up to the first wait (routines start at once, like a call).
  void Begin();

  // Awaiting a routine runs it nested: the outer one goes on when the inner one is done.
  bool await_ready() const noexcept { return Done(); }
  bool await_suspend(Handle outer) noexcept;
  void await_resume() const noexcept {}

private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  Handle handle_{};
};

// co_await WaitForSeconds{0.3f}: goes on in the first frame whose time is at least 0.3 s later.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await NextFrame{}: goes on in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// co_await WaitUntil{pred}: goes on in the first frame in which pred() holds.
struct WaitUntil {
  std::function<bool()> pred;
  bool await_ready() const { return pred(); }
  void await_suspend(Routine::Handle h) noexcept { h.promise().until = std::move(pred); }
  void await_resume() const noexcept {}
};

}  // namespace eng
