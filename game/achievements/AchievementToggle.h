#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/achievements/JournalCanvas.h"

namespace Stonvik::Achievements {

// A button that opens and closes the achievement list through the journal's canvas.
class AchievementToggle : public Engine::Component {
  public:
    Engine::Handle<JournalCanvas> journalCanvas;
    Engine::Handle<Engine::SceneObject> achievementPanel;

  protected:
    void Start() override;
};

}  // namespace Stonvik::Achievements
