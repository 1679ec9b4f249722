#pragma once

#include <memory>
#include <vector>

#include "game/catalogue/Ore.h"
#include "game/catalogue/WheelObject.h"
#include "game/core/Item.h"

namespace Stonvik::Core {

// The ores, wheel skins and items a game plays with, in the content's order (an ore's rank is its
// position). The scene hands them to the player when it creates it; a player created without ores
// reads the shipped content documents itself.
struct PlayerContent {
    std::vector<std::shared_ptr<const Ore>> ores;
    std::vector<std::shared_ptr<const WheelObject>> wheels;
    std::vector<std::shared_ptr<const WheelObject>> premiumWheels;
    std::vector<std::shared_ptr<const WheelObject>> eventWheels;
    std::vector<Item> items;
    // The wheel skin of a first game; the first regular wheel when not given.
    std::shared_ptr<const WheelObject> defaultWheel;
};

}  // namespace Stonvik::Core
