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

    struct State;
    explicit HttpRequest(std::shared_ptr<State> state);

  private:
    std::shared_ptr<State> state;
};

}  // namespace Engine
