#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/Player.h"

namespace Engine {
class Scene;
}

namespace Stonvik::Testing {

// A fresh game world for one test: its own runtime (fake clock, 1/60 s frames), a fresh temporary data
// folder, the shipped assets, default tuning, a fixed random seed, the shipped achievement definitions,
// a real physics world whose gravity the generator model drives, and a calendar clock that stands still
// until the test moves it (so "time away" is whatever the test says).
//
// StartGame() builds the minimal main scene: the ore generator (when asked for) and then Player, and
// runs one frame so the scene starts. RestartGame() ends the process-like run (scene, runtime, journal in
// memory) and starts a new one on the same data folder.
class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    struct SceneOptions {
        // Add the ore generator and its pool before Player, as the main scene does.
        bool withGenerator = false;
        // Add the confirmation dialog (panel hidden, two buttons, labels) and the rewarded-video service.
        bool withDialogAndAds = false;
    };

    Core::Player& StartGame(SceneOptions options);
    Core::Player& StartGame() { return StartGame(SceneOptions{}); }
    Core::Player& RestartGame();
    // Ends the run as a process exit would: the scene and the runtime go away (no quit message).
    void EndRun();
    // A new process-like run on the same data folder: fresh runtime and journal; StartGame builds the scene.
    void BeginRun();

    // Moves the calendar (wall clock) on; frame time does not move.
    void AdvanceCalendar(double seconds);
    int64_t CalendarNow() const { return calendarNow; }

    Engine::Runtime& Runtime() { return *runtime; }
    Engine::PhysicsWorld& Physics() { return *physics; }
    const std::filesystem::path& DataFolder() const { return dataFolder; }

    // The shipped achievement definitions, as the journal holds them at the start of a run.
    static void LoadAchievementDefinitions();
    // Lets the rewarded-video service's pending load finish (the stand-in loads after 1 s).
    void LoadRewardedVideo();

  private:
    void CreateRuntime();
    void AddDialogAndAds(Engine::Scene& scene);
    void DestroyRuntime();

    std::filesystem::path dataFolder;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::PhysicsWorld> physics;
    int64_t calendarNow = 0;
    SceneOptions lastOptions;
};

}  // namespace Stonvik::Testing
