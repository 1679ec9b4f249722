#pragma once

#include "engine/scene/Component.h"

namespace Stonvik {

// Rocks the ore slope between about 0 and 25 degrees, one physics step at a time.
class OreSlopeRotator : public Engine::Component {
  public:
    // Degrees per second, and +1 or -1.
    float speed = 1;
    float direction = 1;

  protected:
    void FixedUpdate() override;
};

}  // namespace Stonvik
