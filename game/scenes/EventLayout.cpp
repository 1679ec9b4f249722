/*
 * Adds the Halloween event to a main screen that already stands: a button in the toggle row and,
 * on a separate canvas, a dialog and a won-wheel pop-up. All three are built hidden, and Build
 * then links them: the button gets the dialog, the availability check gets the button and the
 * wheel collector gets the pop-up. Without the toggle row nothing is built, whereas a missing
 * pumpkin ore is only logged and the building goes on.
 */
#include "game/scenes/EventLayout.h"

#include <string>

#include "engine/core/Color.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/events/CheckEventAvailability.h"
#include "game/events/EventWheelCollector.h"
#include "game/events/HalloweenPopUp.h"
#include "game/events/HaloweenDialog.h"
#include "game/events/HaloweenEventButton.h"
#include "game/scenes/CoveringPanelsLayout.h"
#include "game/scenes/UiBuilder.h"

namespace Stonvik {

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Vector2;

constexpr Vector2 kButtonSize{220, 110};
// Under the panel buttons, in the band left of the hopper where no ore falls.
constexpr float kButtonTopInRow = CoveringPanelsLayout::ToggleHeight + 14;
const Engine::Color kPumpkinOrange = Engine::Color::FromHex("#FF9A3C");
// Black at 60% opacity, so the game stays visible but dimmed behind the dialog.
const Engine::Color kVeil{0, 0, 0, 0.6f};

// Gives an empty name when the index is past the end or the entry is null, so BuildPopUp can ask
// for two wheels however many the list holds.
std::string IconOf(const std::vector<std::shared_ptr<const Core::WheelObject>>& wheels, size_t index) {
    return index < wheels.size() && wheels[index] != nullptr ? wheels[index]->icon : std::string();
}

// Returns the label so that the caller can still colour it, as the dialog and the pop-up do.
Engine::Label* Title(SceneObject& parent, Vector2 position, Vector2 size, float fontSize, std::string text) {
    Engine::Label* label = UiBuilder::Text(parent, "Title", position, size, fontSize,
                                           Engine::TextAlignment::Center, std::move(text));
    label->SetBold(true);
    return label;
}

// The label covers the button's whole area, which puts the centred text in the middle of a button
// of any size.
Engine::Button* TextButton(SceneObject& parent, const char* name, Vector2 position, Vector2 size,
                           std::string text) {
    Engine::Button* button = UiBuilder::ButtonBox(parent, name, position, size, "UI/ButtonDefault");
    Engine::Label* label = UiBuilder::Text(button->GameObject(), "Text", {0, 0}, size, 44,
                                           Engine::TextAlignment::Center, std::move(text));
    label->SetBold(true);
    return button;
}

// The button is 220 wide: the icon takes 6 to 62, and both texts run from 62 to 216. pumpkin may
// be null, in which case the component keeps a null ore and the picture gets no sprite name.
HaloweenEventButton* BuildEventButton(SceneObject& row, const std::shared_ptr<const Core::Ore>& pumpkin) {
    Engine::Button* button = UiBuilder::ButtonBox(row, "HaloweenEventButton", {0, kButtonTopInRow},
                                                  kButtonSize, "UI/ButtonNeutral");
    SceneObject& object = button->GameObject();
    object.GetComponent<Engine::Image>()->SetColor(kPumpkinOrange);
    UiBuilder::Picture(object, "Icon", {6, 27}, {56, 56}, pumpkin != nullptr ? pumpkin->sprite : "");
    Title(object, {62, 10}, {154, 44}, 26, "Halloween");
    auto* eventButton = object.AddComponent<HaloweenEventButton>();
    eventButton->pumpkinOre = pumpkin;
    eventButton->countDownText =
        Handle(UiBuilder::Text(object, "Countdown", {62, 56}, {154, 44}, 22, Engine::TextAlignment::Center));
    // Shown by the availability check a second after the start, so an ended event never flashes up.
    object.SetActive(false);
    return eventButton;
}

// The full-screen veil is the root and carries the HaloweenDialog component, with the window as
// its child, so switching the veil on or off takes the window along. The returned object is the
// veil.
SceneObject* BuildDialog(SceneObject& canvas, const std::shared_ptr<const Core::Ore>& pumpkin) {
    SceneObject* veil = UiBuilder::Stretched(canvas, "HaloweenDialog");
    veil->AddComponent<Engine::Image>()->SetColor(kVeil);
    auto* dialog = veil->AddComponent<HaloweenDialog>();
    SceneObject* window = UiBuilder::Box(*veil, "Window", {90, 500}, {900, 900});
    window->AddComponent<Engine::Image>()->SetSprite("UI/Panel");
    Title(*window, {40, 40}, {820, 90}, 60, "Halloween Event!")->SetColor(kPumpkinOrange);
    UiBuilder::Picture(*window, "Pumpkin", {350, 150}, {200, 200}, pumpkin != nullptr ? pumpkin->sprite : "");
    UiBuilder::Text(
        *window, "Description", {40, 380}, {820, 300}, 40, Engine::TextAlignment::Center,
        "Crush pumpkins before the event ends\nand win two spooky wheels!\n\n<size=80%>Pumpkins pay "
        "well, but they do not count towards your level.");
    // Centred in the 900 wide window: (900 - 440) / 2 = 230.
    dialog->okButton = Handle(TextButton(*window, "OkButton", {230, 720}, {440, 130}, "Let's go!"));
    veil->SetActive(false);
    return veil;
}

// Unlike the dialog, the pop-up has no veil and is anchored by its own middle to the middle of the
// canvas, so it stays centred when the canvas grows taller.
SceneObject* BuildPopUp(SceneObject& canvas,
                        const std::vector<std::shared_ptr<const Core::WheelObject>>& wheels) {
    SceneObject* window = canvas.GetScene().CreateObject("HalloweenPopUp", &canvas);
    window->AddComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {720, 820}, {0.5f, 0.5f});
    window->AddComponent<Engine::Image>()->SetSprite("UI/Panel");
    auto* popUp = window->AddComponent<HalloweenPopUp>();
    Title(*window, {20, 30}, {680, 80}, 54, "New wheel won!")->SetColor(kPumpkinOrange);
    popUp->unlockedWheelImage =
        Handle(UiBuilder::Picture(*window, "Wheel", {160, 130}, {400, 400}, IconOf(wheels, 0)));
    // The order of the list decides which wheel is which: the first entry is the bat wheel, the
    // second the evil pumpkin wheel. Swapping them in the content shows the wrong picture for a
    // win.
    popUp->batWheel = IconOf(wheels, 0);
    popUp->evilPumpkinWheel = IconOf(wheels, 1);
    UiBuilder::Text(*window, "Where", {20, 550}, {680, 60}, 34, Engine::TextAlignment::Center,
                    "Put it on in the wheel screen");
    popUp->dismissButton = Handle(TextButton(*window, "DismissButton", {185, 650}, {350, 120}, "Great!"));
    // Starts at the component's own closed scale, so its first opening begins from the same state
    // as later ones.
    window->Transform().SetLocalScale(popUp->closeScale);
    window->SetActive(false);
    return window;
}

}  // namespace

void EventLayout::Build(Engine::Scene& scene, std::shared_ptr<const Core::Ore> pumpkin,
                        const std::vector<std::shared_ptr<const Core::WheelObject>>& eventWheels) {
    // The path relies on the object name "PanelToggles" given in
    // CoveringPanelsLayout::TogglesTemplate, so both have to be renamed together.
    SceneObject* row = scene.Find("/MainScreen/PanelToggles");
    if (row == nullptr) {
        // Leaves before the canvas is made, so the availability check and the wheel collector are
        // missing too, not just the button.
        Engine::Log::Warning("The main screen has no panel buttons; the event has no button");
        return;
    }
    if (pumpkin == nullptr) {
        Engine::Log::Warning("The content has no \"Pumpkin\" ore; the event button cannot switch to it");
    }
    HaloweenEventButton* eventButton = BuildEventButton(*row, pumpkin);

    SceneObject* canvas = scene.CreateObject("EventCanvas");
    auto* eventCanvas = canvas->AddComponent<Engine::Canvas>();
    eventCanvas->SetSortOrder(CanvasSortOrder);
    eventCanvas->SetGrowsTaller(true);  // its veils cover a tall phone whole
    eventButton->haloweenDialog = Handle(BuildDialog(*canvas, pumpkin));
    SceneObject* popUp = BuildPopUp(*canvas, eventWheels);
    // Both components sit on the canvas, which is left active here, rather than on the hidden
    // button and pop-up they are given.
    canvas->AddComponent<CheckEventAvailability>()->eventButton = Handle(&eventButton->GameObject());
    canvas->AddComponent<EventWheelCollector>()->popUp = Handle(popUp);
}

}  // namespace Stonvik
