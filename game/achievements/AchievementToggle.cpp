/*
 * Looks up the journal's canvas once at start and makes the button on the same object toggle the
 * achievement panel through it.
 */
#include "game/achievements/AchievementToggle.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace Stonvik::Achievements {

void AchievementToggle::Start() {
    journalCanvas =
        Engine::Handle<JournalCanvas>(GameObject().GetScene().FindObjectOfType<JournalCanvas>(true));
    if (auto* button = GameObject().GetComponent<Engine::Button>()) {
        button->OnClick.AddListener([this] {
            // Checked at each click; without a canvas nothing happens.
            if (JournalCanvas* canvas = journalCanvas.Get()) {
                canvas->ToggleAchievementPanel();
            }
        });
    }
}

}  // namespace Stonvik::Achievements
