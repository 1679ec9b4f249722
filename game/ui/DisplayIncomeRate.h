#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/BigInteger.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"

namespace Stonvik::UI {

// Money per second beside the money counter: what this run has earned by crushing over its play time,
// the same rate the game saves for the income it credits while closed. Refreshed every half second.
class DisplayIncomeRate : public Engine::Component {
  public:
    static constexpr float PollSeconds = 0.5f;
    // Characters kept for the rate's text.
    static constexpr std::size_t RoomForText = 64;

    // The label on this object, taken when the read-out starts.
    Engine::Handle<Engine::Label> rateText;

    // "+12 /s" style text (compact money, whole units) for a rate in money per second; empty before
    // anything was earned.
    static std::string RateText(float moneyPerSecond);
    // The amount alone ("12.5", "3.4 m").
    static std::string AmountText(float moneyPerSecond);
    // The same texts appended to `out`, with `amount` holding the whole money of a large rate.
    static void AppendRateText(std::string& out, Engine::BigInteger& amount, float moneyPerSecond);
    static void AppendAmountText(std::string& out, Engine::BigInteger& amount, float moneyPerSecond);
    // The rate of the live run: money earned by collecting over the run's play time; 0 at the start.
    static float CurrentRate();

  protected:
    void Start() override;

  private:
    Engine::Routine Display();
    // What the label shows, as a number that changes exactly when its text would (tenths below a
    // thousand, then the leading digits with their power of ten).
    static int64_t ShownKey(float moneyPerSecond);
    int64_t shownKey = -1;
    bool shown = false;
    // The label's text and the rate's money, kept so that rewriting them reuses their storage.
    std::string text;
    Engine::BigInteger amount;
};

}  // namespace Stonvik::UI
