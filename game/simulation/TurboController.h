#pragma once

#include <vector>

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "game/simulation/WheelRotator.h"

namespace Stonvik {

// The hold-to-use turbo: while its button is held and charge is left, the wheel turns TurboPower times
// faster, each shard pays TurboPower times more and a small shard touching a tooth is paid at once. The
// charge drains by real play time while held and refills at the bought rate while released.
class TurboController : public Engine::Component {
  public:
    // Shows the charge, 0..1; hidden with the button until the turbo is unlocked.
    Engine::Handle<Engine::Slider> turboBar;
    Engine::Handle<WheelRotator> rotator;
    // The other wheel, sped up together with `rotator`.
    std::vector<Engine::Handle<WheelRotator>> pairedRotators;
    Engine::Handle<Engine::SceneObject> button;
    // Shown while the turbo runs.
    Engine::Handle<Engine::SceneObject> fireEffect;
    Engine::Handle<Engine::ParticleEmitter> intesifyParticles;
    // Seconds of turbo left, and whether the button is held.
    float turboLeftTime = 0;
    bool turboHold = false;

    // Bound to the turbo button's press-down and release.
    void onPress();
    void onRelease();

  protected:
    void Start() override;
    void Update() override;

  private:
    void ShowWhenAvailable();
    void ActivateTurbo();
    void DeactiveTurbo();
    void SetEffects(bool running);
    void SetModifiers(float value);
};

}  // namespace Stonvik
