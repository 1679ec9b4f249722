#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/BigInteger.h"

namespace Stonvik::Stats {

// The player's lifetime figures for the statistics screen: kept with the save record, carried over
// new crushers and restarts, and counted where the game does the thing they count.
struct PlayStatistics {
    // Seconds of play over every run.
    double playSeconds = 0;
    // Money earned by collecting ore over every run (rewards not included), and the best 10-second
    // average of that income reached.
    Engine::BigInteger moneyEarned;
    Engine::BigInteger bestIncomePerSecond;
    // Kilograms crushed by collecting ore, by ore name.
    std::map<std::string, double> crushedByOre;
    int64_t lumpsBroken = 0;
    int64_t shardsCollected = 0;
    int64_t upgradesBought = 0;
    int64_t newCrushersBuilt = 0;
    int64_t videosWatched = 0;
    int64_t chestsOpened = 0;
    int64_t offersTaken = 0;

    // Seconds over which the best income is averaged, so one lucky shard does not make a record.
    static constexpr int IncomeWindowSeconds = 10;

    // One collected shard: its money and the kilograms it added to the tonnage.
    void CountCollectedShard(const std::string& oreName, const Engine::BigInteger& money, double kilograms);
    // Called once a second of play: the income of the last IncomeWindowSeconds may set a new best.
    void SampleIncome();
    // Kilograms of every ore together.
    double CrushedInAll() const;
    // Entries made ahead for the kilograms of this many ores with names up to `longestName` long, so an
    // ore's first shard allocates nothing (shared by every record; made once, at the scene's build).
    static void ReserveOreEntries(std::size_t ores, std::size_t longestName);

    bool operator==(const PlayStatistics& other) const;

  private:
    // A made-ahead entry named `oreName` with no kilograms, or a new one when none is left.
    static std::map<std::string, double>::node_type SpareEntry(const std::string& oreName);
    static constexpr int SamplesKept = IncomeWindowSeconds + 1;
    // moneyEarned at each of the last samples, in a ring; this run only.
    std::array<Engine::BigInteger, SamplesKept> earnedAtSample;
    int nextSample = 0;
    int samplesTaken = 0;
    // The latest window's income per second, kept for its storage.
    Engine::BigInteger incomePerSecond;
};

}  // namespace Stonvik::Stats
