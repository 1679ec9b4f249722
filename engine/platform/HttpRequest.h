#pragma once

#include <memory>
#include <string_view>

#include "engine/platform/HttpOptions.h"
#include "engine/platform/HttpResult.h"

namespace Engine {

// One HTTP GET that runs while the game goes on; a routine polls Done() and then reads Result().
// On a desktop the transfer runs on a worker thread; in the browser it is the page's Fetch, which also
// resolves a relative address ("tuning.json") against the page's own origin.
class HttpRequest {
  public:
    static std::shared_ptr<HttpRequest> Start(std::string_view url,
                                              const HttpOptions& options = HttpOptions{});

    bool Done() const;
    // The outcome; an empty failure until Done().
    HttpResult Result() const;
    // The answer is no longer wanted: the desktop transfer stops within a few hundredths of a second
    // and ends as a failure ("The request was cancelled"). A request merely dropped runs to its end.
    void Cancel();

    struct State;
    explicit HttpRequest(std::shared_ptr<State> state);

  private:
    std::shared_ptr<State> state;
};

}  // namespace Engine
