#include "game/ui/DisplayIncomeRate.h"

#include <cmath>

#include "engine/BigInteger.h"
#include "engine/routines/Wait.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Extensions.h"
#include "game/core/Player.h"

namespace Stonvik::UI {

std::string DisplayIncomeRate::AmountText(float moneyPerSecond) {
    std::string text;
    Engine::BigInteger amount;
    AppendAmountText(text, amount, moneyPerSecond);
    return text;
}

void DisplayIncomeRate::AppendAmountText(std::string& out, Engine::BigInteger& amount, float moneyPerSecond) {
    if (!(moneyPerSecond > 0) || std::isinf(moneyPerSecond)) {
        return;
    }
    // A young machine earns less than a coin a second; its tenths still show it is earning.
    if (moneyPerSecond < 1000) {
        Extensions::AppendFormat(out, moneyPerSecond, "0.#");
        return;
    }
    amount.AssignTruncated(moneyPerSecond);
    Extensions::AppendCompact(out, amount);
}

int64_t DisplayIncomeRate::ShownKey(float moneyPerSecond) {
    if (!(moneyPerSecond > 0) || std::isinf(moneyPerSecond)) {
        return -1;
    }
    if (moneyPerSecond < 1000) {
        return static_cast<int64_t>(moneyPerSecond * 10);  // tenths
    }
    // Four leading digits with their power of ten: at least as fine as the compact form's text.
    const int exponent = static_cast<int>(std::floor(std::log10(static_cast<double>(moneyPerSecond))));
    const double digits = std::floor(static_cast<double>(moneyPerSecond) / std::pow(10.0, exponent - 3));
    return 1'000'000 + static_cast<int64_t>(exponent) * 100'000 + static_cast<int64_t>(digits);
}

std::string DisplayIncomeRate::RateText(float moneyPerSecond) {
    std::string text;
    Engine::BigInteger amount;
    AppendRateText(text, amount, moneyPerSecond);
    return text;
}

void DisplayIncomeRate::AppendRateText(std::string& out, Engine::BigInteger& amount, float moneyPerSecond) {
    const size_t start = out.size();
    out += "<sprite=\"gold_coin\" index=0> +";
    const size_t amountAt = out.size();
    AppendAmountText(out, amount, moneyPerSecond);
    if (out.size() == amountAt) {
        out.resize(start);
        return;
    }
    out += " <size=70%>/s";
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
    // Room for the longest rate a game reaches, so a rate one digit longer than any before allocates
    // nothing.
    text.reserve(RoomForText);
    if (Engine::Label* label = rateText.Get()) {
        label->ReserveText(RoomForText);
    }
    StartRoutine(Display());
}

Engine::Routine DisplayIncomeRate::Display() {
    while (true) {
        // The label is rewritten only when what it shows changes, not at every small move of the rate;
        // telling that needs no text, so a steady rate costs nothing.
        const float rate = CurrentRate();
        Engine::Label* label = rateText.Get();
        const int64_t key = ShownKey(rate);
        if (label != nullptr && (!shown || key != shownKey)) {
            text.clear();
            AppendRateText(text, amount, rate);
            label->SetText(text);
            shownKey = key;
            shown = true;
        }
        co_await Engine::WaitSeconds(PollSeconds);
    }
}

}  // namespace Stonvik::UI
