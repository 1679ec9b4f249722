#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/catalogue/WheelCondition.h"
#include "game/settings/SettingsLinks.h"

namespace Stonvik::GeneralScripts {

// The settings panel: the volume slider and the mute button, the vibration switch, the game's social
// pages and the sister games' store pages. It keeps nothing of its own: the volume and the vibration
// switch are the player's (saved with the game); a visited page finishes its wheel condition and a
// sister game's page counts towards "Discovery".
class Settings : public Engine::Component {
  public:
    Engine::Handle<Engine::Button> soundButton;
    Engine::Handle<Engine::Button> facebook;
    Engine::Handle<Engine::Button> instagram;
    Engine::Handle<Engine::Button> youtube;
    Engine::Handle<Engine::Button> quillon;
    Engine::Handle<Engine::Button> brastow;
    Engine::Handle<Engine::Button> marrowind;
    Engine::Handle<Engine::Slider> soundsSlider;
    Engine::Handle<Engine::Toggle> vibrationToggle;
    Engine::Handle<Engine::Image> toggleOnImage;
    Engine::Handle<Engine::Image> toggleOffImage;
    std::string soundOn;
    std::string soundOff;
    Engine::Handle<Engine::SceneObject> moreGames;
    // Where the link buttons lead.
    SettingsLinks links = SettingsLinks::Build();

    void Mute();
    void OpenFacebook();
    void OpenInstagram();
    void OpenYoutube();
    void OpenQuillon();
    void OpenBrastow();
    void OpenMarrowind();
    void ValueChangeCheck();
    void VibrationToggleChanged();
    void SetUpMusicImage();
    void SetUpToggleImage();

  protected:
    // The panel starts after Player has loaded the saved game, so it shows the saved settings.
    void Start() override;

  private:
    void BindButtons();
    void ShowSavedSettings();
    // A sister game's page: one more "Discovery", and its wheel condition finished.
    void VisitSisterGame(const std::string& address, Enums::WheelCondition condition);
};

}  // namespace Stonvik::GeneralScripts
