/*
 * Runs a game scene frame by frame and checks the player over its life: first start, play,
 * auto-save, pause, a new crusher and a restart. Scene objects, panels and ore templates that the
 * start should pick up are created before StartGame, which returns the running player. Tests then
 * change the player's public fields, run frames or seconds, and read the player, journal, log or
 * store. Timers and counters move with frames, so it matters whether a frame passes between an
 * action and its check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/achievements/Journal.h"
#include "game/core/DateTime.h"
#include "game/core/Player.h"
#include "game/simulation/ObjectPool.h"
#include "game/simulation/OreGenerator.h"
#include "game/simulation/OreTemplates.h"
#include "game/simulation/WheelHolder.h"
#include "game/ui/PanelRegistry.h"
#include "tests/game/support/GameFixture.h"

namespace Stonvik::Testing {
namespace {

using Achievements::Journal;
using Core::Player;
using Engine::BigInteger;

class LifecycleTest : public GameFixture {};

TEST_F(LifecycleTest, AFirstGameStartsFromNothingWithTheFirstOre) {
    Player& player = StartGame();
    ASSERT_FALSE(player.AllAvailableOres.empty());
    EXPECT_EQ(Player::Instance, &player);
    EXPECT_EQ(player.playerMoney, BigInteger(0));
    EXPECT_EQ(player.Level, 0);
    EXPECT_EQ(player.crushedAmount, 0.0);
    // Ores are held by shared pointer, so these comparisons ask for the very same object as the
    // list's first entry, not an equal copy.
    EXPECT_EQ(player.CurrentOre(), player.AllAvailableOres.front());
    EXPECT_EQ(player.LastUnlockedOre, player.AllAvailableOres.front());
    EXPECT_EQ(player.firstLaunch, Core::DateTime::FromFileTime(CalendarNow()));
    EXPECT_EQ(player.IdleTime(), 0.0f);
    EXPECT_FALSE(player.IdleDialogPending());
    EXPECT_TRUE(player.vibrationEnabled);
    EXPECT_EQ(player.AdBonus, 1.0f);
    ASSERT_NE(player.selectedWheel, nullptr);
}

TEST_F(LifecycleTest, TurboFromTheSixthOreAndPressFromTheTenth) {
    Player& player = StartGame();
    ASSERT_GE(player.AllAvailableOres.size(), 10u);
    // Ranks count from 0, so index 5 is the sixth ore and index 9 the tenth. Assigning the field
    // is enough, because both answers are worked out from it when asked.
    for (int rank = 0; rank < 10; ++rank) {
        SCOPED_TRACE("last unlocked ore at rank " + std::to_string(rank));
        player.LastUnlockedOre = player.AllAvailableOres[rank];
        EXPECT_EQ(player.TurboAvailable(), rank >= 5);
        EXPECT_EQ(player.PressAvailable(), rank >= 9);
    }
}

TEST_F(LifecycleTest, AutoSaveComesOnTheFirstFrameAfterSixtySecondsAndStartsCountingAgain) {
    Player& player = StartGame();
    Engine::Log::Capture log;
    const float frame = Runtime().FrameTime();
    float played = 0;
    // Stepping single frames finds the frame of the first save; the 70 s limit ends the loop if no
    // save comes.
    while (log.Count("--SAVE--") == 0 && played < 70.0f) {
        Runtime().RunFrames(1);
        played += frame;
    }
    ASSERT_EQ(log.Count("--SAVE--"), 1);
    // The window leaves room for a frame already counted during the start and for rounding in the
    // summed frame times.
    EXPECT_GT(played, 60.0f - frame);
    EXPECT_LE(played, 60.0f + 2 * frame);
    EXPECT_EQ(player.AutoSaveTime(), 0.0f);
    EXPECT_TRUE(Engine::KeyValueStore::HasKey("GravelmoorSave"));

    // The count restarts at the save: 59 s later there is no second save, and by 60.5 s there is
    // exactly one more.
    Runtime().RunFor(59.0f);
    EXPECT_EQ(log.Count("--SAVE--"), 1);
    Runtime().RunFor(1.5f);
    EXPECT_EQ(log.Count("--SAVE--"), 2);
}

TEST_F(LifecycleTest, PlayTimeAndRunCountersSurvivePauseAndNewCrusherButNotARestart) {
    Player& player = StartGame();
    // A copy, so the shared ore list stays as it is; the value 7 makes the earned money
    // independent of the ore's tuning.
    Core::Ore ore = *player.AllAvailableOres.front();
    ore.oreValue = 7;
    Runtime().RunFor(2.0f);
    player.Collect(ore);
    const float playTime = player.PlayTime;
    const uint64_t earned = player.MoneyInCurrentPlay;
    const float crushed = player.CrushedInCurrentPlay;
    EXPECT_GT(playTime, 1.9f);
    EXPECT_EQ(earned, 7u);

    Runtime().SendApplicationPause(true);
    Runtime().SendApplicationPause(false);
    player.ResetPlayer(player.AllAvailableOres.at(1));
    EXPECT_GE(player.PlayTime, playTime);
    EXPECT_EQ(player.MoneyInCurrentPlay, earned);
    EXPECT_EQ(player.CrushedInCurrentPlay, crushed);

    Player& restarted = RestartGame();
    EXPECT_LT(restarted.PlayTime, 0.1f);
    EXPECT_EQ(restarted.MoneyInCurrentPlay, 0u);
    EXPECT_EQ(restarted.CrushedInCurrentPlay, 0.0f);
}

TEST_F(LifecycleTest, ProgressRoutineCountsPlaySecondsAndTheCollectorRank) {
    Player& player = StartGame();
    // One starting value serves all four titles below, so they must start equal.
    const int before = Journal::GetAchievement("Short-term Crushing")->value;
    player.LastUnlockedOre = player.AllAvailableOres.at(2);
    // The routine counts whole seconds: 3.5 s gives three steps and stops halfway to the fourth,
    // so frame rounding can't change the result. The collector value is the ore's place counted
    // from one, so index 2 gives 3.
    Runtime().RunFor(3.5f);
    for (const char* title :
         {"Short-term Crushing", "Long running Crushing Task", "Daily Work Shift", "Crushing Marathon"}) {
        SCOPED_TRACE(title);
        EXPECT_EQ(Journal::GetAchievement(title)->value, before + 3);
    }
    EXPECT_EQ(Journal::GetAchievement("The Collector")->value, 3);
    EXPECT_EQ(Journal::GetAchievement("Furious Power")->value, 0);

    // The tenth ore is picked up by the next step of the routine, which falls within this extra
    // second, at about 4 s of play.
    player.LastUnlockedOre = player.AllAvailableOres.at(9);
    Runtime().RunFor(1.0f);
    EXPECT_TRUE(Journal::GetAchievement("Furious Power")->completed);
    EXPECT_TRUE(Journal::GetAchievement("Hydraulic Behemoth")->completed);
}

TEST_F(LifecycleTest, DeveloperKeyYAddsAHundredThousandTons) {
    Player& player = StartGame();
    Engine::Log::Capture log;
    // The key goes down for one frame and adds 100,000,000 kg once; the release and the frames
    // after it add nothing.
    Engine::Input::QueueKeyDown(Engine::Key::Y);
    Runtime().RunFrames(1);
    EXPECT_EQ(player.crushedAmount, 100000000.0);
    EXPECT_TRUE(log.Contains("Y - more crushed"));
    Engine::Input::QueueKeyUp(Engine::Key::Y);
    Runtime().RunFrames(2);
    EXPECT_EQ(player.crushedAmount, 100000000.0);
}

TEST_F(LifecycleTest, HidingTheGameFreezesTimeAndShowingItResumes) {
    Player& player = StartGame();
    // The argument tells whether the game is visible, so false hides it and true shows it. Play
    // time stands still while frames go on, because the time scale is 0.
    player.OnHideGame(false);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    const float playTime = player.PlayTime;
    Runtime().RunFor(1.0f);
    EXPECT_EQ(player.PlayTime, playTime);
    player.OnHideGame(true);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(LifecycleTest, VolumeReachesEveryAudioSourceOfTheScene) {
    Engine::Scene& scene = Runtime().SceneManager().ActiveScene();
    auto* music = scene.CreateObject("Music")->AddComponent<Engine::AudioSource>();
    auto* crush = scene.CreateObject("Crush")->AddComponent<Engine::AudioSource>();
    Player& player = StartGame();
    player.SetVolume(0.25f);
    EXPECT_EQ(player.Volume(), 0.25f);
    EXPECT_EQ(music->Volume(), 0.25f);
    EXPECT_EQ(crush->Volume(), 0.25f);
}

TEST_F(LifecycleTest, SceneStartPaintsBothTaggedWheelsWithTheSelectedSkin) {
    Engine::Scene& scene = Runtime().SceneManager().ActiveScene();
    std::vector<WheelHolder*> holders;
    for (const char* name : {"LeftWheel", "RightWheel"}) {
        // The wheels need their tag and holder before the start, which is when the player counts
        // and paints them.
        Engine::SceneObject* wheel = scene.CreateObject(name);
        wheel->SetTag("wheel");
        holders.push_back(wheel->AddComponent<WheelHolder>());
    }
    Player& player = StartGame();
    ASSERT_NE(player.selectedWheel, nullptr);
    EXPECT_EQ(player.WheelsOnSceneCount(), 2);
    for (WheelHolder* holder : holders) {
        EXPECT_EQ(holder->CurrentTooth(), player.selectedWheel->tooth);
    }

    // Another skin: repainting follows the selection.
    const auto& wheels = player.AllAvailableWheels;
    // These checks make sure the second skin is set and differs from the first, otherwise the
    // repaint check could pass with no repaint.
    ASSERT_GE(wheels.size(), 2u);
    ASSERT_FALSE(wheels[1]->tooth.empty());
    ASSERT_NE(wheels[1]->tooth, player.selectedWheel->tooth);
    player.selectedWheel = wheels[1];
    player.RefreshWheels();
    for (WheelHolder* holder : holders) {
        EXPECT_EQ(holder->CurrentTooth(), wheels[1]->tooth);
    }
}

TEST_F(LifecycleTest, RefreshPanelsRedrawsTheSignedUpPanelsWheelLineThenGenerator) {
    std::vector<std::string> redrawn;
    // Signed up in a different order from the expected one, so the redraw order must come from the
    // order values.
    const int generator = UI::PanelRegistry::Register([&redrawn] { redrawn.push_back("generator"); },
                                                      UI::PanelRegistry::GeneratorPanelOrder);
    const int wheel = UI::PanelRegistry::Register([&redrawn] { redrawn.push_back("wheel"); },
                                                  UI::PanelRegistry::WheelPanelOrder);
    const int line = UI::PanelRegistry::Register([&redrawn] { redrawn.push_back("line"); },
                                                 UI::PanelRegistry::LinePanelOrder);
    Player& player = StartGame();
    EXPECT_EQ(redrawn, (std::vector<std::string>{"wheel", "line", "generator"}));

    // A panel that leaves the scene is no longer asked.
    UI::PanelRegistry::Unregister(line);
    redrawn.clear();
    player.ResetPlayer(player.AllAvailableOres.front());
    EXPECT_EQ(redrawn, (std::vector<std::string>{"wheel", "generator"}));
    // The callbacks hold a reference to the local vector, so they must be gone from the registry
    // before the test returns.
    UI::PanelRegistry::Unregister(wheel);
    UI::PanelRegistry::Unregister(generator);
}

class GeneratorLifecycleTest : public GameFixture {
  protected:
    // The base setup runs first, and the templates are in place before StartGame because the
    // generator drops lumps built from them.
    void SetUp() override {
        GameFixture::SetUp();
        // Bare lumps are enough to see drops and pool resets without the full ore art.
        for (const char* templateName : {"StoneBigOre", "WoodBigOre"}) {
            OreTemplates::Register(Engine::Template{templateName, [](Engine::SceneObject&) {}});
        }
    }
};

TEST_F(GeneratorLifecycleTest, SettingTheSameOreKeepsGenerationAndThePoolWhileAnotherOreSwitchesBoth) {
    Player& player = StartGame(SceneOptions{.withGenerator = true});
    OreGenerator* generator = OreGenerator::Instance;
    ASSERT_NE(generator, nullptr);
    auto firstOre = player.AllAvailableOres.at(0);
    auto secondOre = player.AllAvailableOres.at(1);
    ASSERT_EQ(firstOre->bigOre, "StoneBigOre");
    ASSERT_EQ(secondOre->bigOre, "WoodBigOre");
    EXPECT_TRUE(generator->Generating());
    Runtime().RunFor(2.5f);  // the first drop cycle waits for the generator to learn the ore
    const int64_t dropped = generator->LumpsDropped();
    EXPECT_GE(dropped, 1);
    EXPECT_EQ(generator->Pool()->Count(ObjectPool::OreSize::BIG_ORE), 1);

    // A copy of the current ore: same name, so nothing restarts and no lump drops out of turn.
    player.SetCurrentOre(std::make_shared<const Core::Ore>(*firstOre));
    EXPECT_TRUE(generator->Generating());
    EXPECT_EQ(generator->LumpsDropped(), dropped);
    // The copy is discarded and the player keeps the original pointer, as the comparison is by
    // identity.
    EXPECT_EQ(player.CurrentOre(), firstOre);

    player.SetCurrentOre(secondOre);
    // No frame runs between the switch and these checks, so the restart and the first drop happen
    // within the call itself.
    EXPECT_TRUE(generator->Generating());
    EXPECT_EQ(player.CurrentOre(), secondOre);
    // The pool was emptied and the restarted generator dropped a lump of the new ore at once.
    EXPECT_EQ(generator->LumpsDropped(), dropped + 1);
    EXPECT_EQ(generator->Pool()->Count(ObjectPool::OreSize::BIG_ORE), 1);
}

}  // namespace
}  // namespace Stonvik::Testing
