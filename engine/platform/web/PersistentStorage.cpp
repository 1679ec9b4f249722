#include "engine/platform/PersistentStorage.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace Engine {

namespace {

std::function<void()> pendingReady;
int flushesDone = 0;

// clang-format off
// Mounts IndexedDB at the folder and reads the stored copy back. In node (headless runs) there is no
// IndexedDB: the folder stays in memory.
EM_JS(void, MountAndLoad, (const char* folder), {
    var path = UTF8ToString(folder);
    FS.mkdirTree(path);
    if (typeof indexedDB === "undefined") {
        Module["_gravelmoor_storage_ready"]();
        return;
    }
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(error) {
        if (error) console.warn("The saved game could not be read from IndexedDB: " + error);
        Module["_gravelmoor_storage_ready"]();
    });
});

// One copy to IndexedDB at a time; a flush asked for while one runs starts again when it ends, so the
// last save always reaches storage.
EM_JS(void, CopyToIndexedDb, (), {
    if (typeof indexedDB === "undefined") {
        Module["_gravelmoor_storage_flushed"]();
        return;
    }
    var state = Module["gravelmoorFlush"] || (Module["gravelmoorFlush"] = {running: false, again: false});
    if (state.running) {
        state.again = true;
        return;
    }
    state.running = true;
    var run = function() {
        FS.syncfs(false, function(error) {
            if (error) console.warn("The game could not be saved to IndexedDB: " + error);
            if (state.again) {
                state.again = false;
                run();
                return;
            }
            state.running = false;
            Module["_gravelmoor_storage_flushed"]();
        });
    };
    run();
});
// clang-format on

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void gravelmoor_storage_ready() {
    auto ready = std::exchange(pendingReady, nullptr);
    if (ready) {
        ready();
    }
}

EMSCRIPTEN_KEEPALIVE void gravelmoor_storage_flushed() {
    ++flushesDone;
}

EMSCRIPTEN_KEEPALIVE int gravelmoor_storage_flushes_done() {
    return flushesDone;
}

}  // extern "C"

void PersistentStorage::Prepare(const std::filesystem::path& folder, std::function<void()> ready) {
    pendingReady = std::move(ready);
    MountAndLoad(folder.c_str());
}

void PersistentStorage::Flush() {
    CopyToIndexedDb();
}

int PersistentStorage::FlushesDone() {
    return flushesDone;
}

const char* PersistentStorage::StoreJournalMode() {
    return "MEMORY";
}

}  // namespace Engine
