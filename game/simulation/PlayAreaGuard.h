#pragma once

#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace Stonvik {

// Keeps the machine from losing ore objects forever: twice a second, any ore object that left the play
// area (flung over a wall, fallen through a gap) goes back to the pool unpaid.
class PlayAreaGuard : public Engine::Component {
  public:
    Engine::Vector2 min{-4, -7};
    Engine::Vector2 max{4, 8};
    float period = 0.5f;

    std::int64_t Returned() const { return returned; }

  protected:
    void Start() override;

  private:
    Engine::Routine Watch();

    std::int64_t returned = 0;
};

}  // namespace Stonvik
