#include <gtest/gtest.h>

#include <cfloat>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "game/core/Upgradeable.h"
#include "game/core/saving/PlayerSaveData.h"
#include "game/simulation/ProductionLine.h"
#include "game/simulation/ToothSpawner.h"
#include "tests/game/simulation/MainSceneFixture.h"

namespace Stonvik::Testing {
namespace {

using Core::Saving::PlayerSaveData;

class SavedLevelsSceneTest : public MainSceneFixture {
  protected:
    static void StoreRecord(const PlayerSaveData& record) {
        Engine::KeyValueStore::SetString("GravelmoorSave", record.ToJsonText());
    }
    int CollectorBodies() {
        return static_cast<int>(Scene().FindObjectOfType<ProductionLine>()->collectorTooths.size());
    }
    int WheelTeethBuilt() {
        auto* spawner = Scene().Find("LeftWheel")->FindChild("Body")->GetComponent<ToothSpawner>();
        return spawner->toothSetup;
    }
};

// Each collector and wheel tooth is a body in the scene: a damaged record claiming a hundred thousand
// of them must not be built (it once exhausted memory and then ran a hundred times slower than real time).
TEST_F(SavedLevelsSceneTest, LevelsPastWhatCanBeBoughtAreRebuiltAtTheHighestBuyableLevel) {
    PlayerSaveData record;
    record.lineData.toothCount = 100000;
    record.wheelData.toothCount = 100000;
    record.wheelData.speed = 4;
    StoreRecord(record);
    Engine::Log::Capture log;
    Core::Player& player = StartMainScene();
    Runtime().RunFor(2.0f);

    const int highestWheelLevel = Core::Upgradeable::HighestReachableLevel(1.8f, 50.0f);
    EXPECT_EQ(player.ProductionLine.ToothCount, Core::ProductionLine::MaxToothCount);
    EXPECT_EQ(player.ProductionLine.GetLevels().at("countLevel"), 12);
    EXPECT_EQ(CollectorBodies(), 12);
    EXPECT_EQ(player.Wheel.ToothCount, 3 + highestWheelLevel - 1);
    EXPECT_EQ(WheelTeethBuilt(), player.Wheel.ToothCount);
    // Levels that are in reach load as they were.
    EXPECT_EQ(player.Wheel.GetLevels().at("speedUpgradeLevel"), 4);
    EXPECT_EQ(log.Count("Saved upgrade level 100000 of countLevel is out of reach; rebuilt at level 12"), 1);
    EXPECT_EQ(log.Count("Saved upgrade level 100000 of countLevel is out of reach; rebuilt at level " +
                        std::to_string(highestWheelLevel)),
              1);
}

TEST_F(SavedLevelsSceneTest, TheHighestWheelToothLevelIsTheLastWithAFinitePrice) {
    const int highest = Core::Upgradeable::HighestReachableLevel(1.8f, 50.0f);
    Core::Wheel wheel;
    wheel.ApplySavedLevels({{"countLevel", highest}});
    EXPECT_EQ(wheel.GetLevels().at("countLevel"), highest);
    // The price out of the last level is the "unaffordable" placeholder; one level below it is a real price.
    const Engine::BigInteger placeholder = Engine::BigInteger(30) * Engine::BigInteger::FromFloat(FLT_MAX);
    EXPECT_EQ(wheel.ToothCountUpgradeCost(), placeholder);
    Core::Wheel below;
    below.ApplySavedLevels({{"countLevel", highest - 1}});
    EXPECT_LT(below.ToothCountUpgradeCost(), placeholder);
    EXPECT_GT(highest, 500);
}

}  // namespace
}  // namespace Stonvik::Testing
