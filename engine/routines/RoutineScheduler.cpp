#include "engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/RecycledBlocks.h"
#include "engine/core/TimeState.h"
#include "engine/platform/Log.h"

namespace Engine {

namespace {

// Waits end this close to their due time, so frame times that are not exact binary fractions
// (1/60 s) still end a one-second wait on the sixtieth frame.
constexpr double dueTolerance = 1e-5;

Routine::Handle Innermost(Routine::Handle frame) {
    while (frame && frame.promise().nested && !frame.promise().nested.done()) {
        frame = frame.promise().nested;
    }
    return frame;
}

}  // namespace

RoutineScheduler::RoutineScheduler(const TimeState& timeState) : time(timeState) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : states) {
        state->routine.Reset();
        state->finished = true;
    }
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Component* owner, Routine routine) {
    auto state = std::allocate_shared<RoutineState>(RecycledAllocator<RoutineState>());
    state->owner = owner;
    state->routine = std::move(routine);
    state->sequence = nextSequence++;
    if (!state->routine.Valid()) {
        state->finished = true;
        return state;
    }
    state->index = states.size();
    states.push_back(state);
    scaledDue.push_back(-std::numeric_limits<double>::infinity());
    // Every running routine may fall due in one frame: the list of due ones has room for all of them from
    // the frame a new one joins, not from the first frame so many fall due together.
    if (due.capacity() < states.capacity()) {
        due.reserve(states.capacity());
    }
    Resume(*state);
    return state;
}

void RoutineScheduler::Stop(RoutineState& state) {
    if (state.finished) {
        return;
    }
    if (state.executing) {
        // Its frame is on the stack right now; it is destroyed as soon as the step returns.
        state.stopRequested = true;
        return;
    }
    Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    state.routine.Reset();
    state.predicate = nullptr;
    state.finished = true;
    anyFinished = true;
    NoteScaledDue(state);
}

void RoutineScheduler::NoteScaledDue(const RoutineState& state) {
    if (state.index >= states.size() || states[state.index].get() != &state) {
        return;
    }
    double& due = scaledDue[state.index];
    if (state.finished) {
        due = std::numeric_limits<double>::infinity();
    } else if (state.waitKind == Wait::Kind::ScaledSeconds) {
        due = state.dueScaled;
    } else {
        due = -std::numeric_limits<double>::infinity();
    }
}

void RoutineScheduler::Resume(RoutineState& state) {
    Routine::Handle step = Innermost(state.routine.Frame());
    state.executing = true;
    step.resume();
    state.executing = false;
    Routine::Handle root = state.routine.Frame();
    if (state.stopRequested || root.done()) {
        if (root.done() && root.promise().error) {
            try {
                std::rethrow_exception(root.promise().error);
            } catch (const std::exception& error) {
                Log::Error("A routine stopped after an error");
                Log::Exception(error);
            } catch (...) {
                Log::Error("A routine stopped after an unknown error");
            }
        }
        Finish(state);
        return;
    }
    ReadWait(state);
}

void RoutineScheduler::ReadWait(RoutineState& state) {
    Routine::Handle waiting = Innermost(state.routine.Frame());
    auto& wait = waiting.promise().wait;
    state.waitBeganFrame = time.frameCount;
    state.sequence = nextSequence++;
    if (!wait) {
        state.waitKind = Wait::Kind::NextFrame;
        anyPolled = true;
        NoteScaledDue(state);
        return;
    }
    state.waitKind = wait->GetKind();
    state.dueScaled = time.time + wait->Seconds();
    state.dueReal = time.unscaledTime + wait->Seconds();
    state.predicate = wait->Predicate();
    wait.reset();
    NoteWaiting(state);
    NoteScaledDue(state);
}

void RoutineScheduler::NoteWaiting(const RoutineState& state) {
    switch (state.waitKind) {
        case Wait::Kind::ScaledSeconds:
            earliestScaled = std::min(earliestScaled, state.dueScaled);
            break;
        case Wait::Kind::RealSeconds:
            earliestReal = std::min(earliestReal, state.dueReal);
            break;
        default:
            anyPolled = true;
            break;
    }
}

bool RoutineScheduler::NoneCanBeDue() const {
    return !anyPolled && time.time + dueTolerance < earliestScaled &&
           time.unscaledTime + dueTolerance < earliestReal;
}

bool RoutineScheduler::IsDue(const RoutineState& state) const {
    if (state.finished || state.executing || time.frameCount <= state.waitBeganFrame) {
        return false;
    }
    switch (state.waitKind) {
        case Wait::Kind::ScaledSeconds:
            return time.time + dueTolerance >= state.dueScaled;
        case Wait::Kind::RealSeconds:
            return time.unscaledTime + dueTolerance >= state.dueReal;
        case Wait::Kind::NextFrame:
            return true;
        case Wait::Kind::Until:
            return ConditionHolds(state) != ConditionResult::False;  // a missing condition holds
        case Wait::Kind::While:
            return ConditionHolds(state) != ConditionResult::True;  // a missing condition is over
    }
    return true;
}

RoutineScheduler::ConditionResult RoutineScheduler::ConditionHolds(const RoutineState& state) const {
    if (!state.predicate) {
        return ConditionResult::Missing;
    }
    try {
        return state.predicate() ? ConditionResult::True : ConditionResult::False;
    } catch (const std::exception& error) {
        Log::Error("A routine's wait condition failed; the routine ends");
        Log::Exception(error);
    } catch (...) {
        Log::Error("A routine's wait condition failed with an unknown error; the routine ends");
    }
    state.conditionFailed = true;
    return ConditionResult::Failed;
}

double RoutineScheduler::DueKey(const RoutineState& state) const {
    // How long ago the wait ended, as a negative number of seconds: earlier first.
    switch (state.waitKind) {
        case Wait::Kind::ScaledSeconds:
            return std::min(0.0, state.dueScaled - time.time);
        case Wait::Kind::RealSeconds:
            return std::min(0.0, state.dueReal - time.unscaledTime);
        default:
            return 0;
    }
}

void RoutineScheduler::RunDue() {
    // Most frames every routine sleeps on a timed wait that is not over yet: the earliest due time
    // tells so without visiting each of them.
    if (NoneCanBeDue()) {
        if (anyFinished) {
            DropFinished();
        }
        return;
    }
    due.clear();
    // Gathered again from the waits that go on; the ones resumed below add theirs as they wait anew.
    earliestScaled = std::numeric_limits<double>::infinity();
    earliestReal = std::numeric_limits<double>::infinity();
    anyPolled = false;
    // By index over the routines that existed when the phase began: a wait condition may start a
    // routine, which grows `states` (its first step already ran, and it is not due before next frame).
    const std::size_t existing = states.size();
    const double now = time.time + dueTolerance;
    for (std::size_t i = 0; i < existing; ++i) {
        // Finished, or asleep on scaled seconds still ahead: not due, and its wait (if any) is known.
        if (const double dueAt = scaledDue[i]; now < dueAt) {
            earliestScaled = std::min(earliestScaled, dueAt);
            continue;
        }
        RoutineState* state = states[i].get();
        if (IsDue(*state)) {
            due.push_back(state);
        } else if (!state->finished) {
            NoteWaiting(*state);
        }
    }
    std::sort(due.begin(), due.end(), [this](const RoutineState* a, const RoutineState* b) {
        double keyA = DueKey(*a);
        double keyB = DueKey(*b);
        return keyA != keyB ? keyA < keyB : a->sequence < b->sequence;
    });
    // States stay alive while `states` holds them, and nothing is dropped until every due one ran.
    for (RoutineState* state : due) {
        if (state->conditionFailed) {
            Finish(*state);
        } else if (!state->finished) {
            Resume(*state);
        }
    }
    due.clear();
    DropFinished();
}

void RoutineScheduler::DropFinished() {
    anyFinished = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < states.size(); ++i) {
        // Only a finished routine has an infinite due time in the list (Finish gives it one): the others
        // before the first finished one stay where they are without a visit to their states.
        if (scaledDue[i] == std::numeric_limits<double>::infinity() && states[i]->finished) {
            continue;
        }
        if (kept != i) {
            states[i]->index = kept;
            scaledDue[kept] = scaledDue[i];
            states[kept] = std::move(states[i]);
        }
        ++kept;
    }
    states.resize(kept);
    scaledDue.resize(kept);
}

int RoutineScheduler::RunningCount() const {
    return static_cast<int>(
        std::count_if(states.begin(), states.end(), [](const auto& state) { return !state->finished; }));
}

}  // namespace Engine
