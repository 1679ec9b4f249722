#pragma once

#include <string_view>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace Stonvik {

// The developers' screen for typed values: colours for the background, the upgrade buttons, the upgrade
// tabs and the panel buttons ("#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name), and exact money,
// tonnage, level and a finished achievement. A text that does not read as its value changes nothing.
class DebugCanvas : public Engine::Component {
  public:
    static constexpr std::string_view BackgroundPath = "/UI/BackgroundCanvas/Background";
    static constexpr int SortOrder = 95;

    Engine::Handle<Engine::InputField> backgroundColorInput;
    Engine::Handle<Engine::Button> applyBackgroundColor;
    Engine::Handle<Engine::InputField> upgradeButtonsInput;
    Engine::Handle<Engine::Button> applyUpgradeButtonColors;
    Engine::Handle<Engine::InputField> upgradeTabSwitchInput;
    Engine::Handle<Engine::Button> appplyUpgradeTabSwitchColors;
    Engine::Handle<Engine::InputField> panelTogglesInput;
    Engine::Handle<Engine::Button> applyPanelTogglesColors;
    Engine::Handle<Engine::InputField> moneyAmountInput;
    Engine::Handle<Engine::Button> applyMoney;
    Engine::Handle<Engine::InputField> crushedAmountInput;
    Engine::Handle<Engine::Button> applyCrushed;
    Engine::Handle<Engine::InputField> levelInput;
    Engine::Handle<Engine::Button> applyLevel;
    Engine::Handle<Engine::InputField> achievmentInput;
    Engine::Handle<Engine::Button> applyAchievment;
    Engine::Handle<Engine::Button> closeButton;

    void ApplyBackgroundColor();
    void ApplyUpgradeButtonsColors();
    void ApplyUpgradePanelColors();
    void ApplyPanelToggleColor();
    void ApplyMoney();
    void ApplyCrushed();
    void ApplyLevel();
    void ApplyAchievment();
    void CloseAction();

    // The canvas's template, as stored under its resource name.
    static Engine::Template CanvasTemplate();
    // Stores the template under "DebugCanvas".
    static void RegisterTemplate();

  protected:
    void Start() override;

  private:
    void ColourTagged(const Engine::Handle<Engine::InputField>& input, std::string_view tag);
};

}  // namespace Stonvik
