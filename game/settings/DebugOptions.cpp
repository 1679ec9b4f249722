/*
 * Developers' actions that change the running game, and the code that lists them in a debug panel.
 * RegisterWith turns member functions into named panel entries and adds two readouts about the
 * rewarded ad. The money and tonnage entries reach the player through AddMoney and AddCrushed,
 * while the scene entries find their controllers through ActiveScene, which depends on that same
 * player. With no player in place these entries change nothing, and some of them log a warning.
 */
#include "game/settings/DebugOptions.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/BigInteger.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateResources.h"
#include "game/core/Consts.h"
#include "game/core/Player.h"
#include "game/rewards/AdService.h"
#include "game/rewards/AdsPanelController.h"
#include "game/rewards/BonusChestsController.h"
#include "game/rewards/BonusPanelController.h"
#include "game/simulation/PressController.h"
#include "game/simulation/TurboController.h"
#include "sdk/ads/RewardedVideo.h"
#include "sdk/debug/DebugPanel.h"

namespace Stonvik {

namespace {

// The scene is taken from the player, so there is none to work on until a player exists. Callers
// must handle null.
Engine::Scene* ActiveScene() {
    Core::Player* player = Core::Player::Instance;
    return player != nullptr ? &player->GameObject().GetScene() : nullptr;
}

// Values as the log shows them: whole numbers in decimal, True or False, floating point in the
// shortest form that reads back the same.
std::string LogText(bool value) {
    return value ? "True" : "False";
}
std::string LogText(int32_t value) {
    return std::to_string(value);
}
template <class Float>
requires std::is_floating_point_v<Float> std::string LogText(Float value) {
    // to_chars writes no terminating zero, so the string is built from the range up to result.ptr.
    // The buffer is ample: the shortest form of a double takes at most 24 characters.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// The constant's type decides which LogText runs. The overloads must stand above this template,
// because for built-in types a later one would not be found. A 64-bit integer would match the bool
// and int32_t overloads equally well and fail to compile, so such a constant needs an overload of
// its own.
template <class Value>
void LogConst(const char* label, Value value) {
    Engine::Log::Info(std::string(label) + LogText(value));
}

}  // namespace

DebugOptions& DebugOptions::Current() {
    // Created on the first call and kept until the program exits, so callbacks that hold this
    // instance stay valid while the game runs.
    static DebugOptions options;
    return options;
}

void DebugOptions::OnPropertyChanged(const std::string& propertyName) {
    PropertyChanged.Invoke(*this, propertyName);
}

void DebugOptions::AddMoney(long long amount) {
    if (Core::Player* player = Core::Player::Instance) {
        player->playerMoney = player->playerMoney + Engine::BigInteger(static_cast<int64_t>(amount));
    }
}

void DebugOptions::AddCrushed(double kilograms) {
    if (Core::Player* player = Core::Player::Instance) {
        player->crushedAmount = player->crushedAmount + kilograms;
    }
}

void DebugOptions::Add1k() {
    AddMoney(1000);
}
void DebugOptions::Add10k() {
    AddMoney(10000);
}
void DebugOptions::Add100k() {
    AddMoney(100000);
}
// 100000k means 100000 thousands: 100000 * 1000 = 100000000.
void DebugOptions::Add100000k() {
    AddMoney(100000000);
}
void DebugOptions::Add1k_Crushed() {
    AddCrushed(1000);
}
void DebugOptions::Add10k_Crushed() {
    AddCrushed(10000);
}
void DebugOptions::Add100k_Crushed() {
    AddCrushed(100000);
}
void DebugOptions::Add100000k_Crushed() {
    AddCrushed(100000000);
}

void DebugOptions::UnlockPress() {
    Engine::Scene* scene = ActiveScene();
    PressController* press = scene != nullptr ? scene->FindObjectOfType<PressController>(true) : nullptr;
    if (press == nullptr) {
        Engine::Log::Warning("UnlockPress: no press in the scene");
        return;
    }
    // The stored handle comes first and the child's name is the fallback when it is empty. If
    // neither yields a canvas, the method ends without a message, as the warning above covers only
    // a missing press.
    Engine::SceneObject* canvas = press->pressCanvas.Get();
    if (canvas == nullptr) {
        canvas = press->GameObject().FindChild("PressCanvas");
    }
    if (canvas != nullptr) {
        canvas->SetActive(true);
    }
}

void DebugOptions::UnlockTurbo() {
    Engine::Scene* scene = ActiveScene();
    if (scene == nullptr) {
        return;
    }
    // Button and bar are checked separately, so one empty handle does not keep the other hidden.
    // turboBar refers to the slider component, hence the extra step to the object that carries it.
    for (TurboController* turbo : scene->FindObjectsOfType<TurboController>(true)) {
        if (Engine::SceneObject* button = turbo->button.Get()) {
            button->SetActive(true);
        }
        if (Engine::Slider* bar = turbo->turboBar.Get()) {
            bar->GameObject().SetActive(true);
        }
    }
}

void DebugOptions::OpenDebugCanvas() {
    Engine::Scene* scene = ActiveScene();
    if (scene == nullptr) {
        return;
    }
    // Nothing opens unless DebugCanvas::RegisterTemplate has stored the template under this name
    // first.
    if (auto canvasTemplate = Engine::TemplateResources::Load(CanvasResource)) {
        scene->Instantiate(*canvasTemplate);
    }
}

void DebugOptions::DropChest() {
    Engine::Scene* scene = ActiveScene();
    auto* chests = scene != nullptr ? scene->FindObjectOfType<BonusChestsController>(true) : nullptr;
    if (chests == nullptr) {
        Engine::Log::Warning("DropChest: no chest dropper in the scene");
        return;
    }
    chests->DropChest();
}

// The offer is due: it shows at its next check when a video is there to offer.
void DebugOptions::Display_Incomex2() {
    Engine::Scene* scene = ActiveScene();
    auto* offer = scene != nullptr ? scene->FindObjectOfType<AdsPanelController>(true) : nullptr;
    if (offer == nullptr) {
        Engine::Log::Warning("Display_Incomex2: no double-income offer in the scene");
        return;
    }
    offer->awaitTime = 0;
}

void DebugOptions::Display_BonusAd() {
    Engine::Scene* scene = ActiveScene();
    auto* offer = scene != nullptr ? scene->FindObjectOfType<BonusPanelController>(true) : nullptr;
    if (offer == nullptr) {
        Engine::Log::Warning("Display_BonusAd: no bonus offer in the scene");
        return;
    }
    // Only the countdown is ended here; opening the offer is left to its controller.
    offer->bonusTimeLeft = 0;
}

bool DebugOptions::Available_Incomex2() const {
    const Common::IAdService* ads = AdService::Instance;
    // Checked from the outside in: the service, then its rewarded ad, then whether that ad is
    // loaded. A missing service or ad reads as not available, and IsLoaded is not called on null.
    return ads != nullptr && ads->RewardedAd() != nullptr && ads->RewardedAd()->IsLoaded();
}

bool DebugOptions::Available_IdleIncome() const {
    return Available_Incomex2();
}

void DebugOptions::LogBasicConsts() {
    using Core::Consts;
    // Labels carry their own separator, because LogConst joins label and value with nothing
    // between them. A new constant has to be added to this list by hand to show up in the log.
    LogConst("FirstPopUpLevel : ", Consts::FirstPopUpLevel);
    LogConst("SecondPopUpLevel : ", Consts::SecondPopUpLevel);
    LogConst("ThirdPopUpLevel : ", Consts::ThirdPopUpLevel);
    LogConst("MinHoursBetweenPopUps : ", Consts::MinHoursBetweenPopUps);
    LogConst("RatingPopUpDelayInSeconds : ", Consts::RatingPopUpDelayInSeconds);
    LogConst("LvlProgression : ", Consts::LvlProgression);
    LogConst("DoubleIncome : ", Consts::DoubleIncome);
    LogConst("DoubleIncomeStartDelayInSecond : ", Consts::DoubleIncomeStartDelayInSecond);
    LogConst("DoubleIncomeFrequencyInSecond : ", Consts::DoubleIncomeFrequencyInSecond);
    LogConst("DoubleIncomeShowTimeInSecond : ", Consts::DoubleIncomeShowTimeInSecond);
    LogConst("BonusMoney : ", Consts::BonusMoney);
    LogConst("BonusMoneyShowTimeInSecond : ", Consts::BonusMoneyShowTimeInSecond);
    LogConst("BonusSpeedUp : ", Consts::BonusSpeedUp);
    LogConst("BonusSpeedUpShowTimeInSecond : ", Consts::BonusSpeedUpShowTimeInSecond);
    LogConst("BonusStartDelayInSecond : ", Consts::BonusStartDelayInSecond);
    LogConst("BonusFrequencyInSecond : ", Consts::BonusFrequencyInSecond);
    LogConst("OfflineEarning : ", Consts::OfflineEarning);
    LogConst("OfflineEarningMultiplier : ", Consts::OfflineEarningMultiplier);
    LogConst("OfflineEarningsCap : ", Consts::OfflineEarningsCap);
    LogConst("OfflineEarningsMaxTimeInHours : ", Consts::OfflineEarningsMaxTimeInHours);
    LogConst("BonusChest : ", Consts::BonusChest);
    LogConst("ChestFrequencyInSecond : ", Consts::ChestFrequencyInSecond);
    LogConst("BonusChestTimeInSecond : ", Consts::BonusChestTimeInSecond);
    LogConst("XpMultiplier : ", Consts::XpMultiplier);
    LogConst("ForcedRVOnBonus : ", Consts::ForcedRVOnBonus);
    LogConst("OresBiggerGaps : ", Consts::OresBiggerGaps);
    LogConst("Upgrade_RV : ", Consts::Upgrade_RV);
    LogConst("Upgrade_RV_Required : ", Consts::Upgrade_RV_Required);
}

void DebugOptions::RegisterWith(Sdk::DebugPanel& panel) {
    // This helper lives only during the call, so it can hold the panel by reference. The inner
    // lambda is handed to the panel and copies this and member instead, which means the
    // DebugOptions object must outlive the panel's use of its entries.
    const auto action = [&panel, this](std::string_view category, std::string_view name,
                                       void (DebugOptions::*member)()) {
        panel.AddAction(category, name, [this, member] { (this->*member)(); });
    };
    action(MoneyCategory, "Add1k", &DebugOptions::Add1k);
    action(MoneyCategory, "Add10k", &DebugOptions::Add10k);
    action(MoneyCategory, "Add100k", &DebugOptions::Add100k);
    action(MoneyCategory, "Add100000k", &DebugOptions::Add100000k);
    action(CrushedCategory, "Add1k_Crushed", &DebugOptions::Add1k_Crushed);
    action(CrushedCategory, "Add10k_Crushed", &DebugOptions::Add10k_Crushed);
    action(CrushedCategory, "Add100k_Crushed", &DebugOptions::Add100k_Crushed);
    action(CrushedCategory, "Add100000k_Crushed", &DebugOptions::Add100000k_Crushed);
    action(AdvancedCategory, "UnlockPress", &DebugOptions::UnlockPress);
    action(AdvancedCategory, "UnlockTurbo", &DebugOptions::UnlockTurbo);
    action(CanvasCategory, "OpenDebugCanvas", &DebugOptions::OpenDebugCanvas);
    action(ChestsCategory, "DropChest", &DebugOptions::DropChest);
    action(AdsCategory, "Display_Incomex2", &DebugOptions::Display_Incomex2);
    action(AdsCategory, "Display_BonusAd", &DebugOptions::Display_BonusAd);
    // The availability check sits inside the lambda, so the ad's state is read when the readout is
    // called, not at registration.
    panel.AddReadout(AdsCategory, "Available_Incomex2", [this] { return LogText(Available_Incomex2()); });
    panel.AddReadout(AdsCategory, "Available_IdleIncome", [this] { return LogText(Available_IdleIncome()); });
    action(LogsCategory, "LogBasicConsts", &DebugOptions::LogBasicConsts);
}

}  // namespace Stonvik
