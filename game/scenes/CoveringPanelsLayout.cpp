/*
 * Builds the four covering panels and the row of toggles from one table, and opens a panel by its
 * short name. Build creates both groups from templates, pairs each toggle with its frame through
 * the object names in the table, fills the ore and wheel screens and connects the clicks.
 * OpenPanel does not use those click bindings: it finds the frame through the NavigationPanel
 * singleton, so it works only once that exists. The table's order, the handles in PanelsTemplate
 * and the width of the toggle row depend on each other.
 */
#include "game/scenes/CoveringPanelsLayout.h"

#include <array>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/OreScreenLayout.h"
#include "game/scenes/UiBuilder.h"
#include "game/scenes/WheelScreenLayout.h"
#include "game/ui/CoveringPanel.h"
#include "game/ui/NavigationPanel.h"

namespace Stonvik {

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Vector2;

constexpr float kScreenWidth = 1080;
constexpr float kScreenHeight = 1920;
// Where the content starts, not the height of the visible bar: the plate is 150 high, the accent
// line fills 150 to 156, and 14 units stay free below it.
constexpr float kTitleBarHeight = 170;
constexpr float kContentMargin = 32;
constexpr float kCloseSide = 110;
// Opaque, so the machine behind does not show through the list.
const Engine::Color kBackdropColor = Engine::Color::FromHex("#1E2636");
const Engine::Color kTitleBarColor = Engine::Color::FromHex("#151B27");
const Engine::Color kAccentColor = Engine::Color::FromHex("#F2B632");
constexpr const char* kToggleSprite = "UI/ButtonBlue";
constexpr const char* kCloseSprite = "UI/ButtonCancel";

// The names a panel goes by. shortName is the key for OpenPanel and FillScreen, panelName and
// toggleName are the scene objects Build searches for, title stands in the panel's bar and caption
// under the toggle's icon.
struct PanelKind {
    const char* shortName;
    const char* panelName;
    const char* toggleName;
    const char* title;
    const char* caption;
    const char* icon;
};

// The order counts: PanelsTemplate assigns the navigation handles by index, and the toggles stand
// in the row from left to right in this order.
constexpr std::array<PanelKind, 4> kPanels{{
    {"ores", "OrePanel", "OresToggle", "Ores", "Ores", "Icons/Ores"},
    {"wheels", "WheelsPanel", "WheelsToggle", "Wheels", "Wheels", "Icons/Wheels"},
    {"achievements", "AchievmentsPanel", "AchievementsToggle", "Achievements", "Trophies",
     "Icons/Achievements"},
    {"settings", "SettingsPanel", "SettingsToggle", "Settings", "Settings", "Icons/Settings"},
}};

// A hidden full-screen frame: the picture takes every tap, so nothing of the game behind reacts.
UI::CoveringPanel* BuildFrame(SceneObject& panels, const PanelKind& kind) {
    SceneObject* object = UiBuilder::Stretched(panels, kind.panelName);
    object->AddComponent<Engine::Image>()->SetColor(kBackdropColor);
    UiBuilder::Plate(*object, "TitleBar", {0, 0}, {kScreenWidth, kTitleBarHeight - 20}, kTitleBarColor);
    UiBuilder::Plate(*object, "TitleLine", {0, kTitleBarHeight - 20}, {kScreenWidth, 6}, kAccentColor);
    auto* panel = object->AddComponent<UI::CoveringPanel>();
    // The title starts at 150 and is 780 wide, so it ends at 930, just short of the close button
    // at 938, and stays centred on the screen.
    Engine::Label* title =
        UiBuilder::Text(*object, "Title", {kCloseSide + 40, 25}, {kScreenWidth - 2 * (kCloseSide + 40), 100},
                        64, Engine::TextAlignment::Center, kind.title);
    title->SetBold(true);
    panel->title = Handle(title);
    Engine::Button* close =
        UiBuilder::ButtonBox(*object, "CloseButton", {kScreenWidth - kContentMargin - kCloseSide, 20},
                             {kCloseSide, kCloseSide}, kCloseSprite);
    UiBuilder::Picture(close->GameObject(), "Icon", {20, 20}, {kCloseSide - 40, kCloseSide - 40},
                       "Icons/Close");
    panel->closeButton = Handle(close);
    // Comes after closeButton is set, so that there is a button to connect.
    panel->ConnectCloseButton();
    // The area is 1016 by 1718, with the margin of 32 left free at the sides and the bottom.
    panel->content = Handle(UiBuilder::Box(
        *object, "Content", {kContentMargin, kTitleBarHeight},
        {kScreenWidth - 2 * kContentMargin, kScreenHeight - kTitleBarHeight - kContentMargin}));
    // Hidden only after the frame is complete; Open on its CoveringPanel is what the toggles and
    // OpenPanel call to show it.
    object->SetActive(false);
    return panel;
}

// One toggle is 96 wide with a gap of 10, so indexes 0 to 3 start at 0, 106, 212 and 318 within
// the row.
void BuildToggle(SceneObject& row, const PanelKind& kind, int index) {
    Engine::Button* button = UiBuilder::ButtonBox(
        row, kind.toggleName,
        {index * (CoveringPanelsLayout::ToggleWidth + CoveringPanelsLayout::ToggleGap), 0},
        {CoveringPanelsLayout::ToggleWidth, CoveringPanelsLayout::ToggleHeight}, kToggleSprite);
    button->GameObject().SetTag(CoveringPanelsLayout::ToggleTag);
    const float iconSide = 60;
    // Centred across the toggle: (96 - 60) / 2 = 18. The icon ends at 68, and the caption starts
    // at 70.
    UiBuilder::Picture(button->GameObject(), "Icon", {(CoveringPanelsLayout::ToggleWidth - iconSide) / 2, 8},
                       {iconSide, iconSide}, kind.icon);
    Engine::Label* caption =
        UiBuilder::Text(button->GameObject(), "Caption", {0, 70}, {CoveringPanelsLayout::ToggleWidth, 34}, 22,
                        Engine::TextAlignment::Center, kind.caption);
    caption->SetBold(true);
}

// The screens this layout owns; the achievement and settings screens fill their own panels.
void FillScreen(const PanelKind& kind, UI::CoveringPanel& panel, SceneObject& toggle) {
    SceneObject* content = panel.content.Get();
    if (content == nullptr) {
        return;
    }
    // Wrapped in a string_view to compare the characters; two plain const char pointers would
    // compare addresses.
    if (std::string_view(kind.shortName) == "ores") {
        OreScreenLayout::Fill(*content);
        // The mark goes on the toggle, not into the panel, so it can be seen while the ore screen
        // is closed.
        OreScreenLayout::AddNewOreMark(toggle);
    } else if (std::string_view(kind.shortName) == "wheels") {
        WheelScreenLayout::Fill(*content);
    }
}

// Returns a pointer into the constant table, which stays valid for the whole run, or nullptr for
// an unknown name.
const PanelKind* FindKind(std::string_view shortName) {
    for (const PanelKind& kind : kPanels) {
        if (shortName == kind.shortName) {
            return &kind;
        }
    }
    return nullptr;
}

}  // namespace

Engine::Template CoveringPanelsLayout::PanelsTemplate() {
    return {
        "Panels", [](SceneObject& panels) {
            panels.AddComponent<Engine::RectTransform>()->StretchToParent();
            auto* navigation = panels.AddComponent<UI::NavigationPanel>();
            // Builds the frame as well as returning its handle, so it must be called exactly once
            // for each kind.
            auto rectOf = [&panels](const PanelKind& kind) {
                return Handle(BuildFrame(panels, kind)->GameObject().GetComponent<Engine::RectTransform>());
            };
            navigation->OrePanel = rectOf(kPanels[0]);
            navigation->WheelsPanel = rectOf(kPanels[1]);
            navigation->AchievmentsPanel = rectOf(kPanels[2]);
            navigation->SettingsPanel = rectOf(kPanels[3]);
        }};
}

Engine::Template CoveringPanelsLayout::TogglesTemplate() {
    return {"PanelToggles", [](SceneObject& row) {
                // 4 * 96 + 3 * 10 = 414. The 4 and 3 match the four entries of kPanels and have to
                // change with them.
                const float width = 4 * ToggleWidth + 3 * ToggleGap;
                row.AddComponent<Engine::RectTransform>()->Place({0, 0}, {ToggleLeft, ToggleTop},
                                                                 {width, ToggleHeight}, {0, 0});
                for (int i = 0; i < static_cast<int>(kPanels.size()); ++i) {
                    BuildToggle(row, kPanels[i], i);
                }
            }};
}

void CoveringPanelsLayout::Build(Engine::SceneObject& screen) {
    Engine::Scene& scene = screen.GetScene();
    SceneObject* toggles = scene.Instantiate(TogglesTemplate(), &screen);
    SceneObject* panels = scene.Instantiate(PanelsTemplate(), &screen);
    for (const PanelKind& kind : kPanels) {
        SceneObject* toggle = toggles->FindChild(kind.toggleName);
        SceneObject* frame = panels->FindChild(kind.panelName);
        // A missing toggle or frame costs only that one panel its filling and its click; the
        // others are still bound.
        if (toggle == nullptr || frame == nullptr) {
            continue;
        }
        Handle<UI::CoveringPanel> panel(frame->GetComponent<UI::CoveringPanel>());
        FillScreen(kind, *panel.Get(), *toggle);
        // The listener outlives this function, so it holds a copy of the handle and asks it for
        // the panel at each click instead of keeping a raw pointer.
        toggle->GetComponent<Engine::Button>()->OnClick.AddListener([panel] {
            if (auto* target = panel.Get()) {
                target->Open();
            }
        });
    }
}

bool CoveringPanelsLayout::OpenPanel(std::string_view shortName) {
    const UI::NavigationPanel* navigation = UI::NavigationPanel::Instance;
    // Handled before FindKind because "statistics" has no entry in kPanels and would be turned
    // down as unknown. This layout neither builds that panel nor sets its handle.
    if (navigation != nullptr && shortName == "statistics") {
        const auto* rect = navigation->StatisticsPanel.Get();
        auto* panel = rect != nullptr ? rect->GameObject().GetComponent<UI::CoveringPanel>() : nullptr;
        if (panel != nullptr) {
            panel->Open();
        }
        return panel != nullptr;
    }
    const PanelKind* kind = FindKind(shortName);
    if (kind == nullptr) {
        return false;
    }
    if (navigation == nullptr) {
        return false;
    }
    for (const auto* rect : {navigation->OrePanel.Get(), navigation->WheelsPanel.Get(),
                             navigation->AchievmentsPanel.Get(), navigation->SettingsPanel.Get()}) {
        // The handles are matched by object name, so renaming a frame in the scene makes it
        // unreachable here; an unset handle is skipped.
        if (rect != nullptr && rect->GameObject().Name() == kind->panelName) {
            if (auto* panel = rect->GameObject().GetComponent<UI::CoveringPanel>()) {
                panel->Open();
                return true;
            }
        }
    }
    return false;
}

}  // namespace Stonvik
