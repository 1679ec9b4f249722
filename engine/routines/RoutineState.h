#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/routines/Routine.h"
#include "engine/routines/Wait.h"

namespace Engine {

class Component;

// The scheduler's record of one started routine: its frame, its owner and what it waits for.
struct RoutineState {
    Routine routine;
    Component* owner = nullptr;
    Wait::Kind waitKind = Wait::Kind::NextFrame;
    double dueScaled = 0;
    double dueReal = 0;
    std::function<bool()> predicate;
    int waitBeganFrame = 0;
    uint64_t sequence = 0;
    // Where the scheduler keeps it among its running routines (its list and the flat due times).
    std::size_t index = 0;
    bool finished = false;
    bool executing = false;
    bool stopRequested = false;
    // Its wait condition threw; it ends in this frame's routine phase instead of resuming.
    mutable bool conditionFailed = false;
};

}  // namespace Engine
