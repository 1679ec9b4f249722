/*
 * Drives routines through StartRoutine on a headless runtime and compares what they wrote with
 * exact expected journals. A routine's first step runs inside the start call; later steps run only
 * as the test advances time with Tick, RunFrames or RunFor, so the order of starts, stops and
 * ticks decides each outcome. Routines leave their traces in the shared journal, in flags captured
 * by reference, and in liveFrames, which FrameGuard keeps in step with the coroutine bodies still
 * in progress. Handles tell whether a routine is still running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/platform/Log.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Scene.h"
#include "tests/engine/core/Recorder.h"

using Engine::Routine;
using Engine::RoutineHandle;
using Engine::SceneObject;
using Strings = std::vector<std::string>;

namespace {

// Counts live coroutine frames: one lives in each routine frame as a local.
struct FrameGuard {
    explicit FrameGuard(int& liveRef) : live(liveRef) { ++live; }
    // Destroying a suspended coroutine also destroys its locals, so the count drops whether the
    // routine returned, threw or was stopped in the middle of a wait.
    ~FrameGuard() { --live; }
    int& live;
};

// The using declaration makes StartRoutine callable from the tests, which act as outside callers
// rather than as component code.
class Runner : public Engine::Component {
  public:
    using Engine::Component::StartRoutine;
};

// Polls every 0.1 s while active, and starts its poll from OnEnable and from Start, as the game's
// counters and buttons do: the second start must not double the poll.
class Poller : public Engine::Component {
  public:
    explicit Poller(std::vector<std::string>& journalRef) : journal(journalRef) {}
    // Both hooks pass this one handle, which is how the start from Start can see the poll that
    // OnEnable began. It is public so the test can watch it.
    RoutineHandle poll;
    std::vector<bool> startResults;

  protected:
    // Poll() is evaluated before the running check, so a refused start has already created a
    // coroutine. Its body has not begun by then, so no extra "poll0" reaches the journal.
    void OnEnable() override { startResults.push_back(StartRoutineUnlessRunning(poll, Poll())); }
    void Start() override { startResults.push_back(StartRoutineUnlessRunning(poll, Poll())); }

  private:
    Routine Poll() {
        // The step counter is local to the coroutine, so a poll started again after deactivation
        // counts from 0, not from where the old one ended.
        for (int step = 0;; ++step) {
            journal.push_back("poll" + std::to_string(step));
            co_await Engine::WaitSeconds(0.1f);
        }
    }
    std::vector<std::string>& journal;
};

// Never returns by itself; it has to be stopped from outside. The label is taken by value because
// the coroutine keeps its own copy of it, whereas a reference to the caller's temporary would
// dangle after the first suspension. A period of 0 gives one entry per frame.
Routine Ticker(std::vector<std::string>& journal, std::string label, float period, int& liveFrames) {
    FrameGuard guard(liveFrames);
    for (int step = 0;; ++step) {
        journal.push_back(label + std::to_string(step));
        co_await Engine::WaitSeconds(period);
    }
}

Routine Child(std::vector<std::string>& journal, int& liveFrames) {
    FrameGuard guard(liveFrames);
    journal.push_back("child begins");
    co_await Engine::NextFrame();
    journal.push_back("child ends");
}

// While the child waits, both guards are alive and liveFrames is 2. The child's end lets the
// parent go on within the same frame, so the pair needs two ticks to finish, not three.
Routine Parent(std::vector<std::string>& journal, int& liveFrames) {
    FrameGuard guard(liveFrames);
    journal.push_back("parent begins");
    co_await Child(journal, liveFrames);
    journal.push_back("parent continues");
    co_await Engine::NextFrame();
    journal.push_back("parent ends");
}

}  // namespace

class RoutineTest : public CoreTest {
  protected:
    void SetUp() override {
        // The runtime is a member of the base fixture and already exists here, so the object and
        // its runner can be created directly in the active scene.
        object = Scene().CreateObject("Generator");
        runner = object->AddComponent<Runner>();
    }
    int liveFrames = 0;
    SceneObject* object = nullptr;
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenEachPeriodOfScaledTime) {
    RoutineHandle handle = runner->StartRoutine(Ticker(journal, "drop", 1.0f, liveFrames));
    EXPECT_EQ(journal, (Strings{"drop0"}));
    EXPECT_TRUE(handle.IsRunning());

    runtime.RunFrames(59);
    EXPECT_EQ(journal.size(), 1u) << "one second is 60 frames of 1/60 s";
    runtime.Tick();
    EXPECT_EQ(journal, (Strings{"drop0", "drop1"}));

    Engine::Time::SetTimeScale(0);
    runtime.RunFor(5);
    EXPECT_EQ(journal.size(), 2u) << "a time scale of 0 freezes scaled waits";
    Engine::Time::SetTimeScale(2);
    // The wait that began at "drop1" still has its full second left, as the frozen frames took
    // nothing from it. At scale 2, 30 frames of 1/60 s add up to 1 s of scaled time, so "drop2"
    // appears.
    runtime.RunFor(0.5f);
    EXPECT_EQ(journal.size(), 3u) << "double speed halves the real wait";
}

TEST_F(RoutineTest, RealSecondsRunWhileTheGameIsFrozen) {
    bool done = false;
    // A coroutine lambda reads its captures through the closure object, not from its own frame.
    // The closure therefore stays in a named local while the routine can still run; a temporary
    // would leave the captures dangling after the first wait.
    auto realWait = [&]() -> Routine {
        co_await Engine::WaitRealSeconds(0.5f);
        done = true;
    };
    Engine::Time::SetTimeScale(0);
    runner->StartRoutine(realWait());
    runtime.RunFor(0.4f);
    EXPECT_FALSE(done);
    runtime.RunFor(0.1f);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StopEndsTheRoutineAndFreesItsFrame) {
    RoutineHandle handle = runner->StartRoutine(Ticker(journal, "t", 0.1f, liveFrames));
    RoutineHandle other = runner->StartRoutine(Ticker(journal, "o", 0.1f, liveFrames));
    EXPECT_EQ(liveFrames, 2);
    runner->StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    // Checked without a tick in between: the stop itself frees the frame, and the other routine of
    // the same component keeps its own.
    EXPECT_EQ(liveFrames, 1);
    // 0.35 s passes the due times 0.1, 0.2 and 0.3, giving "o1" to "o3". A "t1" among them would
    // mean the stopped routine had been resumed.
    runtime.RunFor(0.35f);
    EXPECT_EQ(journal, (Strings{"t0", "o0", "o1", "o2", "o3"}));
    runner->StopAllRoutines();
    EXPECT_FALSE(other.IsRunning());
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(RoutineTest, RoutinesEndWhenTheObjectGoesInactiveOrIsDestroyed) {
    runner->StartRoutine(Ticker(journal, "t", 0.1f, liveFrames));
    runner->SetEnabled(false);
    // One period of 0.1 s fits into 0.15 s, so the journal holds "t0" and "t1".
    runtime.RunFor(0.15f);
    EXPECT_EQ(journal.size(), 2u) << "disabling the component alone does not stop its routines";

    object->SetActive(false);
    // Deactivation frees the frame at once, before another tick.
    EXPECT_EQ(liveFrames, 0);
    object->SetActive(true);
    runtime.RunFor(1);
    EXPECT_EQ(journal.size(), 2u) << "reactivation does not resume a stopped routine";

    Engine::Log::Capture capture;
    object->SetActive(false);
    // Calling Ticker creates the coroutine but does not enter its body. The refused start
    // therefore leaves no "x0" in the journal and never constructs a guard.
    RoutineHandle refused = runner->StartRoutine(Ticker(journal, "x", 0.1f, liveFrames));
    EXPECT_FALSE(refused.IsRunning());
    EXPECT_EQ(liveFrames, 0);
    EXPECT_TRUE(capture.Contains("not started"));

    object->SetActive(true);
    runner->StartRoutine(Ticker(journal, "d", 0.1f, liveFrames));
    Scene().Destroy(object);
    // The count is read after a tick, so the test does not depend on whether Destroy takes effect
    // at once or later in the frame.
    runtime.Tick();
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(RoutineTest, RoutineThatDeactivatesOrDestroysItsOwnObjectMidStep) {
    bool afterDeactivate = false;
    auto selfDeactivate = [&]() -> Routine {
        FrameGuard guard(liveFrames);
        co_await Engine::NextFrame();
        // This call comes from inside the routine's own step. Freeing the frame right here would
        // destroy the guard and the coroutine state under code that is still executing, so the
        // release has to wait until the step suspends.
        object->SetActive(false);
        afterDeactivate = true;  // the step finishes; the frame is freed once it returns
        co_await Engine::NextFrame();
        journal.push_back("must not run");
    };
    runner->StartRoutine(selfDeactivate());
    runtime.RunFrames(3);
    EXPECT_TRUE(afterDeactivate);
    EXPECT_EQ(liveFrames, 0);
    EXPECT_TRUE(journal.empty());

    object->SetActive(true);
    auto selfDestroy = [&]() -> Routine {
        FrameGuard guard(liveFrames);
        co_await Engine::NextFrame();
        // The same rule for destruction: the step may still reach its next wait, but the routine
        // is not resumed after it.
        Scene().Destroy(object);
        co_await Engine::NextFrame();
        journal.push_back("must not run");
    };
    runner->StartRoutine(selfDestroy());
    runtime.RunFrames(3);
    EXPECT_EQ(liveFrames, 0);
    EXPECT_TRUE(journal.empty());
    // The fixture's object was the scene's only root, so zero roots shows that it is really gone.
    EXPECT_EQ(Scene().RootCount(), 0);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    RoutineHandle handle = runner->StartRoutine(Parent(journal, liveFrames));
    EXPECT_EQ(journal, (Strings{"parent begins", "child begins"}));
    EXPECT_EQ(liveFrames, 2);
    // One tick resumes the child, runs it to its end and carries the parent on to its own
    // NextFrame. Only the parent's guard is left after that.
    runtime.Tick();
    EXPECT_EQ(journal, (Strings{"parent begins", "child begins", "child ends", "parent continues"}));
    EXPECT_EQ(liveFrames, 1);
    runtime.Tick();
    EXPECT_EQ(journal.back(), "parent ends");
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(RoutineTest, StoppingAParentAlsoFreesTheNestedRoutine) {
    // Stopped while the child is the one waiting: the handle names only the parent, yet the nested
    // frame has to go with it.
    RoutineHandle handle = runner->StartRoutine(Parent(journal, liveFrames));
    EXPECT_EQ(liveFrames, 2);
    runner->StopRoutine(handle);
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(RoutineTest, DueRoutinesResumeInTheOrderTheyBecameDue) {
    runtime.SetFrameTime(0.1f);
    auto waiter = [&](std::string label, float seconds) -> Routine {
        co_await Engine::WaitSeconds(seconds);
        journal.push_back(label);
    };
    // Started in the opposite order to their due times, so resuming in start order would fail the
    // test. With frames of 0.1 s, 0.21 and 0.25 both fall between the ticks at 0.2 and 0.3.
    runner->StartRoutine(waiter("late", 0.25f));
    runner->StartRoutine(waiter("early", 0.21f));
    // A wait of 0 seconds still suspends, and ends on the next tick instead of continuing inside
    // StartRoutine.
    runner->StartRoutine(waiter("frame", 0));
    runtime.Tick();
    EXPECT_EQ(journal, (Strings{"frame"}));
    runtime.RunFrames(2);  // both waits end within the frame at t = 0.3
    EXPECT_EQ(journal, (Strings{"frame", "early", "late"}));
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileFollowTheirCondition) {
    bool ready = false;
    auto untilReady = [&]() -> Routine {
        co_await Engine::WaitUntil([&] { return ready; });
        journal.push_back("until");
        co_await Engine::WaitWhile([&] { return ready; });
        journal.push_back("while");
    };
    runner->StartRoutine(untilReady());
    runtime.RunFrames(3);
    EXPECT_TRUE(journal.empty());
    ready = true;
    runtime.Tick();
    EXPECT_EQ(journal, (Strings{"until"}));
    // The flag is still true, so these two frames show that the routine is now held by WaitWhile.
    runtime.RunFrames(2);
    EXPECT_EQ(journal, (Strings{"until"}));
    ready = false;
    runtime.Tick();
    EXPECT_EQ(journal, (Strings{"until", "while"}));
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
    Engine::Log::Capture capture;
    auto broken = [&]() -> Routine {
        FrameGuard guard(liveFrames);
        // Puts the throw into a later step, so the error arises while the runtime ticks and not
        // inside the StartRoutine call.
        co_await Engine::NextFrame();
        throw std::runtime_error("press jammed");
    };
    RoutineHandle handle = runner->StartRoutine(broken());
    runtime.RunFrames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(liveFrames, 0);
    EXPECT_TRUE(capture.Contains("press jammed"));
}

TEST_F(RoutineTest, RoutineThatStopsItselfFinishesItsStepSafely) {
    RoutineHandle self;
    auto stopper = [&]() -> Routine {
        FrameGuard guard(liveFrames);
        // The first step runs before StartRoutine has returned, when self is still empty. Waiting
        // one frame ensures that the assignment below has happened before the routine passes self
        // to StopRoutine.
        co_await Engine::NextFrame();
        runner->StopRoutine(self);
        journal.push_back("step finished");
        co_await Engine::NextFrame();
        journal.push_back("must not run");
    };
    self = runner->StartRoutine(stopper());
    // The end must also be visible through a second handle, not just through the one given to
    // StopRoutine.
    RoutineHandle copy = self;
    runtime.RunFrames(3);
    EXPECT_EQ(journal, (Strings{"step finished"}));
    EXPECT_FALSE(copy.IsRunning());
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(RoutineTest, RoutineThatEndsInItsFirstStepReportsNotRunning) {
    auto instant = [&]() -> Routine {
        journal.push_back("ran");
        co_return;
    };
    RoutineHandle handle = runner->StartRoutine(instant());
    EXPECT_EQ(journal, (Strings{"ran"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ThrowingWaitConditionIsLoggedAndEndsOnlyThatRoutine) {
    Engine::Log::Capture capture;
    auto brokenWait = [&]() -> Routine {
        FrameGuard guard(liveFrames);
        co_await Engine::WaitUntil([]() -> bool { throw std::runtime_error("sensor lost"); });
        journal.push_back("must not run");
    };
    RoutineHandle broken = runner->StartRoutine(brokenWait());
    // Started after the broken routine, so it shows that the error does not keep later routines
    // from running. "t0" comes from the start and "t1" to "t3" from the three frames.
    RoutineHandle healthy = runner->StartRoutine(Ticker(journal, "t", 0.0f, liveFrames));
    runtime.RunFrames(3);
    EXPECT_FALSE(broken.IsRunning());
    EXPECT_TRUE(healthy.IsRunning());
    EXPECT_EQ(journal, (Strings{"t0", "t1", "t2", "t3"}));
    EXPECT_TRUE(capture.Contains("sensor lost"));
    runner->StopAllRoutines();
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(RoutineTest, ErrorInANestedRoutineEndsTheParentAndFreesBothFrames) {
    Engine::Log::Capture capture;
    auto failingChild = [&]() -> Routine {
        FrameGuard guard(liveFrames);
        co_await Engine::NextFrame();
        throw std::runtime_error("belt torn");
    };
    auto parent = [&]() -> Routine {
        FrameGuard guard(liveFrames);
        // The child's exception comes out of this co_await, skips the rest of the parent and ends
        // it too, since nothing here catches it.
        co_await failingChild();
        journal.push_back("must not run");
    };
    RoutineHandle handle = runner->StartRoutine(parent());
    EXPECT_EQ(liveFrames, 2);
    runtime.RunFrames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(liveFrames, 0);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(capture.Contains("belt torn"));
}

TEST_F(RoutineTest, StartingARoutineThatIsAlreadyRunningStartsNothing) {
    SceneObject* counter = Scene().CreateObject("MoneyCounter");
    Poller* poller = counter->AddComponent<Poller>(journal);
    EXPECT_EQ(journal, (Strings{"poll0"})) << "OnEnable started the poll and ran its first step";
    runtime.Tick();
    EXPECT_EQ(poller->startResults, (std::vector<bool>{true, false})) << "Start found it running";
    // With the tick above, this makes 7 frames of 1/60 s, about 0.117 s, enough for one period of
    // 0.1 s. A doubled poll would have left a second "poll0".
    runtime.RunFor(0.1f);
    EXPECT_EQ(journal, (Strings{"poll0", "poll1"})) << "one poll, not two";

    counter->SetActive(false);
    EXPECT_FALSE(poller->poll.IsRunning());
    journal.clear();
    counter->SetActive(true);
    EXPECT_EQ(journal, (Strings{"poll0"})) << "a poll ended by deactivation starts again on enable";
    EXPECT_EQ(poller->startResults.back(), true);

    object->SetActive(false);
    RoutineHandle idle;
    EXPECT_FALSE(runner->StartRoutineUnlessRunning(idle, Ticker(journal, "x", 0.1f, liveFrames)))
        << "refused on an inactive object";
    EXPECT_FALSE(idle.IsRunning());
    EXPECT_EQ(liveFrames, 0) << "the refused routine never ran a step";
}

TEST_F(RoutineTest, ARoutineThatEndedMayBeStartedAgainThroughItsHandle) {
    auto once = [&]() -> Routine {
        journal.push_back("ran");
        co_return;
    };
    RoutineHandle handle;
    // A handle that was never used counts as not running. The routine ends within its first step,
    // so the handle is free again for the next line.
    EXPECT_TRUE(runner->StartRoutineUnlessRunning(handle, once()));
    EXPECT_TRUE(runner->StartRoutineUnlessRunning(handle, once()));
    EXPECT_EQ(journal, (Strings{"ran", "ran"}));
}

TEST_F(RoutineTest, AWaitConditionThatStartsRoutinesLeavesThePhaseIntact) {
    // Enough new routines that the scheduler's list must grow while it is being walked.
    constexpr int started = 64;
    int resumed = 0;
    auto follower = [&]() -> Routine {
        journal.push_back("first step");
        co_await Engine::NextFrame();
        ++resumed;
    };
    bool fired = false;
    auto trigger = [&]() -> Routine {
        co_await Engine::WaitUntil([&] {
            if (!fired) {
                // Set before the loop, so that another evaluation of the condition cannot start a
                // second batch.
                fired = true;
                for (int i = 0; i < started; ++i) {
                    runner->StartRoutine(follower());
                }
            }
            return true;
        });
        journal.push_back("trigger resumed");
    };
    runner->StartRoutine(Ticker(journal, "t", 0.0f, liveFrames));
    runner->StartRoutine(trigger());
    // Drops the "t0" written during the start, so the counts below cover just the one tick.
    journal.clear();
    runtime.Tick();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "first step"), started);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "trigger resumed"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "t1"), 1);
    EXPECT_EQ(resumed, 0) << "routines started in this phase wait for the next frame";
    runtime.Tick();
    EXPECT_EQ(resumed, started);
    runner->StopAllRoutines();
    EXPECT_EQ(liveFrames, 0);
}

// The scheduler passes over frames where every routine sleeps on a wait that is not over: a routine
// started, stopped or switched to a condition while the others sleep longer must still wake on time.
TEST_F(RoutineTest, EveryWaitEndsOnItsFrameWhileTheOthersSleepLonger) {
    runtime.SetFrameTime(0.1f);
    int tick = 0;
    bool flag = false;
    auto ticker = [&](std::string label, float period, bool real) -> Routine {
        for (;;) {
            journal.push_back(label + "@" + std::to_string(tick));
            co_await (real ? Engine::WaitRealSeconds(period) : Engine::WaitSeconds(period));
        }
    };
    auto untilFlag = [&]() -> Routine {
        co_await Engine::WaitUntil([&] { return flag; });
        journal.push_back("flag@" + std::to_string(tick));
    };
    auto advance = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // Raised before the tick, so entries written during a frame carry that frame's number,
            // and entries written by a start carry the number of the last finished frame.
            ++tick;
            runtime.Tick();
        }
    };

    runner->StartRoutine(ticker("slow", 1.0f, false));
    advance(2);
    runner->StartRoutine(ticker("quick", 0.3f, false));
    advance(1);
    // Started and stopped between two ticks: "gone@3" comes from the start, and a "gone@4" would
    // mean its wait had survived the stop.
    RoutineHandle gone = runner->StartRoutine(ticker("gone", 0.1f, false));
    runner->StopRoutine(gone);
    advance(3);
    runner->StartRoutine(untilFlag());
    advance(1);
    flag = true;
    advance(7);
    // Freezes the scaled waits at tick 14. "quick" would be due again at 17, the last tick of the
    // test, so its absence shows the freeze, while "real" wakes at 16 after two real frames of 0.1
    // s.
    Engine::Time::SetTimeScale(0);
    runner->StartRoutine(ticker("real", 0.2f, true));
    advance(3);

    EXPECT_EQ(journal, (Strings{"slow@0", "quick@2", "gone@3", "quick@5", "quick@8", "flag@8", "slow@10",
                                "quick@11", "quick@14", "real@14", "real@16"}));
    EXPECT_FALSE(gone.IsRunning());
}

// The scheduler keeps each routine's scaled due time in a flat list beside its routines and passes over
// the ones still asleep without visiting them. A routine that ends leaves a hole the list closes; the
// ones after it must keep their own due times, and one that turns from sleeping to a condition and back
// must be looked at for each.
TEST_F(RoutineTest, SleepersKeepTheirDueTimesWhenARoutineBeforeThemEnds) {
    runtime.SetFrameTime(0.1f);
    int tick = 0;
    bool flag = false;
    auto ticker = [&](std::string label, float period) -> Routine {
        for (;;) {
            journal.push_back(label + "@" + std::to_string(tick));
            co_await Engine::WaitSeconds(period);
        }
    };
    auto sleepThenFlag = [&]() -> Routine {
        for (;;) {
            co_await Engine::WaitSeconds(0.5f);
            journal.push_back("slept@" + std::to_string(tick));
            // On the second round the flag is already true, yet the wait still lasts until a later
            // frame: the journal ends with "slept@13" and has no "flag@13".
            co_await Engine::WaitUntil([&] { return flag; });
            journal.push_back("flag@" + std::to_string(tick));
        }
    };
    auto advanceTo = [&](int last) {
        while (tick < last) {
            ++tick;
            runtime.Tick();
        }
    };

    runner->StartRoutine(ticker("a", 0.7f));
    RoutineHandle early = runner->StartRoutine(ticker("b", 0.2f));
    runner->StartRoutine(ticker("c", 0.3f));
    runner->StartRoutine(sleepThenFlag());
    advanceTo(3);
    // "b" is second in start order and due at tick 4, so its end leaves the hole ahead of "c" and
    // the sleeper. They must still wake at 6 and 5, their own due times.
    runner->StopRoutine(early);
    advanceTo(4);
    // Joins after the hole was made and sleeps 6 frames from tick 4, so it has to wake at 10.
    runner->StartRoutine(ticker("e", 0.6f));
    advanceTo(7);
    flag = true;
    advanceTo(13);

    EXPECT_EQ(journal, (Strings{"a@0", "b@0", "c@0", "b@2", "c@3", "e@4", "slept@5", "c@6", "a@7", "flag@8",
                                "c@9", "e@10", "c@12", "slept@13"}));
}
