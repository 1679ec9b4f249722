/*
 * Converts the event's progress to and from a JSON object with the same three keys both ways.
 */
#include "game/core/saving/HaloweenSaveData.h"

#include "game/core/saving/JsonFields.h"

namespace Stonvik::Core::Saving {

nlohmann::ordered_json HaloweenSaveData::ToJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["pumpkinCrushedAmount"] = pumpkinCrushedAmount;
    // The spelling of this key is part of the save format; correcting it would make existing saves
    // read as false.
    object["challangeClaimed"] = challangeClaimed;
    object["collectedWheelsNumber"] = collectedWheelsNumber;
    return object;
}

HaloweenSaveData HaloweenSaveData::FromJson(const nlohmann::ordered_json& object) {
    HaloweenSaveData record;
    // Double also accepts an amount stored as a whole number.
    record.pumpkinCrushedAmount = JsonFields::Double(object, "pumpkinCrushedAmount");
    record.challangeClaimed = JsonFields::Bool(object, "challangeClaimed");
    record.collectedWheelsNumber = JsonFields::Int(object, "collectedWheelsNumber");
    return record;
}

}  // namespace Stonvik::Core::Saving
