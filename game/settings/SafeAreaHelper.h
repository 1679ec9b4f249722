#pragma once

#include "engine/core/Vector2.h"

namespace Stonvik {

// Platform questions the screens ask about the device's shape.
class SafeAreaHelper {
  public:
    // The device is one of the small classic phones whose slot screens use larger cells. This build
    // runs on desktops and on Android-like phones, never on one of those, so the answer is false.
    static bool ClassicIPhone();

    // The cell of the ore and wheel slot grids: 220 x 220 on a classic phone, 200 x 200 elsewhere.
    static Engine::Vector2 SlotCellSize();
};

}  // namespace Stonvik
