#include "engine/platform/FileText.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace Engine {

std::optional<std::string> FileText::Read(const std::filesystem::path& path) {
    // A folder opens like a file here and reads as empty, which would pass for an empty file.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        return std::nullopt;
    }
    return text.str();
}

}  // namespace Engine
