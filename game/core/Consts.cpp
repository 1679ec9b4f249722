/*
 * Holds the storage for the tuning values and fills it with the built-in defaults. Builder
 * functions make the large tables, and ResetToDefaults() puts them and the plain numbers into the
 * static members, once during static initialization and again on each call. An ore's unlock level
 * is read through FindRequiredLevel(), which searches one of two tables as OresBiggerGaps decides.
 * The members must stay defined above defaultsApplied, because objects in one source file are
 * initialized in the order they are written.
 */
#include "game/core/Consts.h"

namespace Stonvik::Core {

// The plain numbers and switches are zero or false until ResetToDefaults() has run, so a static
// initializer in another source file may still see those zeros.
int32_t Consts::FirstPopUpLevel;
int32_t Consts::SecondPopUpLevel;
int32_t Consts::ThirdPopUpLevel;
int32_t Consts::MinHoursBetweenPopUps;
int32_t Consts::RatingPopUpDelayInSeconds;
bool Consts::LvlProgression;
bool Consts::DoubleIncome;
int32_t Consts::DoubleIncomeStartDelayInSecond;
int32_t Consts::DoubleIncomeFrequencyInSecond;
int32_t Consts::DoubleIncomeShowTimeInSecond;
bool Consts::BonusMoney;
int32_t Consts::BonusMoneyShowTimeInSecond;
bool Consts::BonusSpeedUp;
int32_t Consts::BonusSpeedUpShowTimeInSecond;
int32_t Consts::BonusStartDelayInSecond;
int32_t Consts::BonusFrequencyInSecond;
bool Consts::OfflineEarning;
double Consts::OfflineEarningMultiplier;
bool Consts::OfflineEarningsCap;
double Consts::OfflineEarningsMaxTimeInHours;
bool Consts::BonusChest;
float Consts::ChestFrequencyInSecond;
float Consts::BonusChestTimeInSecond;
float Consts::XpMultiplier;
bool Consts::ForcedRVOnBonus;
bool Consts::OresBiggerGaps;
bool Consts::Upgrade_RV;
int32_t Consts::Upgrade_RV_Required;
std::vector<std::array<int32_t, 3>> Consts::RV_Skips_Required;
std::vector<float> Consts::Levels;
DateTime Consts::HalloweenCountdownEnd;
DateTime Consts::HalloweenEventEnd;
std::map<std::string, int32_t, std::less<>> Consts::OreRequiredLevels;
std::map<std::string, int32_t, std::less<>> Consts::OreRequiredLevelsLongGap;

namespace {

// Videos needed for one, two and three levels early, for the first 22 ores: cheap for the first
// ores, dearer further down the list.
std::vector<std::array<int32_t, 3>> DefaultSkipsRequired() {
    // The order of the addRows calls sets the ranks: 0 and 1, then 2 to 7, 8 to 16 and 17 to 21.
    // Changing one count shifts each later group, and the vector ends at index 21.
    std::vector<std::array<int32_t, 3>> skips;
    auto addRows = [&skips](int count, std::array<int32_t, 3> videos) {
        skips.insert(skips.end(), count, videos);
    };
    addRows(2, {1, 2, 3});
    addRows(6, {2, 3, 4});
    addRows(9, {3, 5, 7});
    addRows(5, {4, 7, 10});
    return skips;
}

// Tons that complete each level. The large entries are written as the shortest decimal that gives the
// stored float, so a few of them differ from the float actually held (35371430 is held as 35371432).
std::vector<float> DefaultLevels() {
    // The index is the level: 0.1 tons completes level 0 and 2.5 tons level 5. The last two
    // entries also set the curve past the table: 72171440 minus 70857150, held as 70857152, is a
    // step of 1314288 tons, so level 141 needs 72171440 and level 142 needs 73485728.
    return {0.1f,        0.3f,        0.6f,        1.0f,        1.5f,        2.5f,        4.0f,
            6.0f,        10.0f,       15.0f,       20.0f,       30.0f,       40.0f,       50.0f,
            65.0f,       80.0f,       100.0f,      130.0f,      160.0f,      190.0f,      220.0f,
            280.0f,      350.0f,      400.0f,      450.0f,      550.0f,      700.0f,      820.0f,
            950.0f,      1150.0f,     1300.0f,     1450.0f,     1750.0f,     2000.0f,     2500.0f,
            3000.0f,     3400.0f,     4200.0f,     5500.0f,     6700.0f,     8200.0f,     9600.0f,
            11000.0f,    12500.0f,    15000.0f,    16500.0f,    20000.0f,    23500.0f,    27000.0f,
            30500.0f,    34000.0f,    43200.0f,    52400.0f,    61600.0f,    70800.0f,    80000.0f,
            96000.0f,    112000.0f,   128000.0f,   144000.0f,   160000.0f,   192000.0f,   224000.0f,
            256000.0f,   288000.0f,   320000.0f,   373000.0f,   426000.0f,   479000.0f,   532000.0f,
            585000.0f,   640000.0f,   733000.0f,   826000.0f,   919000.0f,   1012000.0f,  1105000.0f,
            1200000.0f,  1500000.0f,  1800000.0f,  2100000.0f,  2400000.0f,  2700000.0f,  3000000.0f,
            3500000.0f,  4000000.0f,  4500000.0f,  5000000.0f,  5500000.0f,  6000000.0f,  7142857.0f,
            8285714.0f,  9428571.0f,  10571428.0f, 11714285.0f, 12857142.0f, 14000000.0f, 16000000.0f,
            16971428.0f, 18285716.0f, 19600000.0f, 20914286.0f, 22228572.0f, 23542858.0f, 24857144.0f,
            26171430.0f, 27485716.0f, 28800002.0f, 30114288.0f, 31428574.0f, 32742860.0f, 34057144.0f,
            35371430.0f, 36685716.0f, 38000004.0f, 39314290.0f, 40628576.0f, 41942860.0f, 43257148.0f,
            44571430.0f, 45885720.0f, 47200004.0f, 48514290.0f, 49828576.0f, 51142864.0f, 52457148.0f,
            53771430.0f, 55085720.0f, 56400010.0f, 57714292.0f, 59028576.0f, 60342864.0f, 61657148.0f,
            62971436.0f, 64285720.0f, 65600010.0f, 66914292.0f, 68228580.0f, 69542860.0f, 70857150.0f,
            72171440.0f};
}

// Names are matched exactly, capitals and dots included. std::less<> lets find() take a
// string_view without building a std::string.
std::map<std::string, int32_t, std::less<>> DefaultOreRequiredLevels() {
    return {{"Stone", 0},        {"Wood", 4},        {"Coal", 8},      {"Copper", 11},
            {"IceCube", 14},     {"Sandstone", 17},  {"Silver", 21},   {"Candy", 25},
            {"Gold", 29},        {"Chocolate", 33},  {"Bones", 37},    {"LavaStone", 41},
            {"Radioactive", 46}, {"Meteorite", 51},  {"Crystal", 56},  {"Vibromanium", 61},
            {"Salt", 66},        {"Plasma", 72},     {"Obsidian", 78}, {"Opal", 84},
            {"Cursed", 90},      {"Diamond", 97},    {"U.B.U.", 104},  {"Lonsdeleite", 112},
            {"StarCore", 120},   {"Antimatter", 130}};
}

// Lists the same names as the short table, with later levels for all but Stone: Coal moves from 8
// to 10, Antimatter from 130 to 200. An ore added to one table alone is unknown to
// FindRequiredLevel() while the other is active.
std::map<std::string, int32_t, std::less<>> DefaultOreRequiredLevelsLongGap() {
    return {{"Stone", 0},        {"Wood", 5},        {"Coal", 10},      {"Copper", 16},
            {"IceCube", 22},     {"Sandstone", 28},  {"Silver", 34},    {"Candy", 40},
            {"Gold", 47},        {"Chocolate", 54},  {"Bones", 61},     {"LavaStone", 68},
            {"Radioactive", 75}, {"Meteorite", 82},  {"Crystal", 90},   {"Vibromanium", 98},
            {"Salt", 106},       {"Plasma", 114},    {"Obsidian", 122}, {"Opal", 130},
            {"Cursed", 140},     {"Diamond", 150},   {"U.B.U.", 160},   {"Lonsdeleite", 172},
            {"StarCore", 185},   {"Antimatter", 200}};
}

// The defaults are in place before main() and before any tuning document is applied.
const bool defaultsApplied = (Consts::ResetToDefaults(), true);

}  // namespace

// Assigns every tuning member; a new one needs its line here too, or it starts at zero and keeps a
// changed value through a reset. The tables are replaced whole, so references and iterators to
// their old elements do not survive the call.
void Consts::ResetToDefaults() {
    FirstPopUpLevel = 5;
    SecondPopUpLevel = 10;
    ThirdPopUpLevel = 15;
    MinHoursBetweenPopUps = 8;
    RatingPopUpDelayInSeconds = 120;
    LvlProgression = false;
    DoubleIncome = true;
    DoubleIncomeStartDelayInSecond = 30;
    DoubleIncomeFrequencyInSecond = 60;
    DoubleIncomeShowTimeInSecond = 10;
    BonusMoney = false;
    BonusMoneyShowTimeInSecond = 10;
    BonusSpeedUp = false;
    BonusSpeedUpShowTimeInSecond = 10;
    BonusStartDelayInSecond = 60;
    BonusFrequencyInSecond = 60;
    OfflineEarning = true;
    OfflineEarningMultiplier = 0.5;
    OfflineEarningsCap = true;
    OfflineEarningsMaxTimeInHours = 0.5;
    BonusChest = true;
    ChestFrequencyInSecond = 15.0f;
    BonusChestTimeInSecond = 10.0f;
    XpMultiplier = 1.0f;
    ForcedRVOnBonus = false;
    // With this on, FindRequiredLevel("Gold") gives 47; with it off, 29.
    OresBiggerGaps = true;
    Upgrade_RV = false;
    Upgrade_RV_Required = 2;
    RV_Skips_Required = DefaultSkipsRequired();
    Levels = DefaultLevels();
    OreRequiredLevels = DefaultOreRequiredLevels();
    OreRequiredLevelsLongGap = DefaultOreRequiredLevelsLongGap();
    HalloweenCountdownEnd = DefaultHalloweenCountdownEnd();
    HalloweenEventEnd = DefaultHalloweenEventEnd();
}

// FromLocalDate() gives midnight, and 86,399 seconds, one short of a full day, moves it to
// 23:59:59 of the same date. No zone is looked up, so the wall-clock time is the same on every
// machine.
DateTime Consts::DefaultHalloweenCountdownEnd() {
    return DateTime::FromLocalDate(2018, 11, 4).AddSeconds(86'399);
}

DateTime Consts::DefaultHalloweenEventEnd() {
    return DateTime::FromLocalDate(2018, 11, 5).AddSeconds(86'399);
}

// Returns a reference to one of the two static maps; a caller that keeps it stays on that map even
// after OresBiggerGaps changes.
const std::map<std::string, int32_t, std::less<>>& Consts::ActiveOreRequiredLevels() {
    return OresBiggerGaps ? OreRequiredLevelsLongGap : OreRequiredLevels;
}

// No result and level 0 are different answers: "Stone" gives 0, an unlisted name gives nothing.
// Test the optional itself, not the number in it.
std::optional<int32_t> Consts::FindRequiredLevel(std::string_view oreName) {
    const auto& table = ActiveOreRequiredLevels();
    auto entry = table.find(oreName);
    if (entry == table.end()) {
        return std::nullopt;
    }
    return entry->second;
}

}  // namespace Stonvik::Core
