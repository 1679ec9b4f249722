/*
 * Carries the shared path of a panel button: a click reaches the panel's handler, the handler
 * calls Buy, and Buy pays, redraws the stat, then asks for the tick and the sound. The redraw
 * comes back through ShowStat, which fills the button's kept text and has the button show it.
 */
#include "game/ui/UpgradePanelSupport.h"

#include <array>
#include <charconv>

#include "engine/scene/SceneObject.h"
#include "game/core/Extensions.h"
#include "game/core/Player.h"
#include "game/ui/GameSounds.h"
#include "game/ui/UpgradeButton.h"
#include "sdk/haptics/Haptics.h"

namespace Stonvik::UI {

namespace {
// The count and the flag are shared by all panels, not kept per panel.
int purchases = 0;
bool redrawingAfterPurchase = false;

// Both kinds of upgrade action are paid the same way; only the player's purchase tells them apart.
template <class Upgrade>
bool PayAndRedraw(const Engine::BigInteger& price, const Upgrade& upgrade,
                  const std::function<void()>& redraw) {
    Core::Player* player = Core::Player::Instance;
    // Without a player, or when BuyElement refuses, the refusal sound is requested and the redraw,
    // the tick and the count are skipped.
    if (player == nullptr || !player->BuyElement(price, upgrade)) {
        GameSounds::Request(GameSound::PurchaseRefused);
        return false;
    }
    if (redraw) {
        // The flag must be up before the redraw, because the button's ShowStat reads it while
        // running, and down right after, or later ordinary redraws would highlight their values
        // too.
        redrawingAfterPurchase = true;
        redraw();
        redrawingAfterPurchase = false;
    }
    Sdk::Haptics::Selection(player->vibrationEnabled);
    GameSounds::Request(GameSound::Purchase);
    ++purchases;
    return true;
}
}  // namespace

UpgradeButton* UpgradePanelSupport::ButtonOf(const Engine::Handle<Engine::Button>& button) {
    auto* target = button.Get();
    return target != nullptr ? target->GameObject().GetComponent<UpgradeButton>() : nullptr;
}

namespace {
template <class Value>
void ShowValueAndPrice(UpgradeButton& button, std::string_view prefix, Value value, std::string_view unit) {
    // The string comes back empty, so the parts are appended in reading order: "x", then 1.5, then
    // the unit. The price must already be in PriceToShow, since ShowStat draws both.
    std::string& text = button.ValueTextToShow();
    text += prefix;
    Extensions::AppendFormat(text, value, "0.##");
    text += unit;
    button.ShowStat();
}
}  // namespace

void UpgradePanelSupport::ShowStat(UpgradeButton& button, std::string_view prefix, float value,
                                   std::string_view unit) {
    ShowValueAndPrice(button, prefix, value, unit);
}

void UpgradePanelSupport::ShowStat(UpgradeButton& button, std::string_view prefix, double value,
                                   std::string_view unit) {
    ShowValueAndPrice(button, prefix, value, unit);
}

void UpgradePanelSupport::ShowStat(UpgradeButton& button, int count) {
    AppendCount(button.ValueTextToShow(), count);
    button.ShowStat();
}

void UpgradePanelSupport::AppendCount(std::string& out, int count) {
    // The longest 32-bit count, -2147483648, takes 11 characters, so to_chars has room in 16 and
    // its error code needs no check.
    std::array<char, 16> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), count);
    out.append(digits.data(), written.ptr);
}

bool UpgradePanelSupport::Buy(const Engine::BigInteger& price, const std::function<void()>& upgrade,
                              const std::function<void()>& redraw) {
    return PayAndRedraw(price, upgrade, redraw);
}

bool UpgradePanelSupport::Buy(const Engine::BigInteger& price, const std::function<void(bool)>& upgrade,
                              const std::function<void()>& redraw) {
    return PayAndRedraw(price, upgrade, redraw);
}

int UpgradePanelSupport::Purchases() {
    return purchases;
}

bool UpgradePanelSupport::RedrawingAfterPurchase() {
    return redrawingAfterPurchase;
}

void UpgradePanelSupport::OnClick(const Engine::Handle<Engine::Button>& button,
                                  std::function<void()> handler) {
    if (auto* target = button.Get()) {
        target->OnClick.AddListener(std::move(handler));
    }
}

}  // namespace Stonvik::UI
