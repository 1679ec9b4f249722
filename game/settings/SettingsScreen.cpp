/*
 * Builds the settings content in code: a sound row, a vibration row and two groups of three link
 * buttons. The helpers create a child object with its rectangle and components and return the part
 * their caller goes on with; `Build` stores the controls as handles in one `Settings` component.
 * That component does the work afterwards, so the handles must be filled before it starts: it
 * binds only the controls it finds then. Blocks are stacked by a running `top`, so a taller row
 * moves the blocks after it down.
 */
#include "game/settings/SettingsScreen.h"

#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/settings/Settings.h"
#include "game/ui/CoveringPanel.h"

namespace Stonvik::GeneralScripts {

namespace {

using Engine::Color;
using Engine::Handle;
using Engine::SceneObject;
using Engine::TextAlignment;
using Engine::Vector2;

// Rows run from x = 28 to 988; a link group adds the same margin on the right and is 1016 wide.
constexpr float kLeft = 28;
constexpr float kWidth = 960;
constexpr float kRowHeight = 150;
// Three links and two gaps fill the row exactly: 3 x 300 + 2 x 30 = 960. Widening either one needs
// a larger `kWidth`, or the outer links stick out past the rows.
constexpr float kLinkWidth = 300;
constexpr float kLinkGap = 30;
constexpr float kLinkHeight = 130;
constexpr float kHeadingHeight = 80;
const Color kPlateColor = Color::FromHex("#2C3446");
const Color kHeadingColor = Color::FromHex("#FFD54A");

// Positions are offsets inside the parent, so a row's contents move with the row.
SceneObject* Box(SceneObject& parent, std::string name, Vector2 position, Vector2 size) {
    SceneObject* object = parent.GetScene().CreateObject(std::move(name), &parent);
    object->AddComponent<Engine::RectTransform>()->Place({0, 0}, position, size, {0, 0});
    return object;
}

Engine::Image* Picture(SceneObject& parent, std::string name, Vector2 position, Vector2 size,
                       std::string sprite, Color color = Color::White()) {
    auto* image = Box(parent, std::move(name), position, size)->AddComponent<Engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    return image;
}

Engine::Label* Text(SceneObject& parent, std::string name, Vector2 position, Vector2 size, float fontSize,
                    TextAlignment alignment, std::string text) {
    auto* label = Box(parent, std::move(name), position, size)->AddComponent<Engine::Label>();
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetText(std::move(text));
    return label;
}

// A plate with an icon and a name on the left; the control goes on its right.
SceneObject* SettingRow(SceneObject& parent, std::string name, float top, const char* icon,
                        std::string text) {
    Engine::Image* plate =
        Picture(parent, std::move(name), {kLeft, top}, {kWidth, kRowHeight}, {}, kPlateColor);
    // The plate and its icon take no presses; those are left to the controls placed on the row.
    plate->SetRaycastTarget(false);
    SceneObject& row = plate->GameObject();
    // The icon has 25 above and below it in the 150 row. It ends at x = 124, and the name starts
    // 20 further on.
    Picture(row, "Icon", {24, 25}, {100, 100}, icon)->SetRaycastTarget(false);
    Text(row, "Name", {144, 0}, {280, kRowHeight}, 44, TextAlignment::Left, std::move(text))->SetBold(true);
    return &row;
}

// The bar's image lies on the slider's own object and stays open to presses. The fill stretched
// over it is closed to them, so it does not get in the way of a drag.
Engine::Slider* VolumeSlider(SceneObject& row) {
    Engine::Image* bar = Picture(row, "Volume", {420, 50}, {360, 50}, "UI/BarBackground");
    auto* slider = bar->GameObject().AddComponent<Engine::Slider>();
    SceneObject* fill = bar->GameObject().GetScene().CreateObject("Fill", &bar->GameObject());
    fill->AddComponent<Engine::RectTransform>()->StretchToParent();
    auto* fillImage = fill->AddComponent<Engine::Image>();
    fillImage->SetSprite("UI/BarFill");
    fillImage->SetRaycastTarget(false);
    slider->SetFillImage(fillImage);
    return slider;
}

// The button shares its object with the picture. `Settings` relies on that: it looks for the image
// on the mute button's object when it swaps the sound icons.
Engine::Button* PictureButton(SceneObject& parent, std::string name, Vector2 position, Vector2 size,
                              const char* sprite) {
    Engine::Image* picture = Picture(parent, std::move(name), position, size, sprite);
    picture->SetPreserveAspect(true);
    return picture->GameObject().AddComponent<Engine::Button>();
}

Engine::Toggle* VibrationSwitch(SceneObject& row, Settings& settings) {
    SceneObject* object = Box(row, "VibrationToggle", {720, 30}, {210, 90});
    auto* hitArea = object->AddComponent<Engine::Image>();
    // An invisible image over the full 210 x 90 takes the presses for both pictures, so the switch
    // answers the same way whichever of them is showing.
    hitArea->SetColor(Color::Clear());
    auto* toggle = object->AddComponent<Engine::Toggle>();
    Engine::Image* on = Picture(*object, "On", {0, 0}, {210, 90}, SettingsScreen::ToggleOnSprite);
    Engine::Image* off = Picture(*object, "Off", {0, 0}, {210, 90}, SettingsScreen::ToggleOffSprite);
    on->SetRaycastTarget(false);
    off->SetRaycastTarget(false);
    // The two pictures lie on the same spot, and `Settings` shows one and hides the other. They
    // are stored here because only the toggle is returned.
    settings.toggleOnImage = Handle(on);
    settings.toggleOffImage = Handle(off);
    toggle->SetCheckmark(on);
    return toggle;
}

Engine::Button* LinkButton(SceneObject& group, std::string name, int column, const char* sprite,
                           std::string text) {
    // The last term centres the three links within the row width. With the present sizes it is
    // (960 - 900 - 60) / 2 = 0, so the columns start at 28, 358 and 688.
    const float left =
        kLeft + column * (kLinkWidth + kLinkGap) + (kWidth - 3 * kLinkWidth - 2 * kLinkGap) / 2;
    Engine::Image* picture =
        Picture(group, std::move(name), {left, kHeadingHeight}, {kLinkWidth, kLinkHeight}, sprite);
    auto* button = picture->GameObject().AddComponent<Engine::Button>();
    Text(picture->GameObject(), "Text", {10, 0}, {kLinkWidth - 20, kLinkHeight}, 36, TextAlignment::Center,
         std::move(text))
        ->SetBold(true);
    return button;
}

SceneObject* LinkGroup(SceneObject& parent, std::string name, float top, std::string heading) {
    // Tall enough for the heading and the links under it: 80 + 130 = 210.
    SceneObject* group =
        Box(parent, std::move(name), {0, top}, {2 * kLeft + kWidth, kHeadingHeight + kLinkHeight});
    Text(*group, "Heading", {kLeft, 0}, {kWidth, 70}, 44, TextAlignment::Center, std::move(heading))
        ->SetColor(kHeadingColor);
    return group;
}

}  // namespace

Settings& SettingsScreen::Build(SceneObject& panel) {
    // A covering panel of the main screen has its own title bar and a content area below it.
    SceneObject* area = &panel;
    float top = PanelHeaderHeight;
    // A covering panel whose content handle is empty is treated like a plain panel: the content
    // goes straight into it, below the 190 of header.
    if (auto* covering = panel.GetComponent<UI::CoveringPanel>(); covering != nullptr && covering->content) {
        area = covering->content.Get();
        top = 0;
    }
    SceneObject* root = panel.GetScene().CreateObject("SettingsContent", area);
    root->AddComponent<Engine::RectTransform>()->StretchToParent();
    auto* settings = root->AddComponent<Settings>();
    // Both names are needed before the component starts, as it sets the mute button's sprite from
    // them.
    settings->soundOn = SoundOnSprite;
    settings->soundOff = SoundOffSprite;

    // The four blocks start at 40, 220, 450 and 740 inside a content area, and 190 lower in a
    // plain panel.
    top += 40;
    SceneObject* sound = SettingRow(*root, "SoundRow", top, SoundOnSprite, "Sound");
    settings->soundsSlider = Handle(VolumeSlider(*sound));
    // The button is built with the sound-on picture; a saved volume of zero changes it when
    // `Settings` starts.
    settings->soundButton = Handle(PictureButton(*sound, "Mute", {820, 25}, {110, 100}, SoundOnSprite));

    top += kRowHeight + 30;
    SceneObject* vibration = SettingRow(*root, "VibrationRow", top, "Icons/Vibration", "Vibration");
    settings->vibrationToggle = Handle(VibrationSwitch(*vibration, *settings));

    top += kRowHeight + 80;
    SceneObject* follow = LinkGroup(*root, "FollowUs", top, "Follow us");
    settings->facebook = Handle(LinkButton(*follow, "Facebook", 0, "UI/ButtonBlue", "Community"));
    settings->instagram = Handle(LinkButton(*follow, "Instagram", 1, "UI/ButtonBlue", "Photos"));
    settings->youtube = Handle(LinkButton(*follow, "Youtube", 2, "UI/ButtonCancel", "Videos"));

    top += kHeadingHeight + kLinkHeight + 80;
    SceneObject* more = LinkGroup(*root, "MoreGames", top, "More games");
    settings->quillon = Handle(LinkButton(*more, "Quillon", 0, "UI/ButtonDefault", "Quillon"));
    settings->brastow = Handle(LinkButton(*more, "Brastow", 1, "UI/ButtonDefault", "Brastow"));
    settings->marrowind = Handle(LinkButton(*more, "Marrowind", 2, "UI/ButtonDefault", "Marrowind"));
    // The group `Settings` may hide is the last block, so hiding it leaves no gap between the
    // others.
    settings->moreGames = Handle(more);
    return *settings;
}

}  // namespace Stonvik::GeneralScripts
