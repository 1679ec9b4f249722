#pragma once

#include <string>

#include "engine/BigInteger.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"

namespace Stonvik {

// The money and tonnage counter: every 0.1 s the player's money in full digits and the tons crushed.
class DisplayCash : public Engine::Component {
  public:
    // The label on this object, taken when the counter starts.
    Engine::Handle<Engine::Label> currentText;

    // The counter's text for an amount of money and kilograms crushed.
    static std::string CounterText(const Engine::BigInteger& money, double crushedKilograms);
    static void AppendCounterText(std::string& out, const Engine::BigInteger& money, double crushedKilograms);

    Engine::Routine Display();

  protected:
    void Start() override;

  private:
    // What the label shows now; the text is built again only when one of them moved.
    Engine::BigInteger shownMoney;
    double shownKilograms = -1;
    // The text is written here and copied into the label, so neither string gives up its storage.
    std::string text;
};

}  // namespace Stonvik
