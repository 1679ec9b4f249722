#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/core/DateTime.h"

namespace Stonvik {

// Shows the event button until the event's end date, except while pumpkin is being crushed; looks
// every second, starting a second after the scene starts. After the end date the button is gone for
// the rest of the run.
class CheckEventAvailability : public Engine::Component {
  public:
    static constexpr float PollSeconds = 1.0f;

    Engine::Handle<Engine::SceneObject> eventButton;
    // The tuning's event end when the component is created.
    Core::DateTime finalDate;

  protected:
    void Awake() override;
    void Start() override;

  private:
    Engine::Routine Display();
};

}  // namespace Stonvik
