#pragma once

#include <string>
#include <vector>

#include "engine/physics/CastHit2D.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Template.h"

namespace Engine {
class Collider2D;
class ParticleEmitter;
class SceneObject;
class Slider;
class SpriteRenderer;
}  // namespace Engine

namespace Stonvik {

class ChestRewardDialog;

// One bonus chest in the play area. It stays tappable for its lifetime while its bar empties; a tap on
// it (found in the world under the finger, and only when no widget took the finger and no covering panel
// is open) opens the reward dialog and removes the chest. A chest left alone bursts into particles and
// vanishes.
class ChestScript : public Engine::Component {
  public:
    static constexpr const char* Tag = "chest";
    // The circle cast at the touched world point.
    static constexpr float TapRadius = 0.3f;
    static constexpr float TapDistance = 2.0f;
    // The burst plays this long before the chest object goes.
    static constexpr float BurstSeconds = 3.0f;

    // The current ore's chest picture; set before ChestStart.
    std::string chestSprite;
    // The bar over the chest (1 full, towards 0).
    Engine::Handle<Engine::Slider> timeSlider;
    // The reward dialog's template and the canvas object it opens under.
    Engine::Template rewardDialog;
    Engine::Handle<Engine::SceneObject> dialogParent;
    float chestLifeTime = 0;
    float currentLifeTime = 0;
    Engine::Handle<Engine::SpriteRenderer> spriteRenderer;
    bool countDownOn = false;

    // Starts the chest's life: lifetime from the tuning values, picture on, counting.
    void ChestStart();
    // A chest that went (opened or burst) as it was built, before it comes back for another drop.
    void PrepareForReuse();
    // Refreshes the bar from the time left (the argument is not used).
    void UpdateSlider(float currentTime);
    // Opens the reward dialog for this chest.
    void DisplayReward();

    bool Opened() const { return opened; }
    bool Expired() const { return expired; }
    // Alive and counting: a tap on it would open it.
    bool Tappable() const { return countDownOn; }

  protected:
    void Update() override;

  private:
    void Expire();
    bool TappedThisFrame() const;
    void PlaceTimeBar();

    bool opened = false;
    bool expired = false;
    // The dialog this chest opened last: kept by the scene once answered, and opened again next time.
    Engine::Handle<ChestRewardDialog> lastDialog;
    // What the last tap's circle met (kept storage).
    mutable std::vector<Engine::CastHit2D> tapHits;
};

}  // namespace Stonvik
