#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "game/simulation/OreBreak.h"
#include "game/simulation/OreDebris.h"
#include "game/simulation/PressController.h"
#include "game/simulation/ProductionLine.h"
#include "game/simulation/TurboController.h"
#include "tests/game/simulation/EmptyMachineFixture.h"

namespace Stonvik::Testing {
namespace {

using Size = ObjectPool::OreSize;

constexpr float BeltTopY = -3.2f;
// The collect zone's left edge.
constexpr float ZoneLeftX = 2.1f;
// Half a collector tooth's width.
constexpr float ToothHalfWidth = 0.075f;

// The fresh machine: one collector tooth going round the line at 0.5 units a second, 9.2 s a lap.
class BeltRidersTest : public EmptyMachineFixture {
  protected:
    Engine::SceneObject& Tooth() {
        ProductionLine* line = Scene().FindObjectOfType<ProductionLine>();
        return line->collectorTooths.front().Get()->GameObject();
    }
    float ToothX() { return Tooth().Transform().Position().x; }

    // Runs until the tooth has just come back onto the line, so it is far behind anything placed ahead.
    void RunUntilToothStartsALap() {
        for (int frame = 0; frame < 60 * 12 && ToothX() > -2.5f; ++frame) {
            Runtime().RunFrames(1);
        }
        ASSERT_LE(ToothX(), -2.5f);
    }

    // A shard dropped onto the belt at `x`, left to come to rest there.
    OreDebris& LandShard(float x) {
        OreDebris& shard = DropShard({x, -2.7f});
        Runtime().RunFor(0.6f);
        EXPECT_TRUE(shard.GameObject().ActiveInHierarchy());
        EXPECT_TRUE(shard.Riding()) << "a shard at rest on the belt stayed in the solver";
        return shard;
    }

    static Engine::Vector2 PositionOf(OreDebris& shard) { return shard.Transform().Position(); }

    // With riders off the solver alone carries everything: the line has no collect zone to ride into
    // while it lives.
    class RidersSwitch {
      public:
        RidersSwitch(ProductionLine& line, bool riders) : line(line), zone(line.collectZone) {
            if (!riders) {
                line.collectZone = Engine::Handle<Engine::SceneObject>();
            }
        }
        ~RidersSwitch() { line.collectZone = zone; }
        RidersSwitch(const RidersSwitch&) = delete;
        RidersSwitch& operator=(const RidersSwitch&) = delete;

      private:
        ProductionLine& line;
        Engine::Handle<Engine::SceneObject> zone;
    };
    RidersSwitch Riders(bool on) { return {*Scene().FindObjectOfType<ProductionLine>(), on}; }

    // Nothing left lying on the line, and the tooth just back on it, far behind what is placed next.
    void ClearLineForTheTooth() {
        Pool().ReturnStrays({1000, 1000}, {1000, 1000});
        RunUntilToothStartsALap();
    }
};

struct PaymentCase {
    const char* name;
    bool turbo;
};

class RiderPaymentTest : public BeltRidersTest, public ::testing::WithParamInterface<PaymentCase> {};

// A shard lying on the line waits exactly where it lies until the face of the tooth reaches its back,
// then moves with the tooth's face; it is paid once, in the collect zone, or at the tooth's touch while
// the turbo runs.
TEST_P(RiderPaymentTest, ARiderWaitsForTheToothThenIsCarriedAndPaidOnce) {
    const PaymentCase c = GetParam();
    RunUntilToothStartsALap();
    OreDebris& shard = LandShard(0.5f);
    ASSERT_TRUE(shard.Riding());
    EXPECT_FALSE(shard.Body()->Simulated());
    const Engine::Vector2 restAt = PositionOf(shard);
    EXPECT_NEAR(restAt.y, BeltTopY + shard.Radius(), 0.03f);
    // The turbo lasts a few seconds: held from just before the tooth comes.
    bool turboHeld = false;

    const auto paidBefore = OreDebris::PaidCount();
    bool moved = false;
    Engine::Vector2 lastSeen = restAt;
    for (int frame = 0; frame < 60 * 12 && shard.GameObject().ActiveInHierarchy(); ++frame) {
        if (c.turbo && !turboHeld && ToothX() + ToothHalfWidth > restAt.x - shard.Radius() - 0.3f) {
            Scene().FindObjectOfType<TurboController>()->onPress();
            turboHeld = true;
        }
        Runtime().RunFrames(1);
        if (!shard.GameObject().ActiveInHierarchy()) {
            break;
        }
        const Engine::Vector2 at = PositionOf(shard);
        const float face = ToothX() + ToothHalfWidth;
        if (face < restAt.x - shard.Radius()) {
            ASSERT_FALSE(moved) << "the shard moved on before the tooth came back";
            ASSERT_EQ(at.x, restAt.x) << "the shard moved before the tooth reached it";
        } else {
            moved = true;
            ASSERT_NEAR(at.x, face + shard.Radius(), 1e-4f) << "the shard does not ride on the tooth's face";
        }
        ASSERT_EQ(at.y, restAt.y) << "the shard left the belt";
        lastSeen = at;
    }
    ASSERT_FALSE(shard.GameObject().ActiveInHierarchy()) << "the shard was never paid";
    EXPECT_EQ(OreDebris::PaidCount() - paidBefore, 1);
    if (c.turbo) {
        EXPECT_NEAR(lastSeen.x, restAt.x, 0.02f) << "the turbo paid the shard later than the tooth's touch";
    } else {
        EXPECT_TRUE(moved);
        EXPECT_GE(lastSeen.x + 2 * shard.Radius(), ZoneLeftX) << "the shard was paid before the zone";
    }

    // Paid, it is never paid again, and it comes out of the pool next time as a falling body.
    Runtime().RunFor(2.0f);
    EXPECT_EQ(OreDebris::PaidCount() - paidBefore, 1);
    EXPECT_FALSE(shard.Riding());
    shard.GameObject().SetParent(nullptr, false);
    shard.Transform().SetPosition({0.5f, -1.5f});
    shard.GameObject().SetActive(true);
    Runtime().RunFrames(10);
    EXPECT_TRUE(shard.Body()->Simulated());
    EXPECT_LT(PositionOf(shard).y, -1.55f) << "a shard reused from the pool does not fall";
}

INSTANTIATE_TEST_SUITE_P(Payments, RiderPaymentTest,
                         ::testing::Values(PaymentCase{"InTheZone", false},
                                           PaymentCase{"TurboAtTheTouch", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A shard being pushed when it comes to rest is carried on by the same tooth without a new touch: the
// turbo, switched on while the tooth already pushes it, does not pay it there.
TEST_F(BeltRidersTest, AShardAlreadyPushedIsNotTouchedAgain) {
    RunUntilToothStartsALap();
    OreDebris& shard = LandShard(-1.8f);
    for (int frame = 0; frame < 60 * 6 && ToothX() + ToothHalfWidth < PositionOf(shard).x - shard.Radius();
         ++frame) {
        Runtime().RunFrames(1);
    }
    Runtime().RunFrames(3);
    ASSERT_GE(shard.pushedBy, 0);
    const auto paidBefore = OreDebris::PaidCount();
    Scene().FindObjectOfType<TurboController>()->onPress();
    Runtime().RunFor(1.0f);
    EXPECT_TRUE(shard.GameObject().ActiveInHierarchy());
    EXPECT_EQ(OreDebris::PaidCount(), paidBefore);
}

// Lumps and medium shards reaching the collect zone whole vanish unpaid.
TEST_F(BeltRidersTest, LargerPiecesReachingTheZoneAreNotPaid) {
    for (Size size : {Size::MEDIUM_ORE, Size::BIG_ORE}) {
        const auto paidBefore = OreDebris::PaidCount();
        Engine::SceneObject& piece = Place(size, {2.5f, -2.3f});
        Runtime().RunFor(1.0f);
        EXPECT_FALSE(piece.ActiveInHierarchy()) << "size " << static_cast<int>(size);
        EXPECT_EQ(OreDebris::PaidCount(), paidBefore) << "size " << static_cast<int>(size);
    }
}

// Switching to another ore discards every pooled object, riders included; the new ore's shards ride
// and are paid as before.
TEST_F(BeltRidersTest, SwitchingOreWhileShardsRideDiscardsThemAndPlaysOn) {
    RunUntilToothStartsALap();
    LandShard(0.2f);
    LandShard(0.9f);
    Core::Player& player = *Core::Player::Instance;
    player.SetCurrentOre(player.AllAvailableOres.back());
    EXPECT_EQ(ActiveOre(), 1) << "only the new ore's first lump should be in play";
    const auto paidBefore = OreDebris::PaidCount();
    Runtime().RunFor(40.0f);
    EXPECT_GT(OreDebris::PaidCount(), paidBefore);
}

struct ObstacleCase {
    const char* name;
    bool press;
};

class RiderObstacleTest : public BeltRidersTest, public ::testing::WithParamInterface<ObstacleCase> {};

// Anything but the collector teeth coming near a rider puts it back into the solver, which then lets
// that body act on it; once it is gone again the shard rides once more.
TEST_P(RiderObstacleTest, ARiderRejoinsTheSolverWhileSomethingElseIsNear) {
    const ObstacleCase c = GetParam();
    RunUntilToothStartsALap();
    OreDebris& shard = LandShard(-1.0f);
    ASSERT_TRUE(shard.Riding());

    PressController* press = Scene().FindObjectOfType<PressController>();
    Engine::SceneObject* medium = nullptr;
    if (c.press) {
        press->onPress();
    } else {
        medium = &Place(Size::MEDIUM_ORE, {-0.75f, -2.6f});
    }
    Runtime().RunFrames(3);
    EXPECT_FALSE(shard.Riding());
    EXPECT_TRUE(shard.Body()->Simulated());

    if (c.press) {
        press->onRelease();
    } else {
        medium->SetActive(false);
    }
    Runtime().RunFor(0.6f);
    EXPECT_TRUE(shard.Riding()) << "the shard did not ride again once the way was clear";
}

INSTANTIATE_TEST_SUITE_P(Obstacles, RiderObstacleTest,
                         ::testing::Values(ObstacleCase{"PressHead", true},
                                           ObstacleCase{"MediumShard", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RollCase {
    const char* name;
    float fromX;
    float speed;
    float seconds;
    // Where the tooth is, at least, when the shard starts rolling.
    float toothFromX = -10;
    // The turbo held from the start: a touch of a tooth pays the shard.
    bool turbo = false;
};

class RiderRollTest : public BeltRidersTest, public ::testing::WithParamInterface<RollCase> {
  protected:
    // A shard set rolling along the belt at `speed` from `fromX`; where it lies after `seconds`, and
    // whether it rode the belt meanwhile. With `riders` off the solver alone rolls it.
    struct Rolled {
        float x = 0;
        bool rode = false;
        bool stillInPlay = false;
    };
    Rolled RollShard(const RollCase& c, bool riders) {
        const RidersSwitch ridersSwitch = Riders(riders);
        RunUntilToothStartsALap();
        for (int frame = 0; frame < 60 * 10 && ToothX() < c.toothFromX; ++frame) {
            Runtime().RunFrames(1);
        }
        OreDebris& shard = DropShard({c.fromX, BeltTopY + 0.1f});
        Runtime().RunFrames(1);
        if (shard.Riding()) {
            shard.StopRiding({0, 0});
        }
        TurboController* turbo = Scene().FindObjectOfType<TurboController>();
        if (c.turbo) {
            turbo->onPress();
        }
        Engine::Rigidbody2D& body = *shard.Body();
        body.SetVelocity({c.speed, 0});
        // Already rolling: its outline turns with its speed.
        body.SetAngularVelocity(-c.speed / shard.Radius() * 57.29578f);
        Rolled rolled;
        const int frames = static_cast<int>(c.seconds * 60);
        for (int frame = 0; frame < frames && shard.GameObject().ActiveInHierarchy(); ++frame) {
            Runtime().RunFrames(1);
            rolled.rode = rolled.rode || shard.Riding();
        }
        rolled.stillInPlay = shard.GameObject().ActiveInHierarchy();
        rolled.x = PositionOf(shard).x;
        if (c.turbo) {
            turbo->onRelease();
        }
        return rolled;
    }
};

// A shard rolling along the belt leaves the solver and rolls on as the solver would have rolled it,
// slowing as its spin is damped, until it lies still or reaches the zone; it bumps into the back of a
// slower tooth ahead and rolls on behind it, and the tooth coming up behind it pushes it.
TEST_P(RiderRollTest, ARollingShardRollsOnOutsideTheSolverAsFarAsTheSolverWouldRollIt) {
    const RollCase c = GetParam();
    const Rolled bySolver = RollShard(c, false);
    ASSERT_FALSE(bySolver.rode);
    const Rolled byRiders = RollShard(c, true);
    EXPECT_TRUE(byRiders.rode) << "the rolling shard stayed in the solver";
    if (c.turbo) {
        EXPECT_FALSE(bySolver.stillInPlay) << "the case never lets a tooth touch the shard";
    }
    ASSERT_EQ(byRiders.stillInPlay, bySolver.stillInPlay);
    if (bySolver.stillInPlay) {
        EXPECT_GT(std::fabs(bySolver.x - c.fromX), 0.3f) << "the case does not roll far enough to tell";
        EXPECT_NEAR(byRiders.x, bySolver.x, 0.01f + 0.02f * std::fabs(bySolver.x - c.fromX));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rolls, RiderRollTest,
    ::testing::Values(RollCase{"SlowRightwards", -1.5f, 0.6f, 3.0f},
                      RollCase{"FastRightwards", -1.5f, 1.5f, 4.0f}, RollCase{"Leftwards", 1.0f, -1.0f, 3.0f},
                      RollCase{"AgainstTheComingTooth", -1.2f, -2.0f, 3.5f},
                      RollCase{"IntoTheToothAhead", -0.5f, 1.5f, 1.2f, 0.0f},
                      RollCase{"IntoTheToothAheadWithTheTurbo", -0.5f, 1.5f, 1.2f, 0.0f, true},
                      RollCase{"IntoTheZone", 0.8f, 2.0f, 3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClusterCase {
    const char* name;
    // Where the medium shard lies on the belt, and the small shards lying behind and ahead of it.
    float mediumX;
    std::vector<float> shardsX;
    // Whether the solver breaks the medium shard on the tooth (none of the shards ends up between them).
    bool broken = false;
    // A second medium shard lying ahead of the first, pushed on by it (none when not a number).
    float secondMediumX = std::nanf("");
};

class RiderClusterTest : public BeltRidersTest, public ::testing::WithParamInterface<ClusterCase> {
  protected:
    // What became of one cluster swept along the belt by the tooth: when the medium shard went (into
    // the zone or broken by the tooth), when the last small shard was paid, and how many were.
    struct Swept {
        const Engine::SceneObject* medium = nullptr;
        bool broken = false;
        bool mediumRode = false;
        int mediumGoneFrame = -1;
        int secondGoneFrame = -1;
        // Where the medium shard was when the tooth passed the line's middle.
        float mediumXMidway = 0;
        int lastPaidFrame = -1;
        std::int64_t paid = 0;
    };
    Swept Sweep(const ClusterCase& c, bool riders) {
        const RidersSwitch ridersSwitch = Riders(riders);
        ClearLineForTheTooth();
        Swept swept;
        Engine::SceneObject& medium = Place(Size::MEDIUM_ORE, {c.mediumX, BeltTopY + 0.3f});
        swept.medium = &medium;
        Engine::SceneObject* second = std::isnan(c.secondMediumX)
                                          ? nullptr
                                          : &Place(Size::MEDIUM_ORE, {c.secondMediumX, BeltTopY + 0.3f});
        for (float x : c.shardsX) {
            DropShard({x, BeltTopY + 0.15f});
        }
        const auto paidBefore = OreDebris::PaidCount();
        const auto spawnedBefore = Generator().ShardsSpawned(Size::SMALL_ORE);
        bool passedMidway = false;
        bool seenMidway = false;
        for (int frame = 0; frame < 60 * 16; ++frame) {
            Runtime().RunFrames(1);
            const auto paid = OreDebris::PaidCount() - paidBefore;
            if (paid != swept.paid) {
                swept.paid = paid;
                swept.lastPaidFrame = frame;
            }
            if (passedMidway = passedMidway || ToothX() >= 0.0f; passedMidway && !seenMidway) {
                seenMidway = true;
                swept.mediumXMidway = medium.Transform().Position().x;
            }
            if (second != nullptr && !second->ActiveInHierarchy() && swept.secondGoneFrame < 0) {
                swept.secondGoneFrame = frame;
            }
            if (medium.ActiveInHierarchy()) {
                swept.mediumRode = swept.mediumRode || medium.GetComponent<OreBreak>()->Riding();
            } else if (swept.mediumGoneFrame < 0) {
                swept.mediumGoneFrame = frame;
                swept.broken = Generator().ShardsSpawned(Size::SMALL_ORE) != spawnedBefore;
            }
        }
        return swept;
    }
};

// A medium shard on the belt that the tooth pushes through the small shards it swept up rides along
// with them outside the solver, and reaches the zone when the solver would have brought it there; the
// small shards are paid as they would have been. With nothing between it and the tooth, the tooth
// breaks it in both.
TEST_P(RiderClusterTest, APushedClusterArrivesWhenTheSolverWouldBringIt) {
    const ClusterCase c = GetParam();
    const Swept bySolver = Sweep(c, false);
    const Swept byRiders = Sweep(c, true);
    ASSERT_EQ(byRiders.medium, bySolver.medium) << "the two runs must push the same medium shard";
    ASSERT_GE(bySolver.mediumGoneFrame, 0) << "the case never brings the medium shard to its end";
    EXPECT_EQ(bySolver.broken, c.broken);
    EXPECT_EQ(byRiders.broken, bySolver.broken);
    EXPECT_TRUE(byRiders.mediumRode) << "the medium shard stayed in the solver all the way";
    if (!c.broken) {
        // Pushed with the tooth, it keeps the spacing the solver gives it.
        EXPECT_NEAR(byRiders.mediumXMidway, bySolver.mediumXMidway, 0.02f);
    }
    const float frames = static_cast<float>(bySolver.mediumGoneFrame);
    EXPECT_NEAR(byRiders.mediumGoneFrame, bySolver.mediumGoneFrame, 1 + 0.01f * frames);
    EXPECT_NEAR(byRiders.secondGoneFrame, bySolver.secondGoneFrame, 1 + 0.01f * bySolver.secondGoneFrame);
    EXPECT_EQ(byRiders.paid, bySolver.paid);
    EXPECT_NEAR(byRiders.lastPaidFrame, bySolver.lastPaidFrame, 1 + 0.01f * bySolver.lastPaidFrame);
}

INSTANTIATE_TEST_SUITE_P(Clusters, RiderClusterTest,
                         ::testing::Values(ClusterCase{"OneShardBehind", 0.0f, {-0.6f}},
                                           ClusterCase{"ThreeShardsBehind", -0.2f, {-1.4f, -1.0f, -0.7f}},
                                           ClusterCase{"ShardsAhead", -0.4f, {-1.0f, 0.3f, 0.9f}},
                                           ClusterCase{"NearTheZone", 1.2f, {0.7f}},
                                           ClusterCase{"TouchedByTheTooth", 0.0f, {}, true},
                                           ClusterCase{
                                               "TwoMediumShardsInARow", -0.6f, {-1.2f}, false, -0.12f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DisturbanceCase {
    const char* name;
    // What comes to the medium shard lying still at x = 0: a small shard dropped from `dropFrom`
    // (or a medium shard, `dropMedium`), moving at `speed` along the belt.
    Engine::Vector2 dropFrom;
    float speed = 0;
    bool dropMedium = false;
    // A second medium shard lying beside the first (none when not a number).
    float neighbourX = std::nanf("");
};

class RiderStillMediumTest : public BeltRidersTest, public ::testing::WithParamInterface<DisturbanceCase> {
  protected:
    struct Settled {
        bool rodeBefore = false;
        Engine::Vector2 medium;
        Engine::Vector2 comer;
        Engine::Vector2 neighbour;
    };
    Settled Disturb(const DisturbanceCase& c, bool riders) {
        const RidersSwitch ridersSwitch = Riders(riders);
        ClearLineForTheTooth();
        Engine::SceneObject& medium = Place(Size::MEDIUM_ORE, {0.0f, BeltTopY + 0.3f});
        Engine::SceneObject* neighbour =
            std::isnan(c.neighbourX) ? nullptr : &Place(Size::MEDIUM_ORE, {c.neighbourX, BeltTopY + 0.3f});
        Runtime().RunFor(1.0f);
        Settled settled;
        settled.rodeBefore = medium.GetComponent<OreBreak>()->Riding() &&
                             (neighbour == nullptr || neighbour->GetComponent<OreBreak>()->Riding());
        Engine::SceneObject& comer =
            c.dropMedium ? Place(Size::MEDIUM_ORE, c.dropFrom) : DropShard(c.dropFrom).GameObject();
        auto* body = comer.GetComponent<Engine::Rigidbody2D>();
        body->SetVelocity({c.speed, 0});
        if (!c.dropMedium) {
            body->SetAngularVelocity(-c.speed / OreDebrisRadius(comer) * 57.29578f);
        }
        Runtime().RunFor(1.5f);
        settled.medium = medium.Transform().Position();
        settled.comer = comer.Transform().Position();
        settled.neighbour = neighbour != nullptr ? neighbour->Transform().Position() : Engine::Vector2{};
        return settled;
    }
    static float OreDebrisRadius(Engine::SceneObject& object) {
        return object.GetComponent<OreDebris>()->Radius();
    }
};

// A medium shard lying still on the belt lies outside the solver until something comes near it: then
// the solver takes it back in time for whatever comes to meet it, not pass through it.
TEST_P(RiderStillMediumTest, WhatComesToAStillMediumShardMeetsIt) {
    const DisturbanceCase c = GetParam();
    const Settled bySolver = Disturb(c, false);
    const Settled byRiders = Disturb(c, true);
    EXPECT_TRUE(byRiders.rodeBefore) << "the medium shard lying still stayed in the solver";
    EXPECT_NEAR(byRiders.medium.x, bySolver.medium.x, 0.02f);
    EXPECT_NEAR(byRiders.medium.y, bySolver.medium.y, 0.02f);
    EXPECT_NEAR(byRiders.comer.x, bySolver.comer.x, 0.05f);
    EXPECT_NEAR(byRiders.comer.y, bySolver.comer.y, 0.02f);
    EXPECT_NEAR(byRiders.neighbour.x, bySolver.neighbour.x, 0.02f);
    EXPECT_NEAR(byRiders.neighbour.y, bySolver.neighbour.y, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Disturbances, RiderStillMediumTest,
    ::testing::Values(
        DisturbanceCase{"AShardLandsOnIt", {0.05f, BeltTopY + 1.2f}},
        DisturbanceCase{"AShardRollsIntoIt", {-0.8f, BeltTopY + 0.1f}, 1.0f},
        DisturbanceCase{"AMediumShardLandsOnIt", {0.1f, BeltTopY + 1.4f}, 0, true},
        DisturbanceCase{"AShardLandsOnItsNeighbour", {0.6f, BeltTopY + 1.2f}, 0, false, 0.42f},
        DisturbanceCase{"AMediumShardLandsOnItsNeighbour", {0.55f, BeltTopY + 1.4f}, 0, true, 0.42f},
        DisturbanceCase{"AShardRollsIntoItsNeighbour", {1.3f, BeltTopY + 0.1f}, -2.5f, false, 0.42f}),
    [](const auto& info) { return std::string(info.param.name); });

// A medium shard taken out of play while it rides (into the pool, as a new ore does) comes out of the
// pool next time as a falling body.
TEST_F(BeltRidersTest, AMediumShardPooledWhileRidingFallsWhenUsedAgain) {
    RunUntilToothStartsALap();
    Engine::SceneObject& medium = Place(Size::MEDIUM_ORE, {0.0f, BeltTopY + 0.3f});
    Runtime().RunFor(1.0f);
    ASSERT_TRUE(medium.GetComponent<OreBreak>()->Riding());
    Pool().ReturnStrays({1000, 1000}, {1000, 1000});
    ASSERT_FALSE(medium.ActiveInHierarchy());
    Engine::SceneObject& again = Place(Size::MEDIUM_ORE, {0.5f, -1.5f});
    ASSERT_EQ(&again, &medium) << "the pool should hand out the same medium shard";
    Runtime().RunFrames(10);
    EXPECT_FALSE(medium.GetComponent<OreBreak>()->Riding());
    EXPECT_TRUE(medium.GetComponent<Engine::Rigidbody2D>()->Simulated());
    EXPECT_LT(medium.Transform().Position().y, -1.55f) << "a medium shard reused from the pool does not fall";
}

}  // namespace
}  // namespace Stonvik::Testing
