/*
 * Turns a tab click into a page switch: the listeners bound in Start call ChangeTo, which swaps
 * the visible page and then repaints the tabs. Both steps walk lists that Start fills in tab order
 * (0 wheels, 1 line, 2 production), so before Start they have nothing to change.
 */
#include "game/ui/OverlapsController.h"

#include "engine/ui/Image.h"
#include "game/ui/UiHandles.h"

namespace Stonvik {

namespace {
bool InRange(int index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
}
}  // namespace

void OverlapsController::Start() {
    // The listeners live on in the buttons, so they hold a handle; a click after the controller is
    // gone does nothing.
    Engine::Handle<OverlapsController> self(this);
    auto bind = [self](int tab) {
        return [self, tab] {
            if (auto* controller = self.Get()) {
                controller->ChangeTo(tab);
            }
        };
    };
    if (auto* button = wheelsOverlapButton.Get()) {
        button->OnClick.AddListener(bind(0));
    }
    if (auto* button = lineOverlapButton.Get()) {
        button->OnClick.AddListener(bind(1));
    }
    if (auto* button = productionOverlapButton.Get()) {
        button->OnClick.AddListener(bind(2));
    }
    // Both lists must keep the order of the indices bound above, or a tab would open another tab's
    // page.
    upgradesOverlapsList = {wheelsUpgradesOverlap, lineUpgradesOverlap, productionUpgradesOverlap};
    overlapsButtons = {wheelsOverlapButton, lineOverlapButton, productionOverlapButton};
    // The page the scene shows at start stays; only the tabs are painted.
    ChangeButtonSprite(0);
}

void OverlapsController::ChangeToWheelsOverlap() {
    ChangeTo(0);
}

void OverlapsController::ChangeToLineOverlap() {
    ChangeTo(1);
}

void OverlapsController::ChangeToProductionOverlap() {
    ChangeTo(2);
}

void OverlapsController::ChangeTo(int tab) {
    SetUpUpgrades(tab);
    ChangeButtonSprite(tab);
}

void OverlapsController::SetUpUpgrades(int upgradeCase) {
    for (const auto& page : upgradesOverlapsList) {
        UI::UiHandles::SetActive(page, false);
    }
    // The hiding has already run, so an index outside the list leaves no page shown.
    if (!InRange(upgradeCase, upgradesOverlapsList.size())) {
        return;
    }
    UI::UiHandles::SetActive(upgradesOverlapsList[upgradeCase], true);
}

void OverlapsController::ChangeButtonSprite(int overlapNumber) {
    for (size_t i = 0; i < overlapsButtons.size(); ++i) {
        auto* button = overlapsButtons[i].Get();
        Engine::Image* image = button != nullptr ? button->TargetImage() : nullptr;
        if (image == nullptr) {
            continue;
        }
        // A tab without a picture for its look keeps the picture it has.
        const bool selected = static_cast<int>(i) == overlapNumber;
        // With tab 1 selected, tab 1 takes activeSprites[1], while tabs 0 and 2 take
        // inactiveSprites[0] and [2].
        if (selected && InRange(overlapNumber, activeSprites.size())) {
            image->SetSprite(activeSprites[overlapNumber]);
        } else if (!selected && i < inactiveSprites.size()) {
            image->SetSprite(inactiveSprites[i]);
        }
    }
}

}  // namespace Stonvik
