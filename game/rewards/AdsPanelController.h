#pragma once

#include <string>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class Button;
class Label;
class Slider;
}  // namespace Engine

namespace Stonvik {

// The double-income offer: every so often a short-lived button with a shrinking bar; pressing it asks
// whether to watch a video for ten minutes of double income. Timings come from the tuning values, read
// when the offer starts; with DoubleIncome off it never shows.
class AdsPanelController : public Engine::Component {
  public:
    static constexpr float CheckPeriodSeconds = 2.5f;
    static constexpr float CountdownStepSeconds = 0.1f;

    static const std::string DialogTitle;
    static const std::string DialogDescription;
    static const std::string AcceptText;
    static const std::string CancelText;

    // The offer's text, button and countdown bar (1 full, towards 0); hidden until an offer shows them.
    Engine::Handle<Engine::Label> infoText;
    Engine::Handle<Engine::Button> adButton;
    Engine::Handle<Engine::Slider> adAvailableSlider;
    // Seconds before the next offer may start; below 0 while no video was there to offer.
    float awaitTime = 0;
    // The running countdown; the offer is on screen exactly while it runs.
    Engine::RoutineHandle adAvailableRoutine;

    // Waits the start delay, then looks every 2.5 s whether an offer may start.
    Engine::Routine ListenForAds();
    // One offer's countdown: shown for the show time, the bar falling in 0.1 s steps.
    Engine::Routine AvailableAd();
    // The offer button: opens the question.
    void ShowAdds();
    // Takes the offer off the screen.
    void EndAdOffer();

    bool OfferOnScreen() const { return adAvailableRoutine.IsRunning(); }

  protected:
    void Start() override;

  private:
    void RewardAction(int serial);
    void SetOfferVisible(bool visible);

    // Counts the offers started, so an answer knows whether its offer is still the one on screen.
    int offerSerial = 0;
};

}  // namespace Stonvik
