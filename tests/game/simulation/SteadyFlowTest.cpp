#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/simulation/OreDebris.h"
#include "game/simulation/PlayAreaGuard.h"
#include "tests/game/simulation/MainSceneFixture.h"

namespace Stonvik::Testing {
namespace {

using Size = ObjectPool::OreSize;

// How the machine is tuned for a run: the fresh crusher, and one bought up to drop faster and more.
struct FlowCase {
    const char* name;
    float generatorSpeed;
    int maxCount;
    int gravityUpgrades;
    int lineTeeth;
    float lineSpeed;
};

// Follows every small shard in play: how long it has lain within a small distance of one spot.
class ShardWatch {
  public:
    void Sample(Engine::Scene& scene, float now) {
        std::map<const Engine::SceneObject*, Spot> seen;
        for (Engine::SceneObject* root : scene.RootObjects()) {
            if (!root->ActiveInHierarchy() || root->GetComponent<OreDebris>() == nullptr) {
                continue;
            }
            Engine::Vector2 at = root->Transform().Position();
            auto known = spots.find(root);
            Spot spot{at, now};
            if (known != spots.end() && Engine::Vector2::Distance(known->second.at, at) < StillDistance) {
                spot = known->second;
                if (now - spot.since > longestStill) {
                    longestStill = now - spot.since;
                    longestStillAt = at;
                }
            }
            seen[root] = spot;
        }
        // A shard that went back to the pool starts afresh when it comes out again.
        spots = std::move(seen);
        mostInPlay = std::max(mostInPlay, static_cast<int>(spots.size()));
    }
    float LongestStill() const { return longestStill; }
    Engine::Vector2 LongestStillAt() const { return longestStillAt; }
    int MostInPlay() const { return mostInPlay; }
    int InPlay() const { return static_cast<int>(spots.size()); }

  private:
    static constexpr float StillDistance = 0.1f;
    struct Spot {
        Engine::Vector2 at;
        float since = 0;
    };
    std::map<const Engine::SceneObject*, Spot> spots;
    float longestStill = 0;
    Engine::Vector2 longestStillAt;
    int mostInPlay = 0;
};

void PrintTo(const FlowCase& c, std::ostream* out) {
    *out << c.name;
}

class SteadyFlowTest : public MainSceneFixture, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(SteadyFlowTest, EverySmallShardMovesOnAndThePilesStayBounded) {
    const FlowCase c = GetParam();
    Core::Player& player = StartMainScene();
    player.Generator.Speed = c.generatorSpeed;
    player.Generator.MaxCount = c.maxCount;
    for (int i = 0; i < c.gravityUpgrades; ++i) {
        player.Generator.UpgradeGravity();
    }
    player.ProductionLine.ToothCount = c.lineTeeth;
    player.ProductionLine.Speed = c.lineSpeed;
    const auto paidBefore = OreDebris::PaidCount();

    // Four minutes sampled twice a second; the mean number in play of each minute.
    ShardWatch watch;
    constexpr int Minutes = 4;
    constexpr int SamplesPerMinute = 120;
    std::vector<double> meanInPlay;
    float now = 0;
    for (int minute = 0; minute < Minutes; ++minute) {
        double sum = 0;
        for (int sample = 0; sample < SamplesPerMinute; ++sample) {
            Runtime().RunFor(0.5f);
            now += 0.5f;
            watch.Sample(Scene(), now);
            sum += watch.InPlay();
        }
        meanInPlay.push_back(sum / SamplesPerMinute);
    }

    const auto paid = OreDebris::PaidCount() - paidBefore;
    const auto spawned = Generator().ShardsSpawned(Size::SMALL_ORE);
    std::printf(
        "[flow %s] paid %lld of %lld small shards; in play: most %d, minute means %.1f %.1f %.1f "
        "%.1f; longest still %.1f s at (%.2f, %.2f); strays %lld\n",
        c.name, static_cast<long long>(paid), static_cast<long long>(spawned), watch.MostInPlay(),
        meanInPlay[0], meanInPlay[1], meanInPlay[2], meanInPlay[3], watch.LongestStill(),
        watch.LongestStillAt().x, watch.LongestStillAt().y,
        static_cast<long long>(Scene().FindObjectOfType<PlayAreaGuard>()->Returned()));
    EXPECT_LT(watch.LongestStill(), 30.0f)
        << "a shard lay at (" << watch.LongestStillAt().x << ", " << watch.LongestStillAt().y << ")";
    // A pile that is never cleared keeps raising the number in play minute after minute.
    EXPECT_LE(meanInPlay[3], meanInPlay[1] * 1.3 + 5);
    EXPECT_LE(watch.MostInPlay(), 90);
    // Nearly every shard placed by a break is paid; the rest are the ones still on their way.
    EXPECT_GE(paid + watch.InPlay() + 8, spawned);
}

INSTANTIATE_TEST_SUITE_P(Machines, SteadyFlowTest,
                         ::testing::Values(FlowCase{"Fresh", 2.5f, 1, 0, 1, 0.5f},
                                           FlowCase{"Upgraded", 0.8f, 4, 3, 4, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Stonvik::Testing
