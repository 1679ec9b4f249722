#include "game/stats/PlayStatistics.h"

#include <algorithm>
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
    // The samples lie in a ring that keeps its numbers' storage, so a sample allocates nothing.
    Engine::BigInteger& newest = earnedAtSample[static_cast<size_t>(nextSample)];
    newest = moneyEarned;
    nextSample = (nextSample + 1) % SamplesKept;
    samplesTaken = std::min(samplesTaken + 1, SamplesKept);
    if (samplesTaken < SamplesKept) {
        return;
    }
    // Ten seconds lie between the oldest sample (the next to be replaced) and the newest.
    incomePerSecond = newest;
    incomePerSecond -= earnedAtSample[static_cast<size_t>(nextSample)];
    incomePerSecond.DivideTruncated(IncomeWindowSeconds);
    if (incomePerSecond > bestIncomePerSecond) {
        bestIncomePerSecond = incomePerSecond;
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
