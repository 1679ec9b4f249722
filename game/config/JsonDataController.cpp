/*
 * Fetches a document in a routine and stores its text in the key-value store, using the request
 * member both as the transfer and as the sign that one is running. DownloadData clears that member
 * before it starts Download, which sets it only when testUrl is not empty. A failed or absent
 * request ends in a log entry and leaves the stored text as it was.
 */
#include "game/config/JsonDataController.h"

#include "engine/platform/HttpRequest.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/routines/Wait.h"
#include "game/config/LoadingScreenController.h"

namespace Stonvik::Config {

namespace {
// The asset this downloader falls back to, named without its extension.
constexpr std::string_view kFallbackAsset = "ABTestDefaultValues";
}  // namespace

JsonDataController::JsonDataController() = default;
JsonDataController::~JsonDataController() {
    if (request != nullptr) {
        request->Cancel();
    }
}

void JsonDataController::DownloadData() {
    // The routine must stop before the request is dropped: its wait condition dereferences request
    // without a null test.
    StopAllRoutines();
    if (request != nullptr) {
        request->Cancel();
        request.reset();
    }
    StartRoutine(Download());
}

Engine::Routine JsonDataController::Download() {
    if (!testUrl.empty()) {
        request = Engine::HttpRequest::Start(testUrl, httpOptions);
        co_await Engine::WaitUntil([this] { return request->Done(); });
    }
    // Without a test address request is still null here, so a made-up failed result sends that
    // case down the same path as a failed transfer.
    const Engine::HttpResult result =
        request != nullptr ? request->Result() : Engine::HttpResult{false, 0, "", "no test address is set"};
    request.reset();
    if (result.ok) {
        // This is the entry LoadingScreenController also writes, so the later successful download
        // of either one replaces the other's text.
        Engine::KeyValueStore::SetString(LoadingScreenController::JsonDataKey, result.body);
        Engine::Log::Info(result.body);
        co_return;
    }
    Engine::Log::Warning("downloading error");
    // Read as the fallback would be, though this downloader has no use for the text.
    const std::optional<std::filesystem::path> fallback =
        Engine::Resources::ResolvePath(kFallbackAsset, {""});
    if (fallback) {
        Engine::Log::Info("Test tuning: the fallback asset " + fallback->filename().string() + " is there");
    }
}

}  // namespace Stonvik::Config
