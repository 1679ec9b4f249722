#include "engine/platform/FileText.h"

#include <fstream>
#include <string>
#include <system_error>

namespace Engine {

namespace {

std::optional<std::string> Refuse(std::string* problem, std::string reason) {
    if (problem != nullptr) {
        *problem = std::move(reason);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FileText::Read(const std::filesystem::path& path, std::size_t maxBytes,
                                          std::string* problem) {
    // A folder opens like a file here and reads as empty, which would pass for an empty file.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return Refuse(problem, "it is a folder");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Refuse(problem, "it cannot be opened");
    }
    // Chunk by chunk up to one byte past the limit, so a huge file costs no more than one at the limit.
    std::string text;
    char chunk[64 * 1024];
    while (file && text.size() <= maxBytes) {
        file.read(chunk, sizeof chunk);
        text.append(chunk, static_cast<std::size_t>(file.gcount()));
    }
    if (file.bad()) {
        return Refuse(problem, "reading it failed");
    }
    if (text.size() > maxBytes) {
        return Refuse(problem, "it is larger than " + std::to_string(maxBytes) + " bytes");
    }
    return text;
}

}  // namespace Engine
