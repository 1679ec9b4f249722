/*
 * Paints one achievement into the widgets of a row. Each call to SetAchievementValues chooses
 * between two forms, a placeholder or the real progress, and repaints the row in place. Widgets
 * are reached through handles tested before use, so a row that lacks one still shows the others.
 */
#include "game/achievements/AchievementUIElement.h"

#include <cstdio>
#include <string>

namespace Stonvik::Achievements {

float AchievementUIElement::ProgressPercent(const Achievement& achievement) {
    // A target of 0 is met from the start (and must not divide by zero).
    if (achievement.neededValue <= 0) {
        return 100.0f;
    }
    // The casts come before the division, since 1 / 3 in whole numbers would be 0; this way it
    // gives about 33.3.
    return static_cast<float>(achievement.value) / static_cast<float>(achievement.neededValue) * 100.0f;
}

std::string AchievementUIElement::ProgressText(const Achievement& achievement) {
    if (achievement.displayAsPercentage) {
        // The longest case, -2147483648 of 1, prints as -214748364800.0%, which is 16 characters
        // and fits.
        char text[32];
        std::snprintf(text, sizeof text, "%.1f%%", ProgressPercent(achievement));
        return text;
    }
    return std::to_string(achievement.value) + "/" + std::to_string(achievement.neededValue);
}

void AchievementUIElement::SetAchievementValues(const Achievement& achievement) {
    // Completion outweighs secrecy, so a secret row reveals itself at the first repaint after it
    // is completed.
    if (achievement.secret && !achievement.completed) {
        ShowHidden(achievement);
    } else {
        ShowProgress(achievement);
    }
}

void AchievementUIElement::ShowHidden(const Achievement& achievement) {
    SetLabel(titleText, HiddenTitle);
    SetLabel(descriptionText, HiddenDescription);
    SetLabel(rewardText, secretShowReward ? std::to_string(achievement.points) : std::string());
    // The numbers would give the progress away, so the text is emptied.
    SetLabel(valueText, {});
    SetIcon(achievement);
    SetColor(valueBackground, secretValueBGColor);
    AlignTexts(secretTextAlignment);
    // Bar and fill get the same colour, which makes the fill's length invisible.
    SetColor(sliderBackground, progressBarSecretiveColor);
    SetColor(sliderFill, progressBarSecretiveColor);
}

void AchievementUIElement::ShowProgress(const Achievement& achievement) {
    SetLabel(titleText, achievement.title);
    SetIcon(achievement);
    SetLabel(descriptionText, achievement.description);
    SetLabel(rewardText, std::to_string(achievement.points));
    SetLabel(valueText, ProgressText(achievement));
    if (Engine::Slider* slider = valueSlider.Get()) {
        slider->SetValueWithoutNotify(ProgressPercent(achievement));
    }
    // Undoes the alignment of the hidden form, which the same row may have shown before.
    AlignTexts(Engine::TextAlignment::TopLeft);
    SetColor(valueBackground, valueBackgroundColor);
    if (achievement.completed) {
        SetColor(sliderFill, progressBarCompleteColor);
    }
}

void AchievementUIElement::SetIcon(const Achievement& achievement) {
    if (Engine::Image* icon = iconImage.Get()) {
        // The achievement resolved its path once when it was made (an empty path names no picture).
        icon->SetSprite(achievement.iconPath.empty() ? std::string_view()
                                                     : std::string_view(achievement.icon));
    }
}

void AchievementUIElement::SetLabel(const Engine::Handle<Engine::Label>& label, std::string_view text) {
    if (Engine::Label* target = label.Get()) {
        target->SetText(text);
    }
}

void AchievementUIElement::SetColor(const Engine::Handle<Engine::Image>& image, Engine::Color color) {
    if (Engine::Image* target = image.Get()) {
        target->SetColor(color);
    }
}

void AchievementUIElement::AlignTexts(Engine::TextAlignment alignment) {
    // Only these two labels carry the placeholder texts; points and value keep the alignment they
    // were built with.
    for (const auto* label : {&titleText, &descriptionText}) {
        if (Engine::Label* target = label->Get()) {
            target->SetAlignment(alignment);
        }
    }
}

}  // namespace Stonvik::Achievements
