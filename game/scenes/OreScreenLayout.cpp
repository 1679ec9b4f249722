/*
 * Puts together the ore screen and the "NEW" badge from UiBuilder's pieces and hands the parts to
 * game components as handles. Fill makes the hint and the scrolling grid, gives OreSlot the grid
 * and the slot template, then has it build the slots. The template's function runs for a slot
 * object: it adds OreSlotSetUp first, then the shared name, picture and value, then three layouts
 * laid over the same square. The helpers only build and store handles; the layouts start switched
 * off.
 */
#include "game/scenes/OreScreenLayout.h"

#include "engine/core/Color.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/catalogue/NewOreMark.h"
#include "game/catalogue/OreSlot.h"
#include "game/catalogue/OreSlotSetUp.h"
#include "game/scenes/UiBuilder.h"

namespace Stonvik {

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Vector2;

// Widths below follow this side, but the offsets inside a slot are plain numbers chosen for 200,
// as are the columns in UiBuilder::ScrollingGrid. Changing SlotSide means going through both.
constexpr float kSide = OreScreenLayout::SlotSide;
constexpr const char* kSlotSprite = "UI/Slot";
constexpr const char* kVideoButtonSprite = "UI/ButtonBlue";
const Engine::Color kGold = Engine::Color::FromHex("#FFD54A");
const Engine::Color kNewColor = Engine::Color::FromHex("#E53935");
const Engine::Color kCrushingColor = Engine::Color::FromHex("#7CD67F");
const Engine::Color kLockedShade{0, 0, 0, 0.55f};

// A red "NEW" badge: the same word on the ores button and on the slot, so the two read as one story.
Engine::Label* NewBadge(SceneObject& parent, const char* name, Vector2 position, Vector2 size,
                        float fontSize) {
    // Plate and label share one object, so the returned label's GameObject is the whole badge:
    // switching that off hides the red plate too, which AddNewOreMark relies on.
    SceneObject* badge = UiBuilder::Box(parent, name, position, size);
    auto* plate = badge->AddComponent<Engine::Image>();
    plate->SetColor(kNewColor);
    plate->SetRaycastTarget(false);
    auto* label = badge->AddComponent<Engine::Label>();
    label->SetFontSize(fontSize);
    label->SetBold(true);
    label->SetAlignment(Engine::TextAlignment::Center);
    label->SetText("NEW");
    return label;
}

// Uses the strip under the value text, which ends at y 150. The "Crushing" row (148 to 192) and
// the badge (150 to 190) lie in the same place, so showing both at once would overlap them.
void BuildActiveLayout(SceneObject& slot, OreSlotSetUp& setUp) {
    SceneObject* layout = UiBuilder::Stretched(slot, "ActiveLayout");
    setUp.activeLayout = Handle(layout);
    SceneObject* selected = UiBuilder::Box(*layout, "Selected", {0, 148}, {kSide, 44});
    // The check mark ends at 14 + 40 = 54, where the text begins; the text is 200 - 60 = 140 wide
    // and so stops 6 short of the slot's edge.
    UiBuilder::Picture(*selected, "Check", {14, 2}, {40, 40}, "UI/Checkmark");
    Engine::Label* crushing = UiBuilder::Text(*selected, "Text", {54, 0}, {kSide - 60, 44}, 24,
                                              Engine::TextAlignment::Left, "Crushing");
    crushing->SetColor(kCrushingColor);
    crushing->SetBold(true);
    setUp.selected = Handle(selected);
    setUp.newText = Handle(NewBadge(*layout, "NewText", {45, 150}, {110, 40}, 28));
    // The slot's first look picks the layout; a slot given no ore shows none.
    layout->SetActive(false);
}

// Stacked from the top: shade 38 to 118, bar 154 to 168, tonnes 168 to 196. The gap between 120
// and 150 is left for the value text, which belongs to the slot and stays readable in this layout.
void BuildInactiveLayout(SceneObject& slot, OreSlotSetUp& setUp) {
    SceneObject* layout = UiBuilder::Stretched(slot, "InactiveLayout");
    setUp.inactiveLayout = Handle(layout);
    UiBuilder::Plate(*layout, "Shade", {40, 38}, {kSide - 80, 80}, kLockedShade);
    setUp.padlockImage = Handle(UiBuilder::Picture(*layout, "Padlock", {80, 40}, {40, 40}, "Icons/Lock"));
    // Two short lines over the shaded picture, clear of the value below it.
    setUp.shortcutInfo = Handle(UiBuilder::Text(*layout, "ShortcutInfo", {4, 78}, {kSide - 8, 42}, 17,
                                                Engine::TextAlignment::Center));
    setUp.progressBar = Handle(UiBuilder::Bar(*layout, "ProgressBar", {20, 154}, {kSide - 40, 14}));
    setUp.requiredTonnes = Handle(UiBuilder::Text(*layout, "RequiredTonnes", {4, 168}, {kSide - 8, 28}, 20,
                                                  Engine::TextAlignment::Center));
    layout->SetActive(false);
}

// The shade ends at y 120, level with the foot of the video button (88 + 32) and the top of the
// value text. The button is a second tap target inside the slot's own button, so it has its own
// handle.
void BuildUnlockEarlierLayout(SceneObject& slot, OreSlotSetUp& setUp) {
    SceneObject* layout = UiBuilder::Stretched(slot, "UnlockEarlierLayout");
    setUp.unlockEarlierLayout = Handle(layout);
    UiBuilder::Plate(*layout, "Shade", {4, 36}, {kSide - 8, 84}, kLockedShade);
    setUp.earlierInfo = Handle(
        UiBuilder::Text(*layout, "EarlierInfo", {2, 38}, {kSide - 4, 48}, 16, Engine::TextAlignment::Center));
    Engine::Button* video =
        UiBuilder::ButtonBox(*layout, "AdsButton", {30, 88}, {kSide - 60, 32}, kVideoButtonSprite);
    UiBuilder::Text(video->GameObject(), "Text", {0, 0}, {kSide - 60, 32}, 22, Engine::TextAlignment::Center,
                    "<sprite=\"icon_ad\" index=0> Watch");
    setUp.adsButton = Handle(video);
    setUp.unlockEarlierProgressBar =
        Handle(UiBuilder::Bar(*layout, "UnlockEarlierProgressBar", {20, 160}, {kSide - 40, 14}));
    layout->SetActive(false);
}

}  // namespace

// The function captures nothing and works only on the slot it is given, so one template can serve
// any number of slots.
Engine::Template OreScreenLayout::SlotTemplate() {
    return {"OreSlot", [](SceneObject& slot) {
                slot.AddComponent<Engine::RectTransform>()->Place({0, 0}, {0, 0}, {kSide, kSide}, {0, 0});
                slot.AddComponent<Engine::Image>()->SetSprite(kSlotSprite);
                auto* button = slot.AddComponent<Engine::Button>();
                auto* setUp = slot.AddComponent<OreSlotSetUp>();
                setUp->slotButton = Handle(button);
                Engine::Label* title = UiBuilder::Text(slot, "Name", {6, 6}, {kSide - 12, 30}, 26,
                                                       Engine::TextAlignment::Center);
                title->SetBold(true);
                setUp->name = Handle(title);
                setUp->image = Handle(UiBuilder::Picture(slot, "Picture", {50, 38}, {100, 80}, ""));
                Engine::Label* income = UiBuilder::Text(slot, "Income", {4, 120}, {kSide - 8, 30}, 24,
                                                        Engine::TextAlignment::Center);
                income->SetColor(kGold);
                setUp->incomeText = Handle(income);
                // The layouts come last, after the picture and value they are laid over; each
                // stores its root in setUp so that it can be switched as a whole.
                BuildActiveLayout(slot, *setUp);
                BuildInactiveLayout(slot, *setUp);
                BuildUnlockEarlierLayout(slot, *setUp);
            }};
}

// The content object needs a RectTransform with its final size before this call, because the grid
// is measured from it. BuildSlots runs at once, so the template and the grid must be set before
// it.
void OreScreenLayout::Fill(Engine::SceneObject& content) {
    Engine::GridLayout* grid = UiBuilder::ScrollingGrid(
        content, "Crush ore to unlock the next one.\nTap a NEW ore to build a better crusher.");
    auto* slots = grid->GameObject().AddComponent<OreSlot>();
    slots->oreSlotTemplate = SlotTemplate();
    slots->gridLayout = Handle(grid);
    slots->BuildSlots();
}

// The component sits on the button and not on the badge, so it stays on an active object while the
// badge is hidden. At y -12 the badge sticks out above the button's top edge.
void OreScreenLayout::AddNewOreMark(Engine::SceneObject& oresButton) {
    Engine::Label* badge = NewBadge(oresButton, "NewOreMark", {50, -12}, {58, 32}, 20);
    badge->GameObject().SetActive(false);
    oresButton.AddComponent<NewOreMark>()->newOreMark = Handle(&badge->GameObject());
}

}  // namespace Stonvik
