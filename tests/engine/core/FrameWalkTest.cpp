// The frame walk keeps its list of components between frames and leaves out those whose Update or
// FixedUpdate does nothing. These tests guard what must survive that: every component with work is
// still called, in the order it was added, and one that comes back from being switched off (pooled ore,
// a disabled panel) or is added later is walked again from the next frame.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "tests/engine/core/Recorder.h"

using Engine::SceneObject;
using Strings = std::vector<std::string>;

namespace {

// Only a Start: nothing to do per frame.
class StartsOnly : public Engine::Component {
  public:
    int starts = 0;

  protected:
    void Start() override { ++starts; }
};

// No hooks at all, like most pictures and labels.
class Quiet : public Engine::Component {};

// Work in the fixed step only.
class FixedOnly : public Engine::Component {
  public:
    int fixedUpdates = 0;

  protected:
    void FixedUpdate() override { ++fixedUpdates; }
};

}  // namespace

class FrameWalkTest : public CoreTest {
  protected:
    void SetUp() override { runtime.SetFrameTime(0.02f); }  // one fixed step per frame
};

TEST_F(FrameWalkTest, ComponentsWithWorkRunInOrderBetweenOnesWithout) {
    SceneObject* object = Scene().CreateObject("Machine");
    object->AddComponent<Quiet>();
    Recorder* first = AddRecorder(object, "a");
    auto* starter = object->AddComponent<StartsOnly>();
    auto* fixedOnly = Scene().CreateObject("Wheel")->AddComponent<FixedOnly>();
    Recorder* second = AddRecorder(Scene().CreateObject("Press"), "b");
    Scene().CreateObject("Label")->AddComponent<Quiet>();

    runtime.RunFrames(4);

    EXPECT_EQ(Only("Update"), (Strings{"a:Update", "b:Update", "a:Update", "b:Update", "a:Update", "b:Update",
                                       "a:Update", "b:Update"}));
    EXPECT_EQ(first->fixedUpdates, 4);
    EXPECT_EQ(second->fixedUpdates, 4);
    EXPECT_EQ(fixedOnly->fixedUpdates, 4);
    EXPECT_EQ(starter->starts, 1);
    EXPECT_EQ(Only("Start"), (Strings{"a:Start", "b:Start"}));
}

struct SwitchCase {
    const char* name;
    // Switches the recorder (on `object`, a child of `parent`) off when `on` is false, on again when true.
    std::function<void(SceneObject& parent, SceneObject& object, Recorder& recorder, bool on)> flip;
};

void PrintTo(const SwitchCase& switchCase, std::ostream* out) {
    *out << switchCase.name;
}

class FrameWalkSwitchTest : public FrameWalkTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(FrameWalkSwitchTest, AComponentSwitchedBackOnIsWalkedAgainFromTheNextFrame) {
    SceneObject* parent = Scene().CreateObject("Pool");
    SceneObject* object = Scene().CreateObject("Shard", parent);
    Recorder* recorder = AddRecorder(object, "s");
    object->AddComponent<Quiet>();
    Scene().CreateObject("Label")->AddComponent<Quiet>();
    runtime.RunFrames(2);  // the quiet ones are known by now and left out

    GetParam().flip(*parent, *object, *recorder, false);
    runtime.Tick();
    // Other objects come and go meanwhile, so the walk is rebuilt without the switched-off one.
    Scene().CreateObject("OtherShard")->AddComponent<Quiet>();
    runtime.RunFrames(2);
    EXPECT_EQ(recorder->updates, 2);
    EXPECT_EQ(recorder->fixedUpdates, 2);

    GetParam().flip(*parent, *object, *recorder, true);
    runtime.RunFrames(2);
    EXPECT_EQ(recorder->updates, 4);
    EXPECT_EQ(recorder->fixedUpdates, 4);
    EXPECT_EQ(Only("Start").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, FrameWalkSwitchTest,
    ::testing::Values(SwitchCase{"ComponentDisabled",
                                 [](SceneObject&, SceneObject&, Recorder& r, bool on) { r.SetEnabled(on); }},
                      SwitchCase{"ObjectDeactivated",
                                 [](SceneObject&, SceneObject& o, Recorder&, bool on) { o.SetActive(on); }},
                      SwitchCase{"ParentDeactivated",
                                 [](SceneObject& p, SceneObject&, Recorder&, bool on) { p.SetActive(on); }},
                      // Switched off and on again within one frame, between two walks.
                      SwitchCase{"OffAndOnInsideAFrame",
                                 [](SceneObject&, SceneObject& o, Recorder& r, bool on) {
                                     if (!on) {
                                         o.SetActive(false);
                                         r.SetEnabled(false);
                                     } else {
                                         o.SetActive(true);
                                         r.SetEnabled(true);
                                     }
                                 }}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST_F(FrameWalkTest, AComponentAddedToAQuietSceneJoinsTheNextFrame) {
    SceneObject* object = Scene().CreateObject("Panel");
    object->AddComponent<Quiet>();
    runtime.RunFrames(3);  // the walk has settled on an empty list

    Recorder* late = AddRecorder(object, "late");
    runtime.Tick();
    EXPECT_EQ(journal,
              (Strings{"late:Awake", "late:OnEnable", "late:Start", "late:FixedUpdate", "late:Update"}));

    // Added from inside another component's Update: not in this frame's walk, in the next one.
    late->onUpdate = [&] {
        if (journal.size() < 8) {
            AddRecorder(object, "inner");
        }
    };
    journal.clear();
    runtime.Tick();
    EXPECT_EQ(journal, (Strings{"late:FixedUpdate", "late:Update", "inner:Awake", "inner:OnEnable"}));
    journal.clear();
    runtime.Tick();
    EXPECT_EQ(Only("Update"), (Strings{"late:Update", "inner:Update"}));
}

TEST_F(FrameWalkTest, ADestroyedComponentLeavesTheWalkAndTheOthersGoOn) {
    SceneObject* object = Scene().CreateObject("Line");
    Recorder* doomed = AddRecorder(object, "d");
    Recorder* kept = AddRecorder(Scene().CreateObject("Belt"), "k");
    runtime.RunFrames(2);

    Scene().Destroy(doomed);
    runtime.Tick();  // freed at the end of this frame
    journal.clear();
    runtime.RunFrames(2);
    EXPECT_EQ(Only("Update"), (Strings{"k:Update", "k:Update"}));
    EXPECT_EQ(kept->fixedUpdates, 5);
}

// Pooled ore comes back into play every few frames; with nothing to do per frame it must not cost a new
// walk list (a scan of every component), while a component with work that comes back still does.
TEST_F(FrameWalkTest, OnlyAComponentWithWorkComingBackRebuildsTheWalk) {
    SceneObject* quietShard = Scene().CreateObject("QuietShard");
    quietShard->AddComponent<Quiet>();
    quietShard->AddComponent<StartsOnly>();
    SceneObject* busyShard = Scene().CreateObject("BusyShard");
    auto* fixedOnly = busyShard->AddComponent<FixedOnly>();
    runtime.RunFrames(2);  // every hook has been tried once by now

    const auto version = [&] { return runtime.SceneManager().FrameMembershipVersion(); };
    const std::uint64_t settled = version();
    quietShard->SetActive(false);
    runtime.Tick();
    quietShard->SetActive(true);
    runtime.Tick();
    EXPECT_EQ(version(), settled);

    busyShard->SetActive(false);
    runtime.Tick();
    busyShard->SetActive(true);
    EXPECT_NE(version(), settled);
    runtime.RunFrames(2);
    EXPECT_EQ(fixedOnly->fixedUpdates, 6);
}

// The walk's rebuild reads one byte per registered component (eight at a time where all are naught)
// and visits only the components those bytes name. The bytes must follow their components when the
// registry closes the holes destroyed ones left, and when a retired one joins again at the end.
TEST_F(FrameWalkTest, EveryComponentWithWorkIsWalkedAfterTheRegistryClosesItsHolesAndOneRejoins) {
    std::vector<SceneObject*> objects;
    std::vector<Recorder*> recorders;
    for (int i = 0; i < 21; ++i) {
        SceneObject* object = Scene().CreateObject("o" + std::to_string(i));
        object->AddComponent<Quiet>();
        if (i == 2 || i == 9 || i == 10 || i == 17 || i == 19) {
            recorders.push_back(AddRecorder(object, "r" + std::to_string(i)));
        }
        objects.push_back(object);
    }
    runtime.RunFrames(2);

    // Holes before and between the busy ones move every later component down the registry.
    for (int i : {0, 1, 3, 4, 5, 10, 11, 12}) {
        Scene().Destroy(objects[static_cast<std::size_t>(i)]);
    }
    Scene().Retire(objects[9]);
    runtime.Tick();
    ASSERT_TRUE(Scene().Revive(objects[9], nullptr));
    journal.clear();
    runtime.RunFrames(2);
    EXPECT_EQ(Only("Update"), (Strings{"r2:Update", "r17:Update", "r19:Update", "r9:Update", "r2:Update",
                                       "r17:Update", "r19:Update", "r9:Update"}));
    EXPECT_EQ(Only("FixedUpdate").size(), 8u);
}
