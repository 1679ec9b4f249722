/*
 * Builds a developers' canvas in code and writes what is typed there straight into the running
 * game. BuildCanvas makes the window and adds a DebugCanvas component to the root, then each Row
 * call fills one pair of its handles, an input and its apply button. Start connects the buttons to
 * the Apply methods, which read their field as text: colours go to objects of the scene, numbers
 * replace values on the player, and a title picks the achievement to complete.
 */
#include "game/settings/DebugCanvas.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/BigInteger.h"
#include "engine/core/HtmlColor.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateResources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/achievements/Journal.h"
#include "game/core/Player.h"
#include "game/settings/DebugOptions.h"

namespace Stonvik {

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Vector2;

// An empty handle reads as empty text, which ParseWhole turns down like any other text that is not
// a number.
std::string TextOf(const Handle<Engine::InputField>& input) {
    const Engine::InputField* field = input.Get();
    return field != nullptr ? field->Text() : std::string();
}

// The picture of an object, whether it is drawn on a canvas or in the world.
void SetPictureColor(SceneObject& object, Engine::Color color) {
    if (auto* image = object.GetComponent<Engine::Image>()) {
        image->SetColor(color);
    } else if (auto* sprite = object.GetComponent<Engine::SpriteRenderer>()) {
        sprite->SetColor(color);
    }
}

// Reads the entire text as one number or gives nothing. from_chars stops at the first character it
// cannot use, so the stopping point is compared with the end: "12a" stops after 12 and is refused.
// It skips no leading spaces and takes no plus sign, so " 12" and "+12" fail too, as does a value
// out of Number's range.
template <class Number>
std::optional<Number> ParseWhole(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Developers' values still must not break the game: a tonnage that is not a number, or endless, would
// be saved and poison every later load.
std::optional<double> ParseKilograms(const std::string& text) {
    std::optional<double> value = ParseWhole<double>(text);
    // from_chars accepts "inf" and "nan" for a double, so a successful parse is not enough here.
    if (value && !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

// More steps than this and the rest of the way is one step, so a target of billions does not stall the
// game for minutes.
constexpr int kMaxSingleSteps = 1000;

// --- The canvas's look -------------------------------------------------------------------------------

constexpr float kWindowLeft = 40;
constexpr float kWindowTop = 180;
constexpr float kWindowWidth = 1000;
constexpr float kRowTop = 120;
constexpr float kRowHeight = 150;

SceneObject* Box(SceneObject& parent, std::string name, Vector2 position, Vector2 size) {
    SceneObject* object = parent.GetScene().CreateObject(std::move(name), &parent);
    object->AddComponent<Engine::RectTransform>()->Place({0, 0}, position, size, {0, 0});
    return object;
}

Engine::Label* Text(SceneObject& parent, std::string name, Vector2 position, Vector2 size, float fontSize,
                    std::string text) {
    auto* label = Box(parent, std::move(name), position, size)->AddComponent<Engine::Label>();
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::TextAlignment::Left);
    label->SetText(std::move(text));
    return label;
}

Engine::Button* TextButton(SceneObject& parent, std::string name, Vector2 position, Vector2 size,
                           const char* sprite, std::string text) {
    SceneObject* object = Box(parent, std::move(name), position, size);
    object->AddComponent<Engine::Image>()->SetSprite(sprite);
    auto* button = object->AddComponent<Engine::Button>();
    Engine::Label* label = Text(*object, "Text", {0, 0}, size, 34, std::move(text));
    label->SetAlignment(Engine::TextAlignment::Center);
    label->SetBold(true);
    return button;
}

// One row: what it sets, the field to type into and its apply button.
void Row(SceneObject& window, int index, const char* name, const char* caption,
         Handle<Engine::InputField>& input, Handle<Engine::Button>& apply) {
    // Rows are stacked by index: index 3 starts at 120 + 3 * 150 = 570. Two rows with the same
    // index would overlap.
    SceneObject* row = Box(window, name, {0, kRowTop + index * kRowHeight}, {kWindowWidth, kRowHeight});
    Text(*row, "Caption", {30, 0}, {600, 50}, 30, caption);
    SceneObject* fieldObject = Box(*row, "Input", {30, 52}, {680, 80});
    fieldObject->AddComponent<Engine::Image>()->SetColor(Engine::Color::FromHex("#0F131A"));
    auto* field = fieldObject->AddComponent<Engine::InputField>();
    field->SetCharacterLimit(64);
    Engine::Label* shown = Text(*fieldObject, "Text", {16, 0}, {650, 80}, 34, {});
    // Typed text is shown literally, so tags in it stay visible instead of styling the label.
    shown->SetRichTextEnabled(false);
    field->SetTextLabel(shown);
    // Both handles are references to fields of the caller's component, which is how the canvas
    // later finds its inputs and buttons.
    input = Handle(field);
    apply = Handle(TextButton(*row, "Apply", {740, 52}, {230, 80}, "UI/ButtonBlue", "Apply"));
}

void BuildCanvas(SceneObject& root) {
    auto* rootCanvas = root.AddComponent<Engine::Canvas>();
    rootCanvas->SetSortOrder(DebugCanvas::SortOrder);
    rootCanvas->SetGrowsTaller(true);
    // A veil over the game: nothing behind the canvas takes taps while it is open.
    SceneObject* veil = root.GetScene().CreateObject("Veil", &root);
    veil->AddComponent<Engine::RectTransform>()->StretchToParent();
    veil->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 0.5f});
    // Room for eight rows and a 40 pixel margin: 120 + 8 * 150 + 40 = 1360. The 8 must follow the
    // number of Row calls below, or the last row hangs out of the window.
    const float height = kRowTop + 8 * kRowHeight + 40;
    SceneObject* window = Box(root, "Window", {kWindowLeft, kWindowTop}, {kWindowWidth, height});
    window->AddComponent<Engine::Image>()->SetColor(Engine::Color::FromHex("#263042F5"));
    Engine::Label* title = Text(*window, "Title", {30, 20}, {700, 80}, 50, "Debug canvas");
    title->SetBold(true);

    // Added before the rows because each Row call writes into this component's handles.
    auto* canvas = root.AddComponent<DebugCanvas>();
    canvas->closeButton =
        Handle(TextButton(*window, "Close", {kWindowWidth - 130, 20}, {100, 100}, "UI/ButtonCancel", "X"));
    Row(*window, 0, "BackgroundColor", "Background colour", canvas->backgroundColorInput,
        canvas->applyBackgroundColor);
    Row(*window, 1, "UpgradeButtonsColor", "Upgrade buttons colour", canvas->upgradeButtonsInput,
        canvas->applyUpgradeButtonColors);
    Row(*window, 2, "UpgradeTabsColor", "Upgrade tabs colour", canvas->upgradeTabSwitchInput,
        canvas->appplyUpgradeTabSwitchColors);
    Row(*window, 3, "PanelTogglesColor", "Panel buttons colour", canvas->panelTogglesInput,
        canvas->applyPanelTogglesColors);
    Row(*window, 4, "Money", "Money", canvas->moneyAmountInput, canvas->applyMoney);
    Row(*window, 5, "Crushed", "Crushed (kg)", canvas->crushedAmountInput, canvas->applyCrushed);
    Row(*window, 6, "Level", "Level", canvas->levelInput, canvas->applyLevel);
    Row(*window, 7, "Achievement", "Complete achievement (title)", canvas->achievmentInput,
        canvas->applyAchievment);
}

// An empty handle is skipped, so a button missing from the canvas costs only its own action.
void Bind(const Handle<Engine::Button>& button, std::function<void()> action) {
    if (Engine::Button* target = button.Get()) {
        target->OnClick.AddListener(std::move(action));
    }
}

}  // namespace

Engine::Template DebugCanvas::CanvasTemplate() {
    return {std::string(DebugOptions::CanvasResource), BuildCanvas};
}

// Has to run before DebugOptions::OpenDebugCanvas, which opens nothing when no template is found
// under the name.
void DebugCanvas::RegisterTemplate() {
    Engine::TemplateResources::Register(CanvasTemplate());
}

void DebugCanvas::Start() {
    Bind(applyBackgroundColor, [this] { ApplyBackgroundColor(); });
    Bind(applyUpgradeButtonColors, [this] { ApplyUpgradeButtonsColors(); });
    Bind(appplyUpgradeTabSwitchColors, [this] { ApplyUpgradePanelColors(); });
    Bind(applyPanelTogglesColors, [this] { ApplyPanelToggleColor(); });
    Bind(applyMoney, [this] { ApplyMoney(); });
    Bind(applyCrushed, [this] { ApplyCrushed(); });
    Bind(applyLevel, [this] { ApplyLevel(); });
    Bind(applyAchievment, [this] { ApplyAchievment(); });
    Bind(closeButton, [this] { CloseAction(); });
}

void DebugCanvas::ApplyBackgroundColor() {
    const std::optional<Engine::Color> color = Engine::HtmlColor::TryParse(TextOf(backgroundColorInput));
    if (!color) {
        return;
    }
    // Looked up by path on each press, so no reference to the background is kept; with no object
    // at that path nothing changes.
    if (SceneObject* background = GameObject().GetScene().Find(BackgroundPath)) {
        SetPictureColor(*background, *color);
    }
}

// Shared by the three colour buttons that work by tag. The text is parsed once, before the search,
// so a bad colour leaves all tagged objects as they were.
void DebugCanvas::ColourTagged(const Handle<Engine::InputField>& input, std::string_view tag) {
    const std::optional<Engine::Color> color = Engine::HtmlColor::TryParse(TextOf(input));
    if (!color) {
        return;
    }
    for (SceneObject* object : GameObject().GetScene().FindObjectsWithTag(tag)) {
        SetPictureColor(*object, *color);
    }
}

void DebugCanvas::ApplyUpgradeButtonsColors() {
    ColourTagged(upgradeButtonsInput, "UpgradeButton");
}

void DebugCanvas::ApplyUpgradePanelColors() {
    ColourTagged(upgradeTabSwitchInput, "UpgradeTabSwitch");
}

void DebugCanvas::ApplyPanelToggleColor() {
    ColourTagged(panelTogglesInput, "PanelToggle");
}

void DebugCanvas::ApplyMoney() {
    Engine::BigInteger money;
    Core::Player* player = Core::Player::Instance;
    // money is used only after TryParse succeeds. The typed amount replaces the player's money,
    // where DebugOptions::AddMoney adds to it.
    if (player != nullptr && Engine::BigInteger::TryParse(TextOf(moneyAmountInput), money)) {
        player->playerMoney = money;
    }
}

void DebugCanvas::ApplyCrushed() {
    const std::optional<double> kilograms = ParseKilograms(TextOf(crushedAmountInput));
    // kilograms is tested for holding a value, not for being non-zero, so a typed 0 is applied.
    if (Core::Player* player = Core::Player::Instance; player != nullptr && kilograms) {
        player->crushedAmount = *kilograms;
    }
}

void DebugCanvas::ApplyLevel() {
    // Bounded only by int32_t: 2147483647 is taken, 2147483648 is out of range and changes
    // nothing.
    const std::optional<int32_t> level = ParseWhole<int32_t>(TextOf(levelInput));
    if (Core::Player* player = Core::Player::Instance; player != nullptr && level) {
        player->Level = *level;
    }
}

void DebugCanvas::ApplyAchievment() {
    using Achievements::Journal;
    Achievements::Achievement* achievement = Journal::GetAchievement(TextOf(achievmentInput));
    if (achievement == nullptr) {
        return;
    }
    // Progress goes through Journal::Increment instead of being written to value directly. From 0
    // of 5000, steps 0 to 999 ask for 1 each and step 1000 asks for the remaining 4000. An
    // achievement that is already completed skips the loop, and one that completes on the way ends
    // it.
    for (int step = 0; !achievement->completed && achievement->value < achievement->neededValue; ++step) {
        const int rest = achievement->neededValue - achievement->value;
        Journal::Increment(*achievement, step < kMaxSingleSteps ? 1 : rest);
    }
}

void DebugCanvas::CloseAction() {
    // GameObject() is the canvas root, so switching it off takes the veil and the window away
    // together.
    GameObject().SetActive(false);
    GameObject().GetScene().Destroy(this);
}

}  // namespace Stonvik
