#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Stonvik {

// One autoplay game of the balance lab, as read back from its folder: which tuning it played, its
// seed, the final summary and the timeline it wrote while playing.
struct BalanceRun {
    // The tuning variant ("default", or the document's name); one colour per variant in the report.
    std::string variant;
    std::uint64_t seed = 0;
    nlohmann::json summary;
    // Samples in time order: t (simulated seconds), money, moneyEarned, crushedKg, level, ore, oreRank,
    // incomePerSecond, purchases {wheel, generator, productionLine}.
    std::vector<nlohmann::json> samples;
    struct Unlock {
        std::string ore;
        int rank = 0;
        int second = 0;
    };
    std::vector<Unlock> unlocks;
};

}  // namespace Stonvik
