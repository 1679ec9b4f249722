#include "game/stats/PlayStatistics.h"

#include <string>

namespace Stonvik::Stats {

void PlayStatistics::CountCollectedShard(const std::string& oreName, const Engine::BigInteger& money,
                                         double kilograms) {
    ++shardsCollected;
    moneyEarned += money;
    if (kilograms != 0) {
        crushedByOre[oreName] += kilograms;
    }
}

void PlayStatistics::SampleIncome() {
    earnedAtSample.push_back(moneyEarned);
    if (earnedAtSample.size() <= static_cast<size_t>(IncomeWindowSeconds)) {
        return;
    }
    if (earnedAtSample.size() > static_cast<size_t>(IncomeWindowSeconds) + 1) {
        earnedAtSample.pop_front();
    }
    // Ten seconds lie between the first and the last sample; a tenth is the digits without the last one.
    static_assert(IncomeWindowSeconds == 10);
    const std::string earned = (earnedAtSample.back() - earnedAtSample.front()).ToString();
    const Engine::BigInteger perSecond = earned.size() > 1
                                             ? Engine::BigInteger::Parse(earned.substr(0, earned.size() - 1))
                                             : Engine::BigInteger(0);
    if (perSecond > bestIncomePerSecond) {
        bestIncomePerSecond = perSecond;
    }
}

double PlayStatistics::CrushedInAll() const {
    double total = 0;
    for (const auto& [ore, kilograms] : crushedByOre) {
        total += kilograms;
    }
    return total;
}

bool PlayStatistics::operator==(const PlayStatistics& other) const {
    return playSeconds == other.playSeconds && moneyEarned == other.moneyEarned &&
           bestIncomePerSecond == other.bestIncomePerSecond && crushedByOre == other.crushedByOre &&
           lumpsBroken == other.lumpsBroken && shardsCollected == other.shardsCollected &&
           upgradesBought == other.upgradesBought && newCrushersBuilt == other.newCrushersBuilt &&
           videosWatched == other.videosWatched && chestsOpened == other.chestsOpened &&
           offersTaken == other.offersTaken;
}

}  // namespace Stonvik::Stats
