#include "game/ui/FirstUpgradeHint.h"

#include <algorithm>

#include "engine/routines/Wait.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Player.h"
#include "game/core/UpgradeReplay.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradePanelSupport.h"

namespace Stonvik::UI {

bool FirstUpgradeHint::FreshMachine() {
    const Core::Player* player = Core::Player::Instance;
    if (player == nullptr || player->OreRank(player->CurrentOre().get()) != 0) {
        return false;
    }
    for (const Core::UpgradeLevels& levels :
         {player->Wheel.GetLevels(), player->Generator.GetLevels(), player->ProductionLine.GetLevels()}) {
        for (const auto& [stat, level] : levels) {
            if (level != 1) {
                return false;
            }
        }
    }
    return true;
}

void FirstUpgradeHint::Start() {
    // The buttons are built with the screen and stay; looking them up once keeps the poll free of work.
    for (UpgradeButton* button : GameObject().GetScene().FindObjectsOfType<UpgradeButton>(true)) {
        buttons.emplace_back(button);
    }
    PointAt(nullptr);
    if (FreshMachine()) {
        StartRoutine(Watch());
    }
}

// Until the first purchase (counted, so the poll reads no machine levels) or a new ore.
Engine::Routine FirstUpgradeHint::Watch() {
    const int purchasesAtStart = UpgradePanelSupport::Purchases();
    const Core::Player* player = Core::Player::Instance;
    while (player == Core::Player::Instance && UpgradePanelSupport::Purchases() == purchasesAtStart &&
           player->OreRank(player->CurrentOre().get()) == 0) {
        PointAt(FirstAffordableButton());
        co_await Engine::WaitSeconds(PollSeconds);
    }
    PointAt(nullptr);
}

UpgradeButton* FirstUpgradeHint::FirstAffordableButton() const {
    // Made once: a number made at every poll would allocate.
    static const Engine::BigInteger nothing(0);
    const Core::Player* player = Core::Player::Instance;
    for (const auto& handle : buttons) {
        UpgradeButton* button = handle.Get();
        if (button != nullptr && button->GameObject().ActiveInHierarchy() &&
            button->UpgradeCost() > nothing && button->UpgradeCost() <= player->playerMoney) {
            return button;
        }
    }
    return nullptr;
}

void FirstUpgradeHint::PointAt(UpgradeButton* button) {
    Engine::RectTransform* arrow = hint.Get();
    target = Engine::Handle<UpgradeButton>(button);
    if (arrow == nullptr) {
        return;
    }
    arrow->GameObject().SetActive(button != nullptr);
    if (auto* rect =
            button != nullptr ? button->GameObject().GetComponent<Engine::RectTransform>() : nullptr) {
        const Engine::Rect over = rect->WorldRect();
        // Just above the button, its point touching the button's top edge, never off the screen's side.
        const float halfWidth = arrow->sizeDelta.x / 2 + ScreenMargin;
        const float x = std::clamp(over.x + over.width / 2, halfWidth, ScreenWidth - halfWidth);
        arrow->anchoredPosition = {x, over.y + 4};
    }
}

}  // namespace Stonvik::UI
