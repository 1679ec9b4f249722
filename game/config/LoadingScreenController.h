#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/HttpOptions.h"
#include "engine/platform/HttpResult.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/config/TuningSource.h"

namespace Engine {
class HttpRequest;
}

namespace Stonvik::Config {

// The loading scene's only worker: fetches the tuning document from the configuration server, falls
// back to the asset file or to the built-in document, writes the values into Consts and then loads the
// main scene, so every main-scene component reads the tuned values from its creation on. The fetch runs
// on a thread of its own; the screen keeps drawing its progress bar meanwhile and offers a retry.
class LoadingScreenController : public Engine::Component {
  public:
    static constexpr std::string_view DocumentName = "ABTestDefaultValues.json";
    // Key-value store entry that keeps the text of the last successful download.
    static constexpr std::string_view JsonDataKey = "jsonData";

    // The built-in document: used when neither the server nor the asset file gives any text.
    std::string emergencyString;
    // The configuration server's root address; empty: no request is made.
    std::string serverAddress;
    // Which setting named the server (or why none did), for the log.
    std::string serverAddressOrigin;
    // A designer's document to apply instead of fetching one (--tuning FILE); it is never cached.
    std::optional<std::filesystem::path> tuningFile;
    Engine::HttpOptions httpOptions;
    std::string mainSceneName = "SampleScene";

    Engine::Handle<Engine::Label> statusText;
    Engine::Handle<Engine::Slider> progressBar;
    Engine::Handle<Engine::Button> retryButton;

    LoadingScreenController();
    ~LoadingScreenController() override;

    // The loading routine: chooses the text (server, asset file, built-in), applies it and caches it.
    Engine::Routine GetJsonData();
    // Starts the loading routine again (the retry control), dropping a request still in flight.
    void DownloadData();
    // Applies a parsed document to Consts section by section, then asks for the main scene (loaded
    // after this frame). Throws when a value cannot be applied; sections before it keep their values.
    void UseConfiguration(const nlohmann::json& config);
    // Keeps the applied text as the game's copy of the asset file, so a later start without a server
    // uses it. Only while the shipped asset exists; a copy that cannot be written is logged and skipped.
    void CacheConfig(const std::string& configJson);

    // The sections of UseConfiguration, in the order they are applied.
    static void AssignAdsIds(const nlohmann::json& adsUnits);
    static void Ratings(const nlohmann::json& config);
    static void DoubleIncome(const nlohmann::json& config);
    static void Bonuses(const nlohmann::json& config);
    static void OfflineEarnings(const nlohmann::json& config);
    static void TreasureChests(const nlohmann::json& config);
    static void RvSkips(const nlohmann::json& config);
    static void Progression(const nlohmann::json& config);
    static void UpgradeRV(const nlohmann::json& config);
    static void EventDates(const nlohmann::json& config);

    // The shipped asset file and the game's writable copy of it in the data folder.
    static std::filesystem::path ShippedAssetFile();
    static std::filesystem::path WritableAssetFile();

    // Where the values now in Consts came from (None before any loading scene applied a document).
    static TuningSource AppliedSource() { return appliedSource; }
    static void ForgetAppliedSource() { appliedSource = TuningSource::None; }
    // True while the routine waits for the server's answer.
    bool Waiting() const { return request != nullptr; }

  protected:
    void Start() override;
    void Update() override;

  private:
    struct Chosen {
        std::string text;
        TuningSource source = TuningSource::None;
    };

    static void WipeEditorRun();
    static Chosen AssetFileText();
    Chosen TuningFileText() const;
    Chosen DownloadedText(const Engine::HttpResult& result);
    void Apply(Chosen chosen);
    void ApplyBuiltIn();
    void ShowStatus(const std::string& text, bool canRetry);

    std::shared_ptr<Engine::HttpRequest> request;
    Engine::RoutineHandle loading;
    float waitedSeconds = 0;
    static TuningSource appliedSource;
};

}  // namespace Stonvik::Config
