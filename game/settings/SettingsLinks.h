#pragma once

#include <string>

namespace Stonvik::GeneralScripts {

// The pages the settings panel opens: the game's social page, the studio's photo and video pages and
// the store pages of the three sister games. Set when the game is built; the defaults are ours.
struct SettingsLinks {
    std::string facebook;
    std::string instagram;
    std::string youtube;
    std::string quillon;
    std::string brastow;
    std::string marrowind;

    // The addresses this build was made with.
    static SettingsLinks Build();
};

}  // namespace Stonvik::GeneralScripts
