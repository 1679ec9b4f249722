#pragma once

#include <string>
#include <string_view>

namespace Stonvik::Achievements {

// One achievement of the journal: a progress counter with a target. Granted once value reaches
// neededValue; game code addresses it by its exact title, the save file by its id.
struct Achievement {
    int id = 0;
    std::string title;
    // Picture resource name, resolved from iconPath (the screens resolve the picture again themselves).
    std::string icon;
    std::string iconPath;
    std::string description;
    int value = 0;
    int neededValue = 25;
    bool displayAsPercentage = false;
    int points = 10;
    bool completed = false;
    bool secret = false;

    // A fresh entry for the designers: the next free id of the journal's list, a placeholder title and
    // description, 0 of 25 for 10 points.
    Achievement();
    // A full definition. When iconPath is not empty the icon is taken from it (and the path logged);
    // the achievement counts as completed when it already stands at its target.
    Achievement(int id, std::string title, std::string icon, int value, std::string description,
                int neededValue, bool displayAsPercentage, int points, bool secret, std::string iconPath);

    // The picture resource name for an icon path: every "Assets/Journal/Resources/", ".png" and ".jpeg"
    // removed ("Assets/Journal/Resources/Icons/Gear.png" -> "Icons/Gear").
    static std::string IconResourceName(std::string_view iconPath);
    // The same into `name`, reusing its storage.
    static void WriteIconResourceName(std::string_view iconPath, std::string& name);
};

}  // namespace Stonvik::Achievements
