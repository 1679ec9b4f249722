#pragma once

#include <cstdint>
#include <string>

#include "engine/BigInteger.h"

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/rewards/AvailableBonus.h"

namespace Engine {
class Button;
class Image;
class Label;
class Slider;
}  // namespace Engine

namespace Stonvik {

// The second offer slot: every so often one of the enabled bonuses, drawn at random, as a button with
// its picture and a shrinking bar. Pressing it offers a plain bonus or a larger one for a video: bonus
// money (300 s of income, doubled for the video) or faster ore generation (2 min, 4 min for the video).
class BonusPanelController : public Engine::Component {
  public:
    static constexpr float CheckPeriodSeconds = 1.0f;
    static constexpr float CountdownStepSeconds = 0.1f;
    // The bar shows the last ten seconds of an offer: it stays full before.
    static constexpr float BarSeconds = 10.0f;
    static constexpr int32_t MoneyBonusSeconds = 300;
    static constexpr float PlainBoostSeconds = 120.0f;
    static constexpr float VideoBoostSeconds = 240.0f;

    static const std::string MoneyTitle;
    static const std::string MoneyDescription;
    static const std::string BoostTitle;
    static const std::string BoostDescription;
    // The boost dialog's buttons, with the minutes written in.
    static const std::string& BoostAcceptText();
    static const std::string& BoostCancelText();
    // The money dialog's buttons for a plain bonus of `bonus`.
    static std::string MoneyAcceptText(uint64_t bonus);
    static std::string MoneyCancelText(uint64_t bonus);

    // The kind the enabled switches and one uniform draw in [0, 1] give (None when neither is on).
    static AvailableBonus ChooseKind(bool moneyEnabled, bool speedUpEnabled, float draw);

    Engine::Handle<Engine::Label> infoText;
    Engine::Handle<Engine::Button> adButton;
    Engine::Handle<Engine::Slider> adAvailableSlider;
    // Not used by the code: the picture is put on the button's own image.
    Engine::Handle<Engine::Image> buttonImage;
    std::string moneyBonus;
    std::string speedBonus;
    // Seconds until the next offer may be chosen; the start delay when created.
    float bonusTimeLeft = 0;
    Engine::RoutineHandle adAvailableRoutine;
    AvailableBonus currentBonus = AvailableBonus::None;

    Engine::Routine ListenForBonus();
    void PickRandomBonus();
    Engine::Routine AvailableAd();
    void ShowBonusMoneyDialog();
    void ShowBonusCrushed();
    void EndAdOffer();

    bool OfferOnScreen() const { return adAvailableRoutine.IsRunning(); }

  protected:
    void Awake() override;
    void Start() override;

  private:
    bool OfferMayStart() const;
    void GrantMoney(uint64_t bonus, bool forVideo, int serial);
    void GrantBoost(bool forVideo, int serial);
    void EndOfferAnswered(int serial);
    // The money dialog's button texts for `bonus`, written into the kept strings below.
    void WriteMoneyTexts(uint64_t bonus);
    void SetOfferVisible(bool visible);
    // What a tap on the offer's button opens: the dialog of the offer drawn last, or nothing.
    using ButtonAction = void (BonusPanelController::*)();
    void TapOffer();
    ButtonAction buttonAction = nullptr;

    // Counts the offers chosen, so an answer knows whether its offer is still the one on screen.
    int offerSerial = 0;
    // The bonus of the money question last asked, its button texts, and the amounts worked out in
    // kept numbers: asking and answering allocate nothing once each has held a figure that long.
    uint64_t askedBonus = 0;
    std::string moneyAcceptText;
    std::string moneyCancelText;
    Engine::BigInteger doubledBonus;
    Engine::BigInteger grantedAmount;
};

}  // namespace Stonvik
