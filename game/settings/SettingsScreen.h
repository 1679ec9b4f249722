#pragma once

namespace Engine {
class SceneObject;
}

namespace Stonvik::GeneralScripts {

class Settings;

// Fills the settings panel of the main screen: sound (slider and mute button), vibration (a switch),
// the studio's pages and the sister games.
class SettingsScreen {
  public:
    static constexpr float PanelHeaderHeight = 190;
    static constexpr const char* SoundOnSprite = "Icons/Sound";
    static constexpr const char* SoundOffSprite = "Icons/SoundOff";
    static constexpr const char* ToggleOnSprite = "UI/ToggleOn";
    static constexpr const char* ToggleOffSprite = "UI/ToggleOff";

    static Settings& Build(Engine::SceneObject& panel);
};

}  // namespace Stonvik::GeneralScripts
