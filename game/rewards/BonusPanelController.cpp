/*
 * Runs the second offer slot: a once-a-second routine waits out the time between offers, picks a
 * bonus kind and starts a countdown routine that shows the button and bar. A tap goes through a
 * member pointer set for the drawn kind, which opens that kind's dialog or, with forced videos on,
 * goes straight to the video reward. Both kinds end in a grant method that pays and then ends the
 * offer, provided the offer's serial is still the current one. Money amounts are worked out in big
 * integers so that doubling cannot overflow.
 */
#include "game/rewards/BonusPanelController.h"

#include <array>
#include <charconv>

#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/routines/Wait.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/Consts.h"
#include "game/core/Player.h"
#include "game/rewards/AdService.h"
#include "game/rewards/OfferStats.h"
#include "game/rewards/OfferVideo.h"
#include "game/ui/ConfirmationDialog.h"
#include "sdk/ads/RewardedVideo.h"
#include "sdk/haptics/Haptics.h"

namespace Stonvik {

const std::string BonusPanelController::MoneyTitle = "Bonus Money!";
const std::string BonusPanelController::MoneyDescription =
    "Grab your <size=110%><b>bonus reward</b><size=100%>!";
const std::string BonusPanelController::BoostTitle = "Speed Up!";
const std::string BonusPanelController::BoostDescription =
    "Increase your ore generation to <size=130%><b>150%</b><size=100%>!";

namespace {
template <class Widget>
void ShowWidget(const Engine::Handle<Widget>& widget, bool visible) {
    // A widget that was not set or is gone is skipped, so a panel can lack one of them. The whole
    // object carrying the widget is switched, not the widget alone.
    if (auto* target = widget.Get()) {
        target->GameObject().SetActive(visible);
    }
}

OfferKind KindOf(AvailableBonus bonus) {
    // Anything but SpeedUp counts as money, None included, so call it only for a kind that was
    // really drawn.
    return bonus == AvailableBonus::SpeedUp ? OfferKind::SpeedUp : OfferKind::BonusMoney;
}
}  // namespace

namespace {
// Made with the program, not at the first boost offer.
const std::string BoostAccept = "<size=120%>+4min <size=100%><size=130%><sprite=\"icon_ad\" index=0>";
const std::string BoostCancel = "<size=120%>+2min";
}  // namespace

const std::string& BonusPanelController::BoostAcceptText() {
    return BoostAccept;
}

const std::string& BonusPanelController::BoostCancelText() {
    return BoostCancel;
}

std::string BonusPanelController::MoneyAcceptText(uint64_t bonus) {
    const Engine::BigInteger doubled = Engine::BigInteger(bonus) * Engine::BigInteger(2);
    return "<size=110%> <sprite=\"gold_coin\" index=0> " + doubled.ToString() +
           " <size=130%><sprite=\"icon_ad\" index=0>";
}

std::string BonusPanelController::MoneyCancelText(uint64_t bonus) {
    return "<size=110%><sprite=\"gold_coin\" index=0> " + std::to_string(bonus);
}

void BonusPanelController::WriteMoneyTexts(uint64_t bonus) {
    // Doubled as money, so a bonus past half the 64-bit range cannot wrap round.
    doubledBonus.AssignUnsigned(bonus);
    // Adding the number to itself doubles it in place, without a second big integer: a bonus of
    // 500 puts 1000 on the accept button and 500 on the cancel button.
    doubledBonus += doubledBonus;
    moneyAcceptText.assign("<size=110%> <sprite=\"gold_coin\" index=0> ");
    doubledBonus.AppendDecimal(moneyAcceptText);
    moneyAcceptText.append(" <size=130%><sprite=\"icon_ad\" index=0>");
    // The largest 64-bit value has 20 digits, so 24 characters suffice and the conversion cannot
    // fail. No terminator is written; the end pointer marks where the digits stop.
    std::array<char, 24> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), bonus);
    moneyCancelText.assign("<size=110%><sprite=\"gold_coin\" index=0> ").append(digits.data(), written.ptr);
}

AvailableBonus BonusPanelController::ChooseKind(bool moneyEnabled, bool speedUpEnabled, float draw) {
    if (moneyEnabled && speedUpEnabled) {
        // A draw of exactly 0.5 gives SpeedUp, since only values above it give money.
        return draw > 0.5f ? AvailableBonus::Money : AvailableBonus::SpeedUp;
    }
    if (moneyEnabled) {
        return AvailableBonus::Money;
    }
    return speedUpEnabled ? AvailableBonus::SpeedUp : AvailableBonus::None;
}

void BonusPanelController::Awake() {
    // Set in Awake, so the start delay is in place before Start launches the routine that counts
    // it down.
    bonusTimeLeft = static_cast<float>(Core::Consts::BonusStartDelayInSecond);
}

void BonusPanelController::Start() {
    // One listener for the whole run: a drawn offer only changes what it opens, so showing an offer
    // builds nothing.
    if (auto* button = adButton.Get()) {
        Engine::Handle<BonusPanelController> self(this);
        button->OnClick.AddListener([self] {
            if (auto* offer = self.Get()) {
                offer->TapOffer();
            }
        });
    }
    StartRoutine(ListenForBonus());
}

void BonusPanelController::TapOffer() {
    if (buttonAction != nullptr) {
        (this->*buttonAction)();
    }
}

bool BonusPanelController::OfferMayStart() const {
    // A developer build offers without a video, so the dialogs can be tried where no video ever comes;
    // one on its way is waited for as in a release, so both builds play the same game. Never over a
    // running offer.
    const bool developer = Engine::Application::IsDevelopmentBuild() || Engine::Application::IsEditor();
    const Sdk::RewardedVideo* video =
        AdService::Instance != nullptr ? AdService::Instance->RewardedAd() : nullptr;
    const bool videoComing = video != nullptr && (video->IsLoading() || video->IsShowing());
    return (OfferVideo::IsLoaded() || (developer && !videoComing)) && !OfferOnScreen();
}

Engine::Routine BonusPanelController::ListenForBonus() {
    while (true) {
        // Reaching 0 and starting an offer take separate passes: a wait of 3 falls to 2, 1 and 0
        // on three checks, and the fourth may start the offer. At 0 the value stays put, so a
        // missing video is looked for again every second.
        if (bonusTimeLeft <= 0.0f) {
            if (OfferMayStart()) {
                // The wait is renewed before the pick, so with both kinds switched off the routine
                // sits out a full period instead of trying again each second.
                bonusTimeLeft = static_cast<float>(Core::Consts::BonusFrequencyInSecond);
                PickRandomBonus();
            }
        } else {
            bonusTimeLeft -= CheckPeriodSeconds;
            if (bonusTimeLeft < 0.0f) {
                bonusTimeLeft = 0.0f;
            }
        }
        co_await Engine::WaitSeconds(CheckPeriodSeconds);
    }
}

void BonusPanelController::PickRandomBonus() {
    // Cleared first, so that a pick that ends with None leaves a tap with nothing to open.
    buttonAction = nullptr;
    const bool both = Core::Consts::BonusMoney && Core::Consts::BonusSpeedUp;
    // The draw is taken only when there is a choice, so a single kind leaves the game's sequence alone.
    const float draw = both ? Engine::Random::Value() : 0.0f;
    const AvailableBonus kind = ChooseKind(Core::Consts::BonusMoney, Core::Consts::BonusSpeedUp, draw);
    if (kind == AvailableBonus::None) {
        return;
    }
    // Must be set before the countdown starts, because AvailableAd reads it to choose the show
    // time and the statistics entry.
    currentBonus = kind;
    const bool money = kind == AvailableBonus::Money;
    buttonAction =
        money ? &BonusPanelController::ShowBonusMoneyDialog : &BonusPanelController::ShowBonusCrushed;
    if (auto* button = adButton.Get()) {
        if (auto* image = button->GameObject().GetComponent<Engine::Image>()) {
            image->SetSprite(money ? moneyBonus : speedBonus);
        }
    }
    // From here on, answers to questions of earlier offers no longer match and cannot end this
    // one.
    ++offerSerial;
    adAvailableRoutine = StartRoutine(AvailableAd());
}

Engine::Routine BonusPanelController::AvailableAd() {
    float remaining = 10.0f;
    if (currentBonus == AvailableBonus::SpeedUp) {
        remaining = static_cast<float>(Core::Consts::BonusSpeedUpShowTimeInSecond);
    } else if (currentBonus == AvailableBonus::Money) {
        remaining = static_cast<float>(Core::Consts::BonusMoneyShowTimeInSecond);
    }
    if (remaining > 0.0f) {
        OfferStats::Shown(KindOf(currentBonus));
    }
    while (remaining > 0.0f) {
        if (auto* slider = adAvailableSlider.Get()) {
            // Divided by the fixed bar length, not by the show time: 15 s left gives 1.5, past the
            // full mark, while 4 s left gives 0.4. The bar therefore starts to shrink only in the
            // last ten seconds.
            slider->SetValueWithoutNotify(remaining / BarSeconds);
        }
        SetOfferVisible(true);
        remaining -= CountdownStepSeconds;
        co_await Engine::WaitSeconds(CountdownStepSeconds);
    }
    EndAdOffer();
}

void BonusPanelController::ShowBonusMoneyDialog() {
    const Core::Player* player = Core::Player::Instance;
    // Worked out once at the tap, so the amount paid is the one the dialog shows even if the
    // income changes before the answer.
    const uint64_t bonus = player != nullptr ? player->CalculateBonusMoney(MoneyBonusSeconds) : 0;
    const int serial = offerSerial;
    // Forced mode asks nothing: the tap counts as choosing the video, with the doubled amount.
    if (Core::Consts::ForcedRVOnBonus) {
        GrantMoney(bonus, true, serial);
        return;
    }
    UI::ConfirmationDialog* dialog = UI::ConfirmationDialog::Instance;
    if (dialog == nullptr) {
        return;
    }
    // The question's bonus is kept here, not in its answers: they hold only what fits inside them.
    askedBonus = bonus;
    WriteMoneyTexts(bonus);
    dialog->ShowDialogFor(
        *this, MoneyTitle, MoneyDescription, [this, serial] { GrantMoney(askedBonus, true, serial); },
        [this, serial] { GrantMoney(askedBonus, false, serial); }, moneyAcceptText, moneyCancelText, true,
        false, [] { return OfferVideo::IsLoaded(); });
}

void BonusPanelController::ShowBonusCrushed() {
    const int serial = offerSerial;
    if (Core::Consts::ForcedRVOnBonus) {
        GrantBoost(true, serial);
        return;
    }
    UI::ConfirmationDialog* dialog = UI::ConfirmationDialog::Instance;
    if (dialog == nullptr) {
        return;
    }
    // Unlike the money dialog, nothing has to be kept for the answers: the boost lengths are
    // constants, so the serial is all they carry.
    dialog->ShowDialogFor(
        *this, BoostTitle, BoostDescription, [this, serial] { GrantBoost(true, serial); },
        [this, serial] { GrantBoost(false, serial); }, BoostAcceptText(), BoostCancelText(), true, false,
        [] { return OfferVideo::IsLoaded(); });
}

void BonusPanelController::GrantMoney(uint64_t bonus, bool forVideo, int serial) {
    Core::Player* player = Core::Player::Instance;
    if (player != nullptr) {
        Sdk::RewardedVideo* video = nullptr;
        if (forVideo) {
            Sdk::Haptics::Selection(player->vibrationEnabled);
            // Looked up again at the answer, since the video that was there when the offer started
            // may be gone. The plain choice leaves it null and so shows no video.
            video = OfferVideo::Loaded();
        }
        // The video choice pays only with a video in hand. For a bonus of 500 the plain choice
        // adds 500 and the video choice 1000, and the statistics get the same figure as the
        // player.
        if (!forVideo || video != nullptr) {
            // Doubled as money, so a bonus past half the 64-bit range cannot wrap round.
            grantedAmount.AssignUnsigned(bonus);
            if (forVideo) {
                grantedAmount += grantedAmount;
            }
            player->playerMoney += grantedAmount;
            OfferStats::GrantedMoney(grantedAmount);
            OfferStats::Taken(OfferKind::BonusMoney);
        }
        if (video != nullptr) {
            video->Show();
        }
    }
    // Reached on every path, so the answered offer ends even when nothing was granted.
    EndOfferAnswered(serial);
}

void BonusPanelController::GrantBoost(bool forVideo, int serial) {
    Core::Player* player = Core::Player::Instance;
    if (player != nullptr) {
        Sdk::RewardedVideo* video = nullptr;
        if (forVideo) {
            Sdk::Haptics::Selection(player->vibrationEnabled);
            video = OfferVideo::Loaded();
        }
        if (!forVideo || video != nullptr) {
            // Added to the boost time still left instead of replacing it: with 60 s left, the
            // plain choice gives 180 s and the video choice 300 s.
            player->GenerationBoostTime += forVideo ? VideoBoostSeconds : PlainBoostSeconds;
            OfferStats::Taken(OfferKind::SpeedUp);
        }
        if (video != nullptr) {
            video->Show();
        }
    }
    EndOfferAnswered(serial);
}

// A question answered after its offer ran out must not take a newer offer off the screen.
void BonusPanelController::EndOfferAnswered(int serial) {
    if (serial == offerSerial) {
        EndAdOffer();
    }
}

void BonusPanelController::EndAdOffer() {
    // Also called by the countdown itself as its last step, and by an answer while the countdown
    // is running. Without the stop, the next step of a running countdown would show the widgets
    // again.
    StopRoutine(adAvailableRoutine);
    SetOfferVisible(false);
}

void BonusPanelController::SetOfferVisible(bool visible) {
    ShowWidget(infoText, visible);
    ShowWidget(adButton, visible);
    ShowWidget(adAvailableSlider, visible);
}

}  // namespace Stonvik
