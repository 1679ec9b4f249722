/*
 * Checks when component hooks run and in what order, by comparing the entries that labelled
 * recorders write into a shared journal. The tests build objects, clear the journal where the
 * setup hooks would get in the way, step frames by hand and compare either the whole journal or
 * the entries of one hook. Destruction and retirement take effect at the end of a frame, so a tick
 * stands between such a request and the check of its result. The runtime lifetime tests do without
 * the fixture and build a runtime of their own, because a second one beside it would end the
 * program.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "tests/engine/core/Recorder.h"

using Engine::SceneObject;
using Strings = std::vector<std::string>;

using ComponentLifecycleTest = CoreTest;

TEST_F(ComponentLifecycleTest, AwakeAndEnableAtAddStartOnceBeforeFirstUpdate) {
    SceneObject* object = Scene().CreateObject("Crusher");
    Recorder* recorder = AddRecorder(object, "c");
    // No frame has run yet, so both hooks must come from adding the component itself.
    EXPECT_EQ(journal, (Strings{"c:Awake", "c:OnEnable"}));

    runtime.SetFrameTime(0.005f);  // three frames stay below one fixed step
    runtime.RunFrames(3);
    EXPECT_EQ(journal, (Strings{"c:Awake", "c:OnEnable", "c:Start", "c:Update", "c:Update", "c:Update"}));
    EXPECT_EQ(recorder->updates, 3);
}

TEST_F(ComponentLifecycleTest, StartComesBeforeTheFirstFixedUpdate) {
    AddRecorder(Scene().CreateObject("Wheel"), "w");
    // One frame of 0.02 s fills a whole fixed step, so a FixedUpdate is due in the very first
    // frame. Start has to be run ahead of the fixed steps, not just ahead of Update.
    runtime.SetFrameTime(0.02f);
    runtime.Tick();
    EXPECT_EQ(journal, (Strings{"w:Awake", "w:OnEnable", "w:Start", "w:FixedUpdate", "w:Update"}));
}

TEST_F(ComponentLifecycleTest, ComponentOnInactiveObjectWakesButWaitsForActivation) {
    SceneObject* object = Scene().CreateObject("Pooled");
    // Switched off before the recorder is added; the other way round OnEnable would already have
    // run.
    object->SetActive(false);
    AddRecorder(object, "p");
    // The test runs three frames of 0.005 s, 0.015 s in all. That is less than a fixed step, so
    // the exact journal at the end holds no FixedUpdate.
    runtime.SetFrameTime(0.005f);
    runtime.RunFrames(2);
    EXPECT_EQ(journal, (Strings{"p:Awake"}));

    object->SetActive(true);
    // Enabling happens inside SetActive, while Start waits for the next frame.
    EXPECT_EQ(journal.back(), "p:OnEnable");
    runtime.Tick();
    EXPECT_EQ(journal, (Strings{"p:Awake", "p:OnEnable", "p:Start", "p:Update"}));
}

TEST_F(ComponentLifecycleTest, DisabledComponentGetsNoUpdateAndEnableHooksComeInPairs) {
    Recorder* recorder = AddRecorder(Scene().CreateObject("Press"), "r");
    recorder->SetEnabled(false);
    // The repeated call changes nothing and must not run OnDisable a second time.
    recorder->SetEnabled(false);
    runtime.RunFrames(2);
    EXPECT_EQ(recorder->updates, 0);
    recorder->SetEnabled(true);
    recorder->SetEnabled(true);
    // One OnEnable comes from adding the component and one from switching it back on. The doubled
    // calls add none, which leaves a single OnDisable between them.
    EXPECT_EQ(Only("OnEnable").size(), 2u);
    EXPECT_EQ(Only("OnDisable").size(), 1u);
    runtime.Tick();
    EXPECT_EQ(recorder->updates, 1);
}

TEST_F(ComponentLifecycleTest, DestroyWaitsForEndOfFrameAndRunsChildrenFirst) {
    SceneObject* parent = Scene().CreateObject("Line");
    SceneObject* child = Scene().CreateObject("Tooth", parent);
    SceneObject* grandchild = Scene().CreateObject("Tip", child);
    AddRecorder(parent, "parent");
    Recorder* disabled = AddRecorder(child, "child");
    AddRecorder(grandchild, "grandchild");
    // Disabled before the journal is cleared, so its OnDisable is already spent and a second one
    // in the list below would be an error.
    disabled->SetEnabled(false);
    journal.clear();

    Engine::Handle<SceneObject> handle = parent->Handle();
    Scene().Destroy(parent);
    EXPECT_TRUE(journal.empty()) << "destroy is deferred to the end of the frame";
    // The mark is set at once and reaches down the whole subtree, although no hook has run yet.
    EXPECT_TRUE(parent->IsDestroyed());
    EXPECT_TRUE(grandchild->IsDestroyed());
    // The handle still resolves because the object is not freed before the end of the frame. It
    // reads as empty after the tick below.
    ASSERT_TRUE(handle);

    runtime.Tick();
    // Updates skip objects on their way out; a disabled component gets OnDestroy without OnDisable.
    EXPECT_EQ(journal, (Strings{"grandchild:OnDisable", "grandchild:OnDestroy", "child:OnDestroy",
                                "parent:OnDisable", "parent:OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(Scene().RootCount(), 0);
}

TEST_F(ComponentLifecycleTest, DestroyingOneComponentKeepsTheObjectAndItsOtherComponents) {
    SceneObject* object = Scene().CreateObject("Generator");
    Recorder* first = AddRecorder(object, "first");
    Recorder* second = AddRecorder(object, "second");
    Engine::Handle<Recorder> firstHandle = first;
    Scene().Destroy(first);
    // The first recorder would normally be the one found. The lookup passes over it as soon as it
    // is marked, before it is freed.
    EXPECT_EQ(object->GetComponent<Recorder>(), second) << "a component on its way out is not found";
    runtime.Tick();
    EXPECT_FALSE(firstHandle);
    EXPECT_EQ(object->ComponentCount(), 1);
    EXPECT_EQ(second->updates, 1);
    EXPECT_EQ(Only("OnDestroy"), (Strings{"first:OnDestroy"}));
}

TEST_F(ComponentLifecycleTest, SelfDestroyInsideUpdateAndDestroyOfLaterObject) {
    SceneObject* early = Scene().CreateObject("Early");
    SceneObject* late = Scene().CreateObject("Late");
    Recorder* earlyRecorder = AddRecorder(early, "early");
    Recorder* lateRecorder = AddRecorder(late, "late");
    Engine::Handle<SceneObject> earlyHandle = early;
    Engine::Handle<SceneObject> lateHandle = late;
    // The update of the first object destroys its own object while that update is still running,
    // and also an object whose turn in the same frame has not come yet.
    earlyRecorder->onUpdate = [&] {
        Scene().Destroy(early);
        Scene().Destroy(late);
        Scene().Destroy(late);  // a second request for the same object is harmless
    };
    runtime.SetFrameTime(0.01f);
    runtime.Tick();
    EXPECT_FALSE(earlyHandle);
    EXPECT_FALSE(lateHandle);
    EXPECT_EQ(Only("Update"), (Strings{"early:Update"}))
        << "an object destroyed earlier in the frame is skipped";
    // Hooks run in the order of the requests, and the doubled request for the later object yields
    // one OnDestroy.
    EXPECT_EQ(Only("OnDestroy"), (Strings{"early:OnDestroy", "late:OnDestroy"}));
    (void)lateRecorder;
    runtime.RunFrames(2);  // nothing left to touch freed memory
    EXPECT_EQ(Only("Update").size(), 1u);
}

TEST_F(ComponentLifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    Recorder* spawner = AddRecorder(Scene().CreateObject("Spawner"), "spawner");
    spawner->onUpdate = [&] {
        // The count is already raised when this hook runs, so 1 means the first update and a
        // single shard is made.
        if (spawner->updates == 1) {
            AddRecorder(Scene().CreateObject("Shard"), "shard");
        }
    };
    runtime.SetFrameTime(0.01f);
    runtime.Tick();
    // The shard was built in the middle of this frame's updates, yet it must not join the walk
    // already under way.
    EXPECT_EQ(Only("Update"), (Strings{"spawner:Update"}));
    runtime.Tick();
    EXPECT_EQ(Only("Start"), (Strings{"spawner:Start", "shard:Start"}));
    EXPECT_EQ(Only("Update"), (Strings{"spawner:Update", "spawner:Update", "shard:Update"}));
}

TEST_F(ComponentLifecycleTest, DestroyRequestedInsideOnDestroyRunsInTheSameFrame) {
    SceneObject* first = Scene().CreateObject("First");
    SceneObject* second = Scene().CreateObject("Second");
    // This request arrives while the end of frame destruction is already running. That pass has to
    // pick up late requests too, or the second object would live on into another frame.
    AddRecorder(first, "first")->onDestroy = [&] { Scene().Destroy(second); };
    AddRecorder(second, "second");
    Scene().Destroy(first);
    runtime.Tick();
    EXPECT_EQ(Only("OnDestroy"), (Strings{"first:OnDestroy", "second:OnDestroy"}));
    EXPECT_EQ(Scene().RootCount(), 0);
}

TEST_F(ComponentLifecycleTest, ThrowingHookIsLoggedAndOthersStillRun) {
    // In place before the frames run, so that it catches what the throwing hook causes to be
    // logged.
    Engine::Log::Capture capture;
    Recorder* thrower = AddRecorder(Scene().CreateObject("Broken"), "broken");
    Recorder* healthy = AddRecorder(Scene().CreateObject("Healthy"), "healthy");
    thrower->onUpdate = [] { throw std::runtime_error("tooth snapped"); };
    runtime.RunFrames(2);
    EXPECT_EQ(healthy->updates, 2);
    // A throw costs the component neither its place nor its enabled state: it is called again in
    // the second frame.
    EXPECT_EQ(thrower->updates, 2);
    EXPECT_TRUE(capture.Contains("tooth snapped"));
}

TEST_F(ComponentLifecycleTest, ApplicationPauseAndQuitReachActiveEnabledComponentsOnly) {
    AddRecorder(Scene().CreateObject("Active"), "active");
    SceneObject* hidden = Scene().CreateObject("Hidden");
    AddRecorder(hidden, "hidden");
    // Two different ways to be left out: here the object is inactive, while further down the
    // object stays active and the component alone is disabled.
    hidden->SetActive(false);
    Recorder* disabled = AddRecorder(Scene().CreateObject("Disabled"), "disabled");
    disabled->SetEnabled(false);
    journal.clear();
    runtime.SendApplicationPause(true);
    runtime.SendApplicationPause(false);
    runtime.SendApplicationQuit();
    // The same call gives Pause for true and Resume for false.
    EXPECT_EQ(journal, (Strings{"active:Pause", "active:Resume", "active:Quit"}));
}

TEST(RuntimeLifetimeTest, DestroyingTheRuntimeDestroysEveryObjectCleanly) {
    // Declared outside the block because the recorders hold a reference to it and still write to
    // it while the runtime is being destroyed.
    std::vector<std::string> journal;
    {
        Engine::Runtime runtime;
        Engine::SceneObject* parent = runtime.SceneManager().ActiveScene().CreateObject("Parent");
        parent->AddComponent<Recorder>(journal, "parent");
        runtime.SceneManager()
            .ActiveScene()
            .CreateObject("Child", parent)
            ->AddComponent<Recorder>(journal, "child");
        runtime.Tick();
        // Drops the entries from building and from the one frame, so that what remains comes from
        // the runtime's destructor alone.
        journal.clear();
    }
    EXPECT_EQ(journal,
              (Strings{"child:OnDisable", "child:OnDestroy", "parent:OnDisable", "parent:OnDestroy"}));
    EXPECT_FALSE(Engine::Runtime::Exists());
}

TEST(RuntimeLifetimeDeathTest, SecondRuntimeWhileOneExistsIsRefused) {
    // The threadsafe style starts the test program afresh for the death check instead of only
    // forking it, so threads of this process cannot disturb it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a child process, so neither runtime is left behind here. The text is
    // matched against what the child prints to stderr as it dies.
    EXPECT_DEATH(
        {
            Engine::Runtime first;
            Engine::Runtime second;
        },
        "second Engine::Runtime");
}

TEST(RuntimeLifetimeDeathTest, CurrentWithoutRuntimeNamesTheMistake) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Engine::Runtime::Current(), "No Engine::Runtime exists");
}

// A retired object goes as a destroyed one does and comes back as a freshly built one would: the
// same hooks in the same order, and in the frame walk after everything made before its return.
TEST_F(ComponentLifecycleTest, ARetiredObjectLeavesLikeADestroyedOneAndComesBackLikeANewOne) {
    SceneObject* chest = Scene().CreateObject("Chest");
    chest->SetTag("chest");
    AddRecorder(chest, "a");
    SceneObject* bar = Scene().CreateObject("Bar", chest);
    // Added between the chest's own two recorders on purpose: going by join order gives a, bar, b,
    // whereas going object by object would keep a and b together.
    AddRecorder(bar, "bar");
    AddRecorder(chest, "b");
    runtime.SetFrameTime(0.005f);
    runtime.Tick();
    Engine::Handle<SceneObject> handle(chest);

    journal.clear();
    Scene().Retire(chest);
    runtime.Tick();
    EXPECT_EQ(journal, (Strings{"bar:OnDisable", "bar:OnDestroy", "a:OnDisable", "a:OnDestroy", "b:OnDisable",
                                "b:OnDestroy"}))
        << "no update once retired, the destroy hooks at the end of the frame, children first";
    ASSERT_EQ(handle.Get(), chest) << "kept, not freed";
    EXPECT_TRUE(chest->IsRetired());
    // A retired object also counts as destroyed, so code that checks for destroyed objects passes
    // over it. The retired flag tells the two states apart.
    EXPECT_TRUE(chest->IsDestroyed());
    EXPECT_FALSE(chest->ActiveInHierarchy());
    EXPECT_EQ(Scene().RootCount(), 0);
    EXPECT_EQ(Scene().FindWithTag("chest"), nullptr);

    // Made while the chest waits. After the revival it must come ahead of the chest's components
    // in the frame walk, although the chest was built first.
    AddRecorder(Scene().CreateObject("Later"), "later");
    journal.clear();
    runtime.Tick();
    EXPECT_EQ(Only("Update"), (Strings{"later:Update"})) << "a retired object takes no frames";

    journal.clear();
    ASSERT_TRUE(Scene().Revive(chest, {1, 2}, 90));
    EXPECT_FALSE(chest->IsRetired());
    EXPECT_FALSE(chest->IsDestroyed());
    EXPECT_TRUE(bar->ActiveInHierarchy());
    EXPECT_EQ(chest->Transform().Position(), Engine::Vector2(1, 2));
    EXPECT_EQ(Scene().Root(Scene().RootCount() - 1), chest) << "last among the roots, as a new object";
    EXPECT_EQ(Scene().FindWithTag("chest"), chest);
    // The order the components first joined in (the bar's came between the chest's two).
    EXPECT_EQ(journal,
              (Strings{"a:Awake", "a:OnEnable", "bar:Awake", "bar:OnEnable", "b:Awake", "b:OnEnable"}));
    journal.clear();
    runtime.Tick();
    EXPECT_EQ(Only("Start"), (Strings{"a:Start", "bar:Start", "b:Start"})) << "Start again";
    EXPECT_EQ(Only("Update"), (Strings{"later:Update", "a:Update", "bar:Update", "b:Update"}))
        << "updated after what was made while it waited";
    // The chest is back in the scene by now, so the call is refused and reports false.
    EXPECT_FALSE(Scene().Revive(chest, {0, 0}, 0)) << "only a retired object comes back";
}

TEST_F(ComponentLifecycleTest, ARetiredChildComesBackUnderTheParentGivenAndARetiredObjectCanStillBeFreed) {
    SceneObject* canvas = Scene().CreateObject("Canvas");
    SceneObject* first = Scene().CreateObject("Dialog", canvas);
    AddRecorder(first, "d");
    // A sibling that stays behind. It shows the child count falling to 1, and the revived dialog
    // then goes after it, at index 1, not back to its old place in front.
    Scene().CreateObject("Other", canvas);
    runtime.Tick();
    Scene().Retire(first);
    runtime.Tick();
    EXPECT_EQ(canvas->ChildCount(), 1);

    // Switched off while the dialog waits, so the revival takes place under an inactive parent:
    // Awake runs at once and OnEnable is held back until the canvas is active again.
    canvas->SetActive(false);
    journal.clear();
    ASSERT_TRUE(Scene().Revive(first, canvas));
    EXPECT_EQ(canvas->ChildCount(), 2);
    EXPECT_EQ(canvas->Child(1), first);
    EXPECT_EQ(first->Parent(), canvas);
    EXPECT_FALSE(first->ActiveInHierarchy()) << "under an inactive parent it waits, as a new child would";
    EXPECT_EQ(journal, (Strings{"d:Awake"}));
    canvas->SetActive(true);
    EXPECT_EQ(journal, (Strings{"d:Awake", "d:OnEnable"}));

    // Retired and never revived: freed with the scene, its destroy hooks not run twice.
    Scene().Retire(first);
    runtime.Tick();
    // Throws away the OnDestroy that retiring has just caused. An entry found after the scene is
    // torn down would therefore be a second run of the hook.
    journal.clear();
    runtime.SceneManager().DestroyEverything();
    EXPECT_EQ(Only("OnDestroy"), Strings{});
}

// An object built straight into the waiting list joins nothing (no hook, no tag, no root, no frame)
// until it is revived, and then joins as a new object of the template would: its components in the
// order the template added them, across its children too.
TEST_F(ComponentLifecycleTest, AnObjectBuiltRetiredJoinsNothingUntilRevivedAndThenJoinsAsANewOne) {
    // The child's recorder is added between the root's two, so the order in which the template
    // adds components differs from the order of the hierarchy.
    const Engine::Template tooth{"Tooth", [this](SceneObject& object) {
                                     object.SetTag("tooth");
                                     AddRecorder(&object, "a");
                                     AddRecorder(Scene().CreateObject("Tip", &object), "tip");
                                     AddRecorder(&object, "b");
                                 }};
    SceneObject* spare = Scene().BuildRetired(tooth);
    Engine::Handle<SceneObject> handle(spare);
    EXPECT_TRUE(journal.empty()) << "no hook while it waits";
    EXPECT_TRUE(spare->IsRetired());
    EXPECT_FALSE(spare->ActiveSelf()) << "switched off, as a retired tooth is";
    EXPECT_EQ(Scene().RootCount(), 0);
    EXPECT_EQ(Scene().FindWithTag("tooth"), nullptr);
    AddRecorder(Scene().CreateObject("Later"), "later");
    runtime.Tick();
    EXPECT_EQ(Only("Update"), (Strings{"later:Update"})) << "it takes no frames";

    journal.clear();
    // The object was built switched off and stays so when revived, so only Awake runs. The chest
    // above was active when retired and got OnEnable from the revival as well.
    ASSERT_TRUE(Scene().Revive(spare, {1, 2}, 0));
    EXPECT_EQ(journal, (Strings{"a:Awake", "tip:Awake", "b:Awake"})) << "woken in the template's order";
    spare->SetActive(true);
    // Activation walks the hierarchy, hence a, b, tip, unlike the a, tip, b in which the
    // components joined. Start and Update below keep to the join order.
    EXPECT_EQ(Only("OnEnable"), (Strings{"a:OnEnable", "b:OnEnable", "tip:OnEnable"}))
        << "switched on as any object is: its own components, then its children's";
    EXPECT_EQ(Scene().FindWithTag("tooth"), spare);
    EXPECT_EQ(spare->Transform().Position(), Engine::Vector2(1, 2));
    journal.clear();
    runtime.Tick();
    EXPECT_EQ(Only("Start"), (Strings{"a:Start", "tip:Start", "b:Start"}));
    EXPECT_EQ(Only("Update"), (Strings{"later:Update", "a:Update", "tip:Update", "b:Update"}));

    // Built anew, the same template joins in the same order.
    journal.clear();
    // The template places itself nowhere, so this one is built active and in the scene; its Awake
    // order has to match that of the revived spare.
    Scene().Instantiate(tooth);
    EXPECT_EQ(Only("Awake"), (Strings{"a:Awake", "tip:Awake", "b:Awake"}));

    // One that never came back is freed with the scene without hooks.
    SceneObject* unused = Scene().BuildRetired(tooth);
    ASSERT_NE(unused, nullptr);
    journal.clear();
    // Destroying, unlike retiring, frees the object at the end of the frame, which is why the
    // handle reads null after the tick.
    Scene().Destroy(spare);
    runtime.Tick();
    EXPECT_EQ(handle.Get(), nullptr);
    // Removes the spare's own OnDestroy. Three teeth were built from the template: the spare is
    // gone, the unused one must stay silent, and that leaves one entry from the instantiated
    // tooth.
    journal.clear();
    runtime.SceneManager().DestroyEverything();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("a:OnDestroy")), 1)
        << "only the instantiated tooth's";
}
