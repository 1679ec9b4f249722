/*
 * Keeps a column of rows and a score line in step with the journal. Start builds a row for each
 * achievement and then subscribes; after that a change repaints the matching row and a grant
 * rewrites the score. Rows and achievements are paired by index, so the journal's order must stay
 * the same while the rows exist. OnDestroy has to remove both listeners, because they hold a
 * pointer to this list.
 */
#include "game/achievements/AchievementUIList.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/achievements/AchievementController.h"
#include "game/achievements/AchievementEvents.h"
#include "game/achievements/Journal.h"
#include "game/ui/CoveringPanel.h"

namespace Stonvik::Achievements {

// Adds the points up from the journal itself and not from the controller's total, so the result is
// right even before Start has filled that total.
int AchievementUIList::CompletedPoints() {
    int points = 0;
    for (const Achievement& achievement : Journal::achievementMaster) {
        if (achievement.completed) {
            points += achievement.points;
        }
    }
    return points;
}

void AchievementUIList::OnEnable() {
    // Shown: by its toggle or by the screen's navigation.
    isPanelActive = true;
    ShowScore(CompletedPoints(), currencyTitle);
}

void AchievementUIList::OnDisable() {
    isPanelActive = false;
}

void AchievementUIList::Start() {
    // The total is static and outlives this list. BuildStatListUI adds to it, so without the reset
    // a second list would count the same points again.
    AchievementController::CurrentAchievementScore = 0;
    BuildStatListUI();
    changeListener = AchievementEvents::OnAchievementChange.AddListener(
        [this](const Achievement& achievement) { UpdateAchievementUIData(achievement); });
    grantListener = AchievementEvents::OnAchievementGrant.AddListener(
        [this](const Achievement& achievement) { UpdateScore(achievement); });
    ShowScore(AchievementController::CurrentAchievementScore, currencyTitle);
}

void AchievementUIList::OnDestroy() {
    AchievementEvents::OnAchievementChange.RemoveListener(changeListener);
    AchievementEvents::OnAchievementGrant.RemoveListener(grantListener);
}

void AchievementUIList::BuildStatListUI() {
    Engine::SceneObject* parent = listUIPanel.Get();
    if (parent == nullptr || !listElementTemplate.build) {
        return;
    }
    Engine::Scene& scene = GameObject().GetScene();
    int i = 0;
    for (const Achievement& achievement : Journal::achievementMaster) {
        Engine::SceneObject* row = scene.Instantiate(listElementTemplate, parent);
        auto* element = row->GetComponent<AchievementUIElement>();
        // Stored even when the row has no element, so that index i here still means achievement i
        // in the journal.
        achievementUIObject.emplace_back(element);
        // Rows 0, 2, 4 and so on take the second shade; the odd ones keep the template's.
        if (auto* shading = row->GetComponent<Engine::Image>();
            shading != nullptr && element != nullptr && i % 2 == 0) {
            shading->SetColor(element->altRowShading);
        }
        if (achievement.completed) {
            AchievementController::CurrentAchievementScore += achievement.points;
        }
        ++i;
    }
    UpdateStatListData();
}

void AchievementUIList::UpdateStatListData() {
    const auto& achievements = Journal::achievementMaster;
    // Stops at the shorter of the two, as there may be no rows at all.
    for (size_t i = 0; i < achievementUIObject.size() && i < achievements.size(); ++i) {
        if (AchievementUIElement* element = achievementUIObject[i].Get()) {
            element->SetAchievementValues(achievements[i]);
        }
    }
}

void AchievementUIList::UpdateAchievementUIData(const Achievement& achievement) {
    const auto& achievements = Journal::achievementMaster;
    for (size_t i = 0; i < achievementUIObject.size() && i < achievements.size(); ++i) {
        AchievementUIElement* element = achievementUIObject[i].Get();
        // The id decides which row is repainted; the index only links the row to its journal
        // entry.
        if (element != nullptr && achievements[i].id == achievement.id) {
            element->SetAchievementValues(achievement);
        }
    }
}

void AchievementUIList::UpdateScore(const Achievement&) {
    // The granted achievement is not added here, so the controller's total must already include it
    // when the event fires.
    ShowScore(AchievementController::CurrentAchievementScore, "Points");
}

void AchievementUIList::TogglePanel() {
    isPanelActive = !isPanelActive;
    // A covering panel of the main screen closes the others as it opens.
    if (auto* covering = PanelObject().GetComponent<UI::CoveringPanel>()) {
        // The flag was flipped above, so it already holds the wanted state.
        isPanelActive ? covering->Open() : covering->Close();
        return;
    }
    PanelObject().SetActive(isPanelActive);
}

void AchievementUIList::ClearAchievementList() {
    for (const auto& element : achievementUIObject) {
        if (AchievementUIElement* row = element.Get()) {
            GameObject().GetScene().Destroy(&row->GameObject());
        }
    }
    // Drops the handles of the destroyed rows, so a later build starts again at index 0.
    achievementUIObject.clear();
}

Engine::SceneObject& AchievementUIList::PanelObject() {
    Engine::SceneObject* panel = panelObject.Get();
    // Without a panel of its own to switch, the list shows and hides its own object.
    return panel != nullptr ? *panel : GameObject();
}

void AchievementUIList::ShowScore(int score, const std::string& unit) {
    if (Engine::Label* label = currentAchievementScore.Get()) {
        label->SetText(std::to_string(score) + " " + unit);
    }
}

}  // namespace Stonvik::Achievements
