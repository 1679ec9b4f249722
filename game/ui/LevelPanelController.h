#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Stonvik::UI {

// Shows the level display only in level mode; in tonnage mode (the default) levels mean nothing to the
// player, so the display and its level-up button stay hidden.
class LevelPanelController : public Engine::Component {
  public:
    Engine::Handle<Engine::SceneObject> levelPanel;

  protected:
    void Start() override;
};

}  // namespace Stonvik::UI
