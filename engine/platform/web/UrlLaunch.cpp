#include "engine/platform/UrlLaunch.h"

#include <emscripten/emscripten.h>

namespace Engine {

namespace {

// A new tab with no handle back to the game's page.
// clang-format off
EM_JS(int, OpenInNewTab, (const char* address), {
    try {
        window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        console.warn("The page could not be opened: " + e);
        return 0;
    }
});
// clang-format on

}  // namespace

bool LaunchUrl(const std::string& address, const std::string&) {
    return OpenInNewTab(address.c_str()) != 0;
}

}  // namespace Engine
