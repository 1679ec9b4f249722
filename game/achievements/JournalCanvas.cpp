/*
 * Keeps a single canvas alive across scenes and passes the toggle key on to the achievement list.
 * The first Awake claims Instance, and each Update looks for the list again when its handle is
 * empty, then reads the key.
 */
#include "game/achievements/JournalCanvas.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace Stonvik::Achievements {

JournalCanvas* JournalCanvas::Instance = nullptr;

void JournalCanvas::Awake() {
    if (Instance != nullptr && Instance != this) {
        Engine::Log::Warning(DuplicateWarning);
        // Returns without claiming Instance or searching for a list, so the live canvas keeps its
        // role.
        GameObject().GetScene().Destroy(&GameObject());
        return;
    }
    Instance = this;
    FindPanel();
    GameObject().GetScene().Manager().DontDestroyOnLoad(&GameObject());
}

void JournalCanvas::OnDestroy() {
    // A destroyed duplicate also gets here and must not clear the live canvas's pointer.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void JournalCanvas::FindPanel() {
    if (Engine::SceneObject* child = GameObject().FindChild(ListObjectName)) {
        panel = Engine::Handle<AchievementUIList>(child->GetComponent<AchievementUIList>());
        return;
    }
    panel =
        Engine::Handle<AchievementUIList>(GameObject().GetScene().FindObjectOfType<AchievementUIList>(true));
}

void JournalCanvas::Update() {
    // Keeps a duplicate from also answering the key, which would toggle the panel twice.
    if (Instance != this) {
        return;
    }
    if (!panel) {
        FindPanel();
    }
    if (Engine::Input::GetKeyDown(togglePanel) && panel) {
        ToggleAchievementPanel();
    }
}

void JournalCanvas::ToggleAchievementPanel() {
    if (AchievementUIList* list = panel.Get()) {
        list->TogglePanel();
    }
}

}  // namespace Stonvik::Achievements
