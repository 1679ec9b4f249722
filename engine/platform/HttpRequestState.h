#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResult.h"

namespace Engine {

// What a transfer hands back to the game: written once by the transport, then read by the game.
struct HttpRequest::State {
    void Finish(HttpResult outcome) {
        {
            std::lock_guard lock(mutex);
            result = std::move(outcome);
        }
        done.store(true, std::memory_order_release);
    }

    std::atomic<bool> done{false};
    // Set when the game no longer wants the answer; a transport that can stops the transfer early.
    std::atomic<bool> cancelled{false};
    mutable std::mutex mutex;
    HttpResult result;
};

// The platform's blocking GET (a desktop's only; the browser cannot wait for the network).
HttpResult BlockingHttpGet(const std::string& url, const HttpOptions& options);
// True where addresses without a scheme resolve against the page the game runs in (the browser).
bool HttpHasPageOrigin();
// Starts the platform's transfer of an address already checked by Http::IsAllowedUrl.
void StartHttpTransfer(const std::string& url, const HttpOptions& options,
                       std::shared_ptr<HttpRequest::State> state);

}  // namespace Engine
