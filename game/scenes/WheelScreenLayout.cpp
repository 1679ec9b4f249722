/*
 * Lays out the wheel screen in code from fixed pixel positions. Fill makes the scrolling grid,
 * puts a WheelSlots component on the grid's own object and hands it the slot template and the
 * grid; it creates no slot itself. The template's builder adds a WheelSlot to the slot object and
 * stores in it handles to the parts that change, so they can be switched later without searching
 * the children by name.
 */
#include "game/scenes/WheelScreenLayout.h"

#include "engine/core/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/catalogue/WheelSlot.h"
#include "game/catalogue/WheelSlots.h"
#include "game/scenes/UiBuilder.h"

namespace Stonvik {

namespace {

using Engine::Handle;
using Engine::SceneObject;

constexpr float kSide = WheelScreenLayout::SlotSide;
// The text row under the wheel picture ends at 158 + 36 = 194, which leaves 6 pixels of the 200
// pixel slot.
constexpr float kLabelTop = 158;
constexpr float kLabelHeight = 36;
const Engine::Color kGold = Engine::Color::FromHex("#FFD54A");
const Engine::Color kLockedShade{0, 0, 0, 0.55f};

Engine::Label* BottomLabel(SceneObject& slot, const char* name, float left, float width) {
    Engine::Label* label = UiBuilder::Text(slot, name, {left, kLabelTop}, {width, kLabelHeight}, 24,
                                           Engine::TextAlignment::Center);
    label->SetBold(true);
    return label;
}

}  // namespace

Engine::Template WheelScreenLayout::SlotTemplate() {
    return {
        "WheelSlot", [](SceneObject& slot) {
            slot.AddComponent<Engine::RectTransform>()->Place({0, 0}, {0, 0}, {kSide, kSide}, {0, 0});
            slot.AddComponent<Engine::Image>()->SetSprite("UI/Slot");
            auto* wheelSlot = slot.AddComponent<WheelSlot>();
            wheelSlot->currentButton = Handle(slot.AddComponent<Engine::Button>());

            Engine::Image* frame =
                UiBuilder::Picture(slot, "PremiumFrame", {0, 0}, {kSide, kSide}, "UI/PanelFrame");
            // Lets the frame fill the whole square slot even when its sprite is not square.
            frame->SetPreserveAspect(false);
            frame->GameObject().SetActive(false);
            wheelSlot->premiumFrame = Handle(&frame->GameObject());
            // Centred across the slot: 36 + 128 + 36 = 200. The padlock's shade uses the same
            // rectangle and must move with it.
            wheelSlot->wheelImage = Handle(UiBuilder::Picture(slot, "WheelImage", {36, 14}, {128, 128}, ""));

            // Shade and icon share one parent, so a single SetActive on the stored handle shows or
            // hides both.
            SceneObject* lock = UiBuilder::Box(slot, "Padlock", {0, 0}, {kSide, kSide});
            UiBuilder::Plate(*lock, "Shade", {36, 14}, {128, 128}, kLockedShade);
            UiBuilder::Picture(*lock, "Icon", {70, 48}, {60, 60}, "Icons/Lock");
            wheelSlot->padlock = Handle(lock);

            SceneObject* required =
                UiBuilder::Box(slot, "RequiredLabel", {0, kLabelTop}, {116, kLabelHeight});
            UiBuilder::Text(*required, "Text", {0, 0}, {116, kLabelHeight}, 22, Engine::TextAlignment::Right,
                            "Needs");
            wheelSlot->RequiredLabel = Handle(required);
            // Starts 6 pixels after the text box ends at 116, and 10 above the text row so that
            // 148 + 52 ends on the slot's bottom edge at 200.
            wheelSlot->requiredImage =
                Handle(UiBuilder::Picture(slot, "RequiredImage", {122, kLabelTop - 10}, {52, 52}, ""));

            // This name and the condition below take the same row as the needed ore, so both start
            // inactive to keep from overlapping it.
            Engine::Label* premiumName = BottomLabel(slot, "PremiumName", 4, kSide - 8);
            premiumName->SetColor(kGold);
            premiumName->GameObject().SetActive(false);
            wheelSlot->premiumName = Handle(premiumName);
            Engine::Label* condition = BottomLabel(slot, "SpecialCondition", 4, kSide - 8);
            condition->GameObject().SetActive(false);
            wheelSlot->specialCondition = Handle(condition);

            SceneObject* selected = UiBuilder::Box(slot, "Selected", {148, 6}, {46, 46});
            UiBuilder::Picture(*selected, "Check", {0, 0}, {46, 46}, "UI/Checkmark");
            selected->SetActive(false);
            wheelSlot->selected = Handle(selected);
        }};
}

void WheelScreenLayout::Fill(Engine::SceneObject& content) {
    Engine::GridLayout* grid = UiBuilder::ScrollingGrid(
        content, "Tap a wheel to put it on your crusher.\nBuild new ores to unlock more.");
    auto* slots = grid->GameObject().AddComponent<WheelSlots>();
    slots->wheelSlot = SlotTemplate();
    slots->gridLayout = Handle(grid);
}

}  // namespace Stonvik
