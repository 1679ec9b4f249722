/*
 * Turns a resource name into the text of a file under the asset folder. LoadText and Exists share
 * ResolvePath and one extension list, so they agree on which file a name means. ResolvePath checks
 * the name before it builds a path and stops at the first match.
 */
#include "engine/platform/Resources.h"

#include "engine/platform/FileText.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace Engine {

std::optional<std::string> Resources::LoadText(std::string_view name) {
    const std::optional<std::filesystem::path> path = ResolvePath(name, TextExtensions());
    if (!path) {
        // ResolvePath has already logged a refused name, so only a safe name that matched nothing
        // is reported here.
        if (IsSafeName(name)) {
            Log::Warning("Resource not found: " + std::string(name));
        }
        return std::nullopt;
    }
    std::optional<std::string> text = FileText::Read(*path);
    if (!text) {
        Log::Warning("Resource cannot be read: " + path->string());
    }
    return text;
}

bool Resources::Exists(std::string_view name) {
    return ResolvePath(name, TextExtensions()).has_value();
}

std::optional<std::filesystem::path> Resources::ResolvePath(std::string_view name,
                                                            const std::vector<std::string>& extensions) {
    if (!IsSafeName(name)) {
        Log::Warning("Resource name refused (it would leave the asset folder): " + std::string(name));
        return std::nullopt;
    }
    const std::filesystem::path base = Paths::AssetPath() / std::filesystem::path(name);
    for (const std::string& extension : extensions) {
        std::filesystem::path candidate = base;
        // Appends to the name rather than replacing its ending: "a.b" is tried as "a.b.json", then
        // "a.b", then "a.b.txt".
        candidate += extension;
        std::error_code error;
        // With the error code, a file system failure counts as no match instead of throwing.
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

const std::vector<std::string>& Resources::TextExtensions() {
    static const std::vector<std::string> extensions = {".json", "", ".txt"};
    return extensions;
}

bool Resources::IsSafeName(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) {
        return false;
    }
    const std::filesystem::path path(name);
    if (path.is_absolute() || path.has_root_path()) {
        return false;
    }
    // Compares whole path parts, so "a/../b" is refused while "a..b" passes.
    for (const std::filesystem::path& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace Engine
