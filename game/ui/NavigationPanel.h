#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"

namespace Stonvik::UI {

// Knows the four full panels that can cover the main view (ores, wheels, achievements, settings) and
// tells whether the main view is uncovered; the bonus chests take taps only then.
class NavigationPanel : public Engine::Component {
  public:
    // The live navigation, set on creation; nullptr when the scene has none.
    static NavigationPanel* Instance;

    Engine::Handle<Engine::RectTransform> OrePanel;
    Engine::Handle<Engine::RectTransform> WheelsPanel;
    Engine::Handle<Engine::RectTransform> AchievmentsPanel;
    Engine::Handle<Engine::RectTransform> SettingsPanel;
    // The statistics screen, opened from the settings panel; it covers the game like the four.
    Engine::Handle<Engine::RectTransform> StatisticsPanel;

    // None of the four covering panels is shown (with all its parents).
    bool MainPanelVisibile() const;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Stonvik::UI
