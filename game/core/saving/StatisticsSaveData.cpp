/*
 * Converts the lifetime statistics to and from their own JSON object, which PlayerSaveData nests
 * in the save record. Writing copies the values as they are, while reading distrusts them:
 * negative counts and times become 0, amounts that do not parse become 0, and bad entries of the
 * per-ore table are left out. One damaged value therefore costs that value and not the whole
 * record.
 */
#include "game/core/saving/StatisticsSaveData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "game/core/saving/JsonFields.h"

namespace Stonvik::Core::Saving {

namespace {

// An amount of money stored as digits; anything else (or a negative amount) reads as 0 and is logged.
Engine::BigInteger Money(const nlohmann::ordered_json& object, std::string_view key) {
    const std::string text = JsonFields::Text(object, key);
    Engine::BigInteger amount;
    // Empty text returns the untouched amount and skips the warning below, which is kept for text
    // that is there but unusable.
    if (text.empty()) {
        return amount;
    }
    // The sign is looked at only after a successful parse. For "-5" the parse succeeds and amount
    // already holds -5, so a fresh 0 is returned in its place.
    if (!Engine::BigInteger::TryParse(text, amount) || amount.Sign() < 0) {
        Engine::Log::Warning("Save record: statistics." + std::string(key) + " is not an amount; read as 0");
        return Engine::BigInteger(0);
    }
    return amount;
}

int64_t Count(const nlohmann::ordered_json& object, std::string_view key) {
    const int64_t value = JsonFields::Long(object, key);
    // A count of -3 reads as 0, silently, unlike a bad amount of money.
    return value < 0 ? 0 : value;
}

}  // namespace

nlohmann::ordered_json StatisticsSaveData::ToJson(const Stats::PlayStatistics& statistics) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["playSeconds"] = statistics.playSeconds;
    // Amounts go out as digit strings because a JSON number read as a double is exact only up to
    // 2^53, and these integers can be larger.
    object["moneyEarned"] = statistics.moneyEarned.ToString();
    object["bestIncomePerSecond"] = statistics.bestIncomePerSecond.ToString();
    nlohmann::ordered_json byOre = nlohmann::ordered_json::object();
    for (const auto& [ore, kilograms] : statistics.crushedByOre) {
        byOre[ore] = kilograms;
    }
    object["crushedByOre"] = byOre;
    object["lumpsBroken"] = statistics.lumpsBroken;
    object["shardsCollected"] = statistics.shardsCollected;
    object["upgradesBought"] = statistics.upgradesBought;
    object["newCrushersBuilt"] = statistics.newCrushersBuilt;
    object["videosWatched"] = statistics.videosWatched;
    object["chestsOpened"] = statistics.chestsOpened;
    object["offersTaken"] = statistics.offersTaken;
    return object;
}

Stats::PlayStatistics StatisticsSaveData::FromJson(const nlohmann::ordered_json& object) {
    Stats::PlayStatistics statistics;
    // The order of the arguments matters: std::max returns its first one when the comparison
    // fails, so a NaN also ends up as 0.
    statistics.playSeconds = std::max(0.0, JsonFields::Double(object, "playSeconds"));
    statistics.moneyEarned = Money(object, "moneyEarned");
    statistics.bestIncomePerSecond = Money(object, "bestIncomePerSecond");
    const auto& byOre = JsonFields::Object(object, "crushedByOre");
    for (const auto& [ore, kilograms] : byOre.items()) {
        // The type test must come first, as get<double> throws on a string. From {"A": 12.5, "B":
        // -3, "C": "7"} only A is kept; the others get no entry at all. Names are checked for
        // length alone, so an ore that the game does not know stays in the table.
        if (kilograms.is_number() && std::isfinite(kilograms.get<double>()) && kilograms.get<double>() > 0 &&
            ore.size() <= JsonFields::MaxTextLength) {
            statistics.crushedByOre[ore] = kilograms.get<double>();
        }
    }
    statistics.lumpsBroken = Count(object, "lumpsBroken");
    statistics.shardsCollected = Count(object, "shardsCollected");
    statistics.upgradesBought = Count(object, "upgradesBought");
    statistics.newCrushersBuilt = Count(object, "newCrushersBuilt");
    statistics.videosWatched = Count(object, "videosWatched");
    statistics.chestsOpened = Count(object, "chestsOpened");
    statistics.offersTaken = Count(object, "offersTaken");
    return statistics;
}

}  // namespace Stonvik::Core::Saving
