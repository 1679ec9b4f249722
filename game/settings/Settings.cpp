/*
 * Ties the panel's controls to the player's volume and vibration flag, and its link buttons to
 * pages, wheel conditions and the discovery count. At start the buttons are bound first; then the
 * slider and the switch take the player's values and only afterwards get their change handlers.
 * From then on a change runs from the control to its handler, which writes it to the player and
 * picks the picture from the control's own state. Controls and player are looked up at each use,
 * and a step whose object is absent is skipped.
 */
#include "game/settings/Settings.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Scene.h"
#include "game/achievements/Journal.h"
#include "game/core/Player.h"

namespace Stonvik::GeneralScripts {

namespace {

// An empty handle is passed over, so a panel built without one of the buttons still binds the
// others.
void Bind(const Engine::Handle<Engine::Button>& button, std::function<void()> action) {
    if (Engine::Button* target = button.Get()) {
        target->OnClick.AddListener(std::move(action));
    }
}

}  // namespace

void Settings::Start() {
    BindButtons();
    ShowSavedSettings();
    // Hides the whole group, heading included, on an iPhone. Its buttons were bound just before
    // and stay bound while hidden.
    if (Engine::SceneObject* group = moreGames.Get()) {
        group->SetActive(Engine::Application::Platform() != Engine::RuntimePlatform::IPhone);
    }
}

// The handlers hold a bare `this`, so the buttons must not call them once this component is gone.
void Settings::BindButtons() {
    Bind(soundButton, [this] { Mute(); });
    Bind(facebook, [this] { OpenFacebook(); });
    Bind(instagram, [this] { OpenInstagram(); });
    Bind(youtube, [this] { OpenYoutube(); });
    Bind(quillon, [this] { OpenQuillon(); });
    Bind(brastow, [this] { OpenBrastow(); });
    Bind(marrowind, [this] { OpenMarrowind(); });
}

void Settings::ShowSavedSettings() {
    Core::Player* player = Core::Player::Instance;
    // The saved values are shown first and the handlers bound after, so showing them changes nothing.
    if (Engine::Slider* slider = soundsSlider.Get()) {
        // Without a player the slider keeps the value it was built with, and the picture below
        // follows that value.
        if (player != nullptr) {
            slider->SetValueWithoutNotify(player->Volume());
        }
        SetUpMusicImage();
        slider->OnValueChanged.AddListener([this](float) { ValueChangeCheck(); });
    }
    if (Engine::Toggle* toggle = vibrationToggle.Get()) {
        if (player != nullptr) {
            toggle->SetIsOnWithoutNotify(player->vibrationEnabled);
        }
        SetUpToggleImage();
        toggle->OnValueChanged.AddListener([this](bool) { VibrationToggleChanged(); });
    }
}

void Settings::SetUpMusicImage() {
    Engine::Button* button = soundButton.Get();
    Engine::Slider* slider = soundsSlider.Get();
    if (button == nullptr || slider == nullptr) {
        return;
    }
    if (auto* picture = button->GameObject().GetComponent<Engine::Image>()) {
        // Only zero or less counts as off: a volume of 0.01 still shows `soundOn`.
        picture->SetSprite(slider->Value() > 0 ? soundOn : soundOff);
    }
}

void Settings::SetUpToggleImage() {
    Engine::Toggle* toggle = vibrationToggle.Get();
    if (toggle == nullptr) {
        return;
    }
    if (Engine::Image* on = toggleOnImage.Get()) {
        on->GameObject().SetActive(toggle->IsOn());
    }
    if (Engine::Image* off = toggleOffImage.Get()) {
        off->GameObject().SetActive(!toggle->IsOn());
    }
}

void Settings::ValueChangeCheck() {
    Engine::Slider* slider = soundsSlider.Get();
    if (slider == nullptr) {
        return;
    }
    if (Core::Player* player = Core::Player::Instance) {
        player->SetVolume(slider->Value());
    }
    SetUpMusicImage();
}

void Settings::Mute() {
    // The camera's own source is silenced directly, whether or not the panel has a slider.
    if (Engine::SceneObject* camera = GameObject().GetScene().FindWithTag("MainCamera")) {
        if (auto* source = camera->GetComponent<Engine::AudioSource>()) {
            source->SetVolume(0);
        }
    }
    // Moving the slider runs its handler, which silences the rest; sound comes back only by the slider.
    if (Engine::Slider* slider = soundsSlider.Get()) {
        slider->SetValue(0);
    }
    // Set here as well, so the picture does not depend on the slider reporting a change.
    SetUpMusicImage();
}

void Settings::VibrationToggleChanged() {
    Engine::Toggle* toggle = vibrationToggle.Get();
    if (toggle == nullptr) {
        return;
    }
    // Without a player nothing is stored, yet the pictures and the log line still follow the
    // switch.
    if (Core::Player* player = Core::Player::Instance) {
        player->vibrationEnabled = toggle->IsOn();
    }
    SetUpToggleImage();
    Engine::Log::Info(std::string("vibrations :") + (toggle->IsOn() ? "True" : "False"));
}

// A visit counts when the button is pressed, whether or not the page could be opened.
void Settings::OpenFacebook() {
    Engine::UrlOpener::Open(links.facebook);
    Core::Player::FinishCondition(Enums::WheelCondition::FacebookLink);
}

// Opens the page and no more: neither this button nor the video one finishes a wheel condition.
void Settings::OpenInstagram() {
    Engine::UrlOpener::Open(links.instagram);
}

void Settings::OpenYoutube() {
    Engine::UrlOpener::Open(links.youtube);
}

void Settings::OpenQuillon() {
    VisitSisterGame(links.quillon, Enums::WheelCondition::BrastowLink);
}

void Settings::OpenBrastow() {
    VisitSisterGame(links.brastow, Enums::WheelCondition::BrastowLink);
}

void Settings::OpenMarrowind() {
    VisitSisterGame(links.marrowind, Enums::WheelCondition::MarrowindLink);
}

// Nothing here remembers earlier visits, so two presses add 2 to "Discovery" and finish the
// condition twice.
void Settings::VisitSisterGame(const std::string& address, Enums::WheelCondition condition) {
    Engine::UrlOpener::Open(address);
    Achievements::Journal::Increment("Discovery", 1);
    Core::Player::FinishCondition(condition);
}

}  // namespace Stonvik::GeneralScripts
