/*
 * Keeps the process-wide tally of offers shown and taken, and of the money they brought. All of it
 * is static, so callers need no object, and the totals grow until Reset.
 */
#include "game/rewards/OfferStats.h"

#include "game/core/Player.h"

namespace Stonvik {

std::array<OfferStats::Counts, OfferStats::KindCount> OfferStats::counts{};
Engine::BigInteger OfferStats::moneyGranted;
Engine::BigInteger OfferStats::moneyForTimeAway;

namespace {
// The enumerator's position is the array index, Chest being 3, so KindCount has to cover each kind
// in OfferKind.
std::size_t Index(OfferKind kind) {
    return static_cast<std::size_t>(kind);
}
}  // namespace

void OfferStats::Shown(OfferKind kind) {
    ++counts[Index(kind)].shown;
}

void OfferStats::Taken(OfferKind kind) {
    ++counts[Index(kind)].taken;
    // The player's lifetime figures count the same takes (a rating prompt answered is no offer).
    if (Core::Player* player = Core::Player::Instance) {
        if (kind == OfferKind::Chest) {
            ++player->Statistics.chestsOpened;
        } else if (kind != OfferKind::RatingPrompt) {
            ++player->Statistics.offersTaken;
        }
    }
}

void OfferStats::GrantedMoney(const Engine::BigInteger& amount) {
    moneyGranted += amount;
}

void OfferStats::CreditedForTimeAway(const Engine::BigInteger& amount) {
    moneyForTimeAway += amount;
}

OfferStats::Counts OfferStats::Of(OfferKind kind) {
    return counts[Index(kind)];
}

// Clears only this tally; the player's lifetime Statistics keep their values.
void OfferStats::Reset() {
    counts.fill(Counts{});
    moneyGranted = Engine::BigInteger(0);
    moneyForTimeAway = Engine::BigInteger(0);
}

}  // namespace Stonvik
