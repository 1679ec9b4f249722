#pragma once

#include "engine/render/ParticleEmitter.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"

namespace Stonvik {

// The hold-to-use press: held, the head travels from rest towards its working position while steam
// blows, using at most 10 s of charge; released, it returns three times faster, disappears at rest, and
// the charge refills at the generator's press regeneration rate.
class PressController : public Engine::Component {
  public:
    static constexpr float pressTotalTime = 10.0f;

    // The head; active only while pressing or returning.
    Engine::Handle<Engine::SceneObject> press;
    Engine::Handle<Engine::SceneObject> startPosition;
    Engine::Handle<Engine::SceneObject> endPosition;
    // Button and bar, hidden until the press is unlocked.
    Engine::Handle<Engine::SceneObject> pressCanvas;
    Engine::Handle<Engine::ParticleEmitter> leftSteam;
    Engine::Handle<Engine::ParticleEmitter> rightSteam;
    // The charge, 0..1.
    Engine::Handle<Engine::Slider> pressProgress;
    // Head travel, world units per second.
    float speed = 1;
    bool pressHold = false;
    // Seconds of charge left.
    float pressTime = pressTotalTime;

    // Bound to the press button's press-down and release.
    void onPress();
    void onRelease();

  protected:
    void Start() override;
    void Update() override;

  private:
    Engine::Routine CheckPressAvailable();
    void SetSteam(bool on);
    void Press(float step, float dt);
    void Return(float step, float dt);
};

}  // namespace Stonvik
