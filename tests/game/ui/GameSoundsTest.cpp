/*
 * Plays through the main scene and checks which sound answers each event. GameSounds counts what
 * it played per signal, while the camera's audio source tells the last clip and the number of
 * one-shots, so the tests can compare the two sides. Sounds come from polling, so each test lets
 * time pass after an action before it checks, and settles once after the start so that later
 * changes stand out against a known state.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/BigInteger.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipDurations.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/scenes/MainScene.h"
#include "game/ui/ConfirmationDialog.h"
#include "game/ui/GameSounds.h"
#include "tests/game/ui/MainScreenFixture.h"

namespace Stonvik::Testing {
namespace {

using UI::GameSound;
using UI::GameSounds;

// The whole main scene: each thing a player does, or sees happen, is heard once, on the camera's source
// that the sound setting governs.
class GameSoundsTest : public MainScreenFixture {
  protected:
    Core::Player& StartMainScene() {
        MainScene::Build(Runtime().SceneManager().ActiveScene());
        Runtime().RunFrames(1);
        return *Core::Player::Instance;
    }
    static GameSounds& Sounds() { return *GameSounds::Instance; }
    static Engine::AudioSource& Speaker() { return Get<Engine::AudioSource>("Main Camera"); }
    // Runs long enough for the polls to notice (two periods) and the request to be played.
    void Settle() { Runtime().RunFor(2 * GameSounds::PollSeconds); }
};

TEST_F(GameSoundsTest, APurchaseSoundsAsAPurchaseAndARefusalAsARefusalNeverAlsoAsATap) {
    Core::Player& player = StartMainScene();
    Settle();
    // Taken after settling, so the difference at the end covers just the two taps of this test.
    const int shotsBefore = Speaker().OneShotCount();

    player.playerMoney = Engine::BigInteger(0);
    Tap("WheelSpeed");
    Settle();
    EXPECT_EQ(Sounds().Played(GameSound::PurchaseRefused), 1);
    EXPECT_EQ(Speaker().LastPlayedClip(), "Audio/PurchaseRefused");

    player.playerMoney = Engine::BigInteger(1000000);
    Tap("WheelSpeed");
    Settle();
    EXPECT_EQ(Sounds().Played(GameSound::Purchase), 1);
    EXPECT_EQ(Speaker().LastPlayedClip(), "Audio/Purchase");
    EXPECT_EQ(Sounds().Played(GameSound::Tap), 0) << "the click sounded as what it did";
    // One refusal and one purchase make 2; a tap sound on top of either would push the count
    // higher.
    EXPECT_EQ(Speaker().OneShotCount() - shotsBefore, 2);
}

TEST_F(GameSoundsTest, AButtonThatOnlyOpensSomethingSoundsAsATap) {
    StartMainScene();
    Settle();
    Tap("ProductionTab");
    Settle();
    EXPECT_EQ(Sounds().Played(GameSound::Tap), 1);
    EXPECT_EQ(Speaker().LastPlayedClip(), "Audio/Tap");
}

TEST_F(GameSoundsTest, LevelUpNewCrusherAndAQuestionEachSoundOnceAndTheStartIsSilent) {
    Core::Player& player = StartMainScene();
    Settle();
    // Goes through the signals up to Count, so a signal added before Count is checked too.
    for (int sound = 0; sound < static_cast<int>(GameSound::Count); ++sound) {
        EXPECT_EQ(Sounds().Played(static_cast<GameSound>(sound)), 0) << "the start is no news: " << sound;
    }

    // The level is changed directly on the player, without a button, so the sound has to come from
    // noticing the new value.
    player.Level += 1;
    Runtime().RunFor(1);
    EXPECT_EQ(Sounds().Played(GameSound::LevelUp), 1);

    // The counts add up over the whole test: the switch to ore 1 brings NewOre to 1, and the
    // return to ore 0 must leave it there.
    player.ResetPlayer(player.AllAvailableOres.at(1));
    Runtime().RunFor(1);
    EXPECT_EQ(Sounds().Played(GameSound::NewOre), 1);
    player.SetCurrentOre(player.AllAvailableOres.at(0));
    Runtime().RunFor(1);
    EXPECT_EQ(Sounds().Played(GameSound::NewOre), 1) << "going back to a cheaper ore is no news";

    UI::ConfirmationDialog::Instance->ShowDialog("Title", "Body", nullptr, nullptr, "Yes", "No", true, false);
    Runtime().RunFor(1);
    EXPECT_EQ(Sounds().Played(GameSound::Offer), 1);
}

TEST_F(GameSoundsTest, EverySignalHasItsClipInTheAssets) {
    for (int sound = 0; sound < static_cast<int>(GameSound::Count); ++sound) {
        const std::string clip = GameSounds::ClipOf(static_cast<GameSound>(sound));
        // A duration above zero shows that the clip is known; the clip name is printed to tell
        // which signal lacks one.
        EXPECT_GT(Engine::ClipDurations::SecondsOf(clip), 0.0) << clip;
    }
}

}  // namespace
}  // namespace Stonvik::Testing
