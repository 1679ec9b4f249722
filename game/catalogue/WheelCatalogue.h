#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/catalogue/OreCatalogue.h"
#include "game/catalogue/WheelObject.h"

namespace Stonvik::Core {

// The wheel skins of the game, read from the content document "JSON/Wheels":
//   {"AllAvailableWheels": [...], "AllPremiumWheels": [...], "AllEventWheels": [...]}
// with entries {name, specialCondition, icon, wheelShield, arm, fireAdd, tooth, requiredOre (an ore
// name), conditionType ("BrastowLink", "MarrowindLink", "FacebookLink")}. Lists keep the file's order.
class WheelCatalogue {
  public:
    static constexpr std::string_view ResourceName = "JSON/Wheels";

    // The shipped wheels. When the document is missing or holds no usable regular wheel, the error is
    // logged and one wheel with the scene's default look, needing the first ore, stands in.
    static WheelCatalogue LoadShipped(const OreCatalogue& ores);
    // Reads a document against the ores it refers to. Skipped with a logged line: an entry without a
    // name or repeating one; a regular ordinary wheel whose required ore is missing or unknown; a
    // condition wheel without a known condition; a field of the wrong type.
    static WheelCatalogue Parse(std::string_view text, std::string_view sourceName, const OreCatalogue& ores);

    // Ordinary and condition wheels (the player's AllAvailableWheels).
    const std::vector<std::shared_ptr<const WheelObject>>& AvailableWheels() const { return availableWheels; }
    // The always-available group (AllPremiumWheels).
    const std::vector<std::shared_ptr<const WheelObject>>& PremiumWheels() const { return premiumWheels; }
    // Seasonal event wheels in the order they are won (AllEventWheels).
    const std::vector<std::shared_ptr<const WheelObject>>& EventWheels() const { return eventWheels; }
    // The wheel of a first game: the first regular wheel (null when there is none).
    std::shared_ptr<const WheelObject> DefaultWheel() const;

  private:
    std::vector<std::shared_ptr<const WheelObject>> availableWheels;
    std::vector<std::shared_ptr<const WheelObject>> premiumWheels;
    std::vector<std::shared_ptr<const WheelObject>> eventWheels;
};

}  // namespace Stonvik::Core
