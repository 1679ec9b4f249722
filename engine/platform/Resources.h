#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Text resources by name under the asset folder: "JSON/Achievements" reads JSON/Achievements.json, or
// the file named exactly so, or JSON/Achievements.txt. Names that would leave the asset folder (an
// absolute path or a ".." part) are refused and logged.
class Resources {
  public:
    // The text of the resource, or nothing (logged) when it is missing, refused or unreadable.
    static std::optional<std::string> LoadText(std::string_view name);
    // True when LoadText would find a file for the name.
    static bool Exists(std::string_view name);
    // The first existing regular file among name + each extension (an empty extension means the name as
    // it stands), or nothing when none exists or the name is refused.
    static std::optional<std::filesystem::path> ResolvePath(std::string_view name,
                                                            const std::vector<std::string>& extensions);
    // The extensions tried for text resources, in order: ".json", "", ".txt".
    static const std::vector<std::string>& TextExtensions();
    // False for empty names, absolute paths and names with a ".." part.
    static bool IsSafeName(std::string_view name);
};

}  // namespace Engine
