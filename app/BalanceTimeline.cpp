/*
 * Turns the live player state into JSON lines, driven by one Step call per simulated second. Step
 * first compares the ore rank with the furthest seen and notes a rise, then passes second 0 and
 * each multiple of the interval to WriteSample. Income is measured against the total and second
 * stored by the previous sample, so the calls need to start at 0 and go upward.
 */
#include "app/BalanceTimeline.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/core/Player.h"
#include "game/scenes/AutoPlayer.h"

namespace Stonvik {

// An interval below 1 becomes 1, which keeps the modulo in Step from dividing by zero.
BalanceTimeline::BalanceTimeline(const std::filesystem::path& file, int sampleEverySeconds)
    : out(file, std::ios::trunc), sampleEvery(sampleEverySeconds < 1 ? 1 : sampleEverySeconds) {
    if (!out) {
        throw std::runtime_error("cannot write the timeline " + file.string());
    }
}

void BalanceTimeline::Step(int second, const AutoPlayer& autoPlayer) {
    const Core::Player* player = Core::Player::Instance;
    if (player == nullptr) {
        return;
    }
    const int rank = player->OreRank(player->LastUnlockedOre.get());
    if (rank > furthestRank) {
        // The first rank seen only sets the baseline: a saved game starting at rank 3 writes no
        // unlock line until rank 4.
        if (furthestRank >= 0) {
            nlohmann::ordered_json line;
            line["t"] = second;
            line["unlocked"] = player->LastUnlockedOre->name;
            line["rank"] = rank;
            out << line.dump() << '\n' << std::flush;
        }
        furthestRank = rank;
    }
    if (second == 0) {
        earnedAtLastSample = player->Statistics.moneyEarned;
        WriteSample(second, autoPlayer);
    } else if (second % sampleEvery == 0) {
        WriteSample(second, autoPlayer);
    }
}

void BalanceTimeline::WriteSample(int second, const AutoPlayer& autoPlayer) {
    const Core::Player& player = *Core::Player::Instance;
    const Engine::BigInteger earned = player.Statistics.moneyEarned;
    const int span = second - lastSampleSecond;
    nlohmann::ordered_json line;
    line["t"] = second;
    line["money"] = player.playerMoney.ToString();
    line["moneyEarned"] = earned.ToString();
    line["crushedKg"] = player.crushedAmount;
    line["level"] = player.Level;
    line["ore"] = player.LastUnlockedOre ? player.LastUnlockedOre->name : "";
    line["oreRank"] = furthestRank;
    // With 600 earned at second 60 and 1500 at second 120 this gives 900 / 60 = 15. The sample at
    // second 0 has a span of 0 and reports 0.0.
    line["incomePerSecond"] = span > 0 ? (earned - earnedAtLastSample).ToDouble() / span : 0.0;
    line["purchases"] = {{"wheel", autoPlayer.PurchasesOf(AutoPlayer::Machine::Wheel)},
                         {"generator", autoPlayer.PurchasesOf(AutoPlayer::Machine::Generator)},
                         {"productionLine", autoPlayer.PurchasesOf(AutoPlayer::Machine::ProductionLine)}};
    out << line.dump() << '\n' << std::flush;
    earnedAtLastSample = earned;
    lastSampleSecond = second;
}

}  // namespace Stonvik
