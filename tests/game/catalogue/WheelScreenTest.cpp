/*
 * Drives the wheel screen of the main scene by taps and reads the result from the slots in its
 * grid, the player's selected wheel, the machine and the save. The scene is started first, then
 * the player's lists or progress are changed, and only then is the screen opened, because opening
 * is what fills the grid. Slots are looked up afresh after each opening for the same reason. The
 * two ordering tests replace the player's lists with hand-made wheels; the others use the wheels
 * the game comes with.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "game/catalogue/WheelSlot.h"
#include "game/catalogue/WheelSlots.h"
#include "game/scenes/MainScene.h"
#include "game/simulation/WheelHolder.h"
#include "tests/game/catalogue/OreScreenFixture.h"

namespace Stonvik::Testing {
namespace {

using Core::WheelObject;
using WheelPtr = std::shared_ptr<const WheelObject>;

class WheelScreenTest : public OreScreenFixture {
  protected:
    // The frames after the tap give the screen time to build its grid before a test reads it.
    void OpenWheelScreen() {
        Tap("PanelToggles/WheelsToggle");
        Runtime().RunFrames(2);
    }

    void CloseWheelScreen() {
        Tap("WheelsPanel/CloseButton");
        Runtime().RunFrames(1);
    }

    // Walks the grid's children in order, so the result is also the order on screen. Inactive
    // children and destroyed ones still attached to the grid are left out; otherwise slots from an
    // earlier opening could be counted again.
    std::vector<WheelSlot*> Slots() {
        std::vector<WheelSlot*> slots;
        Engine::SceneObject& grid = Object("WheelsPanel/Content/List/Grid");
        for (int i = 0; i < grid.ChildCount(); ++i) {
            Engine::SceneObject* child = grid.Child(i);
            if (child->ActiveSelf() && !child->IsDestroyed()) {
                slots.push_back(child->GetComponent<WheelSlot>());
            }
        }
        return slots;
    }

    std::vector<std::string> SlotNames() {
        std::vector<std::string> names;
        for (WheelSlot* slot : Slots()) {
            names.push_back(slot->Wheel()->name);
        }
        return names;
    }

    // Hides the ore fixture's Slot, which also takes a name, so in these tests Slot means a wheel.
    // A missing wheel throws, which fails the test with the wheel's name instead of handing back a
    // null to dereference.
    WheelSlot& Slot(const std::string& wheelName) {
        for (WheelSlot* slot : Slots()) {
            if (slot->Wheel()->name == wheelName) {
                return *slot;
            }
        }
        throw std::runtime_error("no slot for " + wheelName);
    }

    // The rank counts from 0, the first ore of the game, and it is what the grid sorts by.
    WheelPtr Ordinary(std::string name, int oreRank) {
        auto wheel = std::make_shared<WheelObject>();
        wheel->name = std::move(name);
        wheel->requiredOre = OreAt(oreRank);
        return wheel;
    }

    // Neither an ore nor a condition is set. The ordering test below uses it for event wheels as
    // well, since only the list a wheel is in tells the two kinds apart.
    static WheelPtr Premium(std::string name) {
        auto wheel = std::make_shared<WheelObject>();
        wheel->name = std::move(name);
        return wheel;
    }

    static WheelPtr Conditional(std::string name, Enums::WheelCondition condition) {
        auto wheel = std::make_shared<WheelObject>();
        wheel->name = std::move(name);
        wheel->specialCondition = true;
        wheel->conditionType = condition;
        return wheel;
    }
};

TEST_F(WheelScreenTest, NineListedWheelsAndFourPremiumOnesInterleaveFourTwoFourTwo) {
    StartMainScene();
    // Listed out of order, with a condition wheel in the middle: the grid sorts them first.
    player().AllAvailableWheels = {
        Ordinary("w3", 2),  Ordinary("w1", 0),
        Ordinary("w2", 1),  Conditional("c1", Enums::WheelCondition::MarrowindLink),
        Ordinary("w4", 3),  Ordinary("w5a", 4),
        Ordinary("w5b", 4), Ordinary("w6", 5),
        Ordinary("w7", 6)};
    player().AllPremiumWheels = {Premium("p1"), Premium("p2"), Premium("p3"), Premium("p4")};
    OpenWheelScreen();
    // Sorted by ore rank, the list is w1, w2, w3, w4, w5a, w5b, w6, w7, with the condition wheel
    // c1 last. A premium pair goes in after the fourth and after the eighth wheel, leaving c1 at
    // the end. The wheels w5a and w5b share rank 4 and keep their listed order.
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"w1", "w2", "w3", "w4", "p1", "p2", "w5a", "w5b", "w6",
                                                     "w7", "p3", "p4", "c1"}));
}

TEST_F(WheelScreenTest, FourListedWheelsShowNoPremiumOneAndCollectedEventWheelsFollowTheList) {
    StartMainScene();
    player().AllAvailableWheels = {Ordinary("w1", 0), Ordinary("w2", 1), Ordinary("w3", 2)};
    player().AllPremiumWheels = {Premium("p1"), Premium("p2")};
    player().AllEventWheels = {Premium("e1"), Premium("e2")};
    OpenWheelScreen();
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"w1", "w2", "w3"}));
    CloseWheelScreen();

    // The grid is rebuilt each time the screen opens: won event wheels join it.
    player().collectedEventWheels = 1;
    OpenWheelScreen();
    // With e1 the list has exactly four wheels and still shows no premium pair: a pair appears
    // only when another listed wheel follows the group of four.
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"w1", "w2", "w3", "e1"}));
    CloseWheelScreen();
    player().collectedEventWheels = 2;
    OpenWheelScreen();
    // Now e2 is the fifth listed wheel, so p1 and p2 go in after e1, the fourth, and e2 comes
    // behind them.
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"w1", "w2", "w3", "e1", "p1", "p2", "e2"}));
}

TEST_F(WheelScreenTest, AWheelOfTheLastOreBuiltIsAvailableAndOneOfTheNextOreIsLocked) {
    StartMainScene();
    // Makes the ore of rank 1 the last one built. That is enough for Timber, while Coalface asks
    // for the ore of rank 2.
    HaveBuilt(1);
    OpenWheelScreen();
    WheelSlot& timber = Slot("Timber");
    EXPECT_TRUE(timber.wheelImage.Get()->GameObject().ActiveSelf());
    EXPECT_FALSE(Shown(timber.padlock));
    EXPECT_TRUE(Shown(timber.RequiredLabel));

    WheelSlot& coalface = Slot("Coalface");
    EXPECT_TRUE(Shown(coalface.padlock));
    EXPECT_FALSE(coalface.wheelImage.Get()->GameObject().ActiveSelf());
    EXPECT_TRUE(Shown(coalface.RequiredLabel));
    EXPECT_EQ(coalface.requiredImage.Get()->Sprite(), OreAt(2)->requirementSprite);
    // A tap on a locked wheel must change nothing, so the starting wheel stays selected.
    TapWidget(*coalface.currentButton.Get());
    EXPECT_EQ(player().selectedWheel->name, "Classic");

    TapWidget(*timber.currentButton.Get());
    EXPECT_EQ(player().selectedWheel->name, "Timber");
    // The choice itself is immediate, but the slots refresh their marks at intervals of
    // DisplaySeconds. The extra hundredth of a second carries the clock past the next refresh.
    Runtime().RunFor(WheelSlot::DisplaySeconds + 0.01f);
    EXPECT_TRUE(Shown(timber.selected));
    EXPECT_FALSE(Shown(Slot("Classic").selected));
}

TEST_F(WheelScreenTest, AConditionWheelIsSecretUntilItsConditionIsFinished) {
    StartMainScene();
    OpenWheelScreen();
    WheelSlot& social = Slot("Social");
    EXPECT_EQ(Text(social.specialCondition), "Secret");
    EXPECT_TRUE(Shown(social.padlock));
    TapWidget(*social.currentButton.Get());
    EXPECT_EQ(player().selectedWheel->name, "Classic");
    CloseWheelScreen();

    // Finishes the condition directly, with the screen closed. The slot is then fetched again,
    // because the earlier reference belongs to the previous grid.
    Core::Player::FinishCondition(Enums::WheelCondition::FacebookLink);
    OpenWheelScreen();
    WheelSlot& unlocked = Slot("Social");
    EXPECT_EQ(Text(unlocked.specialCondition), "Unlocked");
    EXPECT_FALSE(Shown(unlocked.padlock));
    EXPECT_TRUE(unlocked.wheelImage.Get()->GameObject().ActiveSelf());
    TapWidget(*unlocked.currentButton.Get());
    EXPECT_EQ(player().selectedWheel->name, "Social");
}

TEST_F(WheelScreenTest, PremiumWheelsAreAlwaysAvailableInTheirFrameWithTheirName) {
    StartMainScene();
    OpenWheelScreen();
    // No ore has been built beyond the start of the game, so nothing but being premium can make
    // this wheel available.
    WheelSlot& royal = Slot("Royal");
    EXPECT_TRUE(Shown(royal.premiumFrame));
    EXPECT_TRUE(Shown(royal.premiumName));
    EXPECT_EQ(Text(royal.premiumName), "Royal");
    EXPECT_FALSE(Shown(royal.padlock));
    EXPECT_FALSE(Shown(royal.RequiredLabel));
    TapWidget(*royal.currentButton.Get());
    EXPECT_EQ(player().selectedWheel->name, "Royal");
}

// On the whole main scene: the machine's two wheels change at once, the teeth already on them too, and
// the choice is saved by name.
class WheelChoiceOnTheMachineTest : public WheelScreenTest {
  protected:
    std::vector<std::string> WheelToothSprites() {
        std::vector<std::string> sprites;
        for (Engine::SceneObject* tooth :
             Runtime().SceneManager().ActiveScene().FindObjectsWithTag("Tooth")) {
            // The physics teeth draw nothing; the drawn ones are what a player sees.
            auto* renderer = tooth->GetComponent<Engine::SpriteRenderer>();
            // The tag alone is not narrow enough, so the name is checked too. The renderer is
            // consulted last, so a tagged object of another name may lack one.
            if (tooth->Name() == "WheelTooth" && tooth->ActiveInHierarchy() && renderer->Enabled()) {
                sprites.push_back(renderer->Sprite());
            }
        }
        return sprites;
    }
};

TEST_F(WheelChoiceOnTheMachineTest, ChoosingAWheelRepaintsBothWheelsAndTheirTeethAtOnceAndIsSaved) {
    StartMainScene();
    HaveBuilt(1);
    // Taken before the choice, because the loop over the sprites below would also pass on an empty
    // list. Comparing the counts afterwards rules that out, along with teeth lost or doubled by
    // the repaint.
    const std::vector<std::string> before = WheelToothSprites();
    ASSERT_GE(before.size(), 2u) << "the wheels have no teeth to repaint";
    OpenWheelScreen();
    TapWidget(*Slot("Timber").currentButton.Get());
    for (const std::string& sprite : WheelToothSprites()) {
        EXPECT_EQ(sprite, "Wheels/TimberTooth");
    }
    EXPECT_EQ(WheelToothSprites().size(), before.size());
    const auto holders = Runtime().SceneManager().ActiveScene().FindObjectsOfType<WheelHolder>();
    ASSERT_EQ(holders.size(), 2u);
    for (WheelHolder* holder : holders) {
        // The holder keeps its own record of the tooth sprite, so it is checked separately from
        // the teeth already drawn.
        EXPECT_EQ(holder->CurrentTooth(), "Wheels/TimberTooth");
    }
    // The quit comes before the store is read, so that the choice has been saved by then. The
    // search expects compact JSON, with no space after the colon.
    Runtime().SendApplicationQuit();
    EXPECT_NE(Engine::KeyValueStore::GetString("GravelmoorSave").find("\"selectedWheel\":\"Timber\""),
              std::string::npos);
}

}  // namespace
}  // namespace Stonvik::Testing
