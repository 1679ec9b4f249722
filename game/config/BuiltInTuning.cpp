/*
 * Holds one JSON document as a raw string and hands it out by reference; LoadingScreenController
 * copies it into emergencyString when constructed and parses it through the same path as a fetched
 * document.
 */
#include "game/config/BuiltInTuning.h"

namespace Stonvik::Config {

const std::string& BuiltInTuning::Text() {
    // The local static is built on the first call and lives until the program ends, so the
    // returned reference stays valid. A key removed here does not keep a former value:
    // TuningReader reads it as false or 0. The two Halloween dates are the exception; they are
    // absent here, so EventDates takes the defaults from Consts. Each row of RV_Skips_Required
    // must stay an array, since Rows throws otherwise and no further document is tried after this
    // one.
    static const std::string text = R"json({
    "custom_ads_units": {
        "ios_fs": "5c2f9a0d7e41b3c86a9d0f2e4b7c1a35",
        "ios_rv": "e8b1d4f7a2c95e3061f4b8d2a7c3e916"
    },
    "DefaultValue": {
        "LvlReachForDisplay1": 5,
        "LvlReachForDisplay2": 10,
        "LvlReachForDisplay3": 15,
        "RatingPopupFrequencyInHours": 8,
        "RatingPopupDelayInSeconds": 120,
        "DoubleIncome": true,
        "DoubleIncomeStartDelayInSecond": 15,
        "DoubleIncomeFrequencyInSecond": 60,
        "DoubleIncomeShowTimeInSecond": 10,
        "BonusMoney": true,
        "BonusMoneyShowTimeInSecond": 10,
        "BonusSpeedUp": true,
        "BonusSpeedUpShowTimeInSecond": 10,
        "BonusStartDelayInSecond": 60,
        "BonusFrequencyInSecond": 60,
        "OfflineEarning": true,
        "OfflineEarningMultiplier": 1,
        "OfflineEarningsCap": true,
        "OfflineEarningsMaxTimeInHours": 12,
        "BonusChest": true,
        "BonusChestTimeInSecond": 10,
        "ChestFrequencyInSecond": 90,
        "RV_Skips_Required": [[1, 2, 3], [1, 2, 3], [2, 3, 4], [2, 3, 4], [2, 3, 4], [2, 3, 4], [2, 3, 4], [2, 3, 4], [3, 5, 7], [3, 5, 7], [3, 5, 7], [3, 5, 7], [3, 5, 7], [3, 5, 7], [3, 5, 7], [3, 5, 7], [3, 5, 7], [4, 7, 10], [4, 7, 10], [4, 7, 10], [4, 7, 10], [4, 7, 10]],
        "XpMultiplier": 1,
        "LvlProgression": true,
        "OresBiggerGaps": false,
        "ForcedRVOnBonus": false,
        "InterstitialsLevelUp": true,
        "InterstitialsBonusMoney": true,
        "InterstitialsBonusSpeedUp": true,
        "InterstitialsFrequencyInSeconds": 120,
        "InterstitialsDelayInSeconds": 120,
        "InterstitialsUnlockAtLevel": 0,
        "ChestStartDelayInSecond": 45,
        "InABTestsFilter": 0,
        "Upgrade_RV": true
    },
    "ABTests": {}
}
)json";
    return text;
}

}  // namespace Stonvik::Config
