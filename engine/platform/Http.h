#pragma once

#include "engine/platform/HttpOptions.h"
#include "engine/platform/HttpResult.h"

#include <string_view>

namespace Engine {

// HTTP GET for small documents (the remote tuning file). Only http:// and https:// URLs are fetched
// (and, in the browser, addresses relative to the page); anything else is refused before any
// connection is made. Get blocks and works on a desktop only: the browser cannot wait for the network,
// so code that runs there starts an HttpRequest and polls it.
class Http {
  public:
    static HttpResult Get(std::string_view url, const HttpOptions& options = HttpOptions{});
    // True for URLs that start with http:// or https:// (any letter case), and for page-relative
    // addresses where the game runs in a page.
    static bool IsAllowedUrl(std::string_view url);
    // An address with no scheme and no host of its own ("tuning.json", "/config/tuning.json").
    static bool IsRelativeUrl(std::string_view url);
};

}  // namespace Engine
