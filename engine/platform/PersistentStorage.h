#pragma once

#include <filesystem>
#include <functional>

namespace Engine {

// Where the data folder's files really live. On a desktop the folder is on disk and every write is
// durable when it returns. In the browser the folder is a copy in memory of the page's IndexedDB:
// Prepare reads it back before the game starts, and Flush writes it out (after every save, when the
// tab is hidden and when the page unloads).
class PersistentStorage {
  public:
    // Makes folder ready, then calls ready: at once on a desktop, once the stored copy is back in the
    // browser (ready is called there even when IndexedDB cannot be read: the game starts fresh).
    static void Prepare(const std::filesystem::path& folder, std::function<void()> ready);
    // Copies what was written to the data folder to durable storage; returns at once.
    static void Flush();
    // Flushes that have finished (in the browser, asynchronously after Flush), for the page and tests.
    static int FlushesDone();
    // The store's SQLite journal: WAL on a disk; in the browser's memory folder, which has no shared
    // memory for a WAL index and is made durable whole by Flush, MEMORY.
    static const char* StoreJournalMode();
};

}  // namespace Engine
