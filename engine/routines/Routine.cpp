#include "engine/routines/Routine.h"

namespace Engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    // A nested routine hands control straight back to the routine that awaited it.
    std::coroutine_handle<> next = finished.promise().continuation;
    return next ? next : std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle awaiting) noexcept {
    parent = awaiting;
    awaiting.promise().nested = child;
    awaiting.promise().wait.reset();
    child.promise().continuation = awaiting;
    // The nested routine's first step runs now, as part of the awaiting routine's step.
    return child;
}

void Routine::NestedAwaiter::await_resume() {
    if (parent) {
        parent.promise().nested = {};
    }
    if (child && child.promise().error) {
        std::rethrow_exception(child.promise().error);
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        Reset();
        frame = std::exchange(other.frame, {});
    }
    return *this;
}

void Routine::Reset() {
    if (frame) {
        frame.destroy();
        frame = {};
    }
}

}  // namespace Engine
