/*
 * Keeps the money and tonnage label current while building text only when a value has changed.
 * Start takes the label and reserves space, then Display compares the player's values with
 * shownMoney and shownKilograms on each poll and rebuilds through AppendCounterText when either
 * differs.
 */
#include "game/ui/DisplayCash.h"

#include "engine/routines/Wait.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Extensions.h"
#include "game/core/Player.h"

namespace Stonvik {

namespace {
constexpr float kPollSeconds = 0.1f;
// Room for the counter's text from the start, money written out in full included: a new digit of money
// or tons must not grow it in a frame.
constexpr std::size_t kCounterRoom = 256;
}  // namespace

std::string DisplayCash::CounterText(const Engine::BigInteger& money, double crushedKilograms) {
    std::string text;
    AppendCounterText(text, money, crushedKilograms);
    return text;
}

void DisplayCash::AppendCounterText(std::string& out, const Engine::BigInteger& money,
                                    double crushedKilograms) {
    // The player's amount is in kilograms, so 12500 is written as 12.5 tons.
    const double tons = crushedKilograms / 1000.0;
    out += "<sprite=\"gold_coin\" index=0> <size=100%>";
    Extensions::AppendFullMoney(out, money);
    out += "\n<size=70%>";
    Extensions::AppendTonnage(out, tons);
    out += " <size=40%>T";
}

void DisplayCash::Start() {
    currentText = Engine::Handle<Engine::Label>(GameObject().GetComponent<Engine::Label>());
    // The text is built here and then copied to the label, so both strings need the room before
    // the first poll.
    text.reserve(kCounterRoom);
    if (auto* label = currentText.Get()) {
        label->ReserveText(kCounterRoom);
    }
    StartRoutine(Display());
}

Engine::Routine DisplayCash::Display() {
    while (true) {
        const Core::Player* player = Core::Player::Instance;
        auto* label = currentText.Get();
        // shownKilograms starts at -1, which a crushed amount of zero does not equal, so the first
        // poll writes the label even for a player with no money.
        if (player != nullptr && label != nullptr &&
            (player->crushedAmount != shownKilograms || player->playerMoney != shownMoney)) {
            text.clear();
            AppendCounterText(text, player->playerMoney, player->crushedAmount);
            label->SetText(text);
            // Remembered only after the label was written; while the label is missing, the change
            // stays pending for a later poll.
            shownMoney = player->playerMoney;
            shownKilograms = player->crushedAmount;
        }
        co_await Engine::WaitSeconds(kPollSeconds);
    }
}

}  // namespace Stonvik
