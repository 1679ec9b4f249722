/*
 * Makes the common interface pieces, so that layouts can be written as lists of positions and
 * sizes. Box and Stretched create a child object with its RectTransform; the others build on them,
 * add components and return the one a caller is most likely to go on setting up. Objects join the
 * parent's scene, and the returned pointers own nothing. Pictures, plates and bars let taps
 * through, so they can lie on top of a button. ScrollingGrid combines the pieces into a whole
 * hint-and-list screen.
 */
#include "game/scenes/UiBuilder.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace Stonvik {

namespace {
constexpr const char* kBarSprite = "UI/BarFill";
constexpr const char* kBarBackgroundSprite = "UI/BarBackground";
// The hint's label takes 90 of these pixels; the other 10 are the gap above the list.
constexpr float kHintHeight = 100;
const Engine::Color kHintColor = Engine::Color::FromHex("#C8CCD6");
}  // namespace

// Position is the top-left corner, counted from the parent's top-left corner. The size is fixed
// and does not follow the parent.
Engine::SceneObject* UiBuilder::Box(Engine::SceneObject& parent, std::string name, Engine::Vector2 position,
                                    Engine::Vector2 size) {
    Engine::SceneObject* object = parent.GetScene().CreateObject(std::move(name), &parent);
    object->AddComponent<Engine::RectTransform>()->Place({0, 0}, position, size, {0, 0});
    return object;
}

// For layers that must cover the parent whatever its size, such as a slot's layouts or a bar's
// fill.
Engine::SceneObject* UiBuilder::Stretched(Engine::SceneObject& parent, std::string name) {
    Engine::SceneObject* object = parent.GetScene().CreateObject(std::move(name), &parent);
    object->AddComponent<Engine::RectTransform>()->StretchToParent();
    return object;
}

Engine::Label* UiBuilder::Text(Engine::SceneObject& parent, std::string name, Engine::Vector2 position,
                               Engine::Vector2 size, float fontSize, Engine::TextAlignment alignment,
                               std::string text) {
    auto* label = Box(parent, std::move(name), position, size)->AddComponent<Engine::Label>();
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetText(std::move(text));
    return label;
}

// The sprite keeps its proportions within the size given, so a picture of another shape leaves
// part of the box empty.
Engine::Image* UiBuilder::Picture(Engine::SceneObject& parent, std::string name, Engine::Vector2 position,
                                  Engine::Vector2 size, std::string sprite) {
    auto* image = Box(parent, std::move(name), position, size)->AddComponent<Engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// A flat colour without a sprite; a see-through colour makes it a shade over what lies below.
Engine::Image* UiBuilder::Plate(Engine::SceneObject& parent, std::string name, Engine::Vector2 position,
                                Engine::Vector2 size, Engine::Color color) {
    auto* image = Box(parent, std::move(name), position, size)->AddComponent<Engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// The Image is left with its ray casts as they come, unlike in Picture and Plate, since a button
// has to be hit.
Engine::Button* UiBuilder::ButtonBox(Engine::SceneObject& parent, std::string name, Engine::Vector2 position,
                                     Engine::Vector2 size, std::string sprite) {
    Engine::SceneObject* object = Box(parent, std::move(name), position, size);
    object->AddComponent<Engine::Image>()->SetSprite(std::move(sprite));
    return object->AddComponent<Engine::Button>();
}

// The content object must already have a RectTransform, laid out and taller than kHintHeight. Its
// size is read once, so the hint and the list do not follow a later change.
Engine::GridLayout* UiBuilder::ScrollingGrid(Engine::SceneObject& content, std::string hint) {
    const Engine::Rect area = content.GetComponent<Engine::RectTransform>()->LocalRect();
    Engine::Label* help = Text(content, "Hint", {0, 0}, {area.width, kHintHeight - 10}, 30,
                               Engine::TextAlignment::Center, std::move(hint));
    help->SetColor(kHintColor);
    Engine::SceneObject* window =
        Box(content, "List", {0, kHintHeight}, {area.width, area.height - kHintHeight});
    auto* list = window->AddComponent<Engine::ScrollView>();
    Engine::SceneObject* gridObject = content.GetScene().CreateObject("Grid", window);
    auto* gridRect = gridObject->AddComponent<Engine::RectTransform>();
    // Anchored across the full width at the top edge, with no size of its own: the width follows
    // the list window, and the height comes from the rows.
    gridRect->anchorMin = {0, 0};
    gridRect->anchorMax = {1, 0};
    gridRect->sizeDelta = {0, 0};
    list->SetContent(gridRect);
    auto* grid = gridObject->AddComponent<Engine::GridLayout>();
    // Four 200-pixel columns centred in the panel, with room between the rows.
    grid->padding = {30, 20};
    // Four columns take 4 * 200 + 3 * 52 = 956 pixels, or 1016 with 30 at either side. Wider slots
    // or gaps would no longer fit that width.
    grid->spacing = {52, 40};
    // Without this the grid would keep its zero height and the scroll view would have nothing to
    // scroll.
    grid->fitHeightToContent = true;
    return grid;
}

// The starting value is left to the caller. The fill is a stretched child, and the slider draws
// its value through that image once it is handed over.
Engine::Slider* UiBuilder::Bar(Engine::SceneObject& parent, std::string name, Engine::Vector2 position,
                               Engine::Vector2 size) {
    Engine::SceneObject* object = Box(parent, std::move(name), position, size);
    // A bar on a slot lets the tap through to the slot: a greyed-out slider would swallow it.
    auto* background = object->AddComponent<Engine::Image>();
    background->SetSprite(kBarBackgroundSprite);
    background->SetRaycastTarget(false);
    auto* slider = object->AddComponent<Engine::Slider>();
    slider->SetInteractable(false);
    slider->SetRaycastTarget(false);
    Engine::SceneObject* fill = Stretched(*object, "Fill");
    auto* fillImage = fill->AddComponent<Engine::Image>();
    fillImage->SetSprite(kBarSprite);
    fillImage->SetRaycastTarget(false);
    slider->SetFillImage(fillImage);
    return slider;
}

}  // namespace Stonvik
