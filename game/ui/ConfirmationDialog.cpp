/*
 * Keeps one shared two-button panel and runs whichever stored action the player picks. ShowDialog
 * stores the actions and the availability test, fills the texts and shows the panel; a click or a
 * key then reaches HandleAccept or HandleCancel, which run the action and hide the panel.
 * Meanwhile the Display routine copies the test's result to the accept button. Callers find the
 * dialog through Instance, which is null until Awake has run.
 */
#include "game/ui/ConfirmationDialog.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/routines/Wait.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/ui/UiHandles.h"

namespace Stonvik::UI {

ConfirmationDialog* ConfirmationDialog::Instance = nullptr;

namespace {
void SetButtonSprite(const Engine::Handle<Engine::Button>& button, const std::string& sprite) {
    auto* target = button.Get();
    if (target == nullptr) {
        return;
    }
    if (auto* image = target->TargetImage()) {
        image->SetSprite(sprite);
    }
}
}  // namespace

void ConfirmationDialog::Awake() {
    Instance = this;
}

// The old routine is stopped before a new one starts, so repeated enabling leaves no more than one
// polling loop.
void ConfirmationDialog::OnEnable() {
    StopDisplay();
    displayCoroutine = StartRoutine(Display());
}

void ConfirmationDialog::Start() {
    // Registered once for the life of the scene.
    if (auto* button = acceptButton.Get()) {
        button->OnClick.AddListener([this] { HandleAccept(); });
    }
    if (auto* button = cancelButton.Get()) {
        button->OnClick.AddListener([this] { HandleCancel(); });
    }
}

// DialogVisible is tested before the key is taken, so with no question open Escape is left for
// others, such as a CoveringPanel.
void ConfirmationDialog::Update() {
    // The back key (Escape, a phone's back button) answers the open question with its cancel choice.
    if (DialogVisible() && Engine::Input::TakeKeyDown(Engine::Key::Escape)) {
        HandleCancel();
        return;
    }
    // Developer shortcut, only where a keyboard exists; it does not look at whether a question is open.
    if (!Engine::Application::IsMobilePlatform() && Engine::Input::GetKeyDown(Engine::Key::I)) {
        Engine::Log::Info("I - Accept");
        HandleAccept();
    }
}

void ConfirmationDialog::OnDisable() {
    StopDisplay();
}

void ConfirmationDialog::OnDestroy() {
    // Another dialog may have set Instance in its own Awake since; only the current holder clears
    // it.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void ConfirmationDialog::StopDisplay() {
    StopRoutine(displayCoroutine);
}

void ConfirmationDialog::ShowDialog(const std::string& title, const std::string& description, Action accept,
                                    Action cancel, const std::string& acceptButtonText,
                                    const std::string& cancelButtonText, bool neutralCancel, bool blueAccept,
                                    Availability available) {
    buttonAvailable = std::move(available);
    // Forgets the asker of the previous question. Left in place, a component that is gone by now
    // would block the actions of this plain question.
    asker = {};
    askedByComponent = false;
    UiHandles::SetText(dialogTitle, title);
    UiHandles::SetText(dialogDescription, description);
    acceptAction = std::move(accept);
    cancelAction = std::move(cancel);
    UiHandles::SetText(acceptText, acceptButtonText);
    UiHandles::SetText(cancelText, cancelButtonText);
    SetButtonSprite(cancelButton, neutralCancel ? neutralCancelSprite : defaultCancelSprite);
    SetButtonSprite(acceptButton, blueAccept ? blueDoubleSprite : defaultDoubleSprite);
    UiHandles::SetActive(dialog, true);
}

void ConfirmationDialog::ShowDialogFor(const Engine::Component& askedBy, const std::string& title,
                                       const std::string& description, Action accept, Action cancel,
                                       const std::string& acceptButtonText,
                                       const std::string& cancelButtonText, bool neutralCancel,
                                       bool blueAccept, Availability available) {
    ShowDialog(title, description, std::move(accept), std::move(cancel), acceptButtonText, cancelButtonText,
               neutralCancel, blueAccept, std::move(available));
    // Set after ShowDialog, because that call clears the asker; the other way round the actions
    // would lose their lifetime check.
    asker = &askedBy;
    // An empty handle alone could mean "no asker" or "asker gone"; this flag lets AskerGone tell
    // the two apart.
    askedByComponent = true;
}

void ConfirmationDialog::HandleAccept() {
    // Copy: the action may ask a new question, which replaces the stored one.
    Action action = acceptAction;
    // When the asker is gone its action is skipped, since it may hold a bare pointer to it, but
    // the panel still closes.
    if (action && !AskerGone()) {
        action();
    }
    HidePanel();
}

void ConfirmationDialog::HandleCancel() {
    // A copy again: a new question assigned to cancelAction during the call would destroy the
    // function that is still running.
    Action action = cancelAction;
    if (action && !AskerGone()) {
        action();
    }
    HidePanel();
}

void ConfirmationDialog::HidePanel() {
    UiHandles::SetActive(dialog, false);
}

bool ConfirmationDialog::DialogVisible() const {
    auto* panel = dialog.Get();
    return panel != nullptr && panel->ActiveInHierarchy();
}

Engine::Routine ConfirmationDialog::Display() {
    while (true) {
        if (auto* button = acceptButton.Get()) {
            if (buttonAvailable) {
                button->SetInteractable(buttonAvailable());
            } else if (!button->Interactable()) {
                // An earlier question's test may have left the button grey; a question without a
                // test makes it pressable again.
                button->SetInteractable(true);
            }
        }
        co_await Engine::WaitSeconds(0.1f);
    }
}

}  // namespace Stonvik::UI
