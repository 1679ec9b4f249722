#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineState.h"

namespace Engine {

class Component;
struct TimeState;

// Runs the routines of one runtime. Start runs the first step at once; RunDue (step 4 of the frame)
// resumes the routines whose wait is over, in the order they became due. Steps that throw are logged
// and end their routine.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const TimeState& time);
    ~RoutineScheduler();

    std::shared_ptr<RoutineState> Start(Component* owner, Routine routine);
    // Ends the routine and destroys its frame; a routine stopped while it runs ends when its step returns.
    void Stop(RoutineState& state);
    void RunDue();
    // Routines started and not yet over, for the developer overlay and tests.
    int RunningCount() const;

  private:
    enum class ConditionResult { True, False, Missing, Failed };

    void Resume(RoutineState& state);
    // Evaluates a WaitUntil/WaitWhile condition; one that throws is logged and marks the routine to end.
    ConditionResult ConditionHolds(const RoutineState& state) const;
    void ReadWait(RoutineState& state);
    bool IsDue(const RoutineState& state) const;
    double DueKey(const RoutineState& state) const;
    void Finish(RoutineState& state);
    void DropFinished();
    // Folds a wait that goes on into what the next phase must look at.
    void NoteWaiting(const RoutineState& state);
    // No wait can be over yet: every routine waits on time, and the earliest due time is still ahead.
    bool NoneCanBeDue() const;

    const TimeState& time;
    std::vector<std::shared_ptr<RoutineState>> states;
    // By the index of `states`: the scaled due time of a routine sleeping on scaled seconds, +infinity
    // for one finished, -infinity for every other (looked at each phase). A phase passes over a routine
    // whose due time is still ahead without visiting its state: a busy game runs about thirty.
    std::vector<double> scaledDue;
    void NoteScaledDue(const RoutineState& state);
    std::vector<RoutineState*> due;
    uint64_t nextSequence = 1;
    // Never later than the earliest due time of any timed wait (stopped routines may leave them early),
    // and set while any routine may wait on the next frame or a condition.
    double earliestScaled = 0;
    double earliestReal = 0;
    bool anyPolled = true;
    bool anyFinished = false;
};

}  // namespace Engine
