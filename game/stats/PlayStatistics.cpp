/*
 * Adds up lifetime figures and derives the best income from periodic samples of moneyEarned. Map
 * entries for new ores come from a pool of ready nodes shared by all records, and the samples sit
 * in a fixed ring, so that counting during play can reuse storage.
 */
#include "game/stats/PlayStatistics.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Stonvik::Stats {

void PlayStatistics::CountCollectedShard(const std::string& oreName, const Engine::BigInteger& money,
                                         double kilograms) {
    ++shardsCollected;
    moneyEarned += money;
    // A shard without kilograms still counts and pays, but creates no entry for its ore.
    if (kilograms != 0) {
        auto found = crushedByOre.find(oreName);
        if (found == crushedByOre.end()) {
            found = crushedByOre.insert(SpareEntry(oreName)).position;
        }
        found->second += kilograms;
    }
}

namespace {
using Entry = std::map<std::string, double>::node_type;
std::vector<Entry>& SpareEntries() {
    static std::vector<Entry> spares;
    return spares;
}
}  // namespace

void PlayStatistics::ReserveOreEntries(std::size_t ores, std::size_t longestName) {
    std::vector<Entry>& spares = SpareEntries();
    spares.reserve(ores);
    while (spares.size() < ores) {
        // A node can only be made by a map, so a temporary one builds it and gives it up; the long
        // key leaves room for a later name.
        std::map<std::string, double> maker;
        maker.emplace(std::string(longestName, ' '), 0.0);
        spares.push_back(maker.extract(maker.begin()));
    }
}

std::map<std::string, double>::node_type PlayStatistics::SpareEntry(const std::string& oreName) {
    std::vector<Entry>& spares = SpareEntries();
    if (spares.empty()) {
        std::map<std::string, double> maker;
        maker.emplace(oreName, 0.0);
        return maker.extract(maker.begin());
    }
    Entry entry = std::move(spares.back());
    spares.pop_back();
    // A detached node's key may be changed, and assigning into it reuses the string's storage when
    // the name fits.
    entry.key().assign(oreName);
    entry.mapped() = 0;
    return entry;
}

void PlayStatistics::SampleIncome() {
    // The samples lie in a ring that keeps its numbers' storage, so a sample allocates nothing.
    Engine::BigInteger& newest = earnedAtSample[static_cast<size_t>(nextSample)];
    newest = moneyEarned;
    nextSample = (nextSample + 1) % SamplesKept;
    samplesTaken = std::min(samplesTaken + 1, SamplesKept);
    // Ten seconds need eleven samples: the eleventh call fills the last slot and nextSample wraps
    // to 0, the oldest.
    if (samplesTaken < SamplesKept) {
        return;
    }
    // Ten seconds lie between the oldest sample (the next to be replaced) and the newest.
    incomePerSecond = newest;
    incomePerSecond -= earnedAtSample[static_cast<size_t>(nextSample)];
    // Whole units only: 1005 earned in the window gives 100 per second.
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

// The sample ring and its counters are left out, as they belong to the current run and not to the
// lifetime figures.
bool PlayStatistics::operator==(const PlayStatistics& other) const {
    return playSeconds == other.playSeconds && moneyEarned == other.moneyEarned &&
           bestIncomePerSecond == other.bestIncomePerSecond && crushedByOre == other.crushedByOre &&
           lumpsBroken == other.lumpsBroken && shardsCollected == other.shardsCollected &&
           upgradesBought == other.upgradesBought && newCrushersBuilt == other.newCrushersBuilt &&
           videosWatched == other.videosWatched && chestsOpened == other.chestsOpened &&
           offersTaken == other.offersTaken;
}

}  // namespace Stonvik::Stats
