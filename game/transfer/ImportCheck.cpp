/*
 * Runs a decoded payload through a chain of checks and builds an ImportedGame only when all of
 * them pass. The checkers of the record share one convention: an empty text means no problem, any
 * other text is a clause beginning with "it" or "its" that Check sets into a full sentence. Check
 * takes the record first, then the achievements, then the rates, and returns at the first stage
 * that fails. It works on the parsed JSON alone and keeps no state between calls.
 */
#include "game/transfer/ImportCheck.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

#include "engine/BigInteger.h"
#include "game/core/saving/PlayerSaveData.h"

namespace Stonvik::Transfer {

namespace {

using Json = nlohmann::ordered_json;

// Far beyond anything a player reaches, small enough that rebuilding the machines stays quick.
constexpr int64_t kMostUpgradeLevel = 100000;
constexpr int64_t kMostLevel = 1000000;
// Counts the characters of the money text, a sign included. MoneyProblem tests it before parsing,
// so an overlong text never reaches BigInteger.
constexpr size_t kMostMoneyDigits = 10000;
constexpr size_t kMostNameLength = 256;

// Gives null for an absent key and also when object is not a JSON object, because find returns
// end() then. A key holding JSON null counts as present, so the record checkers refuse it as the
// wrong kind. The pointer looks into object and lasts only while that stays alive and unchanged.
const Json* Member(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::string WholeNumberProblem(const Json& object, std::string_view key, int64_t least, int64_t most,
                               std::string_view what, bool required) {
    const Json* member = Member(object, key);
    if (member == nullptr) {
        return required ? "it has no " + std::string(what) : "";
    }
    // A number written as 5.0 is held as floating point and refused here, although its value is
    // whole.
    if (!member->is_number_integer()) {
        return "its " + std::string(what) + " is not a whole number";
    }
    // The parser holds non-negative integers as unsigned 64-bit. They are compared before the
    // conversion below, because 18446744073709551615 would become -1 there and be reported as
    // negative. The cast needs a most that is not negative.
    if (member->is_number_unsigned() && member->get<uint64_t>() > static_cast<uint64_t>(most)) {
        return "its " + std::string(what) + " is out of range";
    }
    const int64_t value = member->get<int64_t>();
    // The wording fits because the callers pass 0 as least; another minimum would need another
    // text.
    if (value < least) {
        return "its " + std::string(what) + " is negative (" + std::to_string(value) + ")";
    }
    if (value > most) {
        return "its " + std::string(what) + " is out of range (" + std::to_string(value) + ")";
    }
    return "";
}

std::string AmountProblem(const Json& object, std::string_view key, std::string_view what) {
    const Json* member = Member(object, key);
    if (member == nullptr) {
        return "";
    }
    if (!member->is_number() || !std::isfinite(member->get<double>())) {
        return "its " + std::string(what) + " is not a number";
    }
    if (member->get<double>() < 0) {
        return "its " + std::string(what) + " is negative";
    }
    return "";
}

// Checks only kind and length, not whether such an ore or wheel exists. The length is in bytes, so
// a name in non-Latin letters reaches the limit with fewer than 256 letters.
std::string NameProblem(const Json& object, std::string_view key, std::string_view what) {
    const Json* member = Member(object, key);
    if (member == nullptr) {
        return "";
    }
    if (!member->is_string() || member->get_ref<const std::string&>().size() > kMostNameLength) {
        return "its " + std::string(what) + " is not a name";
    }
    return "";
}

// Money travels as decimal text so that it can exceed any JSON integer: "335" passes, the bare
// number 335 is refused.
std::string MoneyProblem(const Json& record) {
    const Json* money = Member(record, "playerMoney");
    if (money == nullptr) {
        return "it has no money";
    }
    if (!money->is_string() || money->get_ref<const std::string&>().size() > kMostMoneyDigits) {
        return "its money is not a whole number of coins";
    }
    Engine::BigInteger amount;
    if (!Engine::BigInteger::TryParse(money->get_ref<const std::string&>(), amount)) {
        return "its money is not a whole number of coins";
    }
    return amount.Sign() < 0 ? "its money is negative" : "";
}

// An absent machine or an absent level passes; keys other than the listed levels are not looked
// at.
std::string MachineProblem(const Json& record, std::string_view machine,
                           const std::vector<std::string_view>& levels) {
    const Json* data = Member(record, machine);
    if (data == nullptr) {
        return "";
    }
    if (!data->is_object()) {
        return "its " + std::string(machine) + " is not a set of levels";
    }
    for (std::string_view level : levels) {
        // For wheelData and speed at -1 the finished clause reads: its wheelData "speed" level is
        // negative (-1).
        const std::string what = std::string(machine) + " \"" + std::string(level) + "\" level";
        if (std::string problem = WholeNumberProblem(*data, level, 0, kMostUpgradeLevel, what, false);
            !problem.empty()) {
            return problem;
        }
    }
    return "";
}

// The list is complete before this loop starts, so every checker has run even if the first one
// found something. Each must therefore cope with any record object, and the order of the list only
// decides which problem is reported.
std::string FirstProblem(std::initializer_list<std::string> problems) {
    for (const std::string& problem : problems) {
        if (!problem.empty()) {
            return problem;
        }
    }
    return "";
}

// An empty result means either an absent rate, which is fine, or a bad one. Only refusal tells
// them apart, so the caller has to test it afterwards.
std::optional<float> ReadRate(const Json& rates, std::string_view key, std::string& refusal) {
    const Json* rate = Member(rates, key);
    if (rate == nullptr) {
        return std::nullopt;
    }
    // The upper bound lies just under the largest float (about 3.4e38), so the narrowing at the
    // end stays in range.
    if (!rate->is_number() || !std::isfinite(rate->get<double>()) || rate->get<double>() < 0 ||
        rate->get<double>() > 3.0e38) {
        refusal = "Its rate \"" + std::string(key) + "\" is not a usable number; nothing was changed.";
        return std::nullopt;
    }
    return rate->get<float>();
}

}  // namespace

std::string ImportCheck::RecordProblem(const Json& record) {
    if (!record.is_object()) {
        return "it holds no save record";
    }
    std::string problem = FirstProblem({
        WholeNumberProblem(record, "level", 0, kMostLevel, "level", true),
        MoneyProblem(record),
        AmountProblem(record, "crushedAmount", "tonnage"),
        NameProblem(record, "currentOre", "current ore"),
        NameProblem(record, "unlockedOre", "unlocked ore"),
        NameProblem(record, "selectedWheel", "wheel"),
        AmountProblem(record, "adRemainingTime", "double-income time"),
        AmountProblem(record, "generationBoostTime", "faster-generation time"),
        MachineProblem(record, "wheelData",
                       {"speed", "toothCount", "toothSize", "turboPower", "turboRechargeTime", "turboTime"}),
        MachineProblem(record, "lineData", {"speed", "toothCount", "toothSize", "value"}),
        MachineProblem(record, "generatorData",
                       {"speed", "count", "gravity", "pressTime", "pressRegen", "pressSpeed"}),
    });
    if (!problem.empty()) {
        return problem;
    }
    // The real loader has the last word on whatever the checks above do not cover. Its result is
    // dropped; only whether it throws matters. Code that receives a checked game can then call
    // FromJson on the same record without expecting a throw.
    try {
        Core::Saving::PlayerSaveData::FromJson(record);
    } catch (const std::exception& error) {
        return std::string("it cannot be read (") + error.what() + ")";
    }
    return "";
}

ImportCheck::Result ImportCheck::Check(const Json& payload) {
    const Json* record = Member(payload, "record");
    const std::string recordProblem = record == nullptr ? "it holds no save record" : RecordProblem(*record);
    if (!recordProblem.empty()) {
        return {std::nullopt, "The saved game does not load: " + recordProblem + ". Nothing was changed."};
    }
    ImportedGame game;
    // The record is kept as it came, not rebuilt from PlayerSaveData, so keys the loader does not
    // know survive the import.
    game.record = *record;

    const Json* achievements = Member(payload, "achievements");
    if (achievements == nullptr || !achievements->is_object()) {
        return {std::nullopt, "The save holds no achievement progress; nothing was changed."};
    }
    std::vector<std::string> problems;
    auto progress = Achievements::AchievementProgressDataCollection::Parse(achievements->dump(), problems);
    // Stricter than reading the stored file: a collection that parsed but reported even one
    // problem is refused too.
    if (!progress || !problems.empty()) {
        return {std::nullopt, "The save's achievement progress is damaged (" +
                                  (problems.empty() ? std::string("no list") : problems.front()) +
                                  "); nothing was changed."};
    }
    game.achievements = std::move(*progress);

    // Rates are optional. Without them, or when they are not an object, both stay empty and the
    // import goes on.
    if (const Json* rates = Member(payload, "rates"); rates != nullptr && rates->is_object()) {
        std::string refusal;
        // These two keys must equal the ones SaveTransfer writes from PlayerDataLogic; a differing
        // key would pass silently as an absent rate.
        game.incomeRate = ReadRate(*rates, "income_s", refusal);
        game.crushedRate = ReadRate(*rates, "crushed_s", refusal);
        if (!refusal.empty()) {
            return {std::nullopt, refusal};
        }
    }
    return {std::move(game), ""};
}

}  // namespace Stonvik::Transfer
