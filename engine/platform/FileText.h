#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// Whole files read in one go, byte for byte (no line-ending translation), for the readers that parse
// them afterwards: resources, sprites, saves.
class FileText {
  public:
    // No file the game reads (saves, content, pictures) comes near this; a larger one is refused unread.
    static constexpr std::size_t DefaultMaxBytes = 8 * 1024 * 1024;

    // The file's bytes, or nothing when it is a folder, cannot be opened, is larger than `maxBytes` or
    // the read fails. Logs nothing: each caller knows best what the missing file means to the player;
    // `problem`, when given, receives a short reason ("larger than ... bytes").
    static std::optional<std::string> Read(const std::filesystem::path& path,
                                           std::size_t maxBytes = DefaultMaxBytes,
                                           std::string* problem = nullptr);
};

}  // namespace Engine
