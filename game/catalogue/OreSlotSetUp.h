#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/catalogue/Ore.h"

namespace Stonvik {

// One slot of the ore screen: the ore's picture, name and value per kilogram, and one of three layouts,
// recomputed every 0.25 s while the screen is shown (by its grid, OreSlot): unlocked (with the "new" label
// and the mark of the ore being crushed), locked (progress bar and requirement), or, when the early-unlock
// shortcut is on, the shortcut offer on the ore right after the last one built. Touching an unlocked slot
// switches ore; touching a newly unlocked, more valuable ore asks to build a new crusher with it.
class OreSlotSetUp : public Engine::Component {
  public:
    static constexpr float DisplaySeconds = 0.25f;

    std::shared_ptr<const Core::Ore> currentOre;
    Engine::Handle<Engine::SceneObject> activeLayout;
    Engine::Handle<Engine::SceneObject> inactiveLayout;
    Engine::Handle<Engine::SceneObject> unlockEarlierLayout;
    Engine::Handle<Engine::Label> name;
    Engine::Handle<Engine::Image> image;
    Engine::Handle<Engine::Slider> progressBar;
    Engine::Handle<Engine::Slider> unlockEarlierProgressBar;
    Engine::Handle<Engine::Label> incomeText;
    Engine::Handle<Engine::Label> requiredTonnes;
    Engine::Handle<Engine::Label> newText;
    Engine::Handle<Engine::Label> shortcutInfo;
    Engine::Handle<Engine::Button> adsButton;
    Engine::Handle<Engine::Label> earlierInfo;
    Engine::Handle<Engine::Image> padlockImage;
    Engine::Handle<Engine::SceneObject> selected;
    Engine::Handle<Engine::Button> slotButton;

    // The player touched the slot: switch to an ore already built, or offer a new crusher with a newly
    // unlocked one. A locked slot, or one without an ore, does nothing.
    void SelectOreAction();
    // The player touched the video button of the shortcut: counts one video when one is loaded, then
    // shows it.
    void UnlockEarlierAction();
    // One watched video towards the shortcut; the last one unlocks the ore after the one being crushed.
    void EarlierRewardAction();
    // Videos the shortcut needs now (one to three levels short of this ore), or -1 when none is offered.
    int RequiredRVAds() const;
    // This is the ore right after the last one built, and it is still locked.
    bool IsNextAvailableOre(double progress) const;
    // Tons as the requirement shows them: the digits up to 1,000,000, then whole millions with "m".
    static std::string GetTonnesDisplayText(int64_t value);

    // One look at the player: which layout shows, and its details. The grid looks for every slot shown,
    // every DisplaySeconds while the screen is open.
    void DisplayStep();
    // What the slot shows of its ore whatever the progress (name, value, picture), its touch handlers
    // and a first look at the progress, once: the grid prepares its slots as it lays them out, so a
    // first look at the screen does not; a slot never prepared does it when it starts. False when it was
    // done before or there is no ore yet.
    bool Prepare();

    static std::string IncomeText(int64_t oreValue);
    static std::string NewCrusherDescription(const std::string& oreName, int64_t gain);
    static void AppendNewCrusherDescription(std::string& out, const std::string& oreName, int64_t gain);

  protected:
    void Start() override;

  private:
    // The texts the slot writes at each poll, kept so that writing them reuses its storage.
    std::string text;
    // The new crusher's question, kept the same way.
    std::string question;
    bool prepared = false;

    void ShowShortcutLayouts(double progress, bool locked);
    void ShowUnlockedDetails(double progress);
    void ShowLockedDetails(double progress, bool locked);
    int Rank() const;
};

}  // namespace Stonvik
