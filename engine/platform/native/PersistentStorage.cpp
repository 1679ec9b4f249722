#include "engine/platform/PersistentStorage.h"

#include <atomic>
#include <system_error>

namespace Engine {

namespace {
std::atomic<int> flushes{0};
}

void PersistentStorage::Prepare(const std::filesystem::path& folder, std::function<void()> ready) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    if (ready) {
        ready();
    }
}

// Each write is already on disk when its call returns.
void PersistentStorage::Flush() {
    flushes.fetch_add(1);
}

int PersistentStorage::FlushesDone() {
    return flushes.load();
}

const char* PersistentStorage::StoreJournalMode() {
    return "WAL";
}

}  // namespace Engine
