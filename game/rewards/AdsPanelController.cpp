/*
 * Runs the double-income offer with two routines: one checks at intervals whether an offer may
 * start, the other counts a started offer down and then takes it off the screen. The button leads
 * through a dialog to the reward, which needs a loaded video. Each offer has a serial number that
 * travels with its question, so a late answer can be told from a current one.
 */
#include "game/rewards/AdsPanelController.h"

#include "engine/platform/Log.h"
#include "engine/routines/Wait.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/Consts.h"
#include "game/core/Player.h"
#include "game/rewards/OfferStats.h"
#include "game/rewards/OfferVideo.h"
#include "game/ui/ConfirmationDialog.h"
#include "sdk/ads/RewardedVideo.h"
#include "sdk/haptics/Haptics.h"

namespace Stonvik {

const std::string AdsPanelController::DialogTitle = "Increase Income!";
const std::string AdsPanelController::DialogDescription =
    "Increase your <sprite=\"gold_coin\" index=0> income <size=150%><b>x2</b><size=100%> for "
    "<size=120%>10min<size=100%> by watching short ad\r\n<size=65%>";
const std::string AdsPanelController::AcceptText = "Income x2";
const std::string AdsPanelController::CancelText = "Cancel";

namespace {
template <class Widget>
void ShowWidget(const Engine::Handle<Widget>& widget, bool visible) {
    if (auto* target = widget.Get()) {
        target->GameObject().SetActive(visible);
    }
}
}  // namespace

void AdsPanelController::Start() {
    if (auto* button = adButton.Get()) {
        // The listener holds a handle instead of a plain pointer, so a press after this component
        // is gone does nothing.
        Engine::Handle<AdsPanelController> self(this);
        button->OnClick.AddListener([self] {
            if (auto* offer = self.Get()) {
                offer->ShowAdds();
            }
        });
    }
    if (Core::Consts::DoubleIncome) {
        StartRoutine(ListenForAds());
    }
}

Engine::Routine AdsPanelController::ListenForAds() {
    co_await Engine::WaitSeconds(static_cast<float>(Core::Consts::DoubleIncomeStartDelayInSecond));
    while (true) {
        // The wait is charged in the same pass that sets it: 60 s becomes 57.5 at once and reaches
        // 0 on the check 60 s later. While no video is loaded it keeps falling below 0, so the
        // first check that finds one can start an offer without further delay.
        if (OfferVideo::IsLoaded() && !OfferOnScreen() && awaitTime <= 0.0f) {
            awaitTime = static_cast<float>(Core::Consts::DoubleIncomeFrequencyInSecond);
            ++offerSerial;
            adAvailableRoutine = StartRoutine(AvailableAd());
        }
        awaitTime -= CheckPeriodSeconds;
        co_await Engine::WaitSeconds(CheckPeriodSeconds);
    }
}

Engine::Routine AdsPanelController::AvailableAd() {
    const float showTime = static_cast<float>(Core::Consts::DoubleIncomeShowTimeInSecond);
    float remaining = showTime;
    if (remaining > 0.0f) {
        OfferStats::Shown(OfferKind::DoubleIncome);
    }
    // The division is reached only with time remaining, so a show time of 0 skips the bar and goes
    // straight to the end. With a show time of 20 s, 5 s left sets the bar to 0.25.
    while (remaining > 0.0f) {
        if (auto* slider = adAvailableSlider.Get()) {
            slider->SetValueWithoutNotify(remaining / showTime);
        }
        SetOfferVisible(true);
        remaining -= CountdownStepSeconds;
        co_await Engine::WaitSeconds(CountdownStepSeconds);
    }
    EndAdOffer();
}

void AdsPanelController::ShowAdds() {
    UI::ConfirmationDialog* dialog = UI::ConfirmationDialog::Instance;
    if (dialog == nullptr) {
        return;
    }
    // Copied when the question opens, because offerSerial may have moved on to a newer offer by
    // the time it is answered.
    const int serial = offerSerial;
    dialog->ShowDialogFor(
        *this, DialogTitle, DialogDescription, [this, serial] { RewardAction(serial); }, nullptr, AcceptText,
        CancelText, false, false, nullptr);
}

void AdsPanelController::RewardAction(int serial) {
    Core::Player* player = Core::Player::Instance;
    if (player == nullptr) {
        return;
    }
    Sdk::Haptics::Selection(player->vibrationEnabled);
    Sdk::RewardedVideo* video = OfferVideo::Loaded();
    if (video == nullptr) {
        return;  // nothing granted; the offer stays until its countdown ends
    }
    Engine::Log::Info("Reward Action : Double Income");
    // Granted before the video plays: AdService ignores the SDK's rewarded notification, so
    // nothing later would give the bonus.
    player->AddBonusFromAd();
    OfferStats::Taken(OfferKind::DoubleIncome);
    video->Show();
    // A question answered after its offer ran out must not take a newer offer off the screen.
    if (serial == offerSerial) {
        EndAdOffer();
    }
}

void AdsPanelController::EndAdOffer() {
    StopRoutine(adAvailableRoutine);
    SetOfferVisible(false);
}

void AdsPanelController::SetOfferVisible(bool visible) {
    ShowWidget(infoText, visible);
    ShowWidget(adButton, visible);
    ShowWidget(adAvailableSlider, visible);
}

}  // namespace Stonvik
