/*
 * Shows and hides a full-screen panel by switching its own scene object on and off. Open first
 * turns off the panels listed by NavigationPanel, then turns this one on; Close is reached from
 * the button's listener, from Escape or by a direct call. ConnectCloseButton may be called more
 * than once, and closeButtonConnected keeps it to one listener.
 */
#include "game/ui/CoveringPanel.h"

#include "engine/input/Input.h"
#include "game/ui/ConfirmationDialog.h"
#include "game/ui/NavigationPanel.h"

namespace Stonvik::UI {

namespace {

void HideUnlessSelf(const Engine::Handle<Engine::RectTransform>& panel, const Engine::SceneObject& self) {
    // Compares object addresses, so the panel being opened is not switched off and straight back
    // on.
    if (auto* rect = panel.Get(); rect != nullptr && &rect->GameObject() != &self) {
        rect->GameObject().SetActive(false);
    }
}

bool QuestionOpen() {
    return ConfirmationDialog::Instance != nullptr && ConfirmationDialog::Instance->DialogVisible();
}

}  // namespace

void CoveringPanel::Open() {
    if (const NavigationPanel* navigation = NavigationPanel::Instance) {
        HideUnlessSelf(navigation->OrePanel, GameObject());
        HideUnlessSelf(navigation->WheelsPanel, GameObject());
        HideUnlessSelf(navigation->AchievmentsPanel, GameObject());
        HideUnlessSelf(navigation->SettingsPanel, GameObject());
        HideUnlessSelf(navigation->StatisticsPanel, GameObject());
    }
    GameObject().SetActive(true);
}

void CoveringPanel::Close() {
    GameObject().SetActive(false);
}

bool CoveringPanel::IsOpen() const {
    return GameObject().ActiveInHierarchy();
}

void CoveringPanel::Start() {
    ConnectCloseButton();
}

void CoveringPanel::ConnectCloseButton() {
    if (closeButtonConnected) {
        return;
    }
    if (auto* button = closeButton.Get()) {
        // Set only once a button is found, so a call made before closeButton is assigned leaves
        // the later call from Start free to connect it.
        closeButtonConnected = true;
        // The listener holds a handle, not this, so a click after the panel is gone does nothing.
        Engine::Handle<CoveringPanel> self(this);
        button->OnClick.AddListener([self] {
            if (auto* panel = self.Get()) {
                panel->Close();
            }
        });
    }
}

void CoveringPanel::Update() {
    // The back button answers the topmost thing: an open question keeps the panel under it.
    // A question over the panel answers the back key first; one press closes one thing.
    if (!QuestionOpen() && Engine::Input::TakeKeyDown(Engine::Key::Escape)) {
        Close();
    }
}

}  // namespace Stonvik::UI
