#pragma once

#include "engine/core/Vector2.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Stonvik {

// Scrolls the two belt segments under the production line at the line's speed; a segment that has
// travelled one length jumps back behind the other, which reads as an endless belt.
class ConveyourAnimator : public Engine::Component {
  public:
    Engine::Handle<Engine::SceneObject> conveyour1;
    Engine::Handle<Engine::SceneObject> conveyour2;
    // World positions of the segments at start, and the first minus the second.
    Engine::Vector2 conv1initial;
    Engine::Vector2 conv2initial;
    Engine::Vector2 distance;
    // World units per second.
    float moveSpeed = 0;

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    Engine::Routine CheckPlayerStats();
    void MoveSegment(Engine::SceneObject& segment, float step, float threshold);
};

}  // namespace Stonvik
