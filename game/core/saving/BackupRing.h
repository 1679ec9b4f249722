#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Stonvik::Core::Saving {

// The last few good copies of a save, as numbered files "<name>.<n>" in a folder of their own, n
// growing with every copy. A new copy is written whole (atomically) before the oldest beyond the count
// is removed, so a crash at any moment leaves at least as many good copies as there were before. The
// caller vouches for each copy: it keeps only a text it has read back from the real save and parsed.
class BackupRing {
  public:
    static constexpr int DefaultCount = 5;

    BackupRing(std::filesystem::path folder, std::string name, int count = DefaultCount);

    // Adds `text` as the newest copy and drops the oldest beyond the count. Failures are logged; the
    // save itself has already succeeded, so they stop nothing.
    void Keep(std::string_view text) const;
    // The copies that exist, newest first.
    std::vector<std::filesystem::path> NewestFirst() const;
    // Removes every copy (a save deleted on purpose takes its copies with it).
    void DeleteAll() const;
    const std::filesystem::path& Folder() const { return folder; }

  private:
    struct Copy {
        uint64_t number;
        std::filesystem::path path;
    };
    // Existing copies, newest (highest number) first.
    std::vector<Copy> Copies() const;

    std::filesystem::path folder;
    std::string name;
    int count;
};

}  // namespace Stonvik::Core::Saving
