/*
 * Writes the six wheel upgrade levels as a flat JSON object and reads them back under the same
 * names, as the "wheelData" part of the player's record.
 */
#include "game/core/saving/WheelLevelsSaveData.h"

#include "game/core/saving/JsonFields.h"

namespace Stonvik::Core::Saving {

nlohmann::ordered_json WheelLevelsSaveData::ToJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["speed"] = speed;
    object["toothCount"] = toothCount;
    object["toothSize"] = toothSize;
    object["turboPower"] = turboPower;
    object["turboRechargeTime"] = turboRechargeTime;
    object["turboTime"] = turboTime;
    return object;
}

// No range check is made here, so whoever rebuilds the wheel from these levels has to cope with
// negative or very high ones.
WheelLevelsSaveData WheelLevelsSaveData::FromJson(const nlohmann::ordered_json& object) {
    WheelLevelsSaveData record;
    record.speed = JsonFields::Int(object, "speed");
    record.toothCount = JsonFields::Int(object, "toothCount");
    record.toothSize = JsonFields::Int(object, "toothSize");
    record.turboPower = JsonFields::Int(object, "turboPower");
    record.turboRechargeTime = JsonFields::Int(object, "turboRechargeTime");
    record.turboTime = JsonFields::Int(object, "turboTime");
    return record;
}

}  // namespace Stonvik::Core::Saving
