#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextAlignment.h"
#include "game/achievements/Achievement.h"

namespace Stonvik::Achievements {

// One row of the achievement list: title, description, progress (value/target or a percentage) with a
// bar from 0 to 100, the points it is worth and its icon. A secret achievement shows a placeholder until
// it is completed.
class AchievementUIElement : public Engine::Component {
  public:
    static constexpr const char* HiddenTitle = "Hidden achievement";
    static constexpr const char* HiddenDescription = "This achievement is hidden until completed";

    Engine::Handle<Engine::Label> titleText;
    Engine::Handle<Engine::Label> descriptionText;
    Engine::Handle<Engine::Label> valueText;
    Engine::Handle<Engine::Label> rewardText;
    Engine::Handle<Engine::Slider> valueSlider;
    Engine::Handle<Engine::Image> sliderFill;
    Engine::Handle<Engine::Image> valueBackground;
    Engine::Handle<Engine::Image> sliderBackground;
    Engine::Handle<Engine::Image> iconImage;
    Engine::Color progressBarCompleteColor;
    Engine::Color valueBackgroundColor;
    Engine::Color altRowShading;
    Engine::Color progressBarSecretiveColor;
    Engine::Color secretValueBGColor;
    // A hidden achievement still shows the points it is worth.
    bool secretShowReward = false;
    Engine::TextAlignment secretTextAlignment = Engine::TextAlignment::Center;

    void SetAchievementValues(const Achievement& achievement);

    // "33.3%" for 1 of 3 with the percentage form, else "1/3".
    static std::string ProgressText(const Achievement& achievement);
    // value / neededValue x 100, the bar's fill.
    static float ProgressPercent(const Achievement& achievement);

  private:
    void ShowHidden(const Achievement& achievement);
    void ShowProgress(const Achievement& achievement);
    void SetIcon(const Achievement& achievement);
    static void SetLabel(const Engine::Handle<Engine::Label>& label, std::string_view text);
    static void SetColor(const Engine::Handle<Engine::Image>& image, Engine::Color color);
    void AlignTexts(Engine::TextAlignment alignment);
};

}  // namespace Stonvik::Achievements
