#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// Whole files read in one go, byte for byte (no line-ending translation), for the readers that parse
// them afterwards: resources, sprites, saves.
class FileText {
  public:
    // The file's bytes, or nothing when it is a folder, cannot be opened or the read fails. Logs nothing:
    // each caller knows best what the missing file means to the player.
    static std::optional<std::string> Read(const std::filesystem::path& path);
};

}  // namespace Engine
