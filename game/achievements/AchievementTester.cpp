/*
 * Reads the developer keys once per frame and passes them on to the journal or the scene manager.
 * The checks are independent, so several keys pressed in one frame all act, in the order written.
 */
#include "game/achievements/AchievementTester.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/achievements/Journal.h"

namespace Stonvik::Achievements {

void AchievementTester::Update() {
    using Engine::Input;
    using Engine::Key;
    // Other builds leave before any key is read.
    if (!Engine::Application::IsDevelopmentBuild()) {
        return;
    }
    if (Input::GetKeyDown(Key::Q)) {
        Journal::Increment(1, 1);
    }
    if (Input::GetKeyDown(Key::L)) {
        Journal::Increment(0, 1);
    }
    if (Input::GetKeyDown(Key::P)) {
        const int count = static_cast<int>(Journal::achievementMaster.size());
        // Counts positions, not stored ids: five achievements mean ids 0 to 4.
        for (int id = 0; id < count; ++id) {
            Journal::Increment(id, 1);
        }
    }
    if (Input::GetKeyDown(Key::S)) {
        Journal::Save();
    }
    if (Input::GetKeyDown(Key::R)) {
        Engine::Scene& scene = GameObject().GetScene();
        scene.Manager().LoadScene(scene.Name());
        Engine::Log::Info("Scene reloaded.");
    }
}

}  // namespace Stonvik::Achievements
