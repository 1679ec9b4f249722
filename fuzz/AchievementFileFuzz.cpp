// The achievement save file as the journal loads it from disk, then saved again: never a crash, and
// the file the journal writes always reads back whole.
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/platform/FileText.h"
#include "engine/platform/Resources.h"
#include "fuzz/FuzzGame.h"
#include "fuzz/FuzzInput.h"
#include "game/achievements/AchievementCollection.h"
#include "game/achievements/AchievementProgressDataCollection.h"
#include "game/achievements/Journal.h"

using Stonvik::Achievements::Journal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Gravelmoor::Fuzz::FuzzGame::Instance();
    // The list is static and outlives one input, so the shipped definitions are read only while it
    // is empty, not for each input.
    if (Journal::achievementMaster.empty()) {
        const auto text = Engine::Resources::LoadText("JSON/Achievements");
        const auto definitions =
            Stonvik::Achievements::AchievementCollection::Parse(text.value_or(""), "fuzz");
        // When the definitions could not be read, the other branch gives an empty list and the
        // loop does nothing.
        for (const auto& achievement :
             definitions ? definitions->AchievementList : decltype(definitions->AchievementList){}) {
            Journal::Create(achievement);
        }
    }
    std::filesystem::create_directories(Journal::SaveFolder());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(Journal::SaveFilePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Journal::Load();
    Journal::Save();
    std::vector<std::string> problems;
    const auto written = Engine::FileText::Read(Journal::SaveFilePath());
    // A file can parse and still have entries reported in problems, so both are checked.
    if (!written || !Stonvik::Achievements::AchievementProgressDataCollection::Parse(*written, problems) ||
        !problems.empty()) {
        std::abort();
    }
    return 0;
}
