#pragma once

#include "game/ui/UpgradeLimit.h"

namespace Stonvik::UI {

// Keeps the turbo upgrades hidden behind their requirement text until the ore that brings the turbo is
// reached; looks again every 0.25 s.
class WheelTurboUpgradeLimit : public UpgradeLimit {
  protected:
    bool Available(const Core::Player& player) const override;
    float PollSeconds() const override { return 0.25f; }
};

}  // namespace Stonvik::UI
