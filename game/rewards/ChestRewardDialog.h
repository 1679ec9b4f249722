#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/BigInteger.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

namespace Stonvik {

// The question an opened chest asks: take 30 s of income, or three times that for a video. It closes
// only through its two buttons and removes itself; each dialog pays at most once.
class ChestRewardDialog : public Engine::Component {
  public:
    static constexpr int32_t RewardSeconds = 30;
    static constexpr float AdCheckSeconds = 0.5f;
    // Characters kept for each amount's text.
    static constexpr std::size_t RoomForText = 64;

    static std::string RegularRewardText(const std::string& amount);
    static std::string TripledRewardText(const std::string& amount);
    // The same texts for `amount` written into `text`, reusing its storage.
    static void WriteRegularRewardText(const Engine::BigInteger& amount, std::string& text);
    static void WriteTripledRewardText(const Engine::BigInteger& amount, std::string& text);

    Engine::Handle<Engine::Label> regularRewardText;
    Engine::Handle<Engine::Label> tripledRewardText;
    Engine::Handle<Engine::Image> chestImage;
    Engine::Handle<Engine::Button> tripleRewardButton;
    Engine::Handle<Engine::Button> simpleRewardButton;
    // The picture of the chest that opened the dialog.
    std::string chestSprite;

    // Shows the picture and both amounts and wires the buttons.
    void DisplayDialog();
    // The triple button is pressable exactly while a video is loaded (looked at every 0.5 s).
    Engine::Routine CheckForAdAvailability();
    // The plain reward, computed again at the press from the income rate of that moment.
    void GetSimpleReward();
    // Three times the reward when a video is loaded (then the video plays); the dialog closes either way.
    void GetTripledReward();
    // `multiplier` times 30 s of income at the present rate, saturating at the 64-bit limit.
    static uint64_t CalculateReward(uint64_t multiplier);
    void DestroyDialog();
    // A dialog that closed as it was built, before it opens again for the next chest.
    void PrepareForReuse();

    // Chest dialogs open in the scene now; the chests take no tap and the rating prompt waits while any is.
    static int OpenCount() { return openCount; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static Engine::BigInteger RewardMoney(uint64_t multiplier);
    // The same into the kept `reward`.
    const Engine::BigInteger& KeptRewardMoney(uint64_t multiplier);
    void Grant(uint64_t multiplier);
    void BindButtonsOnce();

    bool answered = false;
    bool buttonsBound = false;
    // Kept, so a dialog opened chest after chest computes and writes its amounts in place.
    Engine::BigInteger reward;
    Engine::BigInteger factor;
    std::string regularText;
    std::string tripledText;
    static int openCount;
};

}  // namespace Stonvik
