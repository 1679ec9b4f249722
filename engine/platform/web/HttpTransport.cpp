#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/platform/HttpRequestState.h"

namespace Engine {

namespace {

// Rides with one fetch from its start to its one callback.
struct FetchContext {
    std::shared_ptr<HttpRequest::State> state;
    size_t maxBodyBytes = 0;
};

HttpResult Failure(long status, std::string error) {
    HttpResult result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

// One callback finishes the request and frees what the fetch held, whatever its outcome.
void Complete(emscripten_fetch_t* fetch, bool succeeded) {
    std::unique_ptr<FetchContext> context(static_cast<FetchContext*>(fetch->userData));
    const long status = fetch->status;
    HttpResult result;
    if (context->state->cancelled.load()) {
        result = Failure(status, "The request was cancelled");
    } else if (!succeeded) {
        const std::string reason = fetch->statusText;
        result = Failure(
            status, status == 0 ? "The request failed or timed out"
                                : "HTTP " + std::to_string(status) + (reason.empty() ? "" : " " + reason));
    } else if (static_cast<size_t>(fetch->numBytes) > context->maxBodyBytes) {
        result =
            Failure(status, "The answer is larger than " + std::to_string(context->maxBodyBytes) + " bytes");
    } else {
        result.status = status;
        result.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        result.ok = status >= 200 && status < 300;
    }
    emscripten_fetch_close(fetch);
    context->state->Finish(std::move(result));
}

}  // namespace

bool HttpHasPageOrigin() {
    return true;
}

HttpResult BlockingHttpGet(const std::string& url, const HttpOptions&) {
    return Failure(0, "The browser cannot wait for " + url + ": the game starts an HttpRequest instead");
}

// The page's fetch follows redirects itself (to web addresses only) and resolves relative addresses
// against the page; the whole exchange is bounded by the total timeout.
void StartHttpTransfer(const std::string& url, const HttpOptions& options,
                       std::shared_ptr<HttpRequest::State> state) {
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(options.totalTimeoutSeconds * 1000.0);
    attributes.userData = new FetchContext{std::move(state), options.maxBodyBytes};
    attributes.onsuccess = [](emscripten_fetch_t* fetch) { Complete(fetch, true); };
    attributes.onerror = [](emscripten_fetch_t* fetch) { Complete(fetch, false); };
    emscripten_fetch(&attributes, url.c_str());
}

}  // namespace Engine
