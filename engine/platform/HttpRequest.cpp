/*
 * Starts a GET and lets the game poll for its outcome. Start and the transfer share one State; the
 * transfer fills it through Finish, and Result copies from it once Done is true.
 */
#include "engine/platform/HttpRequest.h"

#include <string>

#include "engine/platform/Http.h"
#include "engine/platform/HttpRequestState.h"

namespace Engine {

HttpRequest::HttpRequest(std::shared_ptr<State> state) : state(std::move(state)) {}

std::shared_ptr<HttpRequest> HttpRequest::Start(std::string_view url, const HttpOptions& options) {
    auto state = std::make_shared<State>();
    auto request = std::make_shared<HttpRequest>(state);
    if (!Http::IsAllowedUrl(url)) {
        HttpResult refused;
        refused.error = "Only http and https addresses are fetched: " + std::string(url);
        // A refusal finishes the State at once, so the caller polls it like any other outcome.
        state->Finish(std::move(refused));
        return request;
    }
    StartHttpTransfer(std::string(url), options, state);
    return request;
}

void HttpRequest::Cancel() {
    state->cancelled.store(true);
}

bool HttpRequest::Done() const {
    // The acquire pairs with the release in State::Finish, which stores the result before it sets
    // done.
    return state->done.load(std::memory_order_acquire);
}

HttpResult HttpRequest::Result() const {
    if (!Done()) {
        return HttpResult{};
    }
    std::lock_guard lock(state->mutex);
    return state->result;
}

}  // namespace Engine
