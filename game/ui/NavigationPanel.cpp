/*
 * Answers whether the main view is uncovered by looking at the panels afresh on each call, and
 * publishes the live panel through Instance.
 */
#include "game/ui/NavigationPanel.h"

#include "engine/scene/SceneObject.h"

namespace Stonvik::UI {

NavigationPanel* NavigationPanel::Instance = nullptr;

namespace {
bool Shown(const Engine::Handle<Engine::RectTransform>& panel) {
    const auto* rect = panel.Get();
    return rect != nullptr && rect->GameObject().ActiveInHierarchy();
}
}  // namespace

void NavigationPanel::Awake() {
    Instance = this;
}

void NavigationPanel::OnDestroy() {
    // A newer panel may already hold Instance; only the one still published clears it.
    if (Instance == this) {
        Instance = nullptr;
    }
}

bool NavigationPanel::MainPanelVisibile() const {
    return !Shown(OrePanel) && !Shown(WheelsPanel) && !Shown(AchievmentsPanel) && !Shown(SettingsPanel) &&
           !Shown(StatisticsPanel);
}

}  // namespace Stonvik::UI
