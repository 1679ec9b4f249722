#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/BigInteger.h"
#include "engine/scene/Handle.h"
#include "game/scenes/OfferTaker.h"

namespace Stonvik {

class OreSlotSetUp;
namespace UI {
class DisplayLevel;
}

// Plays like a thrifty player who only touches the upgrade buttons and the ore list: each call buys the
// cheapest affordable upgrade it may buy (turbo and press upgrades only once they are shown, collector
// teeth up to the panel's cap of 12), claims a full level in level mode the way a player does (the level
// panel's button, then "Ok" in the reward dialog), and builds the next ore as soon as it is unlocked,
// through the ore screen: one call opens the screen, the next touches the ore's slot and accepts the
// new crusher. It also takes every offer and taps every chest it can reach (OfferTaker). Call it once
// per simulated second.
class AutoPlayer {
  public:
    static constexpr int MaxCollectorTeeth = 12;
    // The three upgrade panels a purchase is made on.
    enum class Machine { Wheel, Generator, ProductionLine };

    // One decision; true when something was bought or built.
    bool Step();

    std::int64_t Purchases() const { return purchases; }
    std::int64_t OresBuilt() const { return oresBuilt; }
    std::int64_t PurchasesOf(Machine machine) const {
        return purchasesByMachine[static_cast<size_t>(machine)];
    }
    // Levels claimed through the level-up button, and how many of those rewards were taken in the dialog.
    std::int64_t LevelsClaimed() const { return levelsClaimed; }
    std::int64_t LevelRewardsTaken() const { return levelRewardsTaken; }
    // Money paid for upgrades, and money a new crusher took away (it starts from 0).
    const Engine::BigInteger& MoneySpent() const { return moneySpent; }
    const Engine::BigInteger& MoneyLeftOnNewCrusher() const { return moneyLeftOnNewCrusher; }

  private:
    bool BuyCheapestUpgrade();
    bool BuildNextOreIfUnlocked();
    void ClaimLevelIfFull();
    // The level panel's read-out, searched for again only when the kept one is gone or switched off: a
    // search of the whole scene once a simulated second was more than half a per cent of a fresh game.
    UI::DisplayLevel* LevelDisplay();
    // The slot of the named ore once the ore screen is open; opens the screen (and gives nullptr) first.
    OreSlotSetUp* OpenOreScreenSlot(const std::string& oreName);
    void CloseOreScreen();

    std::int64_t purchases = 0;
    std::array<std::int64_t, 3> purchasesByMachine{};
    std::int64_t oresBuilt = 0;
    // This step opened the ore screen.
    bool openedOreScreen = false;
    std::int64_t levelsClaimed = 0;
    std::int64_t levelRewardsTaken = 0;
    Engine::BigInteger moneySpent;
    Engine::BigInteger moneyLeftOnNewCrusher;
    OfferTaker offerTaker;
    Engine::Handle<UI::DisplayLevel> levelDisplay;
};

}  // namespace Stonvik
