/*
 * Builds achievement entries and turns icon paths into resource names. The full constructor gets
 * its icon through IconResourceName, which wraps WriteIconResourceName.
 */
#include "game/achievements/Achievement.h"

#include <utility>

#include "engine/platform/Log.h"
#include "game/achievements/Journal.h"

namespace Stonvik::Achievements {

namespace {
// After an erase the rest of the text has moved down to `at`, so the search goes on from there.
// `part` must not be empty: it would be found again at the same place forever.
void RemoveEvery(std::string& text, std::string_view part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
}
}  // namespace

// With three entries in the master list the new id is 4. The entry is not added to the list here.
Achievement::Achievement()
    : id(static_cast<int>(Journal::achievementMaster.size()) + 1),
      title("New achievement"),
      description("This is the description for your new achievement.") {}

Achievement::Achievement(int id, std::string title, std::string icon, int value, std::string description,
                         int neededValue, bool displayAsPercentage, int points, bool secret,
                         std::string iconPath)
    : id(id),
      title(std::move(title)),
      icon(std::move(icon)),
      iconPath(std::move(iconPath)),
      description(std::move(description)),
      value(value),
      neededValue(neededValue),
      displayAsPercentage(displayAsPercentage),
      points(points),
      completed(value >= neededValue),
      secret(secret) {
    // The parameter of the same name has been moved from by now, so the member must be read
    // through this->.
    if (!this->iconPath.empty()) {
        this->icon = IconResourceName(this->iconPath);
        Engine::Log::Info(this->iconPath);
    }
}

std::string Achievement::IconResourceName(std::string_view iconPath) {
    std::string name;
    WriteIconResourceName(iconPath, name);
    return name;
}

// Other endings, such as ".jpg", stay in the name.
void Achievement::WriteIconResourceName(std::string_view iconPath, std::string& name) {
    name.assign(iconPath);
    RemoveEvery(name, "Assets/Journal/Resources/");
    RemoveEvery(name, ".png");
    RemoveEvery(name, ".jpeg");
}

}  // namespace Stonvik::Achievements
