#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Stonvik {

// The mark on the ores button that says the next ore can be built; looked at every 0.5 s. Once the last
// ore has been built it hides for good.
class NewOreMark : public Engine::Component {
  public:
    static constexpr float PollSeconds = 0.5f;

    Engine::Handle<Engine::SceneObject> newOreMark;

  protected:
    void Start() override;

  private:
    Engine::Routine Display();
};

}  // namespace Stonvik
