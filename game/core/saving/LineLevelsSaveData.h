#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace Stonvik::Core::Saving {

// Upgrade levels of the production line model, as saved. Members are written in this order; a member missing
// from the text reads as 0/false.
struct LineLevelsSaveData {
    int32_t speed = 0;
    int32_t toothCount = 0;
    int32_t toothSize = 0;
    int32_t value = 0;

    nlohmann::ordered_json ToJson() const;
    static LineLevelsSaveData FromJson(const nlohmann::ordered_json& object);

    friend bool operator==(const LineLevelsSaveData&, const LineLevelsSaveData&) = default;
};

}  // namespace Stonvik::Core::Saving
