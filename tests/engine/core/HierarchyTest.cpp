/*
 * Builds small object trees in the fixture's scene and checks how activity, parenting, handles,
 * delayed destruction and lookups by type, name and tag respond to changes in them. Recorders
 * write their hooks into one shared journal, so a test clears it after set-up and then compares
 * what the next calls add. Destroying takes effect in two steps: tag lookups skip the object at
 * once, while handles to it read null after the runtime has ticked. A raw pointer to a destroyed
 * object must therefore not be followed after that tick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "tests/engine/core/Recorder.h"

using Engine::SceneObject;
using Strings = std::vector<std::string>;

class Marker : public Engine::Component {};
// Derives from Marker so that a lookup for the base class has to find it too, while a lookup for
// SpecialMarker must pass over a plain Marker.
class SpecialMarker : public Marker {};

// Many concrete types, so that lookups of one type meet more of them than it remembers answers for.
template <int N>
class NumberedMarker : public Marker {};
// Derives straight from Component, so a lookup for Marker has to reject every instance of it.
template <int N>
class Unrelated : public Engine::Component {};

using HierarchyTest = CoreTest;

// Four recorders are set up but only two may speak: one is disabled itself and one sits on an
// object that is switched off itself, so the parent's flag changes nothing for either.
TEST_F(HierarchyTest, DeactivatingAParentDisablesTheSubtreeAndKeepsChildOwnFlags) {
    SceneObject* panel = Scene().CreateObject("Panel");
    SceneObject* button = Scene().CreateObject("Button", panel);
    SceneObject* hiddenIcon = Scene().CreateObject("HiddenIcon", panel);
    AddRecorder(panel, "panel");
    AddRecorder(button, "button");
    AddRecorder(hiddenIcon, "icon");
    Recorder* disabled = AddRecorder(button, "disabled");
    disabled->SetEnabled(false);
    hiddenIcon->SetActive(false);
    // Adding the recorders and switching two of them off has already written to the journal;
    // without this the comparisons below would see those entries too.
    journal.clear();

    panel->SetActive(false);
    // The parent's hook comes before the child's, on the way off as well as on the way on.
    EXPECT_EQ(journal, (Strings{"panel:OnDisable", "button:OnDisable"}));
    // The two flags differ here: ActiveSelf is the button's own setting, while ActiveInHierarchy
    // also needs every ancestor to be active.
    EXPECT_FALSE(button->ActiveInHierarchy());
    EXPECT_TRUE(button->ActiveSelf());

    journal.clear();
    panel->SetActive(true);
    EXPECT_EQ(journal, (Strings{"panel:OnEnable", "button:OnEnable"}));
    EXPECT_TRUE(button->ActiveInHierarchy());
    EXPECT_FALSE(hiddenIcon->ActiveInHierarchy()) << "a child switched off itself stays off";

    journal.clear();
    panel->SetActive(true);
    EXPECT_TRUE(journal.empty()) << "setting the same flag again fires nothing";
}

TEST_F(HierarchyTest, ReparentingUnderAnInactiveParentDisables) {
    SceneObject* closed = Scene().CreateObject("ClosedPanel");
    closed->SetActive(false);
    SceneObject* item = Scene().CreateObject("Item");
    AddRecorder(item, "item");
    journal.clear();
    // The item's own flag is still on; it is the new parent's inactivity that makes it inactive in
    // the hierarchy and fires OnDisable.
    item->SetParent(closed);
    EXPECT_EQ(journal, (Strings{"item:OnDisable"}));
    // A null parent makes the item a root again, so only its own flag counts. The journal is not
    // cleared in between, hence both entries in the next comparison.
    item->SetParent(nullptr);
    EXPECT_EQ(journal, (Strings{"item:OnDisable", "item:OnEnable"}));
    EXPECT_EQ(item->Parent(), nullptr);
    EXPECT_EQ(closed->ChildCount(), 0);
}

TEST_F(HierarchyTest, ReparentingIntoOwnSubtreeIsRefused) {
    // The refusal is told through the log, not by a return value, so the capture has to be in
    // place before the two calls.
    Engine::Log::Capture capture;
    SceneObject* root = Scene().CreateObject("Root");
    SceneObject* child = Scene().CreateObject("Child", root);
    // Accepting this would close a loop, Root under Child under Root, and a walk up the parents
    // would not end. The next call tries the shortest such loop, an object under itself.
    root->SetParent(child);
    root->SetParent(root);
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(child->Parent(), root);
    EXPECT_TRUE(capture.Contains("cannot become a child"));
}

TEST_F(HierarchyTest, HandlesReadNullOnceTheTargetIsGone) {
    SceneObject* object = Scene().CreateObject("Chest");
    // Held through the base type on purpose, so that the handles below are made from a Marker
    // pointer to a SpecialMarker and then widened once more to Component.
    Marker* marker = object->AddComponent<SpecialMarker>();
    Engine::Handle<SceneObject> objectHandle = object;
    Engine::Handle<Marker> markerHandle = marker;
    Engine::Handle<Engine::Component> baseHandle = markerHandle;
    Engine::Handle<SceneObject> empty;

    EXPECT_EQ(objectHandle.Get(), object);
    EXPECT_EQ(baseHandle.Get(), marker);
    EXPECT_TRUE(objectHandle == object->Handle());
    EXPECT_FALSE(empty);

    Scene().Destroy(object);
    // The object is freed during this frame, and its component with it. From here on `object` and
    // `marker` dangle, and only the handles may be asked.
    runtime.Tick();
    EXPECT_EQ(objectHandle.Get(), nullptr);
    EXPECT_EQ(markerHandle.Get(), nullptr);
    EXPECT_EQ(baseHandle.Get(), nullptr);
    EXPECT_TRUE(objectHandle == empty) << "all dead handles compare equal to an empty one";
}

// The delay of 1 second is used up in parts: 0.5, then nothing while the scale is 0, then 0.45,
// which makes 0.95, and a last 0.1 that brings it to 1.05 and past the limit.
TEST_F(HierarchyTest, DelayedDestroyCountsScaledTime) {
    SceneObject* chest = Scene().CreateObject("Chest");
    Engine::Handle<SceneObject> handle = chest;
    Scene().Destroy(chest, 1.0f);
    runtime.RunFor(0.5f);
    EXPECT_TRUE(handle);
    EXPECT_FALSE(chest->IsDestroyed()) << "not on its way out until the delay is over";

    Engine::Time::SetTimeScale(0);
    runtime.RunFor(2.0f);
    EXPECT_TRUE(handle) << "a frozen game does not count down";

    // The time scale is static state, so it has to be put back before the countdown can go on.
    Engine::Time::SetTimeScale(1);
    runtime.RunFor(0.45f);
    EXPECT_TRUE(handle);
    runtime.RunFor(0.1f);
    EXPECT_FALSE(handle);
}

TEST_F(HierarchyTest, ComponentLookupsOnTheObjectAndAlongTheTree) {
    SceneObject* root = Scene().CreateObject("Root");
    SceneObject* middle = Scene().CreateObject("Middle", root);
    SceneObject* hidden = Scene().CreateObject("Hidden", middle);
    // The plain marker is added before the special one, and that order decides which of them a
    // lookup for Marker returns first.
    Marker* plain = middle->AddComponent<Marker>();
    SpecialMarker* special = middle->AddComponent<SpecialMarker>();
    SpecialMarker* inHidden = hidden->AddComponent<SpecialMarker>();
    hidden->SetActive(false);

    EXPECT_EQ(middle->GetComponent<Marker>(), plain);
    EXPECT_EQ(middle->GetComponent<SpecialMarker>(), special);
    EXPECT_EQ(middle->GetComponents<Marker>(), (std::vector<Marker*>{plain, special}));
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    // Root carries no marker itself, so the search goes down the tree and stops at the first match
    // on Middle.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), plain);
    // Without an argument the search leaves out inactive objects, so the marker on Hidden is
    // missing; passing true brings it in after the one on Middle.
    EXPECT_EQ(root->GetComponentsInChildren<SpecialMarker>(), (std::vector<SpecialMarker*>{special}));
    EXPECT_EQ(root->GetComponentsInChildren<SpecialMarker>(true),
              (std::vector<SpecialMarker*>{special, inHidden}));
    // The upward search begins with the object itself, and here it finds a match there although
    // that object is inactive.
    EXPECT_EQ(hidden->GetComponentInParent<Marker>(), inHidden);
    EXPECT_EQ(Scene().FindObjectOfType<SpecialMarker>(), special);
    EXPECT_EQ(Scene().FindObjectsOfType<SpecialMarker>(true).size(), 2u);
}

// Objects: /UI/Canvas/Background, /UI/Canvas/Closed (inactive) with a child Label, /World/Background.
class SceneLookupTest : public CoreTest {
  protected:
    void SetUp() override {
        ui = Scene().CreateObject("UI");
        canvas = Scene().CreateObject("Canvas", ui);
        background = Scene().CreateObject("Background", canvas);
        closed = Scene().CreateObject("Closed", canvas);
        label = Scene().CreateObject("Label", closed);
        world = Scene().CreateObject("World");
        worldBackground = Scene().CreateObject("Background", world);
        // Label keeps its own active flag and is inactive only through this parent, which lets the
        // tests tell the two kinds of inactivity apart.
        closed->SetActive(false);
    }
    SceneObject* ui = nullptr;
    SceneObject* canvas = nullptr;
    SceneObject* background = nullptr;
    SceneObject* closed = nullptr;
    SceneObject* label = nullptr;
    SceneObject* world = nullptr;
    SceneObject* worldBackground = nullptr;
};

TEST_F(SceneLookupTest, FindByNameOrPathSeesActiveObjectsOnly) {
    struct Case {
        std::string query;
        SceneObject* expected;
    };
    // A leading slash ties the path to a root object, so "/Canvas/Background" fails while
    // "Canvas/Background" may begin anywhere. "Background" fits two objects and gives the one
    // under Canvas, which was created first. Closed is off itself and Label is off through it, so
    // neither is found by any form of the query.
    const std::vector<Case> cases = {
        {"/UI/Canvas/Background", background},
        {"/World/Background", worldBackground},
        {"Canvas/Background", background},
        {"Background", background},
        {"World", world},
        {"/Canvas/Background", nullptr},
        {"/UI/Canvas/Closed", nullptr},
        {"Label", nullptr},
        {"Closed/Label", nullptr},
        {"/UI/Missing", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Scene().Find(c.query), c.expected) << c.query;
    }
}

TEST_F(SceneLookupTest, FindChildWalksNamesAndIncludesInactive) {
    // The path is relative to the object it is asked on and begins with the name of a child. Both
    // Closed and Label are inactive here, yet they are found, unlike with the scene's Find.
    EXPECT_EQ(ui->FindChild("Canvas/Closed/Label"), label);
    EXPECT_EQ(canvas->FindChild("Background"), background);
    EXPECT_EQ(ui->FindChild("Canvas/Nope"), nullptr);
    EXPECT_EQ(ui->FindChild(""), nullptr);
}

TEST_F(SceneLookupTest, TagLookupsFollowTagChangesActivityAndDestroy) {
    background->SetTag("CollectZone");
    worldBackground->SetTag("CollectZone");
    // Tagged while inactive: it keeps its place in the tag's order but stays out of the results
    // until Closed is switched on.
    label->SetTag("CollectZone");
    EXPECT_EQ(Scene().FindWithTag("CollectZone"), background);
    EXPECT_EQ(Scene().FindObjectsWithTag("CollectZone"),
              (std::vector<SceneObject*>{background, worldBackground}));

    background->SetTag("Tooth");
    EXPECT_EQ(Scene().FindWithTag("CollectZone"), worldBackground);
    EXPECT_EQ(Scene().FindWithTag("Tooth"), background);

    closed->SetActive(true);
    // The two are now World's Background and Label, since the other Background has moved to
    // "Tooth".
    EXPECT_EQ(Scene().FindObjectsWithTag("CollectZone").size(), 2u);
    // World's Background was tagged before Label and would be found first, so the next lookup
    // shows that it is skipped even before the tick frees it.
    Scene().Destroy(worldBackground);
    EXPECT_EQ(Scene().FindWithTag("CollectZone"), label) << "an object on its way out is not found";
    runtime.Tick();
    EXPECT_EQ(Scene().FindObjectsWithTag("CollectZone"), (std::vector<SceneObject*>{label}));
    // An object whose tag was not set answers to "Untagged", and UI is the first of those.
    EXPECT_EQ(Scene().FindWithTag("Untagged"), ui);
    EXPECT_EQ(Scene().FindWithTag("Nothing"), nullptr);
}

TEST_F(SceneLookupTest, TagLookupsKeepTaggingOrderThroughManyRemovals) {
    // Enough objects that emptied slots are compacted several times along the way.
    std::vector<SceneObject*> teeth;
    for (int i = 0; i < 400; ++i) {
        teeth.push_back(Scene().CreateObject("Tooth" + std::to_string(i)));
        teeth.back()->SetTag("Tooth");
    }
    std::vector<SceneObject*> expected;
    // Keeps 0, 3, 6 and so on up to 399, which is 134 objects, and destroys the other 266, so the
    // gaps lie between survivors whose order must not change.
    for (int i = 0; i < 400; ++i) {
        if (i % 3 == 0) {
            expected.push_back(teeth[static_cast<std::size_t>(i)]);
        } else {
            Scene().Destroy(teeth[static_cast<std::size_t>(i)]);
        }
    }
    runtime.Tick();
    EXPECT_EQ(Scene().FindObjectsWithTag("Tooth"), expected);
    // Retagging moves an object to the end of its new tag's order and out of the old one.
    expected.front()->SetTag("Other");
    expected.front()->SetTag("Tooth");
    // Mirrors the retagging: 0, 3, 6, ..., 399 becomes 3, 6, ..., 399, 0.
    std::rotate(expected.begin(), expected.begin() + 1, expected.end());
    EXPECT_EQ(Scene().FindObjectsWithTag("Tooth"), expected);
    EXPECT_EQ(Scene().FindWithTag("Tooth"), expected.front());
    for (SceneObject* tooth : expected) {
        Scene().Destroy(tooth);
    }
    runtime.Tick();
    EXPECT_EQ(Scene().FindWithTag("Tooth"), nullptr);
    SceneObject* late = Scene().CreateObject("Late");
    // A tag whose objects have all gone must accept new ones, with nothing left over from the old
    // list.
    late->SetTag("Tooth");
    EXPECT_EQ(Scene().FindObjectsWithTag("Tooth"), (std::vector<SceneObject*>{late}));
}

namespace {
// Notes, in its OnEnable/OnDisable, whether the object it watches counts as active at that moment.
class ActivityWitness : public Engine::Component {
  public:
    // Must be set before the first hook runs, because both hooks follow it without a null check.
    Engine::SceneObject* watched = nullptr;
    std::vector<bool> seenOnEnable;
    std::vector<bool> seenOnDisable;

  protected:
    void OnEnable() override { seenOnEnable.push_back(watched->ActiveInHierarchy()); }
    void OnDisable() override { seenOnDisable.push_back(watched->ActiveInHierarchy()); }
};
}  // namespace

TEST_F(CoreTest, HooksOfAnActivatedSubtreeSeeTheWholeSubtreeInItsNewState) {
    Engine::SceneObject* page = Scene().CreateObject("Page");
    Engine::SceneObject* button = Scene().CreateObject("Button", page);
    page->SetActive(false);
    // The page is inactive at this point, so OnEnable waits and `watched` can be set on the next
    // line in time. Each witness watches the other's object, one looking down the tree and one
    // looking up.
    auto* onPage = page->AddComponent<ActivityWitness>();
    onPage->watched = button;
    auto* onButton = button->AddComponent<ActivityWitness>();
    onButton->watched = page;

    page->SetActive(true);
    page->SetActive(false);

    // The page's own component is told first, yet already sees its button shown (and then hidden).
    EXPECT_EQ(onPage->seenOnEnable, std::vector<bool>{true});
    // One entry for each switch: a hook that ran twice would lengthen the list, and one that ran
    // before the whole subtree had changed would record the old state.
    EXPECT_EQ(onPage->seenOnDisable, std::vector<bool>{false});
    EXPECT_EQ(onButton->seenOnEnable, std::vector<bool>{true});
    EXPECT_EQ(onButton->seenOnDisable, std::vector<bool>{false});
}

TEST_F(CoreTest, AHookThatTogglesAnotherObjectDuringActivationLeavesBothConsistent) {
    Engine::SceneObject* panel = Scene().CreateObject("Panel");
    Engine::SceneObject* other = Scene().CreateObject("Other");
    Engine::SceneObject* otherChild = Scene().CreateObject("OtherChild", other);
    panel->SetActive(false);
    AddRecorder(otherChild, "otherChild");
    // Showing the panel hides the other one from inside its OnEnable, a nested activity change.
    class HideOnEnable : public Engine::Component {
      public:
        // Followed in OnEnable without a null check, so it has to be set while the object is still
        // inactive.
        Engine::SceneObject* target = nullptr;

      protected:
        void OnEnable() override { target->SetActive(false); }
    };
    panel->AddComponent<HideOnEnable>()->target = other;
    Engine::SceneObject* panelChild = Scene().CreateObject("PanelChild", panel);
    AddRecorder(panelChild, "panelChild");
    journal.clear();

    // Calls nest here: the panel's OnEnable switches Other off, which fires OtherChild's
    // OnDisable, all before this outer call returns. The outer change must still reach PanelChild
    // afterwards.
    panel->SetActive(true);

    EXPECT_TRUE(panelChild->ActiveInHierarchy());
    EXPECT_FALSE(otherChild->ActiveInHierarchy());
    // The two kinds of hook are compared separately, so the test does not fix their order relative
    // to each other.
    EXPECT_EQ(Only("OnEnable"), std::vector<std::string>{"panelChild:OnEnable"});
    EXPECT_EQ(Only("OnDisable"), std::vector<std::string>{"otherChild:OnDisable"});
}

// A lookup remembers, per concrete type, whether it matches: asked again, and asked about more concrete
// types than it keeps answers for, it finds the same components as the first time, through the base
// class and not through a sibling.
template <int... N>
void AddNumbered(SceneObject& object, std::vector<Marker*>& markers, std::integer_sequence<int, N...>) {
    ((object.AddComponent<Unrelated<N>>(), markers.push_back(object.AddComponent<NumberedMarker<N>>())), ...);
}

TEST_F(HierarchyTest, LookupsByTypeGiveTheSameAnswerEveryTimeForManyTypes) {
    constexpr int Types = 40;
    std::vector<SceneObject*> objects;
    std::vector<Marker*> markers;
    for (int round = 0; round < 2; ++round) {
        SceneObject* object = Scene().CreateObject("Object" + std::to_string(round));
        // Gives each object 80 components, an Unrelated and a NumberedMarker in turn for 0 to 39,
        // and appends the 40 markers to the shared list.
        AddNumbered(*object, markers, std::make_integer_sequence<int, Types>{});
        objects.push_back(object);
    }
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            SceneObject& object = *objects[i];
            // Cuts this object's share out of the shared list: entries 0 to 39 for the first
            // object and 40 to 79 for the second.
            const std::vector<Marker*> own(markers.begin() + static_cast<long>(i) * Types,
                                           markers.begin() + static_cast<long>(i + 1) * Types);
            EXPECT_EQ(object.GetComponents<Marker>(), own) << "pass " << pass;
            EXPECT_EQ(object.GetComponent<Marker>(), own.front());
            EXPECT_EQ(object.GetComponent<NumberedMarker<Types - 1>>(), own.back());
            // SpecialMarker shares the base Marker with every numbered one, but none was added, so
            // a match on the common base alone would show up here.
            EXPECT_EQ(object.GetComponent<SpecialMarker>(), nullptr);
            EXPECT_EQ(object.GetComponents<Engine::Component>().size(), 2u * Types);
        }
    }
}
