/*
 * Drives one wheel's slot: its layout, its button and the mark of the selected wheel. SetWheel
 * supplies the wheel, Start and OnEnable lay the slot out and start the Display routine, and
 * OnDisable and OnDestroy stop it. A touch goes through ChangeWheelClick to ChangeSelectedWheel,
 * which writes the choice to the shared Player and repaints the wheel holders that Start
 * collected. Slots do not tell each other about a change; each polls Player and compares names.
 */
#include "game/catalogue/WheelSlot.h"

#include "engine/routines/Wait.h"
#include "engine/scene/Scene.h"
#include "game/core/Player.h"
#include "game/simulation/WheelHolder.h"
#include "game/ui/UiHandles.h"

namespace Stonvik {

namespace {

using Core::Player;

void ShowLabel(const Engine::Handle<Engine::Label>& label, bool shown, const std::string& text) {
    if (auto* target = label.Get()) {
        target->SetText(text);
        target->GameObject().SetActive(shown);
    }
}

void ShowImage(const Engine::Handle<Engine::Image>& image, bool shown) {
    if (auto* target = image.Get()) {
        target->GameObject().SetActive(shown);
    }
}

}  // namespace

// Must come before Start, which copies the icon into the picture and does the layout; only the
// selected mark is refreshed here.
void WheelSlot::SetWheel(std::shared_ptr<const Core::WheelObject> value) {
    wheel = std::move(value);
    ShowSelected();
}

bool WheelSlot::Available(const Core::WheelObject& candidate) {
    const Player* player = Player::Instance;
    if (player == nullptr) {
        return false;
    }
    if (candidate.specialCondition) {
        return Player::SpecialConditionsFinished(candidate.conditionType);
    }
    // The required ore's rank has to be reached, not passed: a last unlocked rank of 3 admits a
    // wheel needing rank 3 but not 4.
    return player->OreRank(player->LastUnlockedOre.get()) >= player->OreRank(candidate.requiredOre.get());
}

bool WheelSlot::IsPremium() const {
    const Player* player = Player::Instance;
    if (player == nullptr || wheel == nullptr) {
        return false;
    }
    for (const auto& premium : player->AllPremiumWheels) {
        if (premium != nullptr && premium->name == wheel->name) {
            return true;
        }
    }
    return false;
}

void WheelSlot::Start() {
    wheelsOnScene.clear();
    for (Engine::SceneObject* object : GameObject().GetScene().FindObjectsWithTag("wheel")) {
        if (auto* holder = object->GetComponent<WheelHolder>()) {
            wheelsOnScene.emplace_back(holder);
        }
    }
    if (auto* picture = wheelImage.Get(); picture != nullptr && wheel != nullptr) {
        picture->SetSprite(wheel->icon);
    }
    WheelSlotEnabled();
    StartDisplay();
}

void WheelSlot::OnEnable() {
    WheelSlotEnabled();
    StartDisplay();
}

void WheelSlot::OnDisable() {
    StopDisplay();
}

void WheelSlot::OnDestroy() {
    StopDisplay();
}

void WheelSlot::StartDisplay() {
    StartRoutineUnlessRunning(display, Display());
}

void WheelSlot::StopDisplay() {
    StopRoutine(display);
}

void WheelSlot::LayOut(bool frame, bool picture, bool lock, bool requirement) {
    UI::UiHandles::SetActive(premiumFrame, frame);
    ShowImage(wheelImage, picture);
    UI::UiHandles::SetActive(padlock, lock);
    UI::UiHandles::SetActive(RequiredLabel, requirement);
    ShowImage(requiredImage, requirement);
}

void WheelSlot::WheelSlotEnabled() {
    if (wheel == nullptr) {
        return;
    }
    if (auto* button = currentButton.Get()) {
        // Start and OnEnable both come through here, so old listeners go first; otherwise one
        // touch would call ChangeWheelClick twice. The new listener holds a handle rather than
        // `this`, so it does nothing when the handle no longer gives a slot.
        button->OnClick.RemoveAllListeners();
        Engine::Handle<WheelSlot> self(this);
        button->OnClick.AddListener([self] {
            if (auto* slot = self.Get()) {
                slot->ChangeWheelClick();
            }
        });
    }
    // Tested before the condition, so a premium wheel that also has one still gets the framed
    // layout.
    if (IsPremium()) {
        LayOut(true, true, false, false);
        ShowLabel(premiumName, true, wheel->name);
        return;
    }
    if (wheel->specialCondition) {
        const bool finished = Player::SpecialConditionsFinished(wheel->conditionType);
        LayOut(false, finished, !finished, false);
        ShowLabel(specialCondition, true, finished ? "Unlocked" : "Secret");
        return;
    }
    const bool built = Available(*wheel);
    // The ore requirement stays visible once the ore is built; only picture and padlock swap.
    LayOut(false, built, !built, true);
    if (auto* picture = requiredImage.Get()) {
        picture->SetSprite(wheel->requiredOre != nullptr ? wheel->requiredOre->requirementSprite
                                                         : std::string());
    }
}

void WheelSlot::ChangeWheelClick() {
    ChangeSelectedWheel(wheel);
}

void WheelSlot::ChangeSelectedWheel(const std::shared_ptr<const Core::WheelObject>& newWheel) {
    Player* player = Player::Instance;
    // The button is bound on locked slots too, so this test is what turns their touches away.
    if (player == nullptr || newWheel == nullptr || !Available(*newWheel)) {
        return;
    }
    player->selectedWheel = newWheel;
    for (const auto& handle : wheelsOnScene) {
        if (WheelHolder* holder = handle.Get()) {
            holder->ChangeWheelGraphics(newWheel->wheelShield, newWheel->fireAdd, newWheel->arm,
                                        newWheel->tooth);
        }
    }
}

// Has no end of its own and runs until StopDisplay. The mark is set before the first wait, so a
// slot just shown is not 0.25 s late.
Engine::Routine WheelSlot::Display() {
    while (true) {
        ShowSelected();
        co_await Engine::WaitSeconds(DisplaySeconds);
    }
}

void WheelSlot::ShowSelected() {
    const Player* player = Player::Instance;
    if (wheel == nullptr || player == nullptr) {
        return;
    }
    const auto& current = player->selectedWheel;
    UI::UiHandles::SetActive(selected, current != nullptr && current->name == wheel->name);
}

}  // namespace Stonvik
