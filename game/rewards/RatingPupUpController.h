#pragma once

#include <cstdint>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/DateTime.h"

namespace Stonvik {

class RatingPupUpDisplay;

// Decides when to ask for a store rating: at most three times in the game's life on the device, each at
// its level milestone, never in the first minutes of a run, at least the minimum hours (on the calendar,
// across runs) after the previous prompt, and never over another open question.
class RatingPupUpController : public Engine::Component {
  public:
    static constexpr int32_t MaxPrompts = 3;
    static constexpr float CheckPeriodSeconds = 1.0f;

    Engine::Handle<RatingPupUpDisplay> popUpDisplayScript;
    // When this run of the game began (calendar).
    Core::DateTime enterGameTime;
    // Levels for the first, second and third prompt, read once at start.
    std::vector<int32_t> ratingPopUpsLevelRequirements;

    // Looks once a second whether a prompt is due.
    Engine::Routine PopUpCheck();
    // The player's level reaches the milestone of the next prompt.
    bool CheckLevelRequirement() const;
    // No prompt yet, or the minimum hours have passed since the last one.
    bool CheckBreakRequrement() const;
    // The start delay of this run is over (counted on the game's own clock, so a run fed by the fake
    // clock or a fast headless run reaches it too).
    bool StartDelayPassed() const;

  protected:
    void Start() override;

  private:
    double startSeconds = 0;
};

}  // namespace Stonvik
