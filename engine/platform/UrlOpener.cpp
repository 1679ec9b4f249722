/*
 * Decides whether an address may be opened and passes an accepted one to LaunchUrl. Open tests the
 * scheme and then the characters; a refused address goes only to the log, escaped by ForLog. The
 * opener command is shared state behind a mutex, and callers get a copy of it.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/platform/Log.h"
#include "engine/platform/UrlLaunch.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <string>

namespace Engine {

namespace {

// Guards openerCommand; hold it for every read or write of the string.
std::mutex commandMutex;
std::string openerCommand = "xdg-open";

bool HasAllowedScheme(std::string_view url) {
    static constexpr std::array<std::string_view, 4> schemes = {"http://", "https://", "market://",
                                                                "itms-apps://"};
    for (std::string_view scheme : schemes) {
        if (url.size() > scheme.size()) {
            std::string prefix(url.substr(0, scheme.size()));
            std::transform(prefix.begin(), prefix.end(), prefix.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (prefix == scheme) {
                return true;
            }
        }
    }
    return false;
}

// Printable ASCII only: spaces, control characters and raw bytes beyond ASCII must be percent-encoded.
bool HasOnlyUrlCharacters(std::string_view url) {
    return std::all_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative; the cast keeps them above
        // 0x7f so they are refused.
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7f;
    });
}

// A refused address is outside text: in the log it is shown with control characters and bytes beyond
// ASCII escaped and cut short, so it cannot forge log lines or flood the file.
std::string ForLog(std::string_view url) {
    constexpr std::size_t maxShown = 200;
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    std::string shown;
    // The limit counts input bytes, not output: an escaped byte takes four characters, so 200
    // bytes can show as 800.
    for (std::size_t i = 0; i < url.size() && i < maxShown; ++i) {
        const auto byte = static_cast<unsigned char>(url[i]);
        // The backslash is escaped too, so a literal "\x0A" in the address cannot be confused with
        // an escaped line feed.
        if (byte < 0x20 || byte >= 0x7f || byte == '\\') {
            shown += "\\x";
            shown += hexDigits[byte >> 4];
            shown += hexDigits[byte & 0x0f];
        } else {
            shown += static_cast<char>(byte);
        }
    }
    if (url.size() > maxShown) {
        shown += "...";
    }
    return shown;
}

}  // namespace

bool UrlOpener::IsAllowedUrl(std::string_view url) {
    return HasAllowedScheme(url) && HasOnlyUrlCharacters(url);
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowedUrl(url)) {
        Log::Warning("Refused to open the address \"" + ForLog(url) +
                     "\": only http, https and store pages without spaces or control characters are opened");
        return false;
    }
    return LaunchUrl(std::string(url), OpenerCommand());
}

void UrlOpener::SetOpenerCommand(std::string command) {
    std::lock_guard lock(commandMutex);
    openerCommand = std::move(command);
}

std::string UrlOpener::OpenerCommand() {
    // The lock is released once the copy is made, so it is not held while LaunchUrl runs.
    std::lock_guard lock(commandMutex);
    return openerCommand;
}

}  // namespace Engine
