#pragma once

#include "engine/scene/Component.h"

namespace Stonvik::Achievements {

// Developer keys for the journal, active only in a development build: Q and L advance the achievements
// with ids 1 and 0, P advances every id from 0 up, S saves the journal, R reloads the scene.
class AchievementTester : public Engine::Component {
  protected:
    void Update() override;
};

}  // namespace Stonvik::Achievements
