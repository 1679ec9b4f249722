#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/BigInteger.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "game/ui/PanelRegistry.h"

namespace Stonvik::UI {

class UpgradeButton;

// What the three machine panels share: finding a stat's UpgradeButton, writing stat values the way
// the buttons show them, and buying an upgrade with its redraw and haptic tick.
class UpgradePanelSupport {
  public:
    // The UpgradeButton on the stat's button object; nullptr when the button or its component is missing.
    static UpgradeButton* ButtonOf(const Engine::Handle<Engine::Button>& button);

    // Shows a stat on its button: `prefix`, the value, then `unit` (rich text), and the price the panel
    // wrote into the button's PriceToShow. A float or double value is written with "0.##" (at most
    // two decimals, no trailing zeros: "1.5", "6", "9.81"), a count as a plain decimal integer. The
    // text is written into the button's kept string.
    static void ShowStat(UpgradeButton& button, std::string_view prefix, float value, std::string_view unit);
    static void ShowStat(UpgradeButton& button, std::string_view prefix, double value, std::string_view unit);
    static void ShowStat(UpgradeButton& button, int count);
    // A count written into `out` as a plain decimal integer, with no allocation once `out` has room.
    static void AppendCount(std::string& out, int count);

    // Pays `price` and runs `upgrade`; on success redraws the stat and gives a selection tick (when the
    // player has vibration on). With too little money nothing changes in the game. Either way the
    // purchase (or its refusal) is heard.
    static bool Buy(const Engine::BigInteger& price, const std::function<void()>& upgrade,
                    const std::function<void()>& redraw);
    // The same for the wheel upgrades that count towards an achievement when bought.
    static bool Buy(const Engine::BigInteger& price, const std::function<void(bool)>& upgrade,
                    const std::function<void()>& redraw);

    // Upgrades bought through the panels since the process started (only ever grows).
    static int Purchases();
    // True while a purchase redraws its stat, so the button can highlight the value that was bought.
    static bool RedrawingAfterPurchase();

    // Makes `handler` the button's click handler; does nothing for a missing button.
    static void OnClick(const Engine::Handle<Engine::Button>& button, std::function<void()> handler);
    // Makes the panel's `upgrade` the button's click handler; a click after the panel is gone does nothing.
    template <class Panel>
    static void OnClick(const Engine::Handle<Engine::Button>& button, Panel& panel,
                        void (Panel::*upgrade)()) {
        Engine::Handle<Panel> self(&panel);
        OnClick(button, [self, upgrade] {
            if (Panel* live = self.Get()) {
                (live->*upgrade)();
            }
        });
    }

    // Signs the panel's DisplayAll up for "redraw every panel"; returns the id to sign off with. The
    // registry may outlive the panel for a moment, so it reaches the panel through a handle.
    template <class Panel>
    static int RegisterDisplayAll(Panel& panel, int order) {
        Engine::Handle<Panel> self(&panel);
        return PanelRegistry::Register(
            [self] {
                if (Panel* live = self.Get()) {
                    live->DisplayAll();
                }
            },
            order);
    }
};

}  // namespace Stonvik::UI
