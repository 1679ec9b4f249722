/*
 * Chooses one tuning document, writes its values into Consts and requests the main scene. Start,
 * or the retry button through DownloadData, runs GetJsonData, which gets a text from a designer's
 * file, the server or the asset files and passes it to Apply. Apply swaps an empty text for the
 * built-in one, parses it and runs UseConfiguration; if that throws, it starts over once with the
 * built-in document. The request member marks the time spent waiting and drives the progress bar
 * in Update. A text that was applied is cached for later starts, except a designer's file.
 */
#include "game/config/LoadingScreenController.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileText.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/routines/Wait.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/achievements/Journal.h"
#include "game/achievements/SaveFileWriter.h"
#include "game/config/BuiltInTuning.h"
#include "game/config/ConfigServerAddress.h"
#include "game/config/TuningReader.h"
#include "game/core/Consts.h"

namespace Stonvik::Config {

using Core::Consts;

// Static, so the answer outlives this component and can still be asked for once the main scene has
// replaced the loading scene.
TuningSource LoadingScreenController::appliedSource = TuningSource::None;

namespace {

// The result refers into config, or to a shared null node when the section is missing, so it must
// not outlive config. With the null node, each read that follows gives false, 0 or an empty table.
const nlohmann::json& Values(const nlohmann::json& config) {
    return TuningReader::Member(config, "DefaultValue");
}

}  // namespace

LoadingScreenController::LoadingScreenController() : emergencyString(BuiltInTuning::Text()) {}

// A window closed while the server keeps the game waiting leaves no transfer running behind it.
LoadingScreenController::~LoadingScreenController() {
    if (request != nullptr) {
        request->Cancel();
    }
}

void LoadingScreenController::Start() {
    if (Engine::Application::IsEditor()) {
        WipeEditorRun();
    }
    if (auto* button = retryButton.Get()) {
        Engine::Handle<LoadingScreenController> self(this);
        // The listener holds a handle and tests it on each click instead of keeping a raw this, so
        // a click does nothing once the handle no longer yields the controller.
        button->OnClick.AddListener([self] {
            if (auto* controller = self.Get()) {
                controller->DownloadData();
            }
        });
    }
    ShowStatus("Loading...", false);
    loading = StartRoutine(GetJsonData());
}

void LoadingScreenController::Update() {
    // Time counts only while a request is held; a document read from disk leaves the bar
    // untouched.
    if (!Waiting()) {
        return;
    }
    waitedSeconds += Engine::Time::UnscaledDeltaTime();
    if (auto* bar = progressBar.Get()) {
        // The lower bound prevents a division by zero when the timeout is 0. With a timeout of 20
        // seconds, 5 seconds of waiting show as 0.25, and the bar stays at 1 if the wait runs
        // longer.
        const double limit = std::max(httpOptions.totalTimeoutSeconds, 0.001);
        bar->SetValueWithoutNotify(static_cast<float>(std::min(1.0, waitedSeconds / limit)));
    }
}

// Each run inside the developer's editor starts from a fresh game. This game ships no editor, so the
// wipe also needs a build made for one: a player's save can never be lost to it.
void LoadingScreenController::WipeEditorRun() {
#ifdef GRAVELMOOR_EDITOR_TOOLS
    // This clears the stored "jsonData" text too. Start calls the wipe before the loading routine
    // begins, so a text downloaded in this run is not lost.
    Engine::KeyValueStore::DeleteAll();
    Achievements::Journal::DeleteSave();
#endif
}

void LoadingScreenController::DownloadData() {
    // The old routine is stopped before its request is replaced. Both runs share the request
    // member, so an old one left waiting would pick up the new request and apply a document a
    // second time.
    StopRoutine(loading);
    if (request != nullptr) {
        request->Cancel();
        request.reset();
    }
    loading = StartRoutine(GetJsonData());
}

Engine::Routine LoadingScreenController::GetJsonData() {
    // Each run starts the progress bar from zero, including a retry.
    waitedSeconds = 0;
    // A designer's file takes precedence over a configured server, and neither this branch nor the
    // next one creates a request.
    if (tuningFile) {
        Apply(TuningFileText());
        co_return;
    }
    if (serverAddress.empty()) {
        Engine::Log::Info("Tuning: " + serverAddressOrigin + "; no request made");
        Apply(AssetFileText());
        co_return;
    }
    const std::string url = ConfigServerAddress::DocumentUrl(serverAddress);
    Engine::Log::Info("Tuning: fetching " + url + " (server set by " + serverAddressOrigin + ")");
    // The retry button is offered only for the length of the request; Apply hides it again.
    ShowStatus("Loading...", true);
    request = Engine::HttpRequest::Start(url, httpOptions);
    // The condition tests for null before calling Done, and the check after the wait ends the
    // routine without applying anything if the request was dropped meanwhile.
    co_await Engine::WaitUntil([this] { return request == nullptr || request->Done(); });
    if (request == nullptr) {
        co_return;
    }
    // The result is copied out first because the next line releases the request. Releasing it
    // before Apply makes Waiting() false, so Update stops moving the bar.
    const Engine::HttpResult result = request->Result();
    request.reset();
    Apply(DownloadedText(result));
}

LoadingScreenController::Chosen LoadingScreenController::DownloadedText(const Engine::HttpResult& result) {
    if (!result.ok) {
        Engine::Log::Warning("downloading error");
        Engine::Log::Warning("Tuning: the server's document could not be fetched: " + result.error);
        return AssetFileText();
    }
    Engine::Log::Info("downloaded");
    // The body is stored before anyone has parsed it, so "jsonData" may hold a text that Apply
    // then rejects. An empty body still counts as a server document here, and Apply replaces it
    // with the built-in one without trying the asset files.
    Engine::KeyValueStore::SetString(JsonDataKey, result.body);
    return {result.body, TuningSource::Server};
}

LoadingScreenController::Chosen LoadingScreenController::AssetFileText() {
    // The writable copy comes first because it holds the document cached by an earlier run. The
    // shipped file is tried only when the copy is missing or unreadable, not when its content
    // turns out to be unusable.
    for (const std::filesystem::path& file : {WritableAssetFile(), ShippedAssetFile()}) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) {
            continue;
        }
        if (std::optional<std::string> text = Engine::FileText::Read(file)) {
            return {std::move(*text), TuningSource::Asset};
        }
        Engine::Log::Warning("Tuning: the asset file " + file.filename().string() + " could not be read");
    }
    // The empty text is the signal for Apply to take the built-in document, which also changes the
    // source to BuiltIn.
    return {"", TuningSource::Asset};
}

LoadingScreenController::Chosen LoadingScreenController::TuningFileText() const {
    Engine::Log::Info("Tuning: applying the document " + tuningFile->string() + " instead of fetching one");
    std::optional<std::string> text = Engine::FileText::Read(*tuningFile);
    // An unreadable file does not lead back to the server or the asset files: the empty text makes
    // Apply use the built-in document.
    if (!text) {
        Engine::Log::Error("Tuning: the document " + tuningFile->string() + " could not be read");
        return {"", TuningSource::File};
    }
    return {std::move(*text), TuningSource::File};
}

// Calls itself at most once. Any failure with another source leads to a second call with BuiltIn,
// and a failure with BuiltIn ends in the catch block below.
void LoadingScreenController::Apply(Chosen chosen) {
    if (chosen.text.empty()) {
        chosen = {emergencyString, TuningSource::BuiltIn};
    }
    switch (chosen.source) {
        case TuningSource::Server:
            Engine::Log::Info("Tuning: using the document from the configuration server");
            break;
        case TuningSource::Asset:
            Engine::Log::Info("Tuning: using the document of the asset file");
            break;
        case TuningSource::BuiltIn:
            Engine::Log::Info("Tuning: using the built-in document");
            break;
        case TuningSource::File:
        case TuningSource::None:
            break;
    }
    ShowStatus("Loading...", false);
    // Malformed JSON throws in parse, and a broken RV_Skips_Required table throws in
    // UseConfiguration after earlier sections were already written. The second pass with the
    // built-in document assigns those values again, so nothing of the rejected document remains.
    try {
        Engine::Log::Info("Loading configurtion: " + chosen.text);
        const nlohmann::json config = nlohmann::json::parse(chosen.text);
        UseConfiguration(config);
        // Set only after every section went through, so a document that failed halfway is not
        // reported as the source.
        appliedSource = chosen.source;
        // The built-in text is cached as well. After a rejected document it therefore replaces the
        // writable copy, and the next start without a server reads that text.
        if (chosen.source != TuningSource::File) {
            CacheConfig(chosen.text);
        }
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
        if (chosen.source == TuningSource::BuiltIn) {
            // Nothing better is left: start with what Consts holds now rather than not at all.
            Engine::Log::Error("Tuning: the built-in document could not be applied either");
            // UseConfiguration requests the main scene as its last step, which an exception skips,
            // so the request has to be made here for the game to start.
            Engine::SceneManager& scenes = Engine::Runtime::Current().SceneManager();
            scenes.LoadScene(mainSceneName);
            appliedSource = TuningSource::BuiltIn;
            return;
        }
        Engine::Log::Error("Tuning: the document could not be used; applying the built-in document");
        Apply({emergencyString, TuningSource::BuiltIn});
    }
}

// A document that parses but lacks "DefaultValue", such as {}, is no failure: it turns the
// switches off and sets the numbers to 0, with no fallback. The scene request stays last so that a
// document that throws does not start the game.
void LoadingScreenController::UseConfiguration(const nlohmann::json& config) {
    AssignAdsIds(TuningReader::Member(config, "custom_ads_units"));
    Ratings(config);
    DoubleIncome(config);
    Bonuses(config);
    OfflineEarnings(config);
    TreasureChests(config);
    RvSkips(config);
    Progression(config);
    UpgradeRV(config);
    EventDates(config);
    Engine::Runtime::Current().SceneManager().LoadScene(mainSceneName);
}

void LoadingScreenController::AssignAdsIds(const nlohmann::json& adsUnits) {
    // The ids are for another platform's video SDK; this build only notes whether they came.
    if (adsUnits.is_null()) {
        return;
    }
}

// Values are taken as they come, with no check that the levels rise. If "LvlReachForDisplay2" is
// missing, SecondPopUpLevel becomes 0 and does not keep its earlier number.
void LoadingScreenController::Ratings(const nlohmann::json& config) {
    const nlohmann::json& values = Values(config);
    Consts::FirstPopUpLevel = TuningReader::Int(values, "LvlReachForDisplay1");
    Consts::SecondPopUpLevel = TuningReader::Int(values, "LvlReachForDisplay2");
    Consts::ThirdPopUpLevel = TuningReader::Int(values, "LvlReachForDisplay3");
    Consts::MinHoursBetweenPopUps = TuningReader::Int(values, "RatingPopupFrequencyInHours");
    Consts::RatingPopUpDelayInSeconds = TuningReader::Int(values, "RatingPopupDelayInSeconds");
}

void LoadingScreenController::DoubleIncome(const nlohmann::json& config) {
    const nlohmann::json& values = Values(config);
    Consts::DoubleIncome = TuningReader::Bool(values, "DoubleIncome");
    Consts::DoubleIncomeStartDelayInSecond = TuningReader::Int(values, "DoubleIncomeStartDelayInSecond");
    Consts::DoubleIncomeFrequencyInSecond = TuningReader::Int(values, "DoubleIncomeFrequencyInSecond");
    Consts::DoubleIncomeShowTimeInSecond = TuningReader::Int(values, "DoubleIncomeShowTimeInSecond");
}

// Both offers share one start delay and one frequency, while each has its own switch and show
// time. The times are whole seconds, so 10.9 is stored as 10.
void LoadingScreenController::Bonuses(const nlohmann::json& config) {
    const nlohmann::json& values = Values(config);
    Consts::BonusMoney = TuningReader::Bool(values, "BonusMoney");
    Consts::BonusMoneyShowTimeInSecond = TuningReader::Int(values, "BonusMoneyShowTimeInSecond");
    Consts::BonusSpeedUp = TuningReader::Bool(values, "BonusSpeedUp");
    Consts::BonusSpeedUpShowTimeInSecond = TuningReader::Int(values, "BonusSpeedUpShowTimeInSecond");
    Consts::BonusStartDelayInSecond = TuningReader::Int(values, "BonusStartDelayInSecond");
    Consts::BonusFrequencyInSecond = TuningReader::Int(values, "BonusFrequencyInSecond");
}

void LoadingScreenController::OfflineEarnings(const nlohmann::json& config) {
    const nlohmann::json& values = Values(config);
    Consts::OfflineEarning = TuningReader::Bool(values, "OfflineEarning");
    // Read as a double, so a multiplier of 1.5 keeps its fraction, which Int would cut to 1.
    Consts::OfflineEarningMultiplier = TuningReader::Double(values, "OfflineEarningMultiplier");
    Consts::OfflineEarningsCap = TuningReader::Bool(values, "OfflineEarningsCap");
    Consts::OfflineEarningsMaxTimeInHours = TuningReader::Double(values, "OfflineEarningsMaxTimeInHours");
}

void LoadingScreenController::TreasureChests(const nlohmann::json& config) {
    const nlohmann::json& values = Values(config);
    Consts::BonusChest = TuningReader::Bool(values, "BonusChest");
    Consts::BonusChestTimeInSecond = TuningReader::Float(values, "BonusChestTimeInSecond");
    Consts::ChestFrequencyInSecond = TuningReader::Float(values, "ChestFrequencyInSecond");
}

void LoadingScreenController::RvSkips(const nlohmann::json& config) {
    // The one section read that throws on a malformed value. A missing key is accepted and leaves
    // the table empty, so code that indexes it cannot count on a row being there.
    Consts::RV_Skips_Required = TuningReader::Rows(Values(config), "RV_Skips_Required");
}

void LoadingScreenController::Progression(const nlohmann::json& config) {
    const nlohmann::json& values = Values(config);
    Consts::XpMultiplier = TuningReader::Float(values, "XpMultiplier");
    Consts::LvlProgression = TuningReader::Bool(values, "LvlProgression");
    Consts::OresBiggerGaps = TuningReader::Bool(values, "OresBiggerGaps");
    Consts::ForcedRVOnBonus = TuningReader::Bool(values, "ForcedRVOnBonus");
}

// The document's switch for unlocking an ore early by videos reaches the game, so the designers can
// turn the shortcut on and off from the server like every other offer.
void LoadingScreenController::UpgradeRV(const nlohmann::json& config) {
    Consts::Upgrade_RV = TuningReader::Bool(Values(config), "Upgrade_RV");
}

namespace {
// A date the document names replaces the written one; a missing date keeps it, and a date that does not
// read is logged and keeps it too.
Core::DateTime EventDate(const nlohmann::json& values, std::string_view key, Core::DateTime written) {
    const nlohmann::json& node = TuningReader::Member(values, key);
    if (node.is_null()) {
        return written;
    }
    // A value that is not a string, such as a number, skips the parsing and gets the same warning
    // as a string that is not a date.
    if (node.is_string()) {
        if (auto date = Core::DateTime::ParseLocal(node.get<std::string>())) {
            return *date;
        }
    }
    Engine::Log::Warning("Tuning: " + std::string(key) +
                         " is not a date \"yyyy-MM-dd HH:mm:ss\"; keeping the written date");
    return written;
}
}  // namespace

// The seasonal event's countdown end and end date, so an event can run again without a new build.
void LoadingScreenController::EventDates(const nlohmann::json& config) {
    const nlohmann::json& values = Values(config);
    // Unlike the other sections, a missing key here does not mean zero. The fallback comes from
    // the default functions and not from the current Consts, so a date set by an earlier document
    // does not linger.
    Consts::HalloweenCountdownEnd =
        EventDate(values, "HalloweenCountdownEnd", Consts::DefaultHalloweenCountdownEnd());
    Consts::HalloweenEventEnd = EventDate(values, "HalloweenEventEnd", Consts::DefaultHalloweenEventEnd());
}

void LoadingScreenController::CacheConfig(const std::string& configJson) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(ShippedAssetFile(), error)) {
        return;
    }
    const std::filesystem::path copy = WritableAssetFile();
    // A write failure has to be caught here. CacheConfig runs inside the try block of Apply, which
    // would take the exception for an unusable document and apply the built-in one over values
    // that were fine.
    try {
        Achievements::SaveFileWriter::WriteAtomically(copy, configJson);
    } catch (const std::exception& failure) {
        Engine::Log::Warning("Tuning: the copy of the asset file could not be written (" +
                             std::string(failure.what()) + "); the next start reads the shipped one");
    }
}

std::filesystem::path LoadingScreenController::ShippedAssetFile() {
    return Engine::Paths::AssetPath() / DocumentName;
}

// Same file name as the shipped asset but in the data folder, so writing the copy leaves the
// shipped file unchanged.
std::filesystem::path LoadingScreenController::WritableAssetFile() {
    return Engine::Paths::PersistentDataPath() / DocumentName;
}

// The label and the button are each optional; a handle that yields nothing is skipped. The flag
// switches the button's whole scene object, so its earlier state is overwritten on every call.
void LoadingScreenController::ShowStatus(const std::string& text, bool canRetry) {
    if (auto* label = statusText.Get()) {
        label->SetText(text);
    }
    if (auto* button = retryButton.Get()) {
        button->GameObject().SetActive(canRetry);
    }
}

}  // namespace Stonvik::Config
