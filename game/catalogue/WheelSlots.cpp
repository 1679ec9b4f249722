/*
 * Fills the wheel grid with one slot per wheel. Being enabled runs DisplayWheels, which clears the
 * old slots, asks GridOrder for the sequence and instantiates the template for each wheel in it,
 * handing the wheel over through SetWheel. GridOrder only reads Player, so progress made while the
 * screen is open shows at the next rebuild.
 */
#include "game/catalogue/WheelSlots.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/catalogue/WheelSlot.h"
#include "game/core/Player.h"
#include "game/settings/SafeAreaHelper.h"

namespace Stonvik {

namespace {
// After every this many listed wheels come premium wheels.
constexpr int kListedBetweenPremium = 4;
constexpr int kPremiumAtOnce = 2;
}  // namespace

void WheelSlots::Start() {
    if (auto* grid = gridLayout.Get()) {
        grid->cellSize = SafeAreaHelper::SlotCellSize();
    }
}

void WheelSlots::OnEnable() {
    DisplayWheels();
}

void WheelSlots::ClearChildren() {
    Engine::GridLayout* grid = gridLayout.Get();
    Engine::SceneObject& parent = grid != nullptr ? grid->GameObject() : GameObject();
    // Counts down so that the indices still to visit stay right even if a child leaves the parent
    // during the loop.
    for (int i = parent.ChildCount() - 1; i >= 0; --i) {
        Engine::SceneObject* child = parent.Child(i);
        // Gone from the grid and from taps at once; the object itself goes at the end of the frame.
        child->SetActive(false);
        GameObject().GetScene().Destroy(child);
    }
}

std::vector<std::shared_ptr<const Core::WheelObject>> WheelSlots::GridOrder() {
    std::vector<std::shared_ptr<const Core::WheelObject>> order;
    const Core::Player* player = Core::Player::Instance;
    if (player == nullptr) {
        return order;
    }
    std::vector<std::shared_ptr<const Core::WheelObject>> listed;
    for (const auto& wheel : player->AllAvailableWheels) {
        if (wheel != nullptr) {
            listed.push_back(wheel);
        }
    }
    std::stable_sort(listed.begin(), listed.end(), [player](const auto& a, const auto& b) {
        return player->OreRank(a->requiredOre.get()) < player->OreRank(b->requiredOre.get());
    });
    // Must follow the sort: it moves condition wheels behind the ordinary ones and, being stable,
    // keeps the rank order inside each group.
    std::stable_partition(listed.begin(), listed.end(),
                          [](const auto& wheel) { return !wheel->specialCondition; });
    // Keeps the count inside the list: 5 collected with 3 event wheels gives 3, and -1 gives 0.
    const int events =
        std::clamp(player->collectedEventWheels, 0, static_cast<int>(player->AllEventWheels.size()));
    for (int i = 0; i < events; ++i) {
        if (const auto& wheel = player->AllEventWheels[static_cast<size_t>(i)]) {
            listed.push_back(wheel);
        }
    }
    const auto& premium = player->AllPremiumWheels;
    size_t placed = 0;
    for (size_t i = 0; i < listed.size(); ++i) {
        // Nine listed wheels and three premium ones give four listed, two premium, four listed,
        // one premium, one listed. Index 0 is ruled out because 0 % 4 is also 0.
        if (i >= 1 && i % kListedBetweenPremium == 0 && placed < premium.size()) {
            for (int k = 0; k < kPremiumAtOnce && placed < premium.size(); ++k, ++placed) {
                order.push_back(premium[placed]);
            }
        }
        order.push_back(listed[i]);
    }
    return order;
}

void WheelSlots::DisplayWheels() {
    ClearChildren();
    Engine::Log::Info("Display wheels");
    Engine::GridLayout* grid = gridLayout.Get();
    if (grid == nullptr || !wheelSlot.build) {
        return;
    }
    for (const auto& wheel : GridOrder()) {
        Engine::SceneObject* object = GameObject().GetScene().Instantiate(wheelSlot, &grid->GameObject());
        Engine::Log::Info("Assinging wheel : " + wheel->name);
        if (auto* slot = object->GetComponent<WheelSlot>()) {
            slot->SetWheel(wheel);
        }
    }
}

}  // namespace Stonvik
