#pragma once

#include "engine/core/Event.h"
#include "sdk/ads/AdRequest.h"

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace Sdk {

// The one shared rewarded-video handle, shaped like a phone ads SDK. A load completes after a set delay
// of real seconds, fed through Update (the game pumps it once a frame with the unscaled frame time, so
// tests drive it with the fake clock). Show plays the loaded video: headless at once (opening, rewarded,
// closed in that order), or as a countdown the renderer draws, finished by Update. Single-threaded.
class RewardedVideo {
  public:
    enum class Presentation { Instant, Countdown };

    static RewardedVideo& Instance();

    // Asks for a video for the ad unit; ignored (logged) while one is loading, loaded or showing.
    void LoadAd(const AdRequest& request, std::string_view adUnitId);
    // True while a video has finished loading and has not been shown yet.
    bool IsLoaded() const { return state == State::Loaded; }
    // Plays the loaded video; does nothing but log when none is loaded.
    void Show();
    // Advances loading and a playing countdown by real seconds.
    void Update(float unscaledSeconds);
    // The player closes a countdown video before its end: closed, without the rewarded notification.
    void CloseEarly();

    bool IsLoading() const { return state == State::Loading; }
    bool IsShowing() const { return state == State::Showing; }
    // Seconds left of the playing countdown video, 0 when none plays.
    float SecondsLeft() const { return IsShowing() ? secondsLeft : 0.0f; }

    // Settings of the stand-in (tests and the developer panel).
    void SetLoadDelaySeconds(float seconds) { loadDelaySeconds = seconds; }
    void SetForceFailure(bool fail) { forceFailure = fail; }
    // Each load fails with this chance (0..1), drawn from its own generator seeded here.
    void SetFailureRate(float rate, uint64_t seed);
    void SetPresentation(Presentation mode) { presentation = mode; }
    void SetVideoSeconds(float seconds) { videoSeconds = seconds; }
    void SetReward(std::string type, double amount);

    // What the last load asked for (tests check the game's requests).
    const std::string& LastAdUnitId() const { return lastAdUnitId; }
    const AdRequest& LastRequest() const { return lastRequest; }
    int LoadRequestCount() const { return loadRequestCount; }

    // Back to the defaults: idle, no listeners, 1 s load delay, instant presentation, no failures.
    void Reset();

    Engine::Event<> OnAdLoaded;
    Engine::Event<std::string> OnAdFailedToLoad;
    Engine::Event<> OnAdOpening;
    Engine::Event<> OnAdClosed;
    // Reward type and amount, when a video was watched to its end.
    Engine::Event<std::string, double> OnAdRewarded;

  private:
    enum class State { Idle, Loading, Loaded, Showing };

    RewardedVideo() = default;
    void FinishLoading();
    bool NextLoadFails();
    void FinishShowing();

    State state = State::Idle;
    float loadSecondsLeft = 0.0f;
    float secondsLeft = 0.0f;

    float loadDelaySeconds = 1.0f;
    bool forceFailure = false;
    float failureRate = 0.0f;
    std::mt19937_64 failureGenerator{0};
    Presentation presentation = Presentation::Instant;
    float videoSeconds = 30.0f;
    std::string rewardType = "coins";
    double rewardAmount = 1.0;

    std::string lastAdUnitId;
    AdRequest lastRequest;
    int loadRequestCount = 0;
};

}  // namespace Sdk
