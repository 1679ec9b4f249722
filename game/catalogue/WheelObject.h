#pragma once

#include <memory>
#include <string>

#include "game/catalogue/Ore.h"
#include "game/catalogue/WheelCondition.h"

namespace Stonvik::Core {

// One wheel skin. A shared, read-only definition loaded from the content data; wheels are told apart
// by name, and the selected wheel is saved by name. An empty sprite name means "the scene's default".
struct WheelObject {
    // Unlocked by a special condition (conditionType) instead of by an ore.
    bool specialCondition = false;
    std::string name;
    std::string icon;
    std::string wheelShield;
    std::string arm;
    std::string fireAdd;
    std::string tooth;
    // For ordinary wheels, the ore that must have been unlocked; may be null for the others.
    std::shared_ptr<const Ore> requiredOre;
    Enums::WheelCondition conditionType = Enums::WheelCondition::None;
};

}  // namespace Stonvik::Core
