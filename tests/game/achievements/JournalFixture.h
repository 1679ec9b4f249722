/*
 * Gives each journal test an isolated start: its own temporary data folder, an emptied journal and
 * listeners that write down what is sent. The journal, the events and the data path are static, so
 * setup clears what an earlier test left and teardown undoes what this one installed. The helpers
 * build entries and handle save files directly on disk.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"
#include "game/achievements/Achievement.h"
#include "game/achievements/AchievementController.h"
#include "game/achievements/AchievementEvents.h"
#include "game/achievements/Journal.h"

namespace Stonvik::Achievements::Testing {

// A fresh journal in a fresh data folder, with every notification recorded as "change:<title>" or
// "grant:<title>" in the order it was sent.
class JournalFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the string must be writable and
        // afterwards holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "gravelmoor-journal-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataFolder = pattern;
        Engine::Paths::SetPersistentDataPath(dataFolder);
        Journal::Clear();
        // Existing listeners are dropped first, so the recording holds only what these two add.
        AchievementEvents::OnAchievementChange.RemoveAllListeners();
        AchievementEvents::OnAchievementGrant.RemoveAllListeners();
        AchievementEvents::OnAchievementChange.AddListener(
            [this](const Achievement& a) { notifications.push_back("change:" + a.title); });
        AchievementEvents::OnAchievementGrant.AddListener(
            [this](const Achievement& a) { notifications.push_back("grant:" + a.title); });
    }

    void TearDown() override {
        // The listeners capture this fixture, so they must be gone before it is destroyed.
        AchievementEvents::OnAchievementChange.RemoveAllListeners();
        AchievementEvents::OnAchievementGrant.RemoveAllListeners();
        Journal::Clear();
        Engine::Paths::ResetPersistentDataPath();
        // With an error code, a failed delete does not throw out of teardown.
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder, ignored);
    }

    // Adds an achievement to the journal and returns it (deque entries keep their address).
    static Achievement& Add(int id, const std::string& title, int value, int neededValue, int points = 10) {
        // The new entry is neither shown as a percentage nor secret. Create must append for the
        // next line to return the right one.
        Journal::Create(Achievement(id, title, "", value, "", neededValue, false, points, false, ""));
        return Journal::achievementMaster.back();
    }

    // A missing file reads as an empty string rather than an error.
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        // An output stream does not create folders, so they are made first. The temporary stream
        // closes at the end of its statement, so the text is written out before returning.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Files beside the save whose names mark them as kept damaged saves.
    std::vector<std::filesystem::path> KeptDamagedSaves() const {
        std::vector<std::filesystem::path> kept;
        // Iterating over a missing folder would throw; before any save this gives an empty list
        // instead.
        if (!std::filesystem::exists(Journal::SaveFolder())) {
            return kept;
        }
        // Directory order is unspecified, so callers should not depend on the order of the result.
        for (const auto& entry : std::filesystem::directory_iterator(Journal::SaveFolder())) {
            if (entry.path().filename().string().starts_with("achievement-save.json.corrupt-")) {
                kept.push_back(entry.path());
            }
        }
        return kept;
    }

    std::filesystem::path dataFolder;
    std::vector<std::string> notifications;
};

}  // namespace Stonvik::Achievements::Testing
