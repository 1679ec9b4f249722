#include "game/scenes/MainScreenLayout.h"

#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/rewards/AdService.h"
#include "game/scenes/CoveringPanelsLayout.h"
#include "game/scenes/UiBuilder.h"
#include "game/ui/CollectPopups.h"
#include "game/ui/ConfirmationDialog.h"
#include "game/ui/DisplayAdBonus.h"
#include "game/ui/DisplayCash.h"
#include "game/ui/DisplayIncomeRate.h"
#include "game/ui/DisplayLevel.h"
#include "game/ui/DisplayOreGeneratorBonus.h"
#include "game/ui/DisplayOreName.h"
#include "game/ui/DisplayTurboBonus.h"
#include "game/ui/FirstUpgradeHint.h"
#include "game/ui/GeneratorBonusPanel.h"
#include "game/ui/LevelPanelController.h"
#include "game/ui/LineBonusPanel.h"
#include "game/ui/OverlapsController.h"
#include "game/ui/PressUpgradeLimit.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/WheelBonusPanel.h"
#include "game/ui/WheelTurboUpgradeLimit.h"

namespace Stonvik {

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Vector2;

// Screen bands in reference pixels (y down). The machine fills the middle of the screen: the read-outs
// stay above the generator, the upgrade area below the belt.
constexpr float kScreenWidth = 1080;
constexpr float kScreenMargin = 16;
constexpr float kUpgradeAreaHeight = 360;
constexpr float kTabTop = 8;
constexpr float kTabHeight = 52;
constexpr float kTabGap = 8;
constexpr float kUpgradeButtonWidth = 340;
constexpr float kUpgradeButtonHeight = 140;
constexpr float kUpgradeColumnGap = 15;
constexpr float kUpgradeRowTop = kTabTop + kTabHeight + 8;
constexpr float kUpgradeRowGap = 6;
// Inside an upgrade button: the name on top, the value (up to two lines: number, then unit) in the
// middle, the price on a darker strip at the bottom, so the three never run into each other.
constexpr float kButtonTitleHeight = 28;
constexpr float kButtonPriceHeight = 32;
// Clear of the button picture's rounded corners and its darker bottom edge.
constexpr float kButtonPriceInset = 14;
constexpr float kButtonPriceBottom = 8;
// The read-outs stay in the band above the generator (about 200 px down), where no ore falls.
constexpr float kReadoutTop = 12;
constexpr float kCashWidth = 580;
constexpr float kCashHeight = 124;
constexpr float kLevelPanelWidth = 452;
constexpr float kIncomeRateTop = kReadoutTop + 66;
constexpr float kIncomeRateHeight = 50;
constexpr float kBonusTop = kReadoutTop + kCashHeight + 8;
constexpr float kBonusWidth = 200;
constexpr float kBonusHeight = 124;
constexpr float kBonusGap = 12;
// The ore's name under the bonus read-outs, right of the hopper's rim (the event button has the left).
constexpr float kOreNameTop = kBonusTop + kBonusHeight - 2;
constexpr float kOreNameWidth = 330;
constexpr float kOreNameHeight = 40;
constexpr int kScreenSortOrder = 1;
constexpr int kDialogSortOrder = 100;

const Engine::Color kDimBackground{0, 0, 0, 0.55f};
const Engine::Color kGoldText = Engine::Color::FromHex("#FFD54A");
// Flat backings: the upgrade area, the read-outs' plates and the price strip of a button.
const Engine::Color kUpgradeAreaColor = Engine::Color::FromHex("#262B36");
const Engine::Color kReadoutPlateColor{0, 0, 0, 0.4f};
const Engine::Color kPriceStripColor{0, 0, 0, 0.3f};
const Engine::Color kHintPlateColor{0, 0, 0, 0.7f};
const Engine::Color kRequirementTextColor = Engine::Color::FromHex("#C8CCD6");

// The shared widget recipes under the short names this screen's builders use.
SceneObject* Box(SceneObject& parent, std::string name, Vector2 position, Vector2 size) {
    return UiBuilder::Box(parent, std::move(name), position, size);
}

SceneObject* Stretched(SceneObject& parent, std::string name) {
    return UiBuilder::Stretched(parent, std::move(name));
}

Engine::Label* AddLabel(SceneObject& object, float fontSize, Engine::TextAlignment alignment,
                        std::string text = {}) {
    auto* label = object.AddComponent<Engine::Label>();
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetText(std::move(text));
    return label;
}

Engine::Label* LabelBox(SceneObject& parent, std::string name, Vector2 position, Vector2 size, float fontSize,
                        Engine::TextAlignment alignment, std::string text = {}) {
    return UiBuilder::Text(parent, std::move(name), position, size, fontSize, alignment, std::move(text));
}

Engine::Button* ButtonBox(SceneObject& parent, std::string name, Vector2 position, Vector2 size,
                          const char* sprite) {
    return UiBuilder::ButtonBox(parent, std::move(name), position, size, sprite);
}

// A flat plate of `color` behind other widgets; it takes no taps, so the button it sits on still does.
SceneObject* Plate(SceneObject& parent, std::string name, Vector2 position, Vector2 size,
                   Engine::Color color) {
    return &UiBuilder::Plate(parent, std::move(name), position, size, color)->GameObject();
}

// One upgrade button: what it is, the value with its unit, and the price below.
Engine::Button* UpgradeButtonBox(SceneObject& parent, std::string name, std::string title, Vector2 position) {
    Engine::Button* button =
        ButtonBox(parent, std::move(name), position, {kUpgradeButtonWidth, kUpgradeButtonHeight},
                  MainScreenLayout::ButtonSprite);
    SceneObject& object = button->GameObject();
    object.SetTag("UpgradeButton");
    auto* upgrade = object.AddComponent<UI::UpgradeButton>();
    const float width = kUpgradeButtonWidth - 20;
    upgrade->description =
        Handle<Engine::Label>(LabelBox(object, "Description", {10, 2}, {width, kButtonTitleHeight}, 24,
                                       Engine::TextAlignment::Center, std::move(title)));
    const float valueTop = 2 + kButtonTitleHeight;
    const float priceTop = kUpgradeButtonHeight - kButtonPriceBottom - kButtonPriceHeight;
    upgrade->descriptionPro = Handle<Engine::Label>(LabelBox(
        object, "Value", {10, valueTop}, {width, priceTop - valueTop}, 28, Engine::TextAlignment::Center));
    SceneObject* strip =
        Plate(object, "PriceStrip", {kButtonPriceInset, priceTop},
              {kUpgradeButtonWidth - 2 * kButtonPriceInset, kButtonPriceHeight}, kPriceStripColor);
    Engine::Label* cost =
        LabelBox(*strip, "Cost", {0, 0}, {kUpgradeButtonWidth - 2 * kButtonPriceInset, kButtonPriceHeight},
                 26, Engine::TextAlignment::Center);
    cost->SetColor(kGoldText);
    cost->SetBold(true);
    upgrade->cost = Handle<Engine::Label>(cost);
    // The coin says "money" beside a compact price, so "2.8 m" never reads as metres.
    const float coinSide = kButtonPriceHeight - 6;
    auto* coin = Box(*strip, "CostCoin", {6, 3}, {coinSide, coinSide})->AddComponent<Engine::Image>();
    coin->SetSprite("gold_coin");
    coin->SetRaycastTarget(false);
    upgrade->costIcon = Handle<Engine::Image>(coin);
    return button;
}

// Top-left corner of the upgrade button in `column` (0..2) of `row` (0..1) of a page.
Vector2 UpgradeSlot(int column, int row) {
    const float rowWidth = 3 * kUpgradeButtonWidth + 2 * kUpgradeColumnGap;
    const float left = (kScreenWidth - rowWidth) / 2;
    return {left + column * (kUpgradeButtonWidth + kUpgradeColumnGap),
            kUpgradeRowTop + row * (kUpgradeButtonHeight + kUpgradeRowGap)};
}

SceneObject* Page(SceneObject& area, std::string name) {
    return Box(area, std::move(name), {0, 0}, {kScreenWidth, kUpgradeAreaHeight});
}

// The second row of a page, where the turbo or press upgrades sit behind their requirement text.
SceneObject* GuardedRow(SceneObject& page, std::string name) {
    return Box(page, std::move(name), {0, 0}, {kScreenWidth, kUpgradeAreaHeight});
}

Engine::Label* RequirementText(SceneObject& page, std::string name, std::string text) {
    const Vector2 slot = UpgradeSlot(0, 1);
    Engine::Label* label =
        LabelBox(page, std::move(name), slot, {kScreenWidth - 2 * slot.x, kUpgradeButtonHeight}, 32,
                 Engine::TextAlignment::Center, std::move(text));
    label->SetColor(kRequirementTextColor);
    return label;
}

// The guard's own object, added after the objects it guards: when the page is shown its children become
// active in order, so the guard's first look sees them as the player will.
SceneObject* Guard(SceneObject& page, std::string name) {
    return page.GetScene().CreateObject(std::move(name), &page);
}

void BuildWheelPage(SceneObject& area, UI::WheelBonusPanel& panel) {
    SceneObject* page = Page(area, "WheelsUpgrades");
    panel.wheelSpeedUpgradeButton =
        Handle(UpgradeButtonBox(*page, "WheelSpeed", "Wheel speed", UpgradeSlot(0, 0)));
    panel.wheelToothCount = Handle(UpgradeButtonBox(*page, "WheelTeeth", "Wheel teeth", UpgradeSlot(1, 0)));
    panel.wheelToothSize = Handle(UpgradeButtonBox(*page, "ToothSize", "Tooth size", UpgradeSlot(2, 0)));
    SceneObject* turbo = GuardedRow(*page, "TurboUpgrades");
    panel.wheelTurboPower = Handle(UpgradeButtonBox(*turbo, "TurboPower", "Turbo power", UpgradeSlot(0, 1)));
    panel.wheelTurboRechargeTime =
        Handle(UpgradeButtonBox(*turbo, "TurboRecharge", "Turbo recharge", UpgradeSlot(1, 1)));
    panel.wheelTurboTime = Handle(UpgradeButtonBox(*turbo, "TurboTime", "Turbo time", UpgradeSlot(2, 1)));
    Engine::Label* requirement =
        RequirementText(*page, "TurboRequirement", "Unlock the 6th ore to get the turbo");
    auto* guard = Guard(*page, "TurboGuard")->AddComponent<UI::WheelTurboUpgradeLimit>();
    guard->upgradeButton = Handle(turbo);
    guard->requirementDescription = Handle(&requirement->GameObject());
    // Hidden until the guard has looked, so the two never show together.
    turbo->SetActive(false);
}

void BuildLinePage(SceneObject& area, UI::LineBonusPanel& panel) {
    SceneObject* page = Page(area, "LineUpgrades");
    panel.lineSpeed = Handle(UpgradeButtonBox(*page, "LineSpeed", "Belt speed", UpgradeSlot(0, 0)));
    panel.lineToothCount = Handle(UpgradeButtonBox(*page, "LineTeeth", "Collectors", UpgradeSlot(1, 0)));
    panel.lineToothSize =
        Handle(UpgradeButtonBox(*page, "LineToothSize", "Collector size", UpgradeSlot(2, 0)));
    panel.lineValue = Handle(UpgradeButtonBox(*page, "LineValue", "Ore value", UpgradeSlot(1, 1)));
    page->SetActive(false);
}

void BuildProductionPage(SceneObject& area, UI::GeneratorBonusPanel& panel) {
    SceneObject* page = Page(area, "ProductionUpgrades");
    panel.generatorSpeed = Handle(UpgradeButtonBox(*page, "GeneratorSpeed", "Drop rate", UpgradeSlot(0, 0)));
    panel.generatorCount =
        Handle(UpgradeButtonBox(*page, "GeneratorCount", "Ore at once", UpgradeSlot(1, 0)));
    panel.generatorGravity =
        Handle(UpgradeButtonBox(*page, "GeneratorGravity", "Gravity", UpgradeSlot(2, 0)));
    SceneObject* press = GuardedRow(*page, "PressUpgrades");
    panel.pressTime = Handle(UpgradeButtonBox(*press, "PressTime", "Press time", UpgradeSlot(0, 1)));
    panel.pressRegen = Handle(UpgradeButtonBox(*press, "PressRegen", "Press recharge", UpgradeSlot(1, 1)));
    panel.pressSpeed = Handle(UpgradeButtonBox(*press, "PressSpeed", "Press speed", UpgradeSlot(2, 1)));
    Engine::Label* requirement =
        RequirementText(*page, "PressRequirement", "Unlock the 10th ore to get the press");
    auto* guard = Guard(*page, "PressGuard")->AddComponent<UI::PressUpgradeLimit>();
    guard->upgradeButton = Handle(press);
    guard->requirementDescription = Handle(&requirement->GameObject());
    press->SetActive(false);
    page->SetActive(false);
}

void BuildTabs(SceneObject& area, OverlapsController& tabs) {
    const float left = (kScreenWidth - (3 * kUpgradeButtonWidth + 2 * kUpgradeColumnGap)) / 2;
    const float tabWidth = (kScreenWidth - 2 * left - 2 * kTabGap) / 3;
    auto tab = [&area, left, tabWidth](std::string name, int index, std::string text) {
        Engine::Button* button =
            ButtonBox(area, std::move(name), {left + index * (tabWidth + kTabGap), kTabTop},
                      {tabWidth, kTabHeight}, MainScreenLayout::TabInactiveSprite);
        button->GameObject().SetTag("UpgradeTabSwitch");
        Engine::Label* label = LabelBox(button->GameObject(), "Text", {0, 0}, {tabWidth, kTabHeight}, 32,
                                        Engine::TextAlignment::Center, std::move(text));
        label->SetBold(true);
        return Handle(button);
    };
    tabs.wheelsOverlapButton = tab("WheelsTab", 0, "Wheels");
    tabs.lineOverlapButton = tab("LineTab", 1, "Line");
    tabs.productionOverlapButton = tab("ProductionTab", 2, "Generator");
    tabs.activeSprites.assign(3, MainScreenLayout::TabActiveSprite);
    tabs.inactiveSprites.assign(3, MainScreenLayout::TabInactiveSprite);
}

// The level in the top-right corner: the level and its bar on the left, the level-up button beside them.
void BuildLevelPanel(SceneObject& hud) {
    const float left = kScreenWidth - kScreenMargin - kLevelPanelWidth;
    SceneObject* panel = Box(hud, "LevelPanel", {left, kReadoutTop}, {kLevelPanelWidth, kCashHeight});
    panel->AddComponent<Engine::Image>()->SetColor(kReadoutPlateColor);
    auto* display = panel->AddComponent<UI::DisplayLevel>();
    const float barWidth = 220;
    display->levelText =
        Handle(LabelBox(*panel, "LevelText", {12, 12}, {barWidth, 52}, 40, Engine::TextAlignment::Center));
    SceneObject* bar = Box(*panel, "LevelProgress", {12, 74}, {barWidth, 30});
    bar->AddComponent<Engine::Image>()->SetSprite(MainScreenLayout::BarBackgroundSprite);
    auto* slider = bar->AddComponent<Engine::Slider>();
    slider->SetInteractable(false);
    SceneObject* fill = Stretched(*bar, "Fill");
    auto* fillImage = fill->AddComponent<Engine::Image>();
    fillImage->SetSprite(MainScreenLayout::BarSprite);
    slider->SetFillImage(fillImage);
    display->levelProgress = Handle(slider);
    const Vector2 buttonSize{kLevelPanelWidth - barWidth - 36, kCashHeight - 24};
    Engine::Button* levelUp = ButtonBox(*panel, "LevelUpButton", {barWidth + 24, 12}, buttonSize,
                                        MainScreenLayout::BlueButtonSprite);
    LabelBox(levelUp->GameObject(), "Text", {0, 0}, buttonSize, 36, Engine::TextAlignment::Center,
             "<b>Level Up!</b>");
    levelUp->GameObject().SetActive(false);
    display->levelUpButton = Handle(levelUp);
    hud.AddComponent<UI::LevelPanelController>()->levelPanel = Handle(panel);
}

// One bonus read-out in the row under the level, counted from the right edge (slot 0 is rightmost). The
// label is empty while its bonus does not run, so a slot shows nothing then.
template <class Display>
void BonusReadout(SceneObject& hud, std::string name, int slot) {
    const float left = kScreenWidth - kScreenMargin - (slot + 1) * kBonusWidth - slot * kBonusGap;
    SceneObject* object = Box(hud, std::move(name), {left, kBonusTop}, {kBonusWidth, kBonusHeight});
    AddLabel(*object, 26, Engine::TextAlignment::Center);
    object->AddComponent<Display>();
}

}  // namespace

Engine::Template MainScreenLayout::HudTemplate() {
    return {"Hud", [](SceneObject& hud) {
                hud.AddComponent<Engine::RectTransform>()->StretchToParent();
                // Money on a dark plate, so its digits read over the machine's colours; wide enough for
                // fifteen digits on one line.
                Plate(hud, "CashPlate", {kScreenMargin, kReadoutTop}, {kCashWidth, kCashHeight},
                      kReadoutPlateColor);
                SceneObject* cash = Box(hud, "Cash", {kScreenMargin + 16, kReadoutTop + 8},
                                        {kCashWidth - 32, kCashHeight - 16});
                AddLabel(*cash, 48, Engine::TextAlignment::Left);
                cash->AddComponent<DisplayCash>();
                // Money per second on the tonnage's line, at the plate's right end.
                SceneObject* rate = Box(hud, "IncomeRate", {kScreenMargin + kCashWidth / 2, kIncomeRateTop},
                                        {kCashWidth / 2 - 16, kIncomeRateHeight});
                AddLabel(*rate, 30, Engine::TextAlignment::Right);
                rate->AddComponent<UI::DisplayIncomeRate>();
                const float oreNameLeft = kScreenWidth - kScreenMargin - kOreNameWidth;
                Plate(hud, "OreNamePlate", {oreNameLeft, kOreNameTop}, {kOreNameWidth, kOreNameHeight},
                      kReadoutPlateColor);
                SceneObject* oreName = Box(hud, "OreName", {oreNameLeft + 12, kOreNameTop},
                                           {kOreNameWidth - 24, kOreNameHeight});
                AddLabel(*oreName, 28, Engine::TextAlignment::Right);
                oreName->AddComponent<UI::DisplayOreName>();
                BuildLevelPanel(hud);
                BonusReadout<UI::DisplayTurboBonus>(hud, "TurboBonus", 0);
                BonusReadout<UI::DisplayAdBonus>(hud, "AdBonus", 1);
                BonusReadout<UI::DisplayOreGeneratorBonus>(hud, "GenerationBonus", 2);
            }};
}

Engine::Template MainScreenLayout::UpgradeAreaTemplate() {
    return {"Upgrades", [](SceneObject& area) {
                area.AddComponent<Engine::RectTransform>()->Place(
                    {0.5f, 1}, {0, 0}, {kScreenWidth, kUpgradeAreaHeight}, {0.5f, 1});
                area.AddComponent<Engine::Image>()->SetColor(kUpgradeAreaColor);
                auto* tabs = area.AddComponent<OverlapsController>();
                BuildTabs(area, *tabs);
                SceneObject* content = Box(area, "Content", {0, 0}, {kScreenWidth, kUpgradeAreaHeight});
                tabs->scrollViewContent = Handle(content);
                auto* wheels = area.AddComponent<UI::WheelBonusPanel>();
                auto* line = area.AddComponent<UI::LineBonusPanel>();
                auto* generator = area.AddComponent<UI::GeneratorBonusPanel>();
                BuildWheelPage(*content, *wheels);
                BuildLinePage(*content, *line);
                BuildProductionPage(*content, *generator);
                tabs->wheelsUpgradesOverlap = Handle(content->FindChild("WheelsUpgrades"));
                tabs->lineUpgradesOverlap = Handle(content->FindChild("LineUpgrades"));
                tabs->productionUpgradesOverlap = Handle(content->FindChild("ProductionUpgrades"));
            }};
}

Engine::Template MainScreenLayout::CoveringPanelsTemplate() {
    return CoveringPanelsLayout::PanelsTemplate();
}

Engine::Template MainScreenLayout::DialogTemplate() {
    return {
        "DialogHost", [](SceneObject& host) {
            host.AddComponent<Engine::RectTransform>()->StretchToParent();
            // The panel covers the whole screen with a dim veil, so nothing behind a question takes taps.
            SceneObject* panel = Stretched(host, "Dialog");
            panel->AddComponent<Engine::Image>()->SetColor(kDimBackground);
            // An opaque window with a gold frame: nothing of the machine shows through the question.
            SceneObject* window = panel->GetScene().CreateObject("Window", panel);
            window->AddComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, -20}, {900, 760},
                                                                 {0.5f, 0.5f});
            window->AddComponent<Engine::Image>()->SetSprite(PanelFillSprite);
            auto* frame = Stretched(*window, "Frame")->AddComponent<Engine::Image>();
            frame->SetSprite(PanelSprite);
            frame->SetRaycastTarget(false);
            auto* dialog = host.AddComponent<UI::ConfirmationDialog>();
            auto* title = LabelBox(*window, "Title", {40, 30}, {820, 80}, 56, Engine::TextAlignment::Center);
            title->SetRichTextEnabled(false);
            title->SetBold(true);
            dialog->dialogTitle = Handle(title);
            dialog->dialogDescription = Handle(
                LabelBox(*window, "Description", {40, 130}, {820, 400}, 42, Engine::TextAlignment::Center));
            Engine::Button* accept = ButtonBox(*window, "Accept", {40, 580}, {390, 140}, ButtonSprite);
            Engine::Button* cancel = ButtonBox(*window, "Cancel", {470, 580}, {390, 140}, CancelButtonSprite);
            dialog->acceptButton = Handle(accept);
            dialog->cancelButton = Handle(cancel);
            dialog->acceptText = Handle(LabelBox(accept->GameObject(), "AcceptText", {0, 0}, {390, 140}, 40,
                                                 Engine::TextAlignment::Center));
            dialog->cancelText = Handle(LabelBox(cancel->GameObject(), "CancelText", {0, 0}, {390, 140}, 40,
                                                 Engine::TextAlignment::Center));
            dialog->defaultCancelSprite = CancelButtonSprite;
            dialog->neutralCancelSprite = NeutralButtonSprite;
            dialog->defaultDoubleSprite = ButtonSprite;
            dialog->blueDoubleSprite = BlueButtonSprite;
            dialog->dialog = Handle(panel);
            panel->SetActive(false);
        }};
}

namespace {

// The pooled "+N" texts over the collect zone; each is placed where the zone shows when it appears.
void BuildCollectPopups(SceneObject& screen) {
    SceneObject* host = Stretched(screen, "CollectPopups");
    auto* popups = host->AddComponent<UI::CollectPopups>();
    for (int index = 0; index < UI::CollectPopups::PoolSize; ++index) {
        SceneObject* text = host->GetScene().CreateObject("Popup" + std::to_string(index), host);
        text->AddComponent<Engine::RectTransform>()->Place({0, 0}, {0, 0}, {260, 56}, {0.5f, 1});
        Engine::Label* label = AddLabel(*text, 38, Engine::TextAlignment::Center);
        label->SetBold(true);
        label->SetColor(kGoldText);
        popups->texts[index] = Handle(label);
    }
}

// Over the upgrade area (built after it), under the covering panels and the dialog.
void BuildFirstUpgradeHint(SceneObject& screen) {
    SceneObject* host = Stretched(screen, "FirstUpgradeHintHost");
    SceneObject* arrow = host->GetScene().CreateObject("FirstUpgradeHint", host);
    auto* rect = arrow->AddComponent<Engine::RectTransform>();
    // The text sits clear above the tabs; only the arrow crosses them, down to the button's top edge.
    rect->Place({0, 0}, {0, 0}, {380, 124}, {0.5f, 1});
    Plate(*arrow, "Backing", {0, 0}, {380, 54}, kHintPlateColor);
    Engine::Label* text = LabelBox(*arrow, "Text", {0, 0}, {380, 54}, 32, Engine::TextAlignment::Center,
                                   "<b>Tap to upgrade!</b>");
    text->SetColor(kGoldText);
    Engine::Label* point =
        LabelBox(*arrow, "Arrow", {0, 58}, {380, 66}, 52, Engine::TextAlignment::Center, "\u25BC");
    point->SetColor(kGoldText);
    auto* hint = host->AddComponent<UI::FirstUpgradeHint>();
    hint->hint = Handle(rect);
}

}  // namespace

Engine::SceneObject& MainScreenLayout::BuildMainScreen(Engine::Scene& scene) {
    if (scene.FindObjectOfType<AdService>(true) == nullptr) {
        scene.CreateObject("AdService")->AddComponent<AdService>();
    }
    SceneObject* screen = scene.CreateObject("MainScreen");
    // On a tall phone the read-outs stay at the top edge and the upgrades at the bottom one.
    auto* screenCanvas = screen->AddComponent<Engine::Canvas>();
    screenCanvas->SetSortOrder(kScreenSortOrder);
    screenCanvas->SetGrowsTaller(true);
    scene.Instantiate(HudTemplate(), screen);
    scene.Instantiate(UpgradeAreaTemplate(), screen);
    BuildCollectPopups(*screen);
    BuildFirstUpgradeHint(*screen);
    // Where the offers go: over the machine's screen, under the covering panels.
    Stretched(*screen, OffersLayerName);
    CoveringPanelsLayout::Build(*screen);
    if (scene.FindObjectOfType<UI::ConfirmationDialog>(true) == nullptr) {
        SceneObject* dialogCanvas = scene.CreateObject("DialogCanvas");
        auto* canvas = dialogCanvas->AddComponent<Engine::Canvas>();
        canvas->SetSortOrder(kDialogSortOrder);
        // The veil covers the whole of a tall screen too, and the question stays in its middle.
        canvas->SetGrowsTaller(true);
        scene.Instantiate(DialogTemplate(), dialogCanvas);
    }
    return *screen;
}

}  // namespace Stonvik
