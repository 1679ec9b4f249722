#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace Engine {

// What a routine waits for when it suspends: `co_await WaitSeconds(0.1f);`. A wait begun in one frame
// is never over before the next frame's routine phase.
class Wait {
  public:
    enum class Kind { ScaledSeconds, RealSeconds, NextFrame, Until, While };

    Wait(Kind kindValue, float secondsValue, std::function<bool()> predicateValue = {})
        : kind(kindValue), seconds(secondsValue), predicate(std::move(predicateValue)) {}

    Kind GetKind() const { return kind; }
    float Seconds() const { return seconds; }
    const std::function<bool()>& Predicate() const { return predicate; }

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> routine) {
        routine.promise().SetWait(std::move(*this));
    }
    void await_resume() const noexcept {}

  private:
    Kind kind;
    float seconds;
    std::function<bool()> predicate;
};

// Scaled seconds: a time scale of 0 freezes the wait.
inline Wait WaitSeconds(float seconds) {
    return Wait(Wait::Kind::ScaledSeconds, seconds);
}
// Unscaled seconds: runs on while the game is frozen.
inline Wait WaitRealSeconds(float seconds) {
    return Wait(Wait::Kind::RealSeconds, seconds);
}
// Resumes in the next frame's routine phase.
inline Wait NextFrame() {
    return Wait(Wait::Kind::NextFrame, 0);
}
// Resumes in the first routine phase, from the next frame on, where the condition holds.
inline Wait WaitUntil(std::function<bool()> condition) {
    return Wait(Wait::Kind::Until, 0, std::move(condition));
}
// Resumes in the first routine phase, from the next frame on, where the condition no longer holds.
inline Wait WaitWhile(std::function<bool()> condition) {
    return Wait(Wait::Kind::While, 0, std::move(condition));
}

}  // namespace Engine
