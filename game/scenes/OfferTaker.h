#pragma once

#include "engine/scene/Handle.h"

namespace Engine {
class Widget;
}

namespace Stonvik {

class AdsPanelController;
class BonusChestsController;
class BonusPanelController;

// The autoplayer's hand for the timed extras: each call makes at most one tap, as a player would, through
// the pointer (the tap lands in the next frame): it answers an open question (the video option when a
// video is loaded, else the plain one; the rating prompt is declined), presses a showing offer, or taps a
// chest in the world that no widget covers. Needs the UI pointer routing of the runtime.
class OfferTaker {
  public:
    // One tap at most; true when one was queued.
    bool Step();

  private:
    bool AnswerRatingPrompt();
    bool AnswerConfirmation();
    bool AnswerChestDialog();
    bool PressOffer();
    bool TapChest();
    // Queues a tap at the widget's centre when a tap there would reach it.
    static bool Tap(Engine::Widget* widget);
    // The scene's controller of a kind, as the scene's search finds it; searched for again only when the
    // one found last is gone or switched off: the search walks the whole interface, every second.
    template <class T>
    static T* Find(Engine::Handle<T>& found);

    Engine::Handle<AdsPanelController> incomePanel;
    Engine::Handle<BonusPanelController> bonusPanel;
    Engine::Handle<BonusChestsController> chestsController;
};

}  // namespace Stonvik
