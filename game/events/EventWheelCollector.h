#pragma once

#include <array>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Stonvik {

// Awards the event wheels for pumpkin crushed: the first at FirstWheelKilograms, the second at
// SecondWheelKilograms of pumpkinCrushedAmount. Each award raises collectedEventWheels (saved with the
// game), so the wheel joins the wheel screen, and shows the pop-up. Looks once a second.
class EventWheelCollector : public Engine::Component {
  public:
    static constexpr float PollSeconds = 1.0f;
    // Pumpkin pays well, so a crusher on it grows fast: played by the autoplayer from a fresh start it
    // passes 20 t after about two minutes and 200 t after about four (a later crusher sooner).
    static constexpr double FirstWheelKilograms = 20'000;
    static constexpr double SecondWheelKilograms = 200'000;
    static constexpr std::array<double, 2> Thresholds{FirstWheelKilograms, SecondWheelKilograms};

    Engine::Handle<Engine::SceneObject> popUp;

    // One look: awards the next wheel when its threshold is reached. True when a wheel was awarded.
    bool CollectStep();

  protected:
    void Start() override;

  private:
    Engine::Routine Collect();
};

}  // namespace Stonvik
