/*
 * Ties the turbo upgrade limit to the player's own TurboAvailable answer.
 */
#include "game/ui/WheelTurboUpgradeLimit.h"

#include "game/core/Player.h"

namespace Stonvik::UI {

bool WheelTurboUpgradeLimit::Available(const Core::Player& player) const {
    return player.TurboAvailable();
}

}  // namespace Stonvik::UI
