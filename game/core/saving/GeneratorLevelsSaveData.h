#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace Stonvik::Core::Saving {

// Upgrade levels of the ore generator and press model, as saved. Members are written in this order; a member
// missing from the text reads as 0/false.
struct GeneratorLevelsSaveData {
    int32_t speed = 0;
    int32_t count = 0;
    int32_t gravity = 0;
    int32_t pressTime = 0;
    int32_t pressRegen = 0;
    int32_t pressSpeed = 0;

    nlohmann::ordered_json ToJson() const;
    static GeneratorLevelsSaveData FromJson(const nlohmann::ordered_json& object);

    friend bool operator==(const GeneratorLevelsSaveData&, const GeneratorLevelsSaveData&) = default;
};

}  // namespace Stonvik::Core::Saving
