#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace Stonvik::Core::Saving {

// Upgrade levels of the crusher wheel model, as saved. Members are written in this order; a member missing
// from the text reads as 0/false.
struct WheelLevelsSaveData {
    int32_t speed = 0;
    int32_t toothCount = 0;
    int32_t toothSize = 0;
    int32_t turboPower = 0;
    int32_t turboRechargeTime = 0;
    int32_t turboTime = 0;

    nlohmann::ordered_json ToJson() const;
    static WheelLevelsSaveData FromJson(const nlohmann::ordered_json& object);

    friend bool operator==(const WheelLevelsSaveData&, const WheelLevelsSaveData&) = default;
};

}  // namespace Stonvik::Core::Saving
