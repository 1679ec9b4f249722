/*
 * Plays one decision per Step: take an offer or chest, claim a full level, build the next ore, and
 * otherwise buy the cheapest upgrade the money covers. Levels and ores go through the game's own
 * buttons, slots and dialogs, while upgrades are bought straight through Player::BuyElement. A new
 * ore takes two steps, one to open the ore screen and one to touch the slot, and openedOreScreen
 * carries the result of the opening back to the caller. Levels, ores and purchases are counted
 * only after the player's state or the buy call confirms them.
 */
#include "game/scenes/AutoPlayer.h"

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/catalogue/OreProgress.h"
#include "game/catalogue/OreSlotSetUp.h"
#include "game/core/Consts.h"
#include "game/core/Player.h"
#include "game/rewards/OpenQuestions.h"
#include "game/scenes/CoveringPanelsLayout.h"
#include "game/ui/ConfirmationDialog.h"
#include "game/ui/CoveringPanel.h"
#include "game/ui/DisplayLevel.h"
#include "game/ui/NavigationPanel.h"

namespace Stonvik {

namespace {

// Compared with the dialog's title for exact equality; with any other text there, the dialog is
// left unanswered by ClaimLevelIfFull.
constexpr std::string_view LevelUpTitle = "Level Up!";

// An upgrade on sale: its price, the call that pays for it and applies it, and the panel it is
// tallied under. A false from buy means that no purchase is counted.
struct Offer {
    Engine::BigInteger cost;
    std::function<bool(Core::Player&)> buy;
    AutoPlayer::Machine machine;
};

// What the upgrade panels sell right now, each bought through the same call as its button.
std::vector<Offer> CurrentOffers(Core::Player& player) {
    std::vector<Offer> offers;
    // The panel the next offers belong to.
    AutoPlayer::Machine machine = AutoPlayer::Machine::Wheel;
    // Reads machine by reference at the time of the call and copies it into the offer, so a later
    // change of machine does not touch offers already listed. The inner function holds cost and
    // upgrade by value because it runs after this function has returned.
    auto plain = [&offers, &machine](Engine::BigInteger cost, std::function<void(Core::Player&)> upgrade) {
        offers.push_back({cost,
                          [cost, upgrade](Core::Player& p) {
                              return p.BuyElement(cost, std::function<void()>([&p, upgrade] { upgrade(p); }));
                          },
                          machine});
    };
    // For upgrades that take a bool, which BuyElement supplies when it runs the callback; the
    // spelled-out std::function type keeps this call distinct from the one without an argument.
    auto counted = [&offers, &machine](Engine::BigInteger cost,
                                       std::function<void(Core::Player&, bool)> upgrade) {
        offers.push_back({cost,
                          [cost, upgrade](Core::Player& p) {
                              return p.BuyElement(
                                  cost, std::function<void(bool)>([&p, upgrade](bool b) { upgrade(p, b); }));
                          },
                          machine});
    };
    counted(player.Wheel.SpeedUpgradeCost(),
            [](Core::Player& p, bool b) { p.Wheel.UpgradeRotationSpeed(b); });
    counted(player.Wheel.ToothCountUpgradeCost(),
            [](Core::Player& p, bool b) { p.Wheel.UpgradeToothCount(b); });
    plain(player.Wheel.ToothSizeUpgradeCost(), [](Core::Player& p) { p.Wheel.UpgradeToothSize(); });
    if (player.TurboAvailable()) {
        plain(player.Wheel.TurboPowerUpgradeCost(), [](Core::Player& p) { p.Wheel.UpgradeTurboPower(); });
        plain(player.Wheel.TurboRechargeUpgradeCost(),
              [](Core::Player& p) { p.Wheel.UpgradeRechangeTime(); });
        plain(player.Wheel.TurboTimeUpgradeCost(), [](Core::Player& p) { p.Wheel.UpgradeTurboTime(); });
    }
    // From here on offers are tallied under the generator; moving an offer across this line
    // changes its statistics, not its price.
    machine = AutoPlayer::Machine::Generator;
    plain(player.Generator.SpeedUpgradeCost(), [](Core::Player& p) { p.Generator.UpgradeSpeed(); });
    plain(player.Generator.CountUpgradeCost(), [](Core::Player& p) { p.Generator.UpgradeMaxCount(); });
    plain(player.Generator.GravityUpgradeCost(), [](Core::Player& p) { p.Generator.UpgradeGravity(); });
    if (player.PressAvailable()) {
        plain(player.Generator.PressTimeUpgradeCost(),
              [](Core::Player& p) { p.Generator.UpgradePressTime(); });
        plain(player.Generator.PressRegenUpgradeCost(),
              [](Core::Player& p) { p.Generator.UpgradePressRegen(); });
        plain(player.Generator.PressSpeedUpgradeCost(),
              [](Core::Player& p) { p.Generator.UpgradePressSpeed(); });
    }
    machine = AutoPlayer::Machine::ProductionLine;
    plain(player.ProductionLine.SpeedUpgradeCost(), [](Core::Player& p) { p.ProductionLine.UpgradeSpeed(); });
    // With 11 teeth the offer is still listed and can bring the twelfth; at 12 it drops out.
    if (player.ProductionLine.ToothCount < AutoPlayer::MaxCollectorTeeth) {
        plain(player.ProductionLine.CountUpgradeCost(),
              [](Core::Player& p) { p.ProductionLine.UpgradeToothCount(); });
    }
    plain(player.ProductionLine.ToothSizeCost(),
          [](Core::Player& p) { p.ProductionLine.UpgradeToothSize(); });
    plain(player.ProductionLine.ValueCost(), [](Core::Player& p) { p.ProductionLine.UpgradeValueLevel(); });
    return offers;
}

}  // namespace

// A claimed level does not end the step, so an ore or an upgrade can still follow it. Opening the
// ore screen does end it with true, and no upgrade is bought in that step.
bool AutoPlayer::Step() {
    // The helpers below dereference Player::Instance unchecked, so this test has to come before
    // them.
    Core::Player* player = Core::Player::Instance;
    if (player == nullptr) {
        return false;
    }
    // A tap waits for the next frame; the ore screen opened now would take it instead.
    const bool tapped = offerTaker.Step();
    // A question on screen is answered first: a level-up or an ore screen now would push it aside.
    if (!tapped && !OpenQuestions::AnyOpen()) {
        ClaimLevelIfFull();
        if (BuildNextOreIfUnlocked()) {
            return true;
        }
    }
    // Reached even after a tap or with a question open, since buying an upgrade here touches no
    // screen.
    return BuyCheapestUpgrade();
}

// The strict comparison gives equal prices to the earlier offer: with 50 money and prices 40, 30,
// 30 and 60, the first 30 is bought. cheapest points into offers, so the vector must not change
// until the purchase is done.
bool AutoPlayer::BuyCheapestUpgrade() {
    Core::Player& player = *Core::Player::Instance;
    std::vector<Offer> offers = CurrentOffers(player);
    const Offer* cheapest = nullptr;
    for (const Offer& offer : offers) {
        if (offer.cost <= player.playerMoney && (cheapest == nullptr || offer.cost < cheapest->cost)) {
            cheapest = &offer;
        }
    }
    if (cheapest == nullptr) {
        return false;
    }
    const Engine::BigInteger cost = cheapest->cost;
    // BuyElement has the last word; when it refuses, the counters stay as they were.
    if (!cheapest->buy(player)) {
        return false;
    }
    moneySpent += cost;
    ++purchases;
    // The enum's values 0 to 2 index an array of three, so a new Machine needs a longer array.
    ++purchasesByMachine[static_cast<size_t>(cheapest->machine)];
    return true;
}

// Can return nullptr when the scene has no such read-out, so the caller has to test the result.
UI::DisplayLevel* AutoPlayer::LevelDisplay() {
    UI::DisplayLevel* kept = levelDisplay.Get();
    if (kept == nullptr || kept->IsDestroyed() || !kept->GameObject().ActiveInHierarchy()) {
        kept = Engine::ActiveScene().FindObjectOfType<UI::DisplayLevel>();
        levelDisplay = Engine::Handle<UI::DisplayLevel>(kept);
    }
    return kept;
}

void AutoPlayer::ClaimLevelIfFull() {
    auto* display = LevelDisplay();
    Engine::Button* button = display != nullptr ? display->levelUpButton.Get() : nullptr;
    // The button shows only while the level is full, and only in level mode.
    if (button == nullptr || !button->GameObject().ActiveInHierarchy()) {
        return;
    }
    // Kept to tell a click that raised the level from one that did nothing.
    const int32_t levelBefore = Core::Player::Instance->Level;
    button->SimulateClick();
    if (Core::Player::Instance->Level > levelBefore) {
        ++levelsClaimed;
    }
    UI::ConfirmationDialog* dialog = UI::ConfirmationDialog::Instance;
    const Engine::Label* title = dialog != nullptr ? dialog->dialogTitle.Get() : nullptr;
    // In the level-up dialog the "Ok" is the dialog's cancelButton, not its accept button.
    Engine::Button* ok = dialog != nullptr ? dialog->cancelButton.Get() : nullptr;
    // The dialog is shared, so the title is checked to avoid answering some other question.
    if (dialog != nullptr && dialog->DialogVisible() && title != nullptr && title->Text() == LevelUpTitle &&
        ok != nullptr) {
        ok->SimulateClick();
        ++levelRewardsTaken;
    }
}

bool AutoPlayer::BuildNextOreIfUnlocked() {
    Core::Player& player = *Core::Player::Instance;
    int next = player.OreRank(player.LastUnlockedOre.get()) + 1;
    // A rank of -1 gives next = 0 and stops here, as does the last ore: with 5 ores, rank 4 gives
    // 5, while rank 2 gives 3 and goes on.
    if (next <= 0 || next >= static_cast<int>(player.AllAvailableOres.size())) {
        return false;
    }
    const auto& ore = player.AllAvailableOres[next];
    if (!Core::OreProgress::Unlockable(player, *ore)) {
        return false;
    }
    // As a player does: open the ore screen, and once its slots are there, touch the new ore and
    // accept the new crusher.
    OreSlotSetUp* slot = OpenOreScreenSlot(ore->name);
    // True if the screen was just opened, which ends the step; false if the open screen has no
    // slot for this ore, which lets the step go on to an upgrade.
    if (slot == nullptr) {
        return openedOreScreen;
    }
    // Read before the click, because the money is gone once the new crusher is accepted.
    const Engine::BigInteger moneyBefore = player.playerMoney;
    slot->SelectOreAction();
    if (UI::ConfirmationDialog* dialog = UI::ConfirmationDialog::Instance;
        dialog != nullptr && dialog->DialogVisible()) {
        dialog->HandleAccept();
    }
    CloseOreScreen();
    // The changed LastUnlockedOre is the proof of success; the screen is closed by now either way.
    if (player.LastUnlockedOre != ore) {
        return false;
    }
    moneyLeftOnNewCrusher += moneyBefore;
    ++oresBuilt;
    return true;
}

OreSlotSetUp* AutoPlayer::OpenOreScreenSlot(const std::string& oreName) {
    const UI::NavigationPanel* navigation = UI::NavigationPanel::Instance;
    const auto* panel = navigation != nullptr ? navigation->OrePanel.Get() : nullptr;
    if (panel == nullptr) {
        return nullptr;
    }
    if (!panel->GameObject().ActiveInHierarchy()) {
        // Keeps OpenPanel's answer, so a screen that could not be opened does not use up the step.
        // The slots are searched on a later call.
        openedOreScreen = CoveringPanelsLayout::OpenPanel("ores");
        return nullptr;
    }
    openedOreScreen = false;
    for (OreSlotSetUp* slot : panel->GameObject().GetComponentsInChildren<OreSlotSetUp>()) {
        // A slot that has no ore yet is passed over.
        if (slot->currentOre != nullptr && slot->currentOre->name == oreName) {
            return slot;
        }
    }
    return nullptr;
}

void AutoPlayer::CloseOreScreen() {
    const UI::NavigationPanel* navigation = UI::NavigationPanel::Instance;
    if (const auto* panel = navigation != nullptr ? navigation->OrePanel.Get() : nullptr) {
        if (auto* covering = panel->GameObject().GetComponent<UI::CoveringPanel>()) {
            covering->Close();
        }
    }
}

}  // namespace Stonvik
