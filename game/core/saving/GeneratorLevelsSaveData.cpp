/*
 * Converts the generator and press levels to and from a JSON object, using the same six keys both
 * ways.
 */
#include "game/core/saving/GeneratorLevelsSaveData.h"

#include "game/core/saving/JsonFields.h"

namespace Stonvik::Core::Saving {

nlohmann::ordered_json GeneratorLevelsSaveData::ToJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // The ordered JSON type keeps insertion order, so the order of these assignments is the order
    // in the saved text.
    object["speed"] = speed;
    object["count"] = count;
    object["gravity"] = gravity;
    object["pressTime"] = pressTime;
    object["pressRegen"] = pressRegen;
    object["pressSpeed"] = pressSpeed;
    return object;
}

// A key changed here but not in ToJson would read as 0 without a warning.
GeneratorLevelsSaveData GeneratorLevelsSaveData::FromJson(const nlohmann::ordered_json& object) {
    GeneratorLevelsSaveData record;
    record.speed = JsonFields::Int(object, "speed");
    record.count = JsonFields::Int(object, "count");
    record.gravity = JsonFields::Int(object, "gravity");
    record.pressTime = JsonFields::Int(object, "pressTime");
    record.pressRegen = JsonFields::Int(object, "pressRegen");
    record.pressSpeed = JsonFields::Int(object, "pressSpeed");
    return record;
}

}  // namespace Stonvik::Core::Saving
