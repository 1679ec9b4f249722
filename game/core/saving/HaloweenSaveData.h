#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace Stonvik::Core::Saving {

// The seasonal event's part of the save record. The pumpkin tonnage is written for the record's
// readers but not read back into the game. Members are written in this order; a member missing from the text
// reads as 0/false.
struct HaloweenSaveData {
    double pumpkinCrushedAmount = 0;
    bool challangeClaimed = false;
    int32_t collectedWheelsNumber = 0;

    nlohmann::ordered_json ToJson() const;
    static HaloweenSaveData FromJson(const nlohmann::ordered_json& object);

    friend bool operator==(const HaloweenSaveData&, const HaloweenSaveData&) = default;
};

}  // namespace Stonvik::Core::Saving
