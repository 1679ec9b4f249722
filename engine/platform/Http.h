#pragma once

#include "engine/platform/HttpOptions.h"
#include "engine/platform/HttpResult.h"

#include <string_view>

namespace Engine {

// Blocking HTTP GET for small documents (the remote tuning file). Only http:// and https:// URLs are
// fetched; anything else is refused before any connection is made.
class Http {
  public:
    static HttpResult Get(std::string_view url, const HttpOptions& options = HttpOptions{});
    // True for URLs that start with http:// or https:// (any letter case).
    static bool IsAllowedUrl(std::string_view url);
};

}  // namespace Engine
