#include "game/achievements/Journal.h"

#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/FileText.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/achievements/AchievementController.h"
#include "game/achievements/AchievementEvents.h"
#include "game/achievements/AchievementProgressDataCollection.h"
#include "game/achievements/SaturatingMath.h"
#include "game/achievements/SaveFileWriter.h"

namespace Stonvik::Achievements {

namespace {

void WarnUnknownTitle(std::string_view title) {
    Engine::Log::Warning(
        "Achievement " + std::string(title) +
        " could not be found. Make sure the achievement title matches the data in Journal Manager");
}

void WarnUnknownId(int id) {
    Engine::Log::Warning("Achievement " + std::to_string(id) +
                         " could not be found. Double check your IDs in the Journal Manager.");
}

// Keeps a save file the journal could not use beside the original, so its progress can still be
// recovered by hand, and the next save starts a clean file.
void KeepDamagedSave(const std::filesystem::path& path) {
    try {
        const auto aside = SaveFileWriter::MoveAside(path);
        Engine::Log::Warning("Damaged achievement save kept as " + aside.string());
    } catch (const std::exception& error) {
        Engine::Log::Error("Could not move the damaged achievement save " + path.string() +
                           " aside: " + error.what());
    }
}

}  // namespace

void Journal::Increment(std::string_view title, int amount) {
    Achievement* achievement = GetAchievement(title);
    if (achievement == nullptr) {
        WarnUnknownTitle(title);
        return;
    }
    Increment(*achievement, amount);
}

void Journal::Increment(int id, int amount) {
    Achievement* achievement = GetAchievement(id);
    if (achievement == nullptr) {
        WarnUnknownId(id);
        return;
    }
    Increment(*achievement, amount);
}

void Journal::Increment(Achievement& achievement, int amount) {
    if (achievement.value >= achievement.neededValue) {
        return;
    }
    achievement.value = SaturatingMath::Add(achievement.value, amount);
    AchievementController::CheckForCompletion(achievement);
    AchievementEvents::AchievementValueChanged(achievement);
}

void Journal::SetValue(std::string_view title, int value, bool triggerGrant, bool safeValue) {
    if (Achievement* achievement = GetAchievement(title)) {
        SetValue(*achievement, value, triggerGrant, safeValue);
    }
}

void Journal::SetValue(int id, int value, bool triggerGrant, bool safeValue) {
    if (Achievement* achievement = GetAchievement(id)) {
        SetValue(*achievement, value, triggerGrant, safeValue);
    }
}

void Journal::SetValue(Achievement& achievement, int value, bool triggerGrant, bool safeValue) {
    achievement.value = value;
    if (triggerGrant) {
        AchievementController::CheckForCompletion(achievement);
    }
    if (achievement.value >= achievement.neededValue) {
        achievement.completed = true;
        if (safeValue) {
            achievement.value = achievement.neededValue;
        }
    }
    AchievementEvents::AchievementValueChanged(achievement);
}

void Journal::Decrease(std::string_view title, int amount) {
    Achievement* achievement = GetAchievement(title);
    if (achievement == nullptr) {
        WarnUnknownTitle(title);
        return;
    }
    Decrease(*achievement, amount);
}

void Journal::Decrease(int id, int amount) {
    Achievement* achievement = GetAchievement(id);
    if (achievement == nullptr) {
        WarnUnknownId(id);
        return;
    }
    Decrease(*achievement, amount);
}

void Journal::Decrease(Achievement& achievement, int amount) {
    if (achievement.value <= 0) {
        return;
    }
    achievement.value = SaturatingMath::Subtract(achievement.value, amount);
    AchievementController::CheckForCompletion(achievement);
    AchievementEvents::AchievementValueChanged(achievement);
}

Achievement* Journal::GetAchievement(int id) {
    for (auto& achievement : achievementMaster) {
        if (achievement.id == id) {
            return &achievement;
        }
    }
    Engine::Log::Warning("Stat " + std::to_string(id) + " doesn't exist!");
    return nullptr;
}

Achievement* Journal::GetAchievement(std::string_view title) {
    for (auto& achievement : achievementMaster) {
        if (achievement.title == title) {
            return &achievement;
        }
    }
    Engine::Log::Warning("Stat \"" + std::string(title) + "\" doesn't exist!");
    return nullptr;
}

float Journal::GetAchievementValue(int id) {
    const Achievement* achievement = GetAchievement(id);
    return achievement != nullptr ? static_cast<float>(achievement->value) : 0.0f;
}

float Journal::GetAchievementValue(std::string_view title) {
    const Achievement* achievement = GetAchievement(title);
    return achievement != nullptr ? static_cast<float>(achievement->value) : 0.0f;
}

int Journal::GetAchievementScore() {
    return AchievementController::CurrentAchievementScore;
}

void Journal::Create(const Achievement& achievement) {
    achievementMaster.push_back(achievement);
}

void Journal::Save() {
    AchievementProgressDataCollection progress;
    for (const auto& achievement : achievementMaster) {
        progress.achievementProgressList.emplace_back(achievement.id, achievement.value);
    }
    try {
        SaveFileWriter::WriteAtomically(SaveFilePath(), progress.ToJson());
    } catch (const std::exception& error) {
        Engine::Log::Error("Could not save achievements: " + std::string(error.what()));
    }
}

void Journal::Load() {
    // Before the definitions are read there is nothing to apply the save to, and a save judged then
    // would be kept aside as damaged for one bad entry, taking its good entries with it.
    if (achievementMaster.empty()) {
        return;
    }
    const std::filesystem::path path = SaveFilePath();
    try {
        if (!SaveExists()) {
            return;
        }
        const std::optional<std::string> text = Engine::FileText::Read(path);
        if (!text) {
            Engine::Log::Error("Could not read the achievement save " + path.string());
            KeepDamagedSave(path);
            return;
        }
        std::vector<std::string> problems;
        const auto saved = AchievementProgressDataCollection::Parse(*text, problems);
        if (!saved) {
            Engine::Log::Error("The achievement save " + path.string() +
                               " is damaged; its progress was not loaded");
            KeepDamagedSave(path);
            return;
        }
        const auto& entries = saved->achievementProgressList;
        for (std::size_t i = 0; i < achievementMaster.size() && i < entries.size(); ++i) {
            SetValue(entries[i].id, entries[i].value, false, false);
        }
        if (!problems.empty()) {
            for (const auto& problem : problems) {
                Engine::Log::Warning("Achievement save " + path.string() + ": " + problem);
            }
            KeepDamagedSave(path);
        }
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
    }
}

bool Journal::SaveExists() {
    std::error_code error;
    return std::filesystem::exists(SaveFilePath(), error);
}

void Journal::DeleteSave() {
    std::error_code error;
    std::filesystem::remove(SaveFilePath(), error);
    if (error) {
        Engine::Log::Error("Could not delete the achievement save: " + error.message());
    }
}

void Journal::ResetAllStats() {
    for (auto& achievement : achievementMaster) {
        achievement.value = 0;
        achievement.completed = false;
    }
    Save();
}

void Journal::Clear() {
    achievementMaster.clear();
    AchievementController::CurrentAchievementScore = 0;
}

std::filesystem::path Journal::SaveFolder() {
    return Engine::Paths::PersistentDataPath() / std::filesystem::path(saveDataPath.substr(1)).parent_path();
}

std::filesystem::path Journal::SaveFilePath() {
    return SaveFolder() / saveFileName;
}

}  // namespace Stonvik::Achievements
