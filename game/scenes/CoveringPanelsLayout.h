#pragma once

#include <string_view>

#include "engine/scene/Template.h"

namespace Engine {
class SceneObject;
}

namespace Stonvik {

// The four full screens over the game (ores, wheels, achievements, settings) and the row of buttons on
// the main screen that opens them (tagged "PanelToggle"). Every panel is a frame with its title, a close
// button and an object named "Content" (the panel's CoveringPanel::content) that the screen fills.
class CoveringPanelsLayout {
  public:
    static constexpr const char* ToggleTag = "PanelToggle";
    // Top-left corner and size of one toggle; the row sits under the money read-out, above the hopper.
    static constexpr float ToggleLeft = 16;
    static constexpr float ToggleTop = 148;
    static constexpr float ToggleWidth = 96;
    static constexpr float ToggleHeight = 110;
    static constexpr float ToggleGap = 10;

    // Adds the toggle row, then the panels over it, to the main screen's canvas object and binds each
    // toggle to its panel.
    static void Build(Engine::SceneObject& screen);

    // The panels' parent "Panels" with the NavigationPanel and the four hidden frames "OrePanel",
    // "WheelsPanel", "AchievmentsPanel" and "SettingsPanel".
    static Engine::Template PanelsTemplate();
    // The row "PanelToggles" with "OresToggle", "WheelsToggle", "AchievementsToggle", "SettingsToggle".
    static Engine::Template TogglesTemplate();

    // Opens a panel by its short name, "ores", "wheels", "achievements" or "settings", as its toggle
    // does, or "statistics" (opened from the settings panel); false when the name is unknown or the
    // scene has no such panel.
    static bool OpenPanel(std::string_view shortName);
};

}  // namespace Stonvik
