#pragma once

#include <memory>

#include "engine/routines/RoutineState.h"

namespace Engine {

// Names one started routine so it can be stopped; reads as not running once the routine has ended
// or was stopped. Default-constructed handles name nothing.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> stateValue) : state(std::move(stateValue)) {}

    bool IsRunning() const { return state && !state->finished && !state->stopRequested; }
    explicit operator bool() const { return IsRunning(); }
    const std::shared_ptr<RoutineState>& State() const { return state; }
    void Clear() { state.reset(); }

  private:
    std::shared_ptr<RoutineState> state;
};

}  // namespace Engine
