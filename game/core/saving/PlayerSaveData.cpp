/*
 * Turns the whole save record into JSON text and back. Writing goes from ToJsonText through
 * ToJson, which fills an insertion-ordered object and lets the wheel, line, generator, event and
 * statistics parts build their own nested objects. Reading goes from FromJsonText, which parses
 * the text and accepts nothing but an object, to FromJson, which looks the members up by name. The
 * two directions share no table of names, so a key changed in one must be changed in the other, or
 * its value is lost on the next load.
 */
#include "game/core/saving/PlayerSaveData.h"

#include "game/core/saving/JsonFields.h"
#include "game/core/saving/JsonNumberGuard.h"
#include "game/core/saving/StatisticsSaveData.h"

namespace Stonvik::Core::Saving {

nlohmann::ordered_json PlayerSaveData::ToJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["leaveTime"] = leaveTime;
    // The record always carries the money member; a record built without money writes it empty.
    object["playerMoney"] = playerMoney.value_or("");
    object["unlockedOre"] = unlockedOre;
    object["crushedAmount"] = crushedAmount;
    object["level"] = level;
    object["firstGame"] = firstGame;
    object["selectedWheel"] = selectedWheel;
    object["currentOre"] = currentOre;
    // The JSON library keeps fractions as doubles, so a float of 0.1 is written as
    // 0.10000000149011612; narrowing that double gives the same float again.
    object["adRemainingTime"] = adRemainingTime;
    object["adBonus"] = adBonus;
    object["generationBoostTime"] = generationBoostTime;
    object["numberOfPopUpsDisplayed"] = numberOfPopUpsDisplayed;
    object["lastPopUpDisplayed"] = lastPopUpDisplayed;
    object["RVwatchedNumber"] = RVwatchedNumber;
    object["firstLaunchTime"] = firstLaunchTime;
    object["soundVolume"] = soundVolume;
    object["vibrationsEnabled"] = vibrationsEnabled;
    object["watchedUpgradeRVAds"] = watchedUpgradeRVAds;
    object["wheelData"] = wheelData.ToJson();
    object["lineData"] = lineData.ToJson();
    object["generatorData"] = generatorData.ToJson();
    object["haloweenData"] = haloweenData.ToJson();
    object["statistics"] = StatisticsSaveData::ToJson(statistics);
    return object;
}

std::string PlayerSaveData::ToJsonText() const {
    // Without an indent argument, dump writes everything on one line. It throws type_error if a
    // string is not valid UTF-8, and writes a NaN or infinite number as null.
    return ToJson().dump();
}

std::optional<PlayerSaveData> PlayerSaveData::FromJsonText(std::string_view text) {
    // The guard has to go over the text before the parser does: nlohmann throws out_of_range, not
    // parse_error, for a number too large for a double, such as 1e999.
    const auto parsed = nlohmann::ordered_json::parse(JsonNumberGuard::QuoteUnreadableNumbers(text));
    if (!parsed.is_object()) {
        return std::nullopt;
    }
    return FromJson(parsed);
}

PlayerSaveData PlayerSaveData::FromJson(const nlohmann::ordered_json& object) {
    PlayerSaveData record;
    record.leaveTime = JsonFields::Long(object, "leaveTime");
    // Kept optional so that a text without the member can be told from one with empty money;
    // writing such a record turns the missing value into an empty string.
    record.playerMoney = JsonFields::OptionalText(object, "playerMoney");
    record.unlockedOre = JsonFields::Text(object, "unlockedOre");
    record.crushedAmount = JsonFields::Double(object, "crushedAmount");
    record.level = JsonFields::Int(object, "level");
    record.firstGame = JsonFields::Bool(object, "firstGame");
    record.selectedWheel = JsonFields::Text(object, "selectedWheel");
    record.currentOre = JsonFields::Text(object, "currentOre");
    record.adRemainingTime = JsonFields::Float(object, "adRemainingTime");
    record.adBonus = JsonFields::Float(object, "adBonus");
    record.generationBoostTime = JsonFields::Float(object, "generationBoostTime");
    record.numberOfPopUpsDisplayed = JsonFields::Int(object, "numberOfPopUpsDisplayed");
    record.lastPopUpDisplayed = JsonFields::Long(object, "lastPopUpDisplayed");
    record.RVwatchedNumber = JsonFields::Int(object, "RVwatchedNumber");
    record.firstLaunchTime = JsonFields::Long(object, "firstLaunchTime");
    record.soundVolume = JsonFields::Float(object, "soundVolume");
    record.vibrationsEnabled = JsonFields::Bool(object, "vibrationsEnabled");
    record.watchedUpgradeRVAds = JsonFields::Int(object, "watchedUpgradeRVAds");
    {
        // Each nested object is fetched before its scope opens, so the lookup of "wheelData"
        // itself still belongs to the outer record. The braces end the scope before the next part
        // is read; without them the scopes would pile up.
        const auto& nested = JsonFields::Object(object, "wheelData");
        const JsonFields::Scope scope("wheelData");
        record.wheelData = WheelLevelsSaveData::FromJson(nested);
    }
    {
        const auto& nested = JsonFields::Object(object, "lineData");
        const JsonFields::Scope scope("lineData");
        record.lineData = LineLevelsSaveData::FromJson(nested);
    }
    {
        const auto& nested = JsonFields::Object(object, "generatorData");
        const JsonFields::Scope scope("generatorData");
        record.generatorData = GeneratorLevelsSaveData::FromJson(nested);
    }
    {
        const auto& nested = JsonFields::Object(object, "haloweenData");
        const JsonFields::Scope scope("haloweenData");
        record.haloweenData = HaloweenSaveData::FromJson(nested);
    }
    {
        const auto& nested = JsonFields::Object(object, "statistics");
        const JsonFields::Scope scope("statistics");
        record.statistics = StatisticsSaveData::FromJson(nested);
    }
    return record;
}

}  // namespace Stonvik::Core::Saving
