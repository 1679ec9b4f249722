#pragma once

#include <string>

namespace Engine {

// The outcome of one HTTP request. ok only for a 2xx answer received in full within the bounds;
// otherwise error says why (a refused scheme, a timeout, "HTTP 404 Not Found", a body over the limit).
struct HttpResult {
    bool ok = false;
    // The HTTP status, 0 when no answer came.
    long status = 0;
    std::string body;
    std::string error;
};

}  // namespace Engine
