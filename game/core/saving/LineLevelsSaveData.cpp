/*
 * Turns the four upgrade levels into a JSON object and back under the same four keys, so a key
 * renamed in only one direction makes that level read back as 0, the default JsonFields gives for
 * an absent member.
 */
#include "game/core/saving/LineLevelsSaveData.h"

#include "game/core/saving/JsonFields.h"

namespace Stonvik::Core::Saving {

nlohmann::ordered_json LineLevelsSaveData::ToJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["speed"] = speed;
    object["toothCount"] = toothCount;
    object["toothSize"] = toothSize;
    object["value"] = value;
    return object;
}

LineLevelsSaveData LineLevelsSaveData::FromJson(const nlohmann::ordered_json& object) {
    LineLevelsSaveData record;
    record.speed = JsonFields::Int(object, "speed");
    record.toothCount = JsonFields::Int(object, "toothCount");
    record.toothSize = JsonFields::Int(object, "toothSize");
    record.value = JsonFields::Int(object, "value");
    return record;
}

}  // namespace Stonvik::Core::Saving
