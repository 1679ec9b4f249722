/*
 * Builds the statistics panel and the settings section that opens it, once, from code. Build makes
 * the hidden frame, fills its content with the labels that StatisticsScreen writes to, registers
 * the panel with the navigation and then adds the buttons under the settings. Positions are
 * derived from the constants below for a 1080 by 1920 layout, so a changed constant moves
 * everything that depends on it. The listeners hold handles and look their targets up at each
 * click.
 */
#include "game/stats/StatisticsLayout.h"

#include <string>

#include "engine/core/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Extensions.h"
#include "game/core/NumberNotationSetting.h"
#include "game/scenes/UiBuilder.h"
#include "game/stats/StatisticsScreen.h"
#include "game/transfer/SaveTransferControls.h"
#include "game/ui/CoveringPanel.h"
#include "game/ui/NavigationPanel.h"

namespace Stonvik::Stats {

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::TextAlignment;

constexpr float kScreenWidth = 1080;
constexpr float kScreenHeight = 1920;
constexpr float kTitleBarHeight = 170;
constexpr float kMargin = 32;
constexpr float kCloseSide = 110;
// 1080 - 2 * 32 = 1016; both the panel's content and the settings section are laid out to this
// width.
constexpr float kContentWidth = kScreenWidth - 2 * kMargin;
constexpr float kButtonWidth = 470;
constexpr float kButtonHeight = 120;
constexpr float kButtonGap = 20;
constexpr float kLineFont = 40;
const Engine::Color kBackdropColor = Engine::Color::FromHex("#1E2636");
const Engine::Color kTitleBarColor = Engine::Color::FromHex("#151B27");
const Engine::Color kAccentColor = Engine::Color::FromHex("#F2B632");
const Engine::Color kPlateColor = Engine::Color::FromHex("#2C3446");

// Reads the notation in force at the time of the call, so it serves both the first caption and the
// one after a change.
std::string NotationCaption() {
    return "Numbers: " + std::string(NotationName(Extensions::Notation()));
}

// The same frame as the other covering panels: opaque backdrop, title bar, close button, content.
UI::CoveringPanel& BuildFrame(SceneObject& panels) {
    SceneObject* object = UiBuilder::Stretched(panels, "StatisticsPanel");
    object->AddComponent<Engine::Image>()->SetColor(kBackdropColor);
    // The bar takes 150 units and the accent line the next 6, which leaves a gap of 14 before the
    // content starts at 170.
    UiBuilder::Plate(*object, "TitleBar", {0, 0}, {kScreenWidth, kTitleBarHeight - 20}, kTitleBarColor);
    UiBuilder::Plate(*object, "TitleLine", {0, kTitleBarHeight - 20}, {kScreenWidth, 6}, kAccentColor);
    auto* panel = object->AddComponent<UI::CoveringPanel>();
    // The same inset of 150 on both sides keeps the title centred on the screen and ends it at
    // 930, short of the close button at 938.
    Engine::Label* title =
        UiBuilder::Text(*object, "Title", {kCloseSide + 40, 25}, {kScreenWidth - 2 * (kCloseSide + 40), 100},
                        64, TextAlignment::Center, "Statistics");
    title->SetBold(true);
    panel->title = Handle(title);
    Engine::Button* close =
        UiBuilder::ButtonBox(*object, "CloseButton", {kScreenWidth - kMargin - kCloseSide, 20},
                             {kCloseSide, kCloseSide}, "UI/ButtonCancel");
    UiBuilder::Picture(close->GameObject(), "Icon", {20, 20}, {kCloseSide - 40, kCloseSide - 40},
                       "Icons/Close");
    panel->closeButton = Handle(close);
    // Comes after closeButton is set, as the panel needs to know the button it connects.
    panel->ConnectCloseButton();
    // FillScreen builds into this box, so it has to exist before BuildFrame returns; it measures
    // 1016 by 1718.
    panel->content = Handle(UiBuilder::Box(*object, "Content", {kMargin, kTitleBarHeight},
                                           {kContentWidth, kScreenHeight - kTitleBarHeight - kMargin}));
    // The panel starts hidden, and the Statistics button in the settings opens it.
    object->SetActive(false);
    return *panel;
}

void FillScreen(SceneObject& content) {
    auto* screen = content.AddComponent<StatisticsScreen>();
    // Room for the thirteen general figures at 48 units a line plus 50 of padding, 674 in all. A
    // further figure in StatisticsScreen needs a higher count here, and the ore list below then
    // moves down by itself.
    const float generalHeight = 13 * 48 + 50;
    UiBuilder::Plate(content, "GeneralPlate", {0, 20}, {kContentWidth, generalHeight}, kPlateColor);
    screen->names = Handle(UiBuilder::Text(content, "Names", {30, 40}, {560, generalHeight - 40}, kLineFont,
                                           TextAlignment::TopLeft));
    // Names and values are two labels whose rows pair up by line number, so both need the same top
    // and font size. The right-aligned values end at 560 + 426 = 986, 30 inside the plate's edge.
    screen->values =
        Handle(UiBuilder::Text(content, "Values", {560, 40}, {kContentWidth - 590, generalHeight - 40},
                               kLineFont, TextAlignment::TopRight));
    const float oresTop = generalHeight + 50;
    Engine::Label* heading = UiBuilder::Text(content, "OresHeading", {0, oresTop}, {kContentWidth, 70}, 44,
                                             TextAlignment::Center, "Crushed per ore");
    heading->SetColor(kAccentColor);
    const float listTop = oresTop + 80;
    // The list starts at 674 + 50 + 80 = 804 and takes the rest of the content's height, 1718 -
    // 804 = 914.
    const float listHeight = kScreenHeight - kTitleBarHeight - kMargin - listTop;
    screen->oreNames = Handle(
        UiBuilder::Text(content, "OreNames", {30, listTop}, {500, listHeight}, 34, TextAlignment::TopLeft));
    screen->oreTons = Handle(UiBuilder::Text(content, "OreTons", {530, listTop},
                                             {kContentWidth - 560, listHeight}, 34, TextAlignment::TopRight));
}

// Puts a button in column 0 or 1 of a centred pair. The spare width is (1016 - 2 * 470 - 20) / 2 =
// 28, so the columns start at 28 and 518 and the second ends at 988, again 28 from the edge.
Engine::Button* CaptionedButton(SceneObject& parent, std::string name, int column, float top,
                                const char* sprite, std::string caption) {
    Engine::Button* button = UiBuilder::ButtonBox(
        parent, std::move(name),
        {column * (kButtonWidth + kButtonGap) + (kContentWidth - 2 * kButtonWidth - kButtonGap) / 2, top},
        {kButtonWidth, kButtonHeight}, sprite);
    UiBuilder::Text(button->GameObject(), "Caption", {10, 0}, {kButtonWidth - 20, kButtonHeight}, 38,
                    TextAlignment::Center, std::move(caption))
        ->SetBold(true);
    return button;
}

void BuildSettingsSection(SceneObject& settingsContent, Handle<UI::CoveringPanel> statistics) {
    SceneObject* section =
        UiBuilder::Box(settingsContent, "YourGame", {0, StatisticsLayout::SectionTop}, {kContentWidth, 560});
    UiBuilder::Text(*section, "Heading", {0, 0}, {kContentWidth, 70}, 44, TextAlignment::Center, "Your game")
        ->SetColor(Engine::Color::FromHex("#FFD54A"));
    const float firstRow = 80;
    // 80 + 120 + 20 = 220; the message below then starts at 360 and ends at 510, within the
    // section's height of 560.
    const float secondRow = firstRow + kButtonHeight + kButtonGap;
    Engine::Button* open =
        CaptionedButton(*section, "StatisticsButton", 0, firstRow, "UI/ButtonBlue", "Statistics");
    open->OnClick.AddListener([statistics] {
        if (auto* panel = statistics.Get()) {
            panel->Open();
        }
    });
    Engine::Button* notation =
        CaptionedButton(*section, "NotationButton", 1, firstRow, "UI/ButtonDefault", NotationCaption());
    // Looks the label up by the child name CaptionedButton gives it; the result is used unchecked,
    // so the two names must stay the same.
    Handle<Engine::Label> notationCaption(
        notation->GameObject().FindChild("Caption")->GetComponent<Engine::Label>());
    notation->OnClick.AddListener([notationCaption] {
        // The choice changes first, because NotationCaption reads the setting back.
        Core::NumberNotationSetting::ChooseNext();
        if (auto* label = notationCaption.Get()) {
            label->SetText(NotationCaption());
        }
    });

    auto* controls = section->AddComponent<Transfer::SaveTransferControls>();
    controls->exportButton =
        Handle(CaptionedButton(*section, "ExportButton", 0, secondRow, "UI/ButtonDefault", "Export save"));
    controls->importButton =
        Handle(CaptionedButton(*section, "ImportButton", 1, secondRow, "UI/ButtonDefault", "Import save"));
    Engine::Label* message = UiBuilder::Text(
        *section, "Message", {20, secondRow + kButtonHeight + 20}, {kContentWidth - 40, 150}, 32,
        TextAlignment::Center, "Export copies your game as text; Import reads one from the clipboard.");
    message->SetWordWrap(true);
    controls->message = Handle(message);
}

}  // namespace

void StatisticsLayout::Build(SceneObject& settingsPanel) {
    SceneObject* panels = settingsPanel.Parent();
    auto* settings = settingsPanel.GetComponent<UI::CoveringPanel>();
    // Without a parent for the new panel, or content to hold the section, nothing is built at all,
    // so no half-made panel is left behind.
    if (panels == nullptr || settings == nullptr || settings->content.Get() == nullptr) {
        return;
    }
    UI::CoveringPanel& statistics = BuildFrame(*panels);
    FillScreen(*statistics.content.Get());
    // The navigation is optional here: without it the panel is still built, and the settings
    // button opens it directly.
    if (UI::NavigationPanel* navigation = UI::NavigationPanel::Instance) {
        navigation->StatisticsPanel = Handle(statistics.GameObject().GetComponent<Engine::RectTransform>());
    }
    BuildSettingsSection(*settings->content.Get(), Handle(&statistics));
}

}  // namespace Stonvik::Stats
