#include <filesystem>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipDurations.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catalogue/OreCatalogue.h"
#include "game/simulation/OreDebris.h"
#include "game/simulation/ReSkinAnimation.h"
#include "game/simulation/ToothSpawner.h"
#include "tests/game/simulation/MainSceneFixture.h"

namespace Stonvik::Testing {
namespace {

using Size = ObjectPool::OreSize;

// The main scene with the drops stopped and no ore in play, so the test alone decides what moves.
class QuietMachineTest : public MainSceneFixture {
  protected:
    Core::Player& StartQuietMachine() {
        Core::Player& player = StartMainScene();
        Generator().StopGeneration();
        // A medium shard made by hand gives the pool its small-shard templates, as a break would.
        Generator().SpawnOreShards(Size::MEDIUM_ORE, {0, 6}, 0, 1);
        ReturnEveryOreObject();
        return player;
    }
    // Nothing lies outside an empty area, so every ore object in play goes back to the pool.
    void ReturnEveryOreObject() { Pool().ReturnStrays({0, 0}, {0, 0}); }

    Engine::SceneObject* SpawnSmallShard(Engine::Vector2 at) {
        const int active = Pool().ActiveCount(Size::SMALL_ORE);
        Generator().SpawnOreShards(Size::SMALL_ORE, at, 0, 1);
        EXPECT_EQ(Pool().ActiveCount(Size::SMALL_ORE), active + 1);
        Engine::SceneObject* found = nullptr;
        for (Engine::SceneObject* root : Scene().RootObjects()) {
            if (root->ActiveInHierarchy() && root->GetComponent<OreDebris>() != nullptr) {
                found = root;
            }
        }
        return found;
    }

    // World position of one of the left wheel's invisible teeth, the ones that touch ore.
    Engine::Vector2 PhysicsToothPosition() {
        auto* spawner = Scene().Find("LeftWheel")->FindChild("Body")->GetComponent<ToothSpawner>();
        for (const auto& handle : spawner->currentTooths) {
            Engine::SceneObject* tooth = handle.Get();
            if (tooth != nullptr && !tooth->GetComponent<Engine::SpriteRenderer>()->Enabled()) {
                return tooth->Transform().Position();
            }
        }
        ADD_FAILURE() << "the wheel has no physics tooth";
        return {};
    }
};

struct TurboTouchCase {
    const char* name;
    bool turboHeld;
    int paidAtTheTooth;
};

class TurboToothTouchTest : public QuietMachineTest, public ::testing::WithParamInterface<TurboTouchCase> {};

TEST_P(TurboToothTouchTest, ASmallShardOnAWheelToothIsPaidAtOnceOnlyWithTheTurbo) {
    const TurboTouchCase c = GetParam();
    Core::Player& player = StartQuietMachine();
    player.TurboActive = c.turboHeld;
    const auto paidBefore = OreDebris::PaidCount();
    const Engine::BigInteger moneyBefore = player.playerMoney;

    Engine::SceneObject* shard = SpawnSmallShard(PhysicsToothPosition());
    ASSERT_NE(shard, nullptr);
    // A few steps: far from the collect zone, so any payment here is the tooth's.
    Runtime().RunFrames(6);

    EXPECT_EQ(OreDebris::PaidCount() - paidBefore, c.paidAtTheTooth);
    EXPECT_EQ(shard->ActiveInHierarchy(), c.paidAtTheTooth == 0) << "a paid shard is back in the pool";
    EXPECT_EQ(player.playerMoney > moneyBefore, c.paidAtTheTooth > 0);
    if (c.paidAtTheTooth > 0) {
        EXPECT_EQ(shard->Parent(), &Pool().GameObject());
        // Back in the pool it touches nothing more, so it is never paid a second time.
        Runtime().RunFor(1);
        EXPECT_EQ(OreDebris::PaidCount() - paidBefore, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Turbo, TurboToothTouchTest,
                         ::testing::Values(TurboTouchCase{"Held", true, 1},
                                           TurboTouchCase{"Released", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class SoundChangerTest : public QuietMachineTest {
  protected:
    Engine::AudioSource& CameraAudio() {
        return *Scene().FindWithTag("MainCamera")->GetComponent<Engine::AudioSource>();
    }
    // Drops a shard just above the belt and runs until it has landed.
    void LandAShardOnTheBelt() {
        SpawnSmallShard({-1.8f, -2.6f});
        Runtime().RunFor(0.5f);
    }
};

TEST_F(SoundChangerTest, TheOreSoundFollowsTheCurrentOreAtTheNextLandingNotAtTheChange) {
    Core::Player& player = StartQuietMachine();
    const auto& stone = player.AllAvailableOres.at(0);
    const auto& wood = player.AllAvailableOres.at(1);
    ASSERT_NE(stone->audioClip, wood->audioClip) << "the two first ores must sound different";
    EXPECT_EQ(CameraAudio().Clip(), "Audio/" + stone->audioClip);

    player.SetCurrentOre(wood);
    Generator().StopGeneration();
    ReturnEveryOreObject();
    Runtime().RunFrames(2);
    EXPECT_EQ(Generator().generableOre->name, wood->name);
    EXPECT_EQ(CameraAudio().Clip(), "Audio/" + stone->audioClip) << "the old sound plays on until a landing";

    // The new ore's templates come with its first medium shard.
    Generator().SpawnOreShards(Size::MEDIUM_ORE, {0, 6}, 0, 1);
    ReturnEveryOreObject();
    LandAShardOnTheBelt();
    EXPECT_EQ(CameraAudio().Clip(), "Audio/" + wood->audioClip);
    EXPECT_TRUE(CameraAudio().IsPlaying());
}

// Shards land on the belt all the time while the machine runs, so the crushing sound must be heard all
// the time too: started again whenever it has ended, never cut off while it still plays.
TEST_F(SoundChangerTest, TheCrushingSoundKeepsPlayingThroughAMinuteOfCrushing) {
    StartMainScene();
    Engine::AudioSource& audio = CameraAudio();
    const double clipSeconds = Engine::ClipDurations::SecondsOf(audio.Clip());
    ASSERT_GT(clipSeconds, 0);
    const int playsBefore = audio.OwnPlayCount();
    Runtime().RunFor(60);
    const int plays = audio.OwnPlayCount() - playsBefore;
    EXPECT_GE(plays, 60) << "heard about once a second or more";
    EXPECT_LE(plays, static_cast<int>(60 / clipSeconds) + 1) << "never restarted before it ends";
}

class ReSkinAnimationTest : public MainSceneFixture {
  protected:
    Engine::SceneObject* CreateAnimation(const std::string& oreName, bool withSprite) {
        Engine::SceneObject* object = Scene().CreateObject("ChestAnimation");
        if (withSprite) {
            object->AddComponent<Engine::SpriteRenderer>()->SetSprite("Chests/Placeholder");
        }
        object->AddComponent<ReSkinAnimation>()->oreName = oreName;
        return object;
    }
};

TEST_F(ReSkinAnimationTest, WearsTheChestPictureOfItsOreFromTheStart) {
    StartMainScene();
    struct Case {
        const char* ore;
        const char* sprite;
    };
    for (const Case& c : {Case{"Gold", "Chests/GoldChest"}, Case{"U.B.U.", "Chests/U.B.U.Chest"},
                          Case{"Pumpkin", "Chests/PumpkinChest"}}) {
        Engine::SceneObject* object = CreateAnimation(c.ore, true);
        auto* renderer = object->GetComponent<Engine::SpriteRenderer>();
        EXPECT_EQ(renderer->Sprite(), "Chests/Placeholder") << "nothing changes before the start";
        Runtime().RunFrames(1);
        EXPECT_EQ(renderer->Sprite(), c.sprite);
    }
}

TEST_F(ReSkinAnimationTest, EveryShippedOreHasItsChestPicture) {
    const Core::OreCatalogue ores = Core::OreCatalogue::LoadShipped();
    ASSERT_FALSE(ores.Ores().empty());
    auto pictures = Engine::Paths::AssetPath() / "sprites";
    for (const auto* list : {&ores.Ores(), &ores.EventOres()}) {
        for (const auto& ore : *list) {
            EXPECT_TRUE(
                std::filesystem::exists(pictures / (ReSkinAnimation::ChestSprite(ore->name) + ".svg")))
                << ore->name;
        }
    }
}

TEST_F(ReSkinAnimationTest, DestroyAnimationRemovesTheObjectAtTheEndOfTheFrame) {
    StartMainScene();
    Engine::SceneObject* object = CreateAnimation("Gold", true);
    Runtime().RunFrames(1);
    Engine::Handle<Engine::SceneObject> handle = object->Handle();
    object->GetComponent<ReSkinAnimation>()->DestroyAnimation();
    ASSERT_TRUE(handle);
    Runtime().RunFrames(1);
    EXPECT_FALSE(handle);
}

TEST_F(ReSkinAnimationTest, AnObjectWithoutASpriteIsLoggedAndLeftAlone) {
    StartMainScene();
    Engine::Log::Capture capture;
    Engine::SceneObject* object = CreateAnimation("Gold", false);
    Runtime().RunFrames(1);
    EXPECT_TRUE(capture.Contains("has no sprite to re-skin"));
    EXPECT_FALSE(object->IsDestroyed());
}

}  // namespace
}  // namespace Stonvik::Testing
