#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <optional>
#include <utility>

#include "engine/core/RecycledBlocks.h"
#include "engine/routines/Wait.h"

namespace Engine {

// A coroutine owned by a component and run by the runtime:
//
//   Engine::Routine Blink() {
//       while (true) { Toggle(); co_await Engine::WaitSeconds(0.5f); }
//   }
//   StartRoutine(Blink());
//
// The body may co_await a Wait (WaitSeconds, WaitRealSeconds, NextFrame, WaitUntil, WaitWhile) or
// another Routine, which then runs to its end as a nested step. A Routine owns its coroutine frame and
// destroys it, so a routine stopped midway leaks nothing. It does nothing until started.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        // The wait of the latest suspension of this frame (not of a nested routine).
        std::optional<Wait> wait;
        // The nested routine this one is waiting on, if any.
        Handle nested;
        // The routine that awaits this one; resumed when this one ends.
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        // Frames come and go with every offer, chest and pop-up: their memory is kept for the next one.
        static void* operator new(std::size_t bytes) { return RecycledBlocks::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept {
            RecycledBlocks::Release(frame, bytes);
        }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        void SetWait(Wait&& next) { wait.emplace(std::move(next)); }
    };

    struct NestedAwaiter {
        Handle child;
        Handle parent;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
        void await_resume();
    };

    Routine() = default;
    explicit Routine(Handle handle) : frame(handle) {}
    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Destroys the coroutine frame (and the frames of nested routines it is waiting on).
    void Reset();
    bool Valid() const { return static_cast<bool>(frame); }
    bool Done() const { return !frame || frame.done(); }
    Handle Frame() const { return frame; }

    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{frame, {}}; }
    NestedAwaiter operator co_await() & noexcept { return NestedAwaiter{frame, {}}; }

  private:
    Handle frame;
};

}  // namespace Engine
