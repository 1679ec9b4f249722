// Any bytes as the key-value store's file: the store opens (moving what it cannot use aside), reads the
// record's key, and afterwards keeps what is written to it.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/KeyValueStore.h"
#include "fuzz/FuzzGame.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& game = Gravelmoor::Fuzz::FuzzGame::Instance();
    Engine::KeyValueStore::Close();
    for (const auto& entry : std::filesystem::directory_iterator(game.DataFolder())) {
        if (entry.path().filename().string().starts_with("prefs.sqlite")) {
            std::filesystem::remove_all(entry.path());
        }
    }
    std::ofstream(game.DataFolder() / "prefs.sqlite", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    (void)Engine::KeyValueStore::GetStoredText("GravelmoorSave");
    (void)Engine::KeyValueStore::GetFloat("income_s");
    Engine::KeyValueStore::SetString("GravelmoorSave", "{}");
    if (Engine::KeyValueStore::IsPersistent() && Engine::KeyValueStore::GetString("GravelmoorSave") != "{}") {
        std::abort();
    }
    Engine::KeyValueStore::Close();
    return 0;
}
