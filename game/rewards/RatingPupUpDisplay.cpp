/*
 * Shows, hides and reports the questions of the rating prompt, and opens the store page when the
 * player chooses to rate. Awake registers the component in Instance, through which other code can
 * ask IsShowing. A question whose object is gone counts as hidden.
 */
#include "game/rewards/RatingPupUpDisplay.h"

#include "engine/platform/Application.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Player.h"
#include "game/rewards/OfferStats.h"

namespace Stonvik {

RatingPupUpDisplay* RatingPupUpDisplay::Instance = nullptr;

namespace {
// Equals the controller's MaxPrompts, so storing it as the prompt count makes PopUpCheck stop.
constexpr int32_t kNeverAgain = 3;

bool Shown(const Engine::Handle<Engine::SceneObject>& question) {
    const Engine::SceneObject* object = question.Get();
    return object != nullptr && object->ActiveInHierarchy();
}

void SetShown(const Engine::Handle<Engine::SceneObject>& question, bool shown) {
    if (Engine::SceneObject* object = question.Get()) {
        object->SetActive(shown);
    }
}
}  // namespace

void RatingPupUpDisplay::Awake() {
    Instance = this;
}

void RatingPupUpDisplay::OnDestroy() {
    // Another display may have taken over Instance since, and its registration must stay.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void RatingPupUpDisplay::DisplayRatingPopUp() {
    SetShown(firstQuestion, true);
}

void RatingPupUpDisplay::ForwardToPlayStore() {
    // Tallied before the platform check, so the choice counts off Android and when the page fails
    // to open.
    OfferStats::Taken(OfferKind::RatingPrompt);
    if (Engine::Application::Platform() != Engine::RuntimePlatform::Android) {
        return;
    }
    // A page that did not open was not rated: the prompt may still come again.
    if (!Engine::UrlOpener::Open(storePageUrl)) {
        return;
    }
    if (Core::Player* player = Core::Player::Instance) {
        player->ratePopUpsDisplayedNumber = kNeverAgain;
    }
}

void RatingPupUpDisplay::ClosePrompt() {
    SetShown(firstQuestion, false);
    for (const auto& question : laterQuestions) {
        SetShown(question, false);
    }
}

bool RatingPupUpDisplay::IsShowing() const {
    if (Shown(firstQuestion)) {
        return true;
    }
    for (const auto& question : laterQuestions) {
        if (Shown(question)) {
            return true;
        }
    }
    return false;
}

}  // namespace Stonvik
