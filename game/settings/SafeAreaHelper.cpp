/*
 * The cell size branches on a fixed false, so the larger cell is never picked.
 */
#include "game/settings/SafeAreaHelper.h"

namespace Stonvik {

bool SafeAreaHelper::ClassicIPhone() {
    return false;
}

Engine::Vector2 SafeAreaHelper::SlotCellSize() {
    return ClassicIPhone() ? Engine::Vector2{220, 220} : Engine::Vector2{200, 200};
}

}  // namespace Stonvik
