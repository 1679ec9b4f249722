#include "game/rewards/OfferStats.h"

namespace Stonvik {

std::array<OfferStats::Counts, OfferStats::KindCount> OfferStats::counts{};
Engine::BigInteger OfferStats::moneyGranted;

namespace {
std::size_t Index(OfferKind kind) {
    return static_cast<std::size_t>(kind);
}
}  // namespace

void OfferStats::Shown(OfferKind kind) {
    ++counts[Index(kind)].shown;
}

void OfferStats::Taken(OfferKind kind) {
    ++counts[Index(kind)].taken;
}

void OfferStats::GrantedMoney(const Engine::BigInteger& amount) {
    moneyGranted += amount;
}

OfferStats::Counts OfferStats::Of(OfferKind kind) {
    return counts[Index(kind)];
}

void OfferStats::Reset() {
    counts.fill(Counts{});
    moneyGranted = Engine::BigInteger(0);
}

}  // namespace Stonvik
