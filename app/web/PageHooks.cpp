// What the page (and its browser test) may ask the running game: a few read-only facts as JSON.
#include <emscripten/emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/PersistentStorage.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQuery.h"
#include "game/core/Player.h"
#include "game/ui/UpgradeButton.h"

namespace {

std::string answer;

nlohmann::ordered_json Levels(const Stonvik::Core::UpgradeLevels& levels) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : levels) {
        out[key] = value;
    }
    return out;
}

}  // namespace

extern "C" {

// {"money": "1234", "crushedKg": 12.5, "wheel": {...}, "generator": {...}, "productionLine": {...},
// "flushes": 3}; {"flushes": 0} before the game has started.
EMSCRIPTEN_KEEPALIVE const char* gravelmoor_state() {
    nlohmann::ordered_json out;
    if (const Stonvik::Core::Player* player = Stonvik::Core::Player::Instance) {
        out["money"] = player->playerMoney.ToString();
        out["crushedKg"] = player->crushedAmount;
        out["wheel"] = Levels(player->Wheel.GetLevels());
        out["generator"] = Levels(player->Generator.GetLevels());
        out["productionLine"] = Levels(player->ProductionLine.GetLevels());
    }
    out["flushes"] = Engine::PersistentStorage::FlushesDone();
    answer = out.dump();
    return answer.c_str();
}

// The upgrade button at `path` ("WheelSpeed"): its centre in the canvas's drawable pixels, whether a
// tap there reaches it, and its price; {} when there is no such button.
EMSCRIPTEN_KEEPALIVE const char* gravelmoor_upgrade_button(const char* path) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    auto* button = Engine::UiQuery::Find<Engine::Button>(path);
    auto* upgrade = Engine::UiQuery::Find<Stonvik::UI::UpgradeButton>(path);
    if (button != nullptr && upgrade != nullptr) {
        const Engine::Vector2 centre = Engine::UiQuery::ScreenCenter(*button);
        out["x"] = centre.x;
        out["y"] = centre.y;
        out["pressable"] = Engine::UiQuery::CanPress(*button);
        out["price"] = upgrade->UpgradeCost().ToString();
    }
    answer = out.dump();
    return answer.c_str();
}

}  // extern "C"
