/*
 * Plays the part of a player's finger on the game's prompts and offers, sending pointer input
 * instead of calling their handlers. One Step tries the blocking questions first, then the offer
 * buttons, then the chests, and stops at the first that takes a tap, so a step queues at most one
 * press and release. Widgets are pressed through Tap, while chests, which are found by world
 * position, queue their own pointer events. The panels and the chest controller are kept in
 * handles between steps and looked up again when they go stale.
 */
#include "game/scenes/OfferTaker.h"

#include "engine/core/Runtime.h"
#include "engine/input/Camera2D.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiQuery.h"
#include "game/rewards/AdsPanelController.h"
#include "game/rewards/BonusChestsController.h"
#include "game/rewards/BonusPanelController.h"
#include "game/rewards/ChestRewardDialog.h"
#include "game/rewards/ChestScript.h"
#include "game/rewards/OfferVideo.h"
#include "game/rewards/RatingPupUpDisplay.h"
#include "game/ui/ConfirmationDialog.h"

namespace Stonvik {

namespace {
// Null until the runtime exists, so Step can be called before then.
Engine::Scene* ActiveScene() {
    return Engine::Runtime::Exists() ? &Engine::Runtime::Current().SceneManager().ActiveScene() : nullptr;
}

Engine::Button* ShownButton(const Engine::Handle<Engine::Button>& handle) {
    Engine::Button* button = handle.Get();
    return button != nullptr && button->GameObject().ActiveInHierarchy() ? button : nullptr;
}

// Gives null for a hidden question or one without a "Window/No" child; Tap turns that null into
// false, so callers need no check of their own.
Engine::Button* DeclineButton(const Engine::Handle<Engine::SceneObject>& question) {
    Engine::SceneObject* object = question.Get();
    if (object == nullptr || !object->ActiveInHierarchy()) {
        return nullptr;
    }
    Engine::SceneObject* no = object->FindChild("Window/No");
    return no != nullptr ? no->GetComponent<Engine::Button>() : nullptr;
}
}  // namespace

bool OfferTaker::Step() {
    // The helpers below use the scene and the UI input without checking them again, so this test
    // must stay ahead of them.
    if (Engine::UiInput::Current() == nullptr || ActiveScene() == nullptr) {
        return false;
    }
    return AnswerRatingPrompt() || AnswerConfirmation() || AnswerChestDialog() || PressOffer() || TapChest();
}

// True means a press was queued, not that the widget has already reacted to it.
bool OfferTaker::Tap(Engine::Widget* widget) {
    if (widget == nullptr || !Engine::UiQuery::CanPress(*widget)) {
        return false;
    }
    const Engine::Vector2 at = Engine::UiQuery::ScreenCenter(*widget);
    Engine::Input::QueuePointerDown(at);
    Engine::Input::QueuePointerUp(at);
    return true;
}

bool OfferTaker::AnswerRatingPrompt() {
    const RatingPupUpDisplay* rating = RatingPupUpDisplay::Instance;
    if (rating == nullptr || !rating->IsShowing()) {
        return false;
    }
    if (Tap(DeclineButton(rating->firstQuestion))) {
        return true;
    }
    for (const auto& question : rating->laterQuestions) {
        if (Tap(DeclineButton(question))) {
            return true;
        }
    }
    return false;
}

bool OfferTaker::AnswerConfirmation() {
    const UI::ConfirmationDialog* dialog = UI::ConfirmationDialog::Instance;
    if (dialog == nullptr || !dialog->DialogVisible()) {
        return false;
    }
    // Every question's accept is the video option; without a video it would grant nothing.
    if (OfferVideo::IsLoaded() && Tap(dialog->acceptButton.Get())) {
        return true;
    }
    // Also reached when a video is loaded but the accept button cannot be pressed.
    return Tap(dialog->cancelButton.Get());
}

bool OfferTaker::AnswerChestDialog() {
    if (ChestRewardDialog::OpenCount() == 0) {
        return false;
    }
    for (ChestRewardDialog* dialog : ActiveScene()->FindObjectsOfType<ChestRewardDialog>()) {
        // The triple reward is preferred; the simple one is tried only when the triple button is
        // missing or not pressable.
        if (Tap(dialog->tripleRewardButton.Get()) || Tap(dialog->simpleRewardButton.Get())) {
            return true;
        }
    }
    return false;
}

template <class T>
T* OfferTaker::Find(Engine::Handle<T>& found) {
    T* kept = found.Get();
    // An inactive component is dropped too, so another active one can replace it; if none is
    // found, the empty handle makes the next call search again.
    if (kept == nullptr || kept->IsDestroyed() || !kept->GameObject().ActiveInHierarchy()) {
        kept = ActiveScene()->FindObjectOfType<T>();
        found = Engine::Handle<T>(kept);
    }
    return kept;
}

bool OfferTaker::PressOffer() {
    if (auto* income = Find(incomePanel)) {
        // If any of these conditions fails, the bonus panel below still gets its turn in the same
        // step.
        if (income->OfferOnScreen() && OfferVideo::IsLoaded() && Tap(ShownButton(income->adButton))) {
            return true;
        }
    }
    if (auto* bonus = Find(bonusPanel)) {
        if (bonus->OfferOnScreen() && Tap(ShownButton(bonus->adButton))) {
            return true;
        }
    }
    return false;
}

bool OfferTaker::TapChest() {
    auto* chests = Find(chestsController);
    const Engine::Camera2D* camera = Engine::Camera2D::Main();
    if (chests == nullptr || camera == nullptr) {
        return false;
    }
    for (ChestScript* chest : chests->LiveChests()) {
        if (!chest->Tappable()) {
            continue;
        }
        // Chests live in the world, so the position has to be converted to screen coordinates
        // before the widget test and the tap.
        const Engine::Vector2 at = camera->WorldToScreen(chest->Transform().Position());
        if (Engine::UiInput::Current()->TopmostWidgetAt(at) != nullptr) {
            continue;  // under a widget: the finger would press that instead
        }
        Engine::Input::QueuePointerDown(at);
        Engine::Input::QueuePointerUp(at);
        return true;
    }
    return false;
}

}  // namespace Stonvik
