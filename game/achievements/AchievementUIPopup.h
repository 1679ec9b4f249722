#pragma once

#include <string>
#include <string_view>

#include "engine/render/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/achievements/Achievement.h"

namespace Stonvik::Achievements {

// The banner that announces a granted achievement: its icon, "<title> completed!" and its description.
// It drops in from the top of the screen, stays a moment and leaves again, following its animation.
class AchievementUIPopup : public Engine::Component {
  public:
    enum class AnimationType { Bounce = 0, Ease = 1, Fade = 2 };

    static constexpr std::string_view AnimationState = "Achievement_Popup_Base_Animation";
    // How long one announcement is on screen, and the parts of it spent coming in and going out.
    static constexpr float AnimationSeconds = 3.5f;
    static constexpr float SlideShare = 0.12f;

    Engine::Handle<Engine::Label> popupTitleText;
    Engine::Handle<Engine::Label> popupDescriptionText;
    Engine::Handle<Engine::Image> achievementIconPopup;
    Engine::Handle<Engine::Animator> animator;
    // Where the banner's top edge sits while shown, in canvas pixels from the top.
    float shownTop = 40;

    // Shows the achievement and plays the animation from its beginning (a second call restarts it).
    void SetAchievementValues(const Achievement& achievement);
    // An announcement is on screen (its animation runs).
    bool IsShowing() const;

  protected:
    void Awake() override;
    // Room for the journal's longest texts, so the first announcement of a session allocates nothing.
    void Start() override;
    void Update() override;

  private:
    // Texts written in place, so an announcement takes nothing new from the heap once one was shown.
    std::string animationState{AnimationState};
    std::string iconName;
    std::string titleText;
    static constexpr std::string_view CompletedSuffix = " completed!";

    // 0 out of sight above the screen, 1 fully in.
    float Visibility() const;
    void PlaceBanner();
};

}  // namespace Stonvik::Achievements
