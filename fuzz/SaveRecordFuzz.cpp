// The save record as start-up reads it: parsed, applied to a live Player, played for a frame, saved
// and read back. Whatever a record holds, the game must not crash, and what it saves must load.
#include <cstdlib>
#include <exception>

#include "fuzz/FuzzGame.h"
#include "fuzz/FuzzInput.h"
#include "game/core/saving/PlayerDataLogic.h"
#include "game/core/saving/PlayerSaveData.h"

using Stonvik::Core::Saving::PlayerDataLogic;
using Stonvik::Core::Saving::PlayerSaveData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& game = Gravelmoor::Fuzz::FuzzGame::Instance();
    Stonvik::Core::Player& player = game.Player();
    std::optional<PlayerSaveData> record;
    try {
        record = PlayerSaveData::FromJsonText(Gravelmoor::Fuzz::AsText(data, size));
    } catch (const std::exception&) {
        return 0;  // not JSON: start-up keeps it aside and starts anew
    }
    if (!record) {
        return 0;
    }
    PlayerDataLogic::MapGameSaveDataToPlayerState(&player, *record);
    game.Runtime().RunFrames(1);
    const std::string saved = PlayerDataLogic::MapPlayerToGameData(&player).ToJsonText();
    try {
        if (!PlayerSaveData::FromJsonText(saved)) {
            std::abort();
        }
    } catch (const std::exception&) {
        std::abort();  // a record the game wrote must always read back
    }
    return 0;
}
