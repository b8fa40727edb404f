#pragma once
// Timed routines: coroutines owned by a component that wait game seconds or frames between steps.
#include <exception>
#include <memory>
#include "platform/core/Coroutine.h"

namespace rc {

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, Seconds, NextFrame } kind = Kind::None;
  float seconds = 0.0f;
};

// A coroutine handle; the scene's scheduler owns and resumes it.
class Routine {
public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

private:
  Handle handle_ = nullptr;
};

// co_await seconds(t): resume on the first frame at least t game seconds later.
struct WaitSeconds {
  float duration;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::Seconds, duration};
  }
  void await_resume() const noexcept {}
};
inline WaitSeconds seconds(float t) { return WaitSeconds{t}; }

// co_await nextFrame(): resume in the next frame.
struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = {RoutineWait::Kind::NextFrame, 0.0f}; }
  void await_resume() const noexcept {}
};
inline WaitNextFrame nextFrame() { return {}; }

// Identifies a started routine so that its owner can stop it.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

}  // namespace rc
