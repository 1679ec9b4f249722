#pragma once

#include <atomic>
#include <cstddef>

namespace Engine {

// Bounds of one HTTP request: seconds to connect, seconds for the whole exchange, largest body in bytes.
struct HttpOptions {
    double connectTimeoutSeconds = 5.0;
    double totalTimeoutSeconds = 10.0;
    size_t maxBodyBytes = 1024 * 1024;
    // Redirects followed at most (http and https targets only).
    int maxRedirects = 3;
    // When set and it turns true, the transfer stops within a few hundredths of a second and fails
    // with "The request was cancelled" (a request running on another thread that is no longer wanted).
    const std::atomic<bool>* cancel = nullptr;
};

}  // namespace Engine
