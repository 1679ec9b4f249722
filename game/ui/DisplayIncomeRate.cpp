#include "game/ui/DisplayIncomeRate.h"

#include <cmath>

#include "engine/BigInteger.h"
#include "engine/routines/Wait.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Extensions.h"
#include "game/core/Player.h"

namespace Stonvik::UI {

std::string DisplayIncomeRate::AmountText(float moneyPerSecond) {
    if (!(moneyPerSecond > 0) || std::isinf(moneyPerSecond)) {
        return {};
    }
    // A young machine earns less than a coin a second; its tenths still show it is earning.
    return moneyPerSecond < 1000 ? Extensions::Format(moneyPerSecond, "0.#")
                                 : Extensions::Compact(Engine::BigInteger::FromFloat(moneyPerSecond));
}

std::string DisplayIncomeRate::RateText(float moneyPerSecond) {
    const std::string amount = AmountText(moneyPerSecond);
    return amount.empty() ? amount : "<sprite=\"gold_coin\" index=0> +" + amount + " <size=70%>/s";
}

float DisplayIncomeRate::CurrentRate() {
    const Core::Player* player = Core::Player::Instance;
    if (player == nullptr || !(player->PlayTime > 0)) {
        return 0;
    }
    // In the same 32-bit steps as the saved rate, so the read-out and the idle income agree.
    return static_cast<float>(player->MoneyInCurrentPlay) / player->PlayTime;
}

void DisplayIncomeRate::Start() {
    rateText = Engine::Handle<Engine::Label>(GameObject().GetComponent<Engine::Label>());
    StartRoutine(Display());
}

Engine::Routine DisplayIncomeRate::Display() {
    while (true) {
        // The label is rewritten only when what it shows changes, not at every small move of the rate.
        const float rate = CurrentRate();
        Engine::Label* label = rateText.Get();
        if (label != nullptr) {
            std::string amount = AmountText(rate);
            if (!shown || amount != shownAmount) {
                label->SetText(RateText(rate));
                shownAmount = std::move(amount);
                shown = true;
            }
        }
        co_await Engine::WaitSeconds(PollSeconds);
    }
}

}  // namespace Stonvik::UI
