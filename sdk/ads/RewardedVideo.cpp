/*
 * Runs one video at a time through the states Idle, Loading, Loaded and Showing, then back to
 * Idle. LoadAd and Show start a step, and Update counts the seconds down and ends it through
 * FinishLoading or FinishShowing. Listeners run inside these calls, so the state is set before
 * most notifications to let them start the next step directly.
 */
#include "sdk/ads/RewardedVideo.h"

#include "engine/platform/Log.h"
#include "sdk/ads/MobileAds.h"

namespace Sdk {

RewardedVideo& RewardedVideo::Instance() {
    static RewardedVideo instance;
    return instance;
}

void RewardedVideo::LoadAd(const AdRequest& request, std::string_view adUnitId) {
    if (state != State::Idle) {
        Engine::Log::Warning(
            "RewardedVideo: a video is already loading, loaded or showing; the load request is ignored");
        return;
    }
    lastRequest = request;
    lastAdUnitId = adUnitId;
    loadRequestCount++;
    state = State::Loading;
    // The delay is copied at the request, so a later change affects the next load. With a delay of
    // 1 and frames of 0.25 s, the fourth Update finishes the load; even a delay of 0 waits for an
    // Update.
    loadSecondsLeft = loadDelaySeconds;
}

void RewardedVideo::Update(float unscaledSeconds) {
    if (state == State::Loading) {
        loadSecondsLeft -= unscaledSeconds;
        if (loadSecondsLeft <= 0.0f) {
            FinishLoading();
        }
    } else if (state == State::Showing) {
        secondsLeft -= unscaledSeconds;
        if (secondsLeft <= 0.0f) {
            // The state is still Showing here, so a LoadAd made by a reward listener is ignored;
            // the next request has to wait for OnAdClosed.
            OnAdRewarded.Invoke(rewardType, rewardAmount);
            FinishShowing();
        }
    }
}

void RewardedVideo::FinishLoading() {
    std::string failure;
    if (!MobileAds::IsInitialized()) {
        failure = "The ads SDK is not initialised";
    } else if (lastAdUnitId.empty()) {
        failure = "Invalid ad unit id";
    } else if (NextLoadFails()) {
        failure = "No fill";
    }
    if (!failure.empty()) {
        // Back to Idle before the notification, so a failure listener can retry with LoadAd at
        // once.
        state = State::Idle;
        OnAdFailedToLoad.Invoke(failure);
        return;
    }
    state = State::Loaded;
    OnAdLoaded.Invoke();
}

bool RewardedVideo::NextLoadFails() {
    if (forceFailure) {
        return true;
    }
    // Returning before the draw leaves the generator untouched, so loads at rate 0 do not shift
    // the seeded sequence.
    if (failureRate <= 0.0f) {
        return false;
    }
    // The top 24 bits give a uniform value in [0, 1) that is the same for a seed on every machine.
    const float draw = static_cast<float>(failureGenerator() >> 40) / 16777216.0f;
    // The draw stays below 1, so a rate of 1 fails each load, while 0.25 fails a draw of 0.2 and
    // passes one of 0.25.
    return draw < failureRate;
}

void RewardedVideo::Show() {
    if (state != State::Loaded) {
        Engine::Log::Warning("RewardedVideo: Show called while no video is loaded; nothing is shown");
        return;
    }
    state = State::Showing;
    secondsLeft = videoSeconds;
    OnAdOpening.Invoke();
    if (presentation == Presentation::Instant) {
        OnAdRewarded.Invoke(rewardType, rewardAmount);
        FinishShowing();
    }
}

void RewardedVideo::CloseEarly() {
    if (state == State::Showing) {
        FinishShowing();
    }
}

void RewardedVideo::FinishShowing() {
    // Idle before the notification, so a listener may request the next video at once.
    state = State::Idle;
    secondsLeft = 0.0f;
    OnAdClosed.Invoke();
}

void RewardedVideo::SetFailureRate(float rate, uint64_t seed) {
    failureRate = rate;
    failureGenerator.seed(seed);
}

void RewardedVideo::SetReward(std::string type, double amount) {
    rewardType = std::move(type);
    rewardAmount = amount;
}

void RewardedVideo::Reset() {
    state = State::Idle;
    loadSecondsLeft = 0.0f;
    secondsLeft = 0.0f;
    loadDelaySeconds = 1.0f;
    forceFailure = false;
    SetFailureRate(0.0f, 0);
    presentation = Presentation::Instant;
    videoSeconds = 30.0f;
    SetReward("coins", 1.0);
    lastAdUnitId.clear();
    lastRequest = AdRequest{};
    loadRequestCount = 0;
    OnAdLoaded.RemoveAllListeners();
    OnAdFailedToLoad.RemoveAllListeners();
    OnAdOpening.RemoveAllListeners();
    OnAdClosed.RemoveAllListeners();
    OnAdRewarded.RemoveAllListeners();
}

}  // namespace Sdk
