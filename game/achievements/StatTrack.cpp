/*
 * Fills the journal from a definitions resource and then applies the save file on top. Whether
 * this has already happened is read from Journal's own master list and not from this component, so
 * a new component in a reloaded scene also stops early.
 */
#include "game/achievements/StatTrack.h"

#include <optional>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "game/achievements/Journal.h"

namespace Stonvik::Achievements {

void StatTrack::BuildList() {
    if (!Journal::achievementMaster.empty()) {
        Engine::Log::Info("Achievement list already built for this run; definitions not added again");
        return;
    }
    achievements = AchievementCollection{};
    const std::string_view resource =
        Engine::Resources::Exists(DefinitionsResource) ? DefinitionsResource : DemoDefinitionsResource;
    const std::optional<std::string> text = Engine::Resources::LoadText(resource);
    if (!text) {
        Engine::Log::Error("No achievement definitions found; the journal stays empty");
        return;
    }
    // When parsing gives nothing, the empty collection set above stays, and the loop below creates
    // no entries.
    if (auto parsed = AchievementCollection::Parse(*text, resource)) {
        achievements = std::move(*parsed);
    }
    for (const auto& achievement : achievements.AchievementList) {
        Journal::Create(achievement);
    }
    if (Journal::SaveExists()) {
        Journal::Load();
    }
}

}  // namespace Stonvik::Achievements
