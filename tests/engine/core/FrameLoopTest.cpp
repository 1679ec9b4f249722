/*
 * Checks what one turn of the frame loop does and in what order, how frame time is split into
 * fixed steps, and how scenes and templates are brought in. Recording systems and recorder
 * components write to the same journal, so the phases of engine systems can be compared with
 * component hooks in a single list. Time comes from a fake clock that the tests step by a chosen
 * frame time, which makes the step counts exact.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Scene.h"
#include "tests/engine/core/Recorder.h"

using Engine::Routine;
using Strings = std::vector<std::string>;

namespace {

// An engine system that writes each phase it is called for into the test's journal under its own
// label. It keeps a reference to that journal, so the journal must outlive it.
class RecordingSystem : public Engine::EngineSystem {
  public:
    RecordingSystem(std::vector<std::string>& journalRef, std::string labelValue, int orderValue)
        : journal(journalRef), label(std::move(labelValue)), order(orderValue) {}
    void BeforeFrame() override { journal.push_back(label + ":BeforeFrame"); }
    void FixedStep(float dt) override {
        journal.push_back(label + ":FixedStep");
        lastDt = dt;
    }
    void AfterFrame() override { journal.push_back(label + ":AfterFrame"); }
    void Render() override { journal.push_back(label + ":Render"); }
    void OnSceneUnloaded(Engine::Scene& scene) override {
        journal.push_back(label + ":Unloaded " + scene.Name());
    }
    int Order() const override { return order; }
    float lastDt = 0;

  private:
    std::vector<std::string>& journal;
    std::string label;
    int order;
};

// Makes StartRoutine callable from the tests, which start routines from outside the component.
class RoutineOwner : public Engine::Component {
  public:
    using Engine::Component::StartRoutine;
};

}  // namespace

class FrameLoopTest : public CoreTest {
  protected:
    // The runtime is given bare pointers, and the systems owned by this fixture are destroyed
    // before the base fixture's members. They are taken out here so that the runtime is not left
    // with pointers to freed systems.
    void TearDown() override {
        for (auto* system : added) {
            runtime.RemoveSystem(system);
        }
    }
    RecordingSystem* AddSystem(const std::string& label, int order) {
        systems.push_back(std::make_unique<RecordingSystem>(journal, label, order));
        runtime.AddSystem(systems.back().get());
        added.push_back(systems.back().get());
        return systems.back().get();
    }
    // Held by pointer so that a system keeps its address, which the runtime knows, when the vector
    // grows.
    std::vector<std::unique_ptr<RecordingSystem>> systems;
    std::vector<RecordingSystem*> added;
};

TEST_F(FrameLoopTest, OneFrameRunsItsPhasesInOrder) {
    runtime.SetFrameTime(0.03f);  // one fixed step in the first frame
    // Added first but with the higher order value. The system added next has -1 and must still run
    // ahead of it, so the order value decides and not the order of adding.
    AddSystem("late", 5);
    RecordingSystem* physics = AddSystem("physics", -1);
    Engine::SceneObject* doomed = Scene().CreateObject("Doomed");
    Recorder* recorder = AddRecorder(doomed, "c");
    auto* owner = doomed->AddComponent<RoutineOwner>();
    // The coroutine reaches the journal through this closure, not through a copy in its own frame,
    // so the closure has to live until the routine has finished.
    auto routine = [&]() -> Routine {
        co_await Engine::NextFrame();
        journal.push_back("routine");
    };
    owner->StartRoutine(routine());
    // The object is marked in Update, yet its routine still gets its turn afterwards in the same
    // frame. The destroy hooks follow once the routines have run.
    recorder->onUpdate = [&] { Scene().Destroy(doomed); };
    float fixedDelta = -1;  // read here: the recorder itself is gone after the frame
    recorder->onFixedUpdate = [&] { fixedDelta = Engine::Time::DeltaTime(); };
    journal.clear();

    runtime.Tick();
    EXPECT_EQ(journal, (Strings{"physics:BeforeFrame", "late:BeforeFrame", "c:Start", "c:FixedUpdate",
                                "physics:FixedStep", "late:FixedStep", "c:Update", "routine", "c:OnDisable",
                                "c:OnDestroy", "physics:AfterFrame", "late:AfterFrame", "physics:Render",
                                "late:Render"}));
    EXPECT_FLOAT_EQ(physics->lastDt, 0.02f);
    EXPECT_FLOAT_EQ(fixedDelta, 0.02f) << "DeltaTime reads the fixed step inside FixedUpdate";
    EXPECT_NEAR(Engine::Time::DeltaTime(), 0.03f, 1e-6f) << "outside fixed steps it reads the frame time";
}

TEST_F(FrameLoopTest, FiftyFixedStepsPerSimulatedSecondAtAnyFrameTime) {
    Recorder* recorder = AddRecorder(Scene().CreateObject("Line"), "line");
    const float frameTimes[] = {1.0f / 60, 1.0f / 30, 0.02f, 0.05f, 0.1f, 1.0f / 7, 0.125f, 0.08f};
    int expected = 0;
    for (float frameTime : frameTimes) {
        runtime.SetFrameTime(frameTime);
        runtime.RunFor(10);
        // Ten seconds hold 10 / 0.02 = 500 steps whatever the frame time. A frame of 1/7 s holds
        // about 7.14 steps, so the remainder must carry over between frames. The sum grows because
        // all the frame times share one recorder.
        expected += 500;
        EXPECT_EQ(recorder->fixedUpdates, expected) << "frame time " << frameTime;
    }
}

TEST_F(FrameLoopTest, CatchUpIsBoundedPerFrame) {
    Recorder* recorder = AddRecorder(Scene().CreateObject("Line"), "line");
    // One second would need 50 fixed steps, so the limit per frame cuts in.
    runtime.SetFrameTime(1.0f);
    runtime.Tick();
    EXPECT_EQ(recorder->fixedUpdates, runtime.MaxFixedStepsPerFrame());
    runtime.SetFrameTime(0.02f);
    runtime.Tick();
    // Had the rest of the long frame been kept, this short frame would run many more steps to
    // catch up. Two leaves room for its own step and a small remainder.
    EXPECT_LE(recorder->fixedUpdates, runtime.MaxFixedStepsPerFrame() + 2) << "the stall is not replayed";
}

TEST_F(FrameLoopTest, TimeScaleZeroStopsScaledTimeAndFixedSteps) {
    Recorder* recorder = AddRecorder(Scene().CreateObject("Wheel"), "wheel");
    runtime.RunFor(1);
    float scaledBefore = Engine::Time::Time();
    int stepsBefore = recorder->fixedUpdates;
    Engine::Time::SetTimeScale(0);
    runtime.RunFor(1);
    EXPECT_EQ(recorder->fixedUpdates, stepsBefore);
    EXPECT_FLOAT_EQ(Engine::Time::Time(), scaledBefore);
    EXPECT_FLOAT_EQ(Engine::Time::DeltaTime(), 0);
    EXPECT_GT(Engine::Time::UnscaledDeltaTime(), 0);
    // One second before the freeze and one during it. At the default 60 frames a second that also
    // makes the 120 frames counted below.
    EXPECT_NEAR(Engine::Time::UnscaledTime(), 2.0f, 1e-3f);
    EXPECT_EQ(Engine::Time::FrameCount(), 120);
    EXPECT_GT(recorder->updates, 60) << "Update still runs while frozen";
}

TEST_F(FrameLoopTest, FakeClockAdvancedByHandCountsAsOneLongFrame) {
    runtime.GetFakeClock()->Advance(0.5);
    runtime.Tick();
    // The tick adds its usual 1/60 s to the 0.5 s put on the clock by hand, so the frame lasts
    // about 0.5167 s and is not shortened.
    EXPECT_NEAR(Engine::Time::DeltaTime(), 0.5f + 1.0f / 60, 1e-5f);
}

TEST_F(FrameLoopTest, SceneLoadReplacesObjectsExceptThoseKeptAcrossLoads) {
    AddSystem("physics", 0);
    runtime.SceneManager().RegisterScene("Loading", [&](Engine::Scene& scene) {
        AddRecorder(scene.CreateObject("Spinner"), "spinner");
        Engine::SceneObject* service = scene.CreateObject("AdService");
        service->SetTag("Service");
        AddRecorder(service, "service");
        // Marks the service to survive the next load; the spinner beside it has no such mark and
        // goes with its scene.
        Engine::DontDestroyOnLoad(service);
    });
    runtime.SceneManager().RegisterScene(
        "SampleScene", [&](Engine::Scene& scene) { AddRecorder(scene.CreateObject("Player"), "player"); });

    runtime.SceneManager().LoadScene("Loading");
    EXPECT_EQ(Scene().Name(), "Loading") << "the first load happens at once";
    ASSERT_NE(Scene().Find("Spinner"), nullptr);
    // A handle rather than a pointer, so that a service wrongly destroyed by the load would show
    // up as an empty handle.
    Engine::Handle<Engine::SceneObject> service = Scene().FindWithTag("Service");
    journal.clear();

    runtime.SceneManager().LoadScene("SampleScene");
    EXPECT_EQ(Scene().Name(), "Loading") << "later loads wait for the end of the frame";
    runtime.Tick();
    EXPECT_EQ(Scene().Name(), "SampleScene");
    EXPECT_EQ(Scene().Find("Spinner"), nullptr);
    ASSERT_NE(Scene().Find("Player"), nullptr);
    EXPECT_TRUE(service);
    EXPECT_EQ(Scene().FindWithTag("Service"), service.Get()) << "the kept object moved into the new scene";
    EXPECT_EQ(&service->GetScene(), &Scene());
    const Strings destroyed = Only("OnDestroy");
    EXPECT_EQ(destroyed, (Strings{"spinner:OnDestroy"}));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "physics:Unloaded Loading"), journal.end());

    journal.clear();
    runtime.Tick();
    // The service joined the frame walk in the earlier scene, so it stays ahead of the newly built
    // player.
    EXPECT_EQ(Only("Update"), (Strings{"service:Update", "player:Update"}))
        << "kept and new objects update in the new scene";
}

TEST_F(FrameLoopTest, UnknownSceneIsLoggedAndNothingChanges) {
    Engine::Log::Capture capture;
    Engine::SceneObject* object = Scene().CreateObject("Stays");
    // The name was never registered. The load must leave the current scene and its objects alone
    // and name the missing scene in the log.
    runtime.SceneManager().LoadScene("Nowhere");
    runtime.Tick();
    EXPECT_EQ(Scene().Find("Stays"), object);
    EXPECT_TRUE(capture.Contains("Nowhere"));
}

TEST_F(FrameLoopTest, InstantiateBuildsFromTemplateAtTheRequestedPose) {
    Engine::Template lump{"Lump", [&](Engine::SceneObject& root) {
                              // A position set by the template itself. The pose passed to
                              // Instantiate replaces it, while the call without a pose further
                              // down leaves it at 99, 99.
                              root.Transform().SetPosition({99, 99});
                              root.SetTag("Ore");
                              AddRecorder(&root, "lump");
                              Scene().CreateObject("Sprite", &root);
                          }};
    Engine::SceneObject* pool = Scene().CreateObject("Pool");
    // Moved off the origin so that world and local positions differ: the lump has to end up at 2,
    // 3 in the world, not at 3, 4.
    pool->Transform().SetPosition({1, 1});
    Engine::SceneObject* placed = Scene().Instantiate(lump, {2, 3}, 45, pool);
    EXPECT_EQ(placed->Name(), "Lump");
    EXPECT_EQ(placed->Parent(), pool);
    EXPECT_NEAR(placed->Transform().Position().x, 2, 1e-5f);
    EXPECT_NEAR(placed->Transform().Position().y, 3, 1e-5f);
    EXPECT_NEAR(placed->Transform().Rotation(), 45, 1e-5f);
    EXPECT_NE(placed->FindChild("Sprite"), nullptr);
    EXPECT_EQ(Scene().FindWithTag("Ore"), placed);
    // Both hooks have run without a single tick, once the object was built.
    EXPECT_EQ(journal, (Strings{"lump:Awake", "lump:OnEnable"}));

    Engine::SceneObject* plain = Scene().Instantiate(lump);
    EXPECT_EQ(plain->Parent(), nullptr);
    EXPECT_EQ(plain->Transform().Position(), Engine::Vector2(99, 99));
}
