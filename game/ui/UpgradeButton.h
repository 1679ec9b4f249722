#pragma once

#include <string>

#include "engine/BigInteger.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Stonvik::UI {

// One upgrade button of a machine panel: the stat's value with its unit, the next price, and a picture
// that is dimmed while the player cannot pay that price. The panel writes the texts and the price; the
// button only polls the player's money (every 0.1 s, and only while it is shown).
class UpgradeButton : public Engine::Component {
  public:
    // Opacity of the picture while the price is within reach, and while it is not.
    static constexpr float AffordableAlpha = 1.0f;
    static constexpr float UnaffordableAlpha = 0.6f;
    // The price's colour says the same as the opacity, for eyes that miss a dimmed picture: gold within
    // reach, a muted red out of it.
    static constexpr Engine::Color AffordablePriceColor{1.0f, 0.835f, 0.29f, 1};
    static constexpr Engine::Color UnaffordablePriceColor{1.0f, 0.55f, 0.5f, 1};
    // A bought stat's new value lights up in this colour and fades back to its own over this time.
    static constexpr Engine::Color HighlightColor{0.55f, 1.0f, 0.45f, 1};
    static constexpr float HighlightSeconds = 0.6f;

    // What the stat is ("Wheel speed"); written by the scene, never by the panel.
    Engine::Handle<Engine::Label> description;
    // The next price in compact form, or "Max".
    Engine::Handle<Engine::Label> cost;
    // The coin beside the price; hidden while the price reads "Max".
    Engine::Handle<Engine::Image> costIcon;
    // The stat's present value with its unit (rich text).
    Engine::Handle<Engine::Label> descriptionPro;
    // The button's own picture; found on the button's object when the button starts.
    Engine::Handle<Engine::Image> imageButton;
    Engine::RoutineHandle statsCoroutine;

    // The price compared with the player's money; 0 until the panel writes it.
    const Engine::BigInteger& UpgradeCost() const { return upgradeCost; }

    // The kept number and text the panel writes the stat's next price and its value into (the text
    // emptied first): a redraw then allocates nothing once they have grown to their size.
    Engine::BigInteger& PriceToShow() { return upgradeCost; }
    std::string& ValueTextToShow();
    // Shows what the panel wrote: the value text and the price in compact form. After a purchase the
    // new value is highlighted for a moment.
    void ShowStat();
    // The value text alone, and the price alone in compact form.
    void ShowValue();
    void ShowPrice();
    // The value is lit up now (the highlight has not faded out yet).
    bool Highlighted() const { return highlight.IsRunning(); }

    // Starts the dimming routine unless it already runs.
    void StartStats();
    void StopStats();
    // Every 0.1 s: opacity 1.0 and a gold price when the price is affordable, 0.6 and a red price when
    // it is not.
    Engine::Routine CheckPlayerStats();

  protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void ShowAffordability();
    Engine::Routine FadeHighlight(Engine::Color resting);

    Engine::RoutineHandle highlight;
    Engine::Color restingValueColor = Engine::Color::White();
    // The value wears a highlight colour (cleared when a hidden button comes back mid-fade).
    bool lit = false;

    Engine::BigInteger upgradeCost;
    std::string valueText;
    std::string priceText;
};

}  // namespace Stonvik::UI
