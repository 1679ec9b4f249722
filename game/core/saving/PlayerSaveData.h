#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/core/saving/GeneratorLevelsSaveData.h"
#include "game/core/saving/HaloweenSaveData.h"
#include "game/core/saving/LineLevelsSaveData.h"
#include "game/core/saving/WheelLevelsSaveData.h"
#include "game/stats/PlayStatistics.h"

namespace Stonvik::Core::Saving {

// The whole progress of a game as one record, stored as JSON text. Members are written in the order
// below; the reader gives absent members their defaults and ignores members it does not know. Moments
// are file times (100-ns ticks since 1601-01-01 UTC), 0 meaning "none".
struct PlayerSaveData {
    int64_t leaveTime = 0;
    // Decimal digits of the money; nothing when the text had no such member.
    std::optional<std::string> playerMoney;
    std::string unlockedOre;
    double crushedAmount = 0;
    int32_t level = 0;
    bool firstGame = false;
    std::string selectedWheel;
    std::string currentOre;
    float adRemainingTime = 0;
    float adBonus = 0;
    float generationBoostTime = 0;
    int32_t numberOfPopUpsDisplayed = 0;
    int64_t lastPopUpDisplayed = 0;
    int32_t RVwatchedNumber = 0;
    int64_t firstLaunchTime = 0;
    float soundVolume = 0;
    bool vibrationsEnabled = false;
    int32_t watchedUpgradeRVAds = 0;
    WheelLevelsSaveData wheelData;
    LineLevelsSaveData lineData;
    GeneratorLevelsSaveData generatorData;
    HaloweenSaveData haloweenData;
    // Written after every older member; an older record without it reads as zeros.
    Stats::PlayStatistics statistics;

    nlohmann::ordered_json ToJson() const;
    std::string ToJsonText() const;
    // The record in a JSON text. Throws nlohmann::json::parse_error for text that is not JSON; gives
    // nothing for JSON that is not an object (such as "null"), which holds no record.
    static std::optional<PlayerSaveData> FromJsonText(std::string_view text);
    static PlayerSaveData FromJson(const nlohmann::ordered_json& object);

    friend bool operator==(const PlayerSaveData&, const PlayerSaveData&) = default;
};

}  // namespace Stonvik::Core::Saving
