/*
 * Asks each possible source of a question in turn and stops at the first that is open; a source
 * with no instance counts as closed.
 */
#include "game/rewards/OpenQuestions.h"

#include "game/rewards/AdService.h"
#include "game/rewards/ChestRewardDialog.h"
#include "game/rewards/RatingPupUpDisplay.h"
#include "game/ui/ConfirmationDialog.h"
#include "sdk/ads/RewardedVideo.h"

namespace Stonvik {

bool OpenQuestions::AnyOpen() {
    const UI::ConfirmationDialog* dialog = UI::ConfirmationDialog::Instance;
    if (dialog != nullptr && dialog->DialogVisible()) {
        return true;
    }
    if (ChestRewardDialog::OpenCount() > 0) {
        return true;
    }
    const RatingPupUpDisplay* rating = RatingPupUpDisplay::Instance;
    if (rating != nullptr && rating->IsShowing()) {
        return true;
    }
    // The handle is null until the service has started, so both pointers are checked.
    const Sdk::RewardedVideo* video =
        AdService::Instance != nullptr ? AdService::Instance->RewardedAd() : nullptr;
    return video != nullptr && video->IsShowing();
}

}  // namespace Stonvik
