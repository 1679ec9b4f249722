#pragma once

#include <array>
#include <cstdint>

#include "engine/BigInteger.h"
#include "game/rewards/OfferKind.h"

namespace Stonvik {

// What the offers of this process showed and what the player took: one count of each per kind, the
// money the rewards added to the player's purse (level-ups, bonus money, chests; the double income's
// share is paid per shard and counts as collected money instead), and the income credited for time away
// (doubled by its video or not). Read by the headless summary; main thread only.
class OfferStats {
  public:
    struct Counts {
        std::int64_t shown = 0;
        std::int64_t taken = 0;
    };

    static void Shown(OfferKind kind);
    static void Taken(OfferKind kind);
    static void GrantedMoney(const Engine::BigInteger& amount);
    static void CreditedForTimeAway(const Engine::BigInteger& amount);

    static Counts Of(OfferKind kind);
    static const Engine::BigInteger& MoneyGranted() { return moneyGranted; }
    static const Engine::BigInteger& MoneyForTimeAway() { return moneyForTimeAway; }
    // Back to nothing shown (a new run, tests).
    static void Reset();

  private:
    static constexpr std::size_t KindCount = 5;
    static std::array<Counts, KindCount> counts;
    static Engine::BigInteger moneyGranted;
    static Engine::BigInteger moneyForTimeAway;
};

}  // namespace Stonvik
