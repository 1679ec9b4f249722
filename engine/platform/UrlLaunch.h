#pragma once

#include <string>

namespace Engine {

// Hands an address already checked by UrlOpener to the platform: the desktop starts the opener
// program with it; the browser opens it in a new tab. False (and logged) when that failed.
bool LaunchUrl(const std::string& address, const std::string& openerCommand);

}  // namespace Engine
