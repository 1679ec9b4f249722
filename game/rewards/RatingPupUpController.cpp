/*
 * Polls for the moment when a rating prompt may open. Start notes the clock and launches
 * PopUpCheck, which runs until the player's prompt count reaches MaxPrompts. Each prompt shown
 * raises that count, and the count also picks the next level milestone, so it sets both the order
 * and the end of the prompts.
 */
#include "game/rewards/RatingPupUpController.h"

#include "engine/core/Time.h"
#include "engine/routines/Wait.h"
#include "game/core/Consts.h"
#include "game/core/Player.h"
#include "game/rewards/OfferStats.h"
#include "game/rewards/OpenQuestions.h"
#include "game/rewards/RatingPupUpDisplay.h"

namespace Stonvik {

void RatingPupUpController::Start() {
    enterGameTime = Core::DateTime::Now();
    startSeconds = Engine::Time::UnscaledTime();
    ratingPopUpsLevelRequirements = {Core::Consts::FirstPopUpLevel, Core::Consts::SecondPopUpLevel,
                                     Core::Consts::ThirdPopUpLevel};
    const Core::Player* player = Core::Player::Instance;
    if (player != nullptr && player->ratePopUpsDisplayedNumber < MaxPrompts) {
        StartRoutine(PopUpCheck());
    }
}

bool RatingPupUpController::StartDelayPassed() const {
    return Engine::Time::UnscaledTime() - startSeconds >
           static_cast<double>(Core::Consts::RatingPopUpDelayInSeconds);
}

bool RatingPupUpController::CheckLevelRequirement() const {
    const Core::Player* player = Core::Player::Instance;
    if (player == nullptr) {
        return false;
    }
    // The number of prompts shown is the index of the next milestone: after one prompt, index 1
    // holds the second level.
    const int32_t shown = player->ratePopUpsDisplayedNumber;
    if (shown < 0 || shown >= static_cast<int32_t>(ratingPopUpsLevelRequirements.size())) {
        return false;
    }
    return player->Level >= ratingPopUpsLevelRequirements[static_cast<std::size_t>(shown)];
}

bool RatingPupUpController::CheckBreakRequrement() const {
    const Core::Player* player = Core::Player::Instance;
    if (player == nullptr) {
        return false;
    }
    if (player->ratePopUpsDisplayedNumber == 0) {
        return true;
    }
    // Without a recorded time there is nothing to measure the pause from, so no prompt is due.
    if (!player->lastPopUpDisplayed) {
        return false;
    }
    // Measured between UTC moments, so a clock change for summer time neither shortens nor lengthens it.
    const int64_t pause =
        static_cast<int64_t>(Core::Consts::MinHoursBetweenPopUps) * 3600 * Core::DateTime::TicksPerSecond;
    // Both sides are in ticks; a 24-hour minimum would be 86,400 * TicksPerSecond, and reaching it
    // exactly is enough.
    return player->lastPopUpDisplayed->ToFileTime() + pause <= Core::DateTime::NowFileTime();
}

Engine::Routine RatingPupUpController::PopUpCheck() {
    while (true) {
        Core::Player* player = Core::Player::Instance;
        // ForwardToPlayStore can raise the count to the limit between two passes, which ends the
        // routine here.
        if (player == nullptr || player->ratePopUpsDisplayedNumber >= MaxPrompts) {
            co_return;
        }
        RatingPupUpDisplay* display = popUpDisplayScript.Get();
        if (display != nullptr && StartDelayPassed() && CheckLevelRequirement() && CheckBreakRequrement() &&
            !OpenQuestions::AnyOpen()) {
            display->DisplayRatingPopUp();
            OfferStats::Shown(OfferKind::RatingPrompt);
            // Counted when shown, so a prompt the player dismisses is used up too.
            player->ratePopUpsDisplayedNumber += 1;
            player->lastPopUpDisplayed = Core::DateTime::Now();
        }
        co_await Engine::WaitSeconds(CheckPeriodSeconds);
    }
}

}  // namespace Stonvik
