// The tuning document as the loading scene applies it to the constants: any document is applied or
// refused with an exception, never a crash, and the constants it leaves behind still give a level curve.
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "fuzz/FuzzGame.h"
#include "fuzz/FuzzInput.h"
#include "game/config/LoadingScreenController.h"
#include "game/core/Calculations.h"
#include "game/core/Consts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& game = Gravelmoor::Fuzz::FuzzGame::Instance();
    static Stonvik::Config::LoadingScreenController* loader =
        game.Runtime()
            .SceneManager()
            .ActiveScene()
            .CreateObject("Loader")
            ->AddComponent<Stonvik::Config::LoadingScreenController>();
    const nlohmann::json document =
        nlohmann::json::parse(Gravelmoor::Fuzz::AsText(data, size), nullptr, false);
    if (document.is_discarded()) {
        return 0;
    }
    Stonvik::Core::Consts::ResetToDefaults();
    try {
        loader->UseConfiguration(document);
    } catch (const std::exception&) {
    }
    for (int level = 0; level < 200; ++level) {
        (void)Stonvik::Util::Calculations::LevelExperience(level);
    }
    Stonvik::Core::Consts::ResetToDefaults();
    return 0;
}
