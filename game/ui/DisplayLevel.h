#pragma once

#include <cstdint>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace Stonvik::UI {

// The level, its progress bar and the level-up button (shown once the level's tonnage is reached),
// refreshed every 0.1 s. Claiming the level raises it at once and offers 150 s of income as a reward,
// doubled for a rewarded video.
class DisplayLevel : public Engine::Component {
  public:
    // Seconds of income the level-up reward is worth.
    static constexpr int32_t LevelUpBonusSeconds = 150;

    Engine::Handle<Engine::Label> levelText;
    Engine::Handle<Engine::Slider> levelProgress;
    Engine::Handle<Engine::Button> levelUpButton;

    // The level-up: the level rises by one, then the reward is offered (no dialog when it would be 0).
    void LevelUpAction();

    // The reward dialog's body for a reward of `bonusMoney`.
    static std::string LevelUpDescription(uint64_t bonusMoney);

    Engine::Routine Display();

  protected:
    void Start() override;
    void Update() override;

  private:
    void ShowLevel();
};

}  // namespace Stonvik::UI
