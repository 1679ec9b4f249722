/*
 * Drops bonus chests in the play area from one endless routine, which waits a period, holds back
 * while a question is open, and then places a chest if the main view is uncovered. Placing a chest
 * first tries to revive a retired one from the kept list and builds a new one from the template
 * only when that fails. Both kinds then go through the same setup.
 */
#include "game/rewards/BonusChestsController.h"

#include <algorithm>

#include "engine/routines/Wait.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Consts.h"
#include "game/core/Player.h"
#include "game/rewards/ChestScript.h"
#include "game/rewards/OfferStats.h"
#include "game/rewards/OpenQuestions.h"
#include "game/simulation/ReSkinAnimation.h"
#include "game/ui/NavigationPanel.h"

namespace Stonvik {

namespace {
bool MainViewUncovered() {
    const UI::NavigationPanel* navigation = UI::NavigationPanel::Instance;
    // With no navigation panel there is nothing to cover the view, so chests may drop.
    return navigation == nullptr || navigation->MainPanelVisibile();
}
}  // namespace

void BonusChestsController::Start() {
    if (Core::Consts::BonusChest) {
        StartRoutine(DropChestRoutine());
    }
}

Engine::Routine BonusChestsController::DropChestRoutine() {
    while (true) {
        co_await Engine::WaitSeconds(Core::Consts::ChestFrequencyInSecond);
        // A chest behind an open question would run out unseen: it waits for the answer.
        if (OpenQuestions::AnyOpen()) {
            co_await Engine::WaitWhile([] { return OpenQuestions::AnyOpen(); });
        }
        // A chest that falls due under a covering panel is skipped, not postponed: the next chance
        // comes a full period later.
        if (MainViewUncovered()) {
            DropChest();
        }
    }
}

ChestScript* BonusChestsController::DropChest() {
    const Core::Player* player = Core::Player::Instance;
    const auto ore = player != nullptr ? player->CurrentOre() : nullptr;
    // The index wraps round: with five spots the sixth chest has nextSpot 5, and 5 % 5 is the
    // first spot again. The empty check also keeps the remainder from dividing by zero.
    const Engine::Vector2 position = spots.empty() ? Engine::Vector2{0, 1} : spots[nextSpot % spots.size()];
    ++nextSpot;
    ChestScript* chest = ReuseChest(position);
    Engine::SceneObject* object = chest != nullptr ? &chest->GameObject() : nullptr;
    if (chest == nullptr) {
        object = GameObject().GetScene().Instantiate(chestTemplate, position, 0);
        chest = object != nullptr ? object->GetComponent<ChestScript>() : nullptr;
    }
    if (chest == nullptr) {
        return nullptr;
    }
    // Without a current ore the chest keeps the picture it has, which for a revived one is that of
    // its last use.
    if (ore) {
        chest->chestSprite = ore->chestSprite;
        if (auto* skin = object->GetComponent<ReSkinAnimation>()) {
            skin->oreName = ore->name;
        }
    }
    chest->dialogParent = dialogParent;
    chest->ChestStart();
    // Handles to chests that no longer exist are dropped here. A revived chest is already in the
    // list, so it is added only if absent; a double entry would make LiveChests report it twice.
    std::erase_if(chests, [](const Engine::Handle<ChestScript>& handle) { return handle.Get() == nullptr; });
    if (std::none_of(chests.begin(), chests.end(),
                     [chest](const Engine::Handle<ChestScript>& handle) { return handle.Get() == chest; })) {
        chests.emplace_back(chest);
    }
    ++chestsDropped;
    OfferStats::Shown(OfferKind::Chest);
    return chest;
}

// A chest that went is kept by the scene and comes back here, the same to the game as one built anew.
ChestScript* BonusChestsController::ReuseChest(Engine::Vector2 position) {
    for (const auto& handle : chests) {
        ChestScript* chest = handle.Get();
        if (chest == nullptr || !chest->GameObject().IsRetired()) {
            continue;
        }
        // Reset before the scene revives it, so the chest does not come back with the state of its
        // last use.
        chest->PrepareForReuse();
        if (GameObject().GetScene().Revive(&chest->GameObject(), position, 0)) {
            return chest;
        }
    }
    return nullptr;
}

std::vector<ChestScript*> BonusChestsController::LiveChests() const {
    std::vector<ChestScript*> live;
    for (const auto& handle : chests) {
        ChestScript* chest = handle.Get();
        if (chest != nullptr && !chest->GameObject().IsDestroyed()) {
            live.push_back(chest);
        }
    }
    return live;
}

}  // namespace Stonvik
