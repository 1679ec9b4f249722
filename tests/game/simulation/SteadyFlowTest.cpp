#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/simulation/OreDebris.h"
#include "game/simulation/PlayAreaGuard.h"
#include "game/simulation/PressController.h"
#include "game/simulation/TurboController.h"
#include "tests/game/simulation/MainSceneFixture.h"

namespace Stonvik::Testing {
namespace {

using Size = ObjectPool::OreSize;

// How the machine is tuned for a run: the fresh crusher, one bought up to drop faster and more, and
// the last ore's machine with what a player has bought by then: the collector-teeth cap, tall collector
// teeth, a crowded fast wheel, the turbo and the press held in turns.
struct FlowCase {
    const char* name;
    float generatorSpeed;
    int maxCount;
    int gravityUpgrades;
    int lineTeeth;
    float lineSpeed;
    float lineToothSize = 1.3f;
    int wheelTeeth = 3;
    float wheelToothSize = 1;
    float wheelSpeed = 100;
    // The last ore of the list instead of the first.
    bool lastOre = false;
    // Turbo and press held for a few seconds of every ten.
    bool holdTools = false;
    int minutes = 10;
    // Most small shards in play at once that still count as a line keeping up with its machine.
    int mostInPlay = 90;
};

void TuneMachine(Core::Player& player, const FlowCase& c) {
    if (c.lastOre) {
        player.SetCurrentOre(player.AllAvailableOres.back());
    }
    player.Generator.Speed = c.generatorSpeed;
    player.Generator.MaxCount = c.maxCount;
    for (int i = 0; i < c.gravityUpgrades; ++i) {
        player.Generator.UpgradeGravity();
    }
    player.ProductionLine.ToothCount = c.lineTeeth;
    player.ProductionLine.Speed = c.lineSpeed;
    player.ProductionLine.ToothSize = c.lineToothSize;
    player.Wheel.ToothCount = c.wheelTeeth;
    player.Wheel.ToothSize = c.wheelToothSize;
    player.Wheel.RotationSpeed = c.wheelSpeed;
}

// Holds the turbo and the press for the first few seconds of every ten, as a player taps them.
void HoldToolsInTurns(Engine::Scene& scene, float now) {
    const bool hold = std::fmod(now, 10.0f) < 3.0f;
    for (auto* turbo : scene.FindObjectsOfType<TurboController>()) {
        hold ? turbo->onPress() : turbo->onRelease();
    }
    for (auto* press : scene.FindObjectsOfType<PressController>()) {
        hold ? press->onPress() : press->onRelease();
    }
}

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

double MeanOf(const std::vector<double>& values, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        sum += values[i];
    }
    return sum / static_cast<double>(to - from);
}

void PrintTo(const FlowCase& c, std::ostream* out) {
    *out << c.name;
}

class SteadyFlowTest : public MainSceneFixture, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(SteadyFlowTest, EverySmallShardMovesOnAndThePilesStayBounded) {
    const FlowCase c = GetParam();
    Core::Player& player = StartMainScene();
    TuneMachine(player, c);
    const auto paidBefore = OreDebris::PaidCount();

    // Sampled twice a second; the mean number in play of each minute.
    ShardWatch watch;
    constexpr int SamplesPerMinute = 120;
    std::vector<double> meanInPlay;
    float now = 0;
    for (int minute = 0; minute < c.minutes; ++minute) {
        double sum = 0;
        for (int sample = 0; sample < SamplesPerMinute; ++sample) {
            if (c.holdTools) {
                HoldToolsInTurns(Scene(), now);
            }
            Runtime().RunFor(0.5f);
            now += 0.5f;
            watch.Sample(Scene(), now);
            sum += watch.InPlay();
        }
        meanInPlay.push_back(sum / SamplesPerMinute);
    }

    const auto paid = OreDebris::PaidCount() - paidBefore;
    const auto spawned = Generator().ShardsSpawned(Size::SMALL_ORE);
    std::string means;
    for (double mean : meanInPlay) {
        means += " " + std::to_string(static_cast<int>(mean));
    }
    std::printf(
        "[flow %s] paid %lld of %lld small shards; in play: most %d, minute means%s; longest still %.1f s "
        "at (%.2f, %.2f); strays %lld\n",
        c.name, static_cast<long long>(paid), static_cast<long long>(spawned), watch.MostInPlay(),
        means.c_str(), watch.LongestStill(), watch.LongestStillAt().x, watch.LongestStillAt().y,
        static_cast<long long>(Scene().FindObjectOfType<PlayAreaGuard>()->Returned()));
    EXPECT_LT(watch.LongestStill(), 30.0f)
        << "a shard lay at (" << watch.LongestStillAt().x << ", " << watch.LongestStillAt().y << ")";
    // A pile that is never cleared keeps raising the number in play minute after minute: the later
    // minutes hold no more than the earlier ones (the first minute fills the machine and does not count).
    const std::size_t half = 1 + (meanInPlay.size() - 1) / 2;
    EXPECT_LE(MeanOf(meanInPlay, half, meanInPlay.size()), MeanOf(meanInPlay, 1, half) * 1.3 + 5);
    EXPECT_LE(watch.MostInPlay(), c.mostInPlay);
    // Nearly every shard placed by a break is paid; the rest are the ones still on their way.
    EXPECT_GE(paid + watch.InPlay() + 8, spawned);
}

// The sanitizer build watches the late machine for a shorter time: the same checks, run slower.
#ifdef __SANITIZE_ADDRESS__
constexpr int LateMinutes = 3;
#else
constexpr int LateMinutes = 10;
#endif

INSTANTIATE_TEST_SUITE_P(Machines, SteadyFlowTest,
                         ::testing::Values(FlowCase{.name = "Fresh",
                                                    .generatorSpeed = 2.5f,
                                                    .maxCount = 1,
                                                    .gravityUpgrades = 0,
                                                    .lineTeeth = 1,
                                                    .lineSpeed = 0.5f},
                                           FlowCase{.name = "Upgraded",
                                                    .generatorSpeed = 0.8f,
                                                    .maxCount = 4,
                                                    .gravityUpgrades = 3,
                                                    .lineTeeth = 4,
                                                    .lineSpeed = 1.0f},
                                           FlowCase{.name = "Late",
                                                    .generatorSpeed = 0.05f,
                                                    .maxCount = 14,
                                                    .gravityUpgrades = 30,
                                                    .lineTeeth = 12,
                                                    .lineSpeed = 2.5f,
                                                    .lineToothSize = 3.5f,
                                                    .wheelTeeth = 100,
                                                    .wheelToothSize = 3.0f,
                                                    .wheelSpeed = 900,
                                                    .lastOre = true,
                                                    .holdTools = true,
                                                    .minutes = LateMinutes,
                                                    .mostInPlay = 600}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Stonvik::Testing
