#pragma once

#include <filesystem>
#include <string_view>

namespace Stonvik::Achievements {

// Writes and retires the journal's save file so that progress is never torn or silently lost.
class SaveFileWriter {
  public:
    // Replaces `target` with `text` so that a crash at any moment leaves either the previous file or
    // the new one: the text goes to a temporary file in the same folder, reaches the disk, and is then
    // renamed over the old file, and the folder entry is flushed too. Creates the folder if needed.
    // Throws std::system_error on failure, with the old file left as it was.
    static void WriteAtomically(const std::filesystem::path& target, std::string_view text);

    // Moves a damaged file out of the way, keeping it beside the original as
    // "<name>.corrupt-<YYYYMMDD-HHMMSS>" (with a number added if that name is taken). Returns the new
    // path; throws std::filesystem::filesystem_error when the file cannot be moved.
    static std::filesystem::path MoveAside(const std::filesystem::path& damaged);
};

}  // namespace Stonvik::Achievements
