#pragma once

#include "game/ui/UpgradeLimit.h"

namespace Stonvik::UI {

// Keeps the press upgrades hidden behind their requirement text until the ore that brings the press is
// reached; looks again every 2 s. A guard that finds both shown when it looks leaves them so and stops.
class PressUpgradeLimit : public UpgradeLimit {
  protected:
    bool Available(const Core::Player& player) const override;
    float PollSeconds() const override { return 2.0f; }
    bool StepsAsideWhenBothShown() const override { return true; }
};

}  // namespace Stonvik::UI
