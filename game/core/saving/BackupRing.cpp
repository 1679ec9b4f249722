/*
 * Keeps numbered copies of a save in one folder and reads their order from the file names alone,
 * with no index file. Every operation starts from a fresh listing by Copies, sorted newest first.
 */
#include "game/core/saving/BackupRing.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <system_error>
#include <utility>

#include "engine/platform/Log.h"
#include "game/achievements/SaveFileWriter.h"

namespace Stonvik::Core::Saving {

// At least one copy is kept, which also stops count - 1 in Keep from wrapping around as an
// unsigned number.
BackupRing::BackupRing(std::filesystem::path folder, std::string name, int count)
    : folder(std::move(folder)), name(std::move(name)), count(std::max(1, count)) {}

// A folder that is missing or cannot be opened gives an empty list instead of an exception.
std::vector<BackupRing::Copy> BackupRing::Copies() const {
    std::vector<Copy> copies;
    std::error_code error;
    const std::string prefix = name + ".";
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string file = entry->path().filename().string();
        if (!file.starts_with(prefix) || !entry->is_regular_file(error)) {
            continue;
        }
        // Only "<name>.<digits>": a half-written ".tmp" file is no copy.
        const std::string_view digits = std::string_view(file).substr(prefix.size());
        uint64_t number = 0;
        const auto [stop, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The number must fill the whole rest of the name: "save.12" counts, while "save.12.tmp"
        // and a number too large for 64 bits do not.
        if (failed == std::errc() && stop == digits.data() + digits.size() && !digits.empty()) {
            copies.push_back({number, entry->path()});
        }
    }
    // Sorting by number puts copy 10 ahead of copy 9, which sorting by name would not.
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.number > b.number; });
    return copies;
}

void BackupRing::Keep(std::string_view text) const {
    try {
        std::vector<Copy> copies = Copies();
        const uint64_t next = copies.empty() ? 1 : copies.front().number + 1;
        Achievements::SaveFileWriter::WriteAtomically(folder / (name + "." + std::to_string(next)), text);
        // The new copy is on disk; only now may the oldest go.
        for (std::size_t index = static_cast<std::size_t>(count) - 1; index < copies.size(); ++index) {
            std::error_code error;
            std::filesystem::remove(copies[index].path, error);
        }
    } catch (const std::exception& error) {
        Engine::Log::Error("Could not keep a backup of " + name + ": " + error.what());
    }
}

std::vector<std::filesystem::path> BackupRing::NewestFirst() const {
    std::vector<std::filesystem::path> paths;
    for (const Copy& copy : Copies()) {
        paths.push_back(copy.path);
    }
    return paths;
}

void BackupRing::DeleteAll() const {
    // A copy that cannot be removed does not stop the rest. Once none are left, numbering starts
    // at 1 again.
    for (const Copy& copy : Copies()) {
        std::error_code error;
        std::filesystem::remove(copy.path, error);
    }
}

}  // namespace Stonvik::Core::Saving
