/*
 * Decides which addresses may be fetched and runs the blocking GET. Get puts every address through
 * IsAllowedUrl before BlockingHttpGet sees it, and answers a refusal with a failed HttpResult
 * rather than an exception.
 */
#include "engine/platform/Http.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/platform/HttpRequestState.h"

namespace Engine {

namespace {

bool HasWebScheme(std::string_view url) {
    std::string prefix(url.substr(0, 8));
    std::transform(prefix.begin(), prefix.end(), prefix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return prefix.starts_with("http://") || prefix.starts_with("https://");
}

// "tuning.json", "/config/tuning.json", "?v=2": no scheme before the first path, query or fragment
// character, and not "//host", which would leave the page's own origin.
bool IsRelativeReference(std::string_view url) {
    if (url.empty() || url.starts_with("//") || url.starts_with("\\")) {
        return false;
    }
    // A colon marks a scheme only when it comes first: "data:x" is refused, while "a/b:c" passes
    // because its slash at 1 precedes the colon at 3.
    const size_t colon = url.find(':');
    const size_t firstDelimiter = url.find_first_of("/?#");
    if (colon != std::string_view::npos &&
        (firstDelimiter == std::string_view::npos || colon < firstDelimiter)) {
        return false;
    }
    // Spaces, control characters and bytes outside ASCII must already be percent-encoded.
    return std::all_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7f;
    });
}

}  // namespace

bool Http::IsAllowedUrl(std::string_view url) {
    return HasWebScheme(url) || (HttpHasPageOrigin() && IsRelativeReference(url));
}

bool Http::IsRelativeUrl(std::string_view url) {
    return IsRelativeReference(url);
}

HttpResult Http::Get(std::string_view url, const HttpOptions& options) {
    if (!IsAllowedUrl(url)) {
        HttpResult refused;
        refused.error = "Only http and https addresses are fetched: " + std::string(url);
        return refused;
    }
    return BlockingHttpGet(std::string(url), options);
}

}  // namespace Engine
