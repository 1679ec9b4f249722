/*
 * Supplies the press guard's unlock test by asking the player model.
 */
#include "game/ui/PressUpgradeLimit.h"

#include "game/core/Player.h"

namespace Stonvik::UI {

bool PressUpgradeLimit::Available(const Core::Player& player) const {
    return player.PressAvailable();
}

}  // namespace Stonvik::UI
